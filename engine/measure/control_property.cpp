/*
 * Answers what a control may change on a target, what that quantity reads now and which range a
 * new control starts with. Everything hangs on one rule, control_applies, which compares the
 * property with the kind of target and the type of body or joint. control_choices filters the
 * properties through it, and control_value asks it first so that the body or joint it then reads
 * is there. Targets carry plain indices into the scene, so a target has to be used with the scene
 * it was found in.
 */
#include "measure/control_property.h"

#include "core/shape_geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vt {

namespace {

using P = doc::ControlProperty;
using J = doc::JointType;

// The index is not checked here: a target found before joints were removed could point past the
// end. Null stands for a target of another kind, including none.
const doc::JointModel* joint_of(const doc::SceneModel& scene, const InstrumentTarget& target) {
    return target.kind == InstrumentTarget::Kind::Joint ? &scene.joints[target.index] : nullptr;
}

const doc::BodyModel* body_of(const doc::SceneModel& scene, const InstrumentTarget& target) {
    return target.kind == InstrumentTarget::Kind::Body ? &scene.bodies[target.index] : nullptr;
}

bool one_of(J type, std::initializer_list<J> types) {
    return std::find(types.begin(), types.end(), type) != types.end();
}

// Ranges are stored as floats: a variable beyond the float range gets the widest range there is
// rather than an infinity, which no document can hold.
float to_float(double v) {
    // For example 1e300 becomes about 3.4e38, the largest finite float.
    constexpr double widest = std::numeric_limits<float>::max();
    return static_cast<float>(std::clamp(v, -widest, widest));
}

} // namespace

std::optional<doc::ControlProperty> control_property_named(std::string_view name) {
    // The names stand in the order of the enumerators, so a name's position is the property's
    // value. Reordering one without the other would silently pair names with the wrong properties.
    constexpr auto names = doc::names_of(P{});
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) {
            return static_cast<P>(i);
        }
    }
    return std::nullopt;
}

std::string_view name_of(doc::ControlProperty property) {
    // The property indexes the table unchecked, so it has to be one of the enumerators.
    return doc::names_of(P{})[static_cast<std::size_t>(property)];
}

std::string_view control_unit(doc::ControlProperty property, const doc::SceneModel& scene,
                              const InstrumentTarget& target) {
    switch (property) {
    case P::Mass:
        return "kg";
    case P::Friction:
    case P::Elasticity:
        return "";
    case P::Charge:
        return "μC";
    case P::Stiffness:
        return "N/m";
    case P::Damping:
        return "N·s/m";
    case P::NaturalLength:
        return "m";
    case P::MotorSpeed:
        return "rad/s";
    case P::MotorEffort:
        return "N·m";
    case P::Gravity:
        return "m/s²";
    case P::Variable:
        if (target.kind == InstrumentTarget::Kind::Variable) {
            // The returned view borrows the text held by the scene's variable, so it is good only
            // while that scene lives unchanged. The other units are literals and last for the
            // whole program.
            return scene.variables[target.index].unit;
        }
        return "";
    }
    return "";
}

bool control_applies(doc::ControlProperty property, const doc::SceneModel& scene,
                     const InstrumentTarget& target) {
    const doc::BodyModel* body = body_of(scene, target);
    const doc::JointModel* joint = joint_of(scene, target);
    switch (property) {
    case P::Mass:
    case P::Charge:
        // A body that is not dynamic gets neither control, while friction and elasticity below are
        // open to it too.
        return body && body->type == doc::BodyType::Dynamic;
    case P::Friction:
    case P::Elasticity:
        return body != nullptr;
    case P::Stiffness:
        return joint && one_of(joint->type, {J::Spring, J::Separator, J::TorsionSpring});
    case P::Damping:
        return joint && one_of(joint->type, {J::Spring, J::Separator, J::Damper, J::TorsionSpring});
    case P::NaturalLength:
        return joint && one_of(joint->type, {J::Spring, J::Separator});
    case P::MotorSpeed:
        return joint && one_of(joint->type, {J::Motor, J::Actuator, J::LengthActuator});
    case P::MotorEffort:
        return joint && one_of(joint->type, {J::Motor, J::Actuator});
    case P::Gravity:
        return true;
    case P::Variable:
        return target.kind == InstrumentTarget::Kind::Variable;
    }
    return false;
}

