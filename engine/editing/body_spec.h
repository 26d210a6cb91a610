#pragma once

// A body described the way a person asks for it ("a 2 kg box 1 m wide on the table") and its
// building into a document body: defaults, aliases of the shape words, masses turned into
// densities, slopes, tracks and spirals turned into outlines, and every check with the message
// the user reads. The edit keys add and update use it, and so can the assistant's tools.

#include "base/result.h"
#include "document/scene_model.h"

#include <rapidjson/document.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vt::editing {

/// What a body should be. Every field is optional; angles are degrees, lengths metres.
struct BodySpec {
    std::optional<std::string> name;
    std::optional<std::string> shape; ///< a shape word or one of its aliases, any case
    std::optional<double> x, y;       ///< m, the body's origin
    std::optional<double> radius;     ///< m: circles, regular polygons, spirals
    std::optional<double> width, height;
    std::optional<double> slope_angle;   ///< degrees, strictly between 0 and 90
    std::optional<double> slope_length;  ///< m, along the sloping face
    std::optional<std::string> rises_to; ///< "left" or "right"
    std::optional<double> smooth_foot;   ///< m, radius of the rounded foot
    std::optional<double> angle;         ///< degrees
    std::optional<bool> fixed;
    std::optional<double> mass;    ///< kg
    std::optional<double> density; ///< kg/m²
    std::optional<double> vx, vy;  ///< m/s
    std::optional<double> omega;   ///< rad/s
    std::optional<double> friction, static_friction, restitution;
    std::optional<double> charge; ///< C
    std::optional<std::string> color;
    std::optional<std::string> look;
    std::optional<double> sides;
    std::optional<std::vector<std::vector<double>>> points; ///< [x, y] each, m, around (x, y)
    std::optional<double> thickness;                        ///< m
    std::optional<double> turns;
    std::optional<bool> clockwise;
    std::optional<bool> round_ends;
    std::optional<bool> smooth;
    std::optional<double> tolerance; ///< m
    std::optional<std::string> on;
    std::optional<double> along; ///< m along the top of `on`
    std::optional<double> at_x;  ///< m, x on the top of `on`
    std::optional<bool> fixed_rotation;
    std::optional<std::string> remove_when;
    std::optional<std::string> freeze_when;
    std::optional<double> potential_zero_y; ///< m
    std::optional<bool> keep_mass;
    std::optional<bool> point_contact;
};

template <class Io>
void describe(Io& io, BodySpec& s) {
    io.optional("along", s.along);
    io.optional("angle", s.angle);
    io.optional("atX", s.at_x);
    io.optional("charge", s.charge);
    io.optional("clockwise", s.clockwise);
    io.optional("color", s.color);
    io.optional("density", s.density);
    io.optional("fixed", s.fixed);
    io.optional("fixedRotation", s.fixed_rotation);
    io.optional("freezeWhen", s.freeze_when);
    io.optional("friction", s.friction);
    io.optional("height", s.height);
    io.optional("keepMass", s.keep_mass);
    io.optional("look", s.look);
    io.optional("mass", s.mass);
    io.optional("name", s.name);
    io.optional("omega", s.omega);
    io.optional("on", s.on);
    io.optional("pointContact", s.point_contact);
    io.optional("points", s.points);
    io.optional("potentialZeroY", s.potential_zero_y);
    io.optional("radius", s.radius);
    io.optional("removeWhen", s.remove_when);
    io.optional("restitution", s.restitution);
    io.optional("risesTo", s.rises_to);
    io.optional("roundEnds", s.round_ends);
    io.optional("shape", s.shape);
    io.optional("sides", s.sides);
    io.optional("slopeAngle", s.slope_angle);
    io.optional("slopeLength", s.slope_length);
    io.optional("smooth", s.smooth);
    io.optional("smoothFoot", s.smooth_foot);
    io.optional("staticFriction", s.static_friction);
    io.optional("thickness", s.thickness);
    io.optional("tolerance", s.tolerance);
    io.optional("turns", s.turns);
    io.optional("vx", s.vx);
    io.optional("vy", s.vy);
    io.optional("width", s.width);
    io.optional("x", s.x);
    io.optional("y", s.y);
}

/// Reads a specification from JSON; a member of the wrong type fails with the reader's message
/// naming it.
Result<BodySpec> read_body_spec(const rapidjson::Value& json);

/// The colour names a specification may use, in the order the refusal lists them.
std::vector<std::string_view> body_color_names();

/// The fill colour of a colour name (any case), or nothing.
std::optional<doc::Color> body_color(std::string_view name);

/// The outline of a slope rising `rise` over `run` (m) to the right or left, its origin at the
/// low corner of the sloping face.
doc::PolygonShape wedge_outline(double run, double rise, bool rises_right);

/// A slope's shape read back from its outline: the angle (rad), the length of the sloping face
/// (m) and the side it rises towards; nothing for a body that is not a slope.
struct WedgeForm {
    double angle = 0;  ///< rad
    double length = 0; ///< m
    bool rises_right = true;
};

std::optional<WedgeForm> wedge_form(const doc::BodyModel& body);

/// Whether a rounded foot of `radius` (m) fits a slope of `angle` (rad) and face `length` (m).
bool foot_fits(double radius, double angle, double length);

/// Builds the body `spec` asks for in `scene`. A new body (`previous` null) gets a fresh id and
/// the defaults; an update starts from `previous` and changes only what `spec` gives, keeping
/// the id (and, with `keepMass`, the mass). Fails with the first rule the spec breaks.
Result<doc::BodyModel> build_body(const BodySpec& spec, const doc::SceneModel& scene,
                                  const doc::BodyModel* previous = nullptr);

} // namespace vt::editing
