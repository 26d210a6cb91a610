#pragma once

// The small value records shared by the whole document.

#include <string>

namespace vt::doc {

/// An identity of a scene object. New ids are upper-case UUID texts; any string is read and
/// compared exactly.
using UniqueID = std::string;

/// A point or vector of the scene plane, metres (or the unit of the field holding it); y up.
struct Vector2 {
    float x = 0; ///< m
    float y = 0; ///< m

    friend bool operator==(const Vector2&, const Vector2&) = default;
};

template <class Io>
void describe(Io& io, Vector2& v) {
    io.member("x", v.x);
    io.member("y", v.y);
}

/// The pose of a body: its origin and its rotation.
struct Transform {
    Vector2 position; ///< m
    float angle = 0;  ///< rad, counter-clockwise positive

    friend bool operator==(const Transform&, const Transform&) = default;
};

template <class Io>
void describe(Io& io, Transform& t) {
    io.member("angle", t.angle);
    io.member("position", t.position);
}

/// An RGBA colour, each channel 0..1.
struct Color {
    float red = 0;
    float green = 0;
    float blue = 0;
    float alpha = 1;

    friend bool operator==(const Color&, const Color&) = default;
};

template <class Io>
void describe(Io& io, Color& c) {
    io.member("alpha", c.alpha);
    io.member("blue", c.blue);
    io.member("green", c.green);
    io.member("red", c.red);
}

} // namespace vt::doc
