#pragma once

// The pieces of the optics bench: light sources, mirrors, lenses, glass, screens and detectors.
// Straight pieces (mirrors, lenses, screens, detectors) extend across their normal, which points
// along the element's angle.

#include "document/values.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vt::doc {

/// One ray from the centre along the element's angle (a laser).
struct RaySource {
    friend bool operator==(const RaySource&, const RaySource&) = default;
};

template <class Io>
void describe(Io&, RaySource&) {}

/// Parallel rays spread evenly across the width, all along the element's angle.
struct BeamSource {
    double width = 1.2; ///< m
    int count = 7;      ///< rays; fewer than 1 is read as 1 by the tracer

    friend bool operator==(const BeamSource&, const BeamSource&) = default;
};

template <class Io>
void describe(Io& io, BeamSource& s) {
    io.member("count", s.count);
    io.member("width", s.width);
}

/// Rays fanning out from the centre over the spread, centred on the element's angle.
struct LampSource {
    int count = 13;      ///< rays
    double spread = 0.6; ///< rad; 2π or more is a full circle

    friend bool operator==(const LampSource&, const LampSource&) = default;
};

template <class Io>
void describe(Io& io, LampSource& s) {
    io.member("count", s.count);
    io.member("spread", s.spread);
}

/// A flat mirror.
struct PlaneMirror {
    double length = 2; ///< m

    friend bool operator==(const PlaneMirror&, const PlaneMirror&) = default;
};

template <class Io>
void describe(Io& io, PlaneMirror& m) {
    io.member("length", m.length);
}

/// A mirror shaped as a circular arc; a negative radius is concave, a positive one convex.
struct CurvedMirror {
    double length = 2;  ///< m
    double radius = -4; ///< m

    friend bool operator==(const CurvedMirror&, const CurvedMirror&) = default;
};

template <class Io>
void describe(Io& io, CurvedMirror& m) {
    io.member("length", m.length);
    io.member("radius", m.radius);
}

/// A thin lens; a negative focal length is diverging.
struct ThinLens {
    double length = 2;       ///< m
    double focal_length = 2; ///< m

    friend bool operator==(const ThinLens&, const ThinLens&) = default;
};

template <class Io>
void describe(Io& io, ThinLens& l) {
    io.member("focalLength", l.focal_length);
    io.member("length", l.length);
}

/// A polygon of glass (a block or a prism); either vertex order works.
struct GlassPolygon {
    std::vector<Vector2> vertices; ///< m, relative to the centre, turned by the element's angle
    double index = 1.5;            ///< refractive index at 589 nm

    friend bool operator==(const GlassPolygon&, const GlassPolygon&) = default;
};

template <class Io>
void describe(Io& io, GlassPolygon& g) {
    io.member("index", g.index);
    io.member("vertices", g.vertices);
}

/// A screen that catches light and records where it lands.
struct LightScreen {
    double length = 3; ///< m

    friend bool operator==(const LightScreen&, const LightScreen&) = default;
};

template <class Io>
void describe(Io& io, LightScreen& s) {
    io.member("length", s.length);
}

/// A detector that reports whether light falls on it (a photogate).
struct LightDetector {
    double length = 0.3; ///< m

    friend bool operator==(const LightDetector&, const LightDetector&) = default;
};

template <class Io>
void describe(Io& io, LightDetector& d) {
    io.member("length", d.length);
}

/// What an optical element is, stored as an object with one member named after the kind.
using OpticsKind = std::variant<RaySource, BeamSource, LampSource, PlaneMirror, CurvedMirror,
                                ThinLens, GlassPolygon, LightScreen, LightDetector>;

constexpr std::array<std::string_view, 9> case_names(const OpticsKind*) {
    return {"ray",  "beam",  "lamp",   "planeMirror", "curvedMirror",
            "lens", "glass", "screen", "detector"};
}

/// The gas whose lines a source emits.
enum class Spectrum { Hydrogen, Helium, Sodium, Mercury, Neon };

constexpr std::array<std::string_view, 5> names_of(Spectrum) {
    return {"Hydrogen", "Helium", "Sodium", "Mercury", "Neon"};
}

/// One element of the optics bench; its place in the scene's list is its index in `lit`.
struct OpticalElement {
    UniqueID id;
    std::string name;
    OpticsKind kind;
    Vector2 center;                   ///< m
    double angle = 0;                 ///< rad: a source's direction, a straight piece's normal,
                                      ///< the turn of a glass polygon
    bool white = false;               ///< a source emits the seven colours of white light
    double wavelength = 589;          ///< nm, a source's single wavelength
    std::optional<Spectrum> spectrum; ///< a source emits this gas's lines instead
    std::optional<double> dispersion; ///< nm², of a glass element; none is 4200

    friend bool operator==(const OpticalElement&, const OpticalElement&) = default;
};

template <class Io>
void describe(Io& io, OpticalElement& e) {
    io.member("angle", e.angle);
    io.member("center", e.center);
    io.optional("dispersion", e.dispersion);
    io.member("id", e.id);
    io.member("kind", e.kind);
    io.member("name", e.name);
    io.optional("spectrum", e.spectrum);
    io.member("wavelength", e.wavelength);
    io.member("white", e.white);
}

} // namespace vt::doc