std::vector<doc::ControlProperty> control_choices(const doc::SceneModel& scene,
                                                  const InstrumentTarget& target) {
    std::vector<P> choices;
    if (target.kind == InstrumentTarget::Kind::None) {
        choices.push_back(P::Gravity);
        return choices;
    }
    // Walking the names in enumerator order fixes the order in which choices are offered. Gravity
    // has to be skipped by hand, because control_applies accepts it for whatever target is given.
    for (std::size_t i = 0; i < doc::names_of(P{}).size(); ++i) {
        const auto p = static_cast<P>(i);
        if (p != P::Gravity && control_applies(p, scene, target)) {
            choices.push_back(p);
        }
    }
    return choices;
}

std::optional<double> control_value(doc::ControlProperty property, const doc::SceneModel& scene,
                                    const InstrumentTarget& target) {
    // Past this check the pointer that each case below dereferences is set, and a variable's index
    // belongs to a variable. Adding a property here without a matching rule in control_applies
    // would break that.
    if (!control_applies(property, scene, target)) {
        return std::nullopt;
    }
    const doc::BodyModel* body = body_of(scene, target);
    const doc::JointModel* joint = joint_of(scene, target);
    switch (property) {
    case P::Mass:
        return mass_of(*body);
    case P::Friction:
        return body->material.friction;
    case P::Elasticity:
        return body->material.restitution;
    case P::Charge:
        // Stored in coulombs; shown in microcoulombs.
        return static_cast<double>(body->charge.value_or(0.0f)) * 1e6;
    case P::Stiffness:
        return joint->stiffness_or_default();
    case P::Damping:
        return joint->damping_or_default();
    case P::NaturalLength:
        return joint->rest_length_or_default();
    case P::MotorSpeed:
        return joint->motor_speed_or_default();
    case P::MotorEffort:
        // control_applies lets only Motor and Actuator through for this property, so whatever is
        // not an Actuator here is a Motor with a torque. set_control splits the two the same way.
        if (joint->type == J::Actuator) {
            return joint->max_motor_force_or_default();
        }
        return joint->motor_torque_or_default();
    case P::Gravity: {
        const doc::Vector2 g = scene.world_settings.gravity;
        // The control shows the vector's length: (3, −4) reads 5. Its direction stays in the
        // scene, where set_control picks it up.
        return std::hypot(static_cast<double>(g.x), static_cast<double>(g.y));
    }
    case P::Variable:
        return scene.variables[target.index].value;
    }
    return std::nullopt;
}

ControlRange default_range(doc::ControlProperty property, std::optional<double> current) {
    const double v = current.value_or(1.0);
    // The floor of 1 keeps the range from shrinking to nothing around 0: v = 0.2 gives m = 1, and
    // v = −3 gives m = 6.
    const double m = std::max(2 * std::abs(v), 1.0);
    switch (property) {
    case P::Mass:
    case P::Stiffness:
    case P::Damping:
    case P::NaturalLength:
        // A mass of 2 gets 0 … 6, a mass of 0.1 gets 0 … 1, and an empty value counts as 1 and
        // gets 0 … 3.
        return {0, to_float(std::max(3 * v, 1.0))};
    case P::Friction:
    case P::Elasticity:
        return {0, 1};
    case P::Charge:
    case P::MotorSpeed:
    case P::MotorEffort:
        return {to_float(-m), to_float(m)};
    case P::Gravity:
        return {0, to_float(std::max(2 * v, 20.0))};
    case P::Variable:
        // The sign of v decides the lower end: −2 gives −4 … 4, while 0.2 gives 0 … 1.
        return {v < 0 ? to_float(-m) : 0.0f, to_float(m)};
    }
    return {0, 1};
}

} // namespace vt
