/*
 * Applies a control's value to a copy of the scene and hands the copy back, or nothing when the
 * value is refused. set_control first narrows the value to a float, then finds the target and asks
 * control_applies, and only then copies the scene and writes the one property, clamping it to its
 * limits. The given scene is never touched, so a refusal halfway leaves nothing to undo.
 */
#include "measure/control_setting.h"

#include "core/shape_geometry.h"
#include "document/json_codec.h"
#include "measure/control_property.h"
#include "measure/instrument_target.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace vt {

namespace {

using P = doc::ControlProperty;

// Shorter than this, a gravity vector has no direction to keep.
constexpr double no_direction = 1e-9;

// The shortest natural length a control may set, m.
constexpr float shortest_length = 0.01f;

bool set_mass(doc::BodyModel& body, double value) {
    const double mass = mass_of(body);
    // Written as !(x > 0) so that NaN is refused along with 0 and negatives; a body mass of 0
    // would otherwise be divided by below.
    if (!(mass > 0) || !(value > 0)) {
        return false;
    }
    const double density = body.material.density * (value / mass);
    // The test is made on the narrowed value, because a density that is fine as a double can
    // become infinity or 0 as a float. At density 1 and mass 0.0314, asking for 3e38 kg needs
    // about 9.5e39, beyond a float.
    if (!std::isfinite(static_cast<float>(density)) || !(static_cast<float>(density) > 0)) {
        return false;
    }
    body.material.density = static_cast<float>(density);
    return true;
}

void set_gravity(doc::Vector2& g, double value) {
    const double size = std::hypot(static_cast<double>(g.x), static_cast<double>(g.y));
    double ux = 0;
    double uy = -1;
    if (size >= no_direction) {
        // The unit vector carries the old direction: (3, −4) has size 5, giving (0.6, −0.8), and a
        // value of 10 then stores (6, −8).
        ux = g.x / size;
        uy = g.y / size;
    }
    const double s = std::max(value, 0.0);
    g = {static_cast<float>(ux * s), static_cast<float>(uy * s)};
}

// A variable holds a double, the wire a float: the float's shortest decimal form, read back as a
// double, keeps 0.1 from being stored as 0.10000000149011612.
double widened(float v) {
    std::array<char, 32> digits{};
    // Without a precision, to_chars writes the fewest digits that still read back as the same
    // float, and 32 characters hold any such text. If writing or parsing fails, the plain
    // conversion is used.
    auto [end, failed] = std::to_chars(digits.data(), digits.data() + digits.size(), v);
    if (failed != std::errc()) {
        return v;
    }
    std::string text(digits.data(), end);
    rapidjson::Document json;
    if (!doc::parse_json(text, json) || !json.IsNumber()) {
        return v;
    }
    return json.GetDouble();
}

} // namespace

std::optional<doc::SceneModel> set_control(const doc::SceneModel& scene,
                                           const doc::ControlModel& control, double value) {
    // The wire carries a float: a value beyond it, like NaN, is no value.
    const auto v = static_cast<float>(value);
    if (!std::isfinite(v)) {
        return std::nullopt;
    }
    const InstrumentTarget target = find_target(scene, control.target);
    if (!control_applies(control.property, scene, target)) {
        return std::nullopt;
    }
    // The pointers below lead into this copy, so its bodies and joints must not grow or shrink
    // before the switch is done.
    doc::SceneModel changed = scene;
    doc::BodyModel* body =
        target.kind == InstrumentTarget::Kind::Body ? &changed.bodies[target.index] : nullptr;
    doc::JointModel* joint =
        target.kind == InstrumentTarget::Kind::Joint ? &changed.joints[target.index] : nullptr;
    switch (control.property) {
    case P::Mass:
        if (!set_mass(*body, v)) {
            return std::nullopt;
        }
        break;
    case P::Friction: {
        const float friction = std::max(v, 0.0f);
        body->material.friction = friction;
        auto& static_friction = body->material.static_friction;
        // An absent static friction stays absent, and a larger one is kept: with 0.4 stored,
        // setting 0.6 raises it to 0.6, while setting 0.1 leaves 0.4.
        if (static_friction && *static_friction < friction) {
            static_friction = friction;
        }
        break;
    }
    case P::Elasticity:
        body->material.restitution = std::clamp(v, 0.0f, 1.0f);
        break;
    case P::Charge:
        // The reverse of the scaling in control_value, so 2 μC is stored as 2e-6 C.
        body->charge = static_cast<float>(static_cast<double>(v) * 1e-6);
        break;
    case P::Stiffness:
        joint->stiffness = std::max(v, 0.0f);
        break;
    case P::Damping:
        joint->damping = std::max(v, 0.0f);
        break;
    case P::NaturalLength:
        joint->rest_length = std::max(v, shortest_length);
        break;
    case P::MotorSpeed:
        joint->motor_speed = v;
        break;
    case P::MotorEffort:
        if (joint->type == doc::JointType::Actuator) {
            joint->max_motor_force = v;
        } else {
            joint->motor_torque = v;
        }
        break;
    case P::Gravity:
        set_gravity(changed.world_settings.gravity, v);
        break;
    case P::Variable:
        changed.variables[target.index].value = widened(v);
        break;
    }
    return changed;
}

} // namespace vt
