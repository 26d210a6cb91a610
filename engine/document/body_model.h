#pragma once

#include "document/base64.h"
#include "document/shape.h"
#include "document/values.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vt::doc {

/// Whether a body stays fixed, moves only as driven, or moves under forces. Stored as 0, 1, 2.
enum class BodyType { Static, Kinematic, Dynamic };

bool read_json(ValueReader& in, BodyType& out);
void write_json(JsonWriter& out, const BodyType& type);

/// Density and surface coefficients of a body.
struct Material {
    float density = 1;                    ///< kg/m²: mass is density times area
    float friction = 0.3f;                ///< kinetic coefficient μk
    float restitution = 0;                ///< elasticity, 0..1
    std::optional<float> static_friction; ///< static coefficient μs
};

template <class Io>
void describe(Io& io, Material& m) {
    io.member("density", m.density);
    io.member("friction", m.friction);
    io.member("restitution", m.restitution);
    io.optional("staticFriction", m.static_friction);
}

/// How a fixed body's surface is drawn.
enum class SurfaceLook { Automatic, Ground, Ceiling, Plain };

constexpr std::array<std::string_view, 4> names_of(SurfaceLook) {
    return {"automatic", "ground", "ceiling", "plain"};
}

/// Colours, outline, picture and surface look of a body.
struct Style {
    Color fill_color;
    Color stroke_color;
    float stroke_width = 1;
    std::optional<std::string> image_name;
    std::optional<Bytes> image_data;
    std::optional<SurfaceLook> look;
};

template <class Io>
void describe(Io& io, Style& s) {
    io.member("fillColor", s.fill_color);
    io.optional("imageData", s.image_data);
    io.optional("imageName", s.image_name);
    io.optional("look", s.look);
    io.member("strokeColor", s.stroke_color);
    io.member("strokeWidth", s.stroke_width);
}

/// Air resistance F = −(b + c·s)·v, s the speed.
struct AirDrag {
    float linear = 0;    ///< b, N·s/m
    float quadratic = 0; ///< c, N·s²/m²
};

template <class Io>
void describe(Io& io, AirDrag& a) {
    io.member("linear", a.linear);
    io.member("quadratic", a.quadratic);
}

/// How a conductor takes part in electromagnetic induction.
enum class ConductorKind { Rod, Loop };

constexpr std::array<std::string_view, 2> names_of(ConductorKind) {
    return {"rod", "loop"};
}

struct Conductor {
    ConductorKind kind = ConductorKind::Rod;
    float resistance = 0; ///< Ω
};

template <class Io>
void describe(Io& io, Conductor& c) {
    io.member("kind", c.kind);
    io.member("resistance", c.resistance);
}

/// A current-carrying wire at right angles to the page.
struct Wire {
    double current = 0;           ///< A, positive out of the page
    std::optional<double> length; ///< m
};

template <class Io>
void describe(Io& io, Wire& w) {
    io.member("current", w.current);
    io.optional("length", w.length);
}

/// A periodic force F = A·sin(2π·f·t + φ) along a fixed direction.
struct DrivingForce {
    float amplitude = 0; ///< A, N
    float frequency = 0; ///< f, Hz
    float angle = 0;     ///< direction of the force, rad
    float phase = 0;     ///< φ, rad
};

template <class Io>
void describe(Io& io, DrivingForce& d) {
    io.member("amplitude", d.amplitude);
    io.member("angle", d.angle);
    io.member("frequency", d.frequency);
    io.member("phase", d.phase);
}

/// A force at the centre of mass given by formulas; an empty text means zero.
struct FormulaForce {
    std::string x;      ///< N
    std::string y;      ///< N
    std::string torque; ///< N·m
};

template <class Io>
void describe(Io& io, FormulaForce& f) {
    io.member("torque", f.torque);
    io.member("x", f.x);
    io.member("y", f.y);
}

/// The bodies stick together at a collision.
struct ImpactStick {};

template <class Io>
void describe(Io&, ImpactStick&) {}

/// The body passes through, slowed by a resisting force.
struct ImpactPassThrough {
    float resistance = 0; ///< R, N
};

template <class Io>
void describe(Io& io, ImpactPassThrough& p) {
    io.member("resistance", p.resistance);
}

/// What happens at a collision; absent means the body bounces.
using ImpactMode = std::variant<ImpactStick, ImpactPassThrough>;

constexpr std::array<std::string_view, 2> case_names(const ImpactMode*) {
    return {"stick", "passThrough"};
}

/// Arrows and marks shown for one body only; an absent member reads as false.
struct BodyVectors {
    bool velocity = false;
    bool acceleration = false;
    bool forces = false;
    bool net_force = false;
    bool path = false;
    bool strobe = false;
    bool free_body = false;
};

template <class Io>
void describe(Io& io, BodyVectors& v) {
    io.member_or("acceleration", v.acceleration, false);
    io.member_or("forces", v.forces, false);
    io.member_or("freeBody", v.free_body, false);
    io.member_or("netForce", v.net_force, false);
    io.member_or("path", v.path, false);
    io.member_or("strobe", v.strobe, false);
    io.member_or("velocity", v.velocity, false);
}

