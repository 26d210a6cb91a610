#pragma once

// Regions of the scene plane that make a field or hold a still liquid: capacitor plates, magnetic
// regions (with or without a coil) and fluid regions. A region is a rectangle, or a disc whose
// diameter is `width`, in its own axes turned by `angle` about `center`.

#include "document/values.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace vt::doc {

/// What a region is.
enum class FieldRegionKind { Capacitor, Magnetic, Fluid };

constexpr std::array<std::string_view, 3> names_of(FieldRegionKind) {
    return {"capacitor", "magnetic", "fluid"};
}

/// A coil seen end-on, whose field B = μ₀·turns·current/length fills a magnetic region.
struct Coil {
    float turns = 0;
    float current = 0; ///< A
    float length = 0;  ///< m; 0 or less makes no field

    friend bool operator==(const Coil&, const Coil&) = default;
};

template <class Io>
void describe(Io& io, Coil& c) {
    io.member("current", c.current);
    io.member("length", c.length);
    io.member("turns", c.turns);
}

/// The still liquid of a fluid region. A fluid region without one behaves as density 1, drag
/// coefficient 1 and viscosity 0.5.
struct Liquid {
    float density = 1;          ///< g/cm³, water 1; buoyancy takes it in the bodies' density unit
    float drag_coefficient = 1; ///< C of the quadratic drag
    float viscosity = 0.5f;     ///< μ of the linear drag

    friend bool operator==(const Liquid&, const Liquid&) = default;
};

template <class Io>
void describe(Io& io, Liquid& l) {
    io.member("density", l.density);
    io.member("dragCoefficient", l.drag_coefficient);
    io.member("viscosity", l.viscosity);
}

/// One entry of the scene's field regions.
struct FieldRegion {
    UniqueID id;
    std::string name;
    FieldRegionKind kind = FieldRegionKind::Capacitor;
    Vector2 center;           ///< m
    float angle = 0;          ///< rad, turn of the region's own axes
    float width = 0;          ///< m along the own x axis; a disc's diameter
    float height = 0;         ///< m along the own y axis; a capacitor's plate gap
    bool is_circle = false;   ///< a disc of diameter `width` instead of a rectangle
    float voltage = 0;        ///< V, capacitor: the + plate (at +height/2) over the − plate
    float magnetic_field = 0; ///< T, magnetic region without a coil; positive out of the page
    std::optional<Coil> coil;
    std::optional<Liquid> liquid;

    friend bool operator==(const FieldRegion&, const FieldRegion&) = default;
};

template <class Io>
void describe(Io& io, FieldRegion& r) {
    io.member("angle", r.angle);
    io.member("center", r.center);
    io.optional("coil", r.coil);
    io.member("height", r.height);
    io.member("id", r.id);
    io.member("isCircle", r.is_circle);
    io.member("kind", r.kind);
    io.optional("liquid", r.liquid);
    io.member("magneticField", r.magnetic_field);
    io.member("name", r.name);
    io.member("voltage", r.voltage);
    io.member("width", r.width);
}

} // namespace vt::doc