/// One part of a compound body, placed in the body's own axes.
struct BodyPart {
    Shape shape;
    Vector2 offset;  ///< m
    float angle = 0; ///< rad
};

template <class Io>
void describe(Io& io, BodyPart& p) {
    io.member("angle", p.angle);
    io.member("offset", p.offset);
    io.member("shape", p.shape);
}

enum class StripKind { Polyline, Spiral };

constexpr std::array<std::string_view, 2> names_of(StripKind) {
    return {"polyline", "spiral"};
}

/// How a track body was drawn: a thick line or a spiral. The body's `shape` holds the outline.
struct Strip {
    StripKind kind = StripKind::Polyline;
    std::vector<Vector2> points; ///< m
    float thickness = 0;         ///< m
    bool round_ends = false;
    std::optional<float> radius; ///< m
    std::optional<float> turns;
    std::optional<bool> clockwise;
    std::optional<bool> smooth;
};

template <class Io>
void describe(Io& io, Strip& s) {
    io.optional("clockwise", s.clockwise);
    io.member("kind", s.kind);
    io.member("points", s.points);
    io.optional("radius", s.radius);
    io.member("roundEnds", s.round_ends);
    io.optional("smooth", s.smooth);
    io.member("thickness", s.thickness);
    io.optional("turns", s.turns);
}

/// How a body takes part in optics; absent means light passes through it.
enum class LightSurface { Mirror, Glass, Opaque };

constexpr std::array<std::string_view, 3> names_of(LightSurface) {
    return {"mirror", "glass", "opaque"};
}

/// One body of the scene.
struct BodyModel {
    UniqueID id;
    std::string name;
    BodyType type = BodyType::Dynamic;
    Shape shape;
    Transform transform;
    Material material;
    Style style;
    bool is_sensor = false;
    bool fixed_rotation = false;
    float gravity_scale = 1;
    float linear_damping = 0;  ///< 1/s
    float angular_damping = 0; ///< 1/s
    bool is_awake = true;
    bool allow_sleep = true;
    std::optional<AirDrag> air_drag;
    std::optional<float> charge; ///< C
    std::optional<bool> is_probe;
    std::optional<Conductor> conductor;
    std::optional<Wire> wire;
    std::optional<DrivingForce> driving_force;
    std::optional<FormulaForce> formula_force;
    std::optional<bool> collides_with_moving;
    std::optional<ImpactMode> impact;
    std::optional<BodyVectors> vectors;
    std::optional<float> custom_inertia;          ///< kg·m²
    std::optional<Vector2> custom_center_of_mass; ///< m, body axes
    std::optional<std::vector<BodyPart>> parts;
    std::optional<Strip> strip;
    std::optional<LightSurface> light;
    std::optional<double> light_index;
    std::optional<std::string> remove_condition;
    std::optional<bool> point_contact;
    std::optional<float> potential_zero_y; ///< m
    std::optional<std::string> freeze_condition;
    std::optional<float> smooth_foot_radius; ///< m
    Vector2 velocity;                        ///< m/s
    float angular_velocity = 0;              ///< rad/s
};

template <class Io>
void describe(Io& io, BodyModel& b) {
    io.optional("airDrag", b.air_drag);
    io.member("allowSleep", b.allow_sleep);
    io.member("angularDamping", b.angular_damping);
    io.member("angularVelocity", b.angular_velocity);
    io.optional("charge", b.charge);
    io.optional("collidesWithMoving", b.collides_with_moving);
    io.optional("conductor", b.conductor);
    io.optional("customCenterOfMass", b.custom_center_of_mass);
    io.optional("customInertia", b.custom_inertia);
    io.optional("drivingForce", b.driving_force);
    io.member("fixedRotation", b.fixed_rotation);
    io.optional("formulaForce", b.formula_force);
    io.optional("freezeCondition", b.freeze_condition);
    io.member("gravityScale", b.gravity_scale);
    io.member("id", b.id);
    io.optional("impact", b.impact);
    io.member("isAwake", b.is_awake);
    io.optional("isProbe", b.is_probe);
    io.member("isSensor", b.is_sensor);
    io.optional("light", b.light);
    io.optional("lightIndex", b.light_index);
    io.member("linearDamping", b.linear_damping);
    io.member("material", b.material);
    io.member("name", b.name);
    io.optional("parts", b.parts);
    io.optional("pointContact", b.point_contact);
    io.optional("potentialZeroY", b.potential_zero_y);
    io.optional("removeCondition", b.remove_condition);
    io.member("shape", b.shape);
    io.optional("smoothFootRadius", b.smooth_foot_radius);
    io.optional("strip", b.strip);
    io.member("style", b.style);
    io.member("transform", b.transform);
    io.member("type", b.type);
    io.optional("vectors", b.vectors);
    io.member("velocity", b.velocity);
    io.optional("wire", b.wire);
}

} // namespace vt::doc
