#pragma once

#include "document/values.h"

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

namespace vt::doc {

/// The kind of a connection or mechanism.
enum class JointType {
    Spring,         ///< a spring between the anchors
    Rope,           ///< never longer than its length, free to slacken
    Distance,       ///< a rigid rod, free to turn at both ends
    Damper,         ///< damping of the anchors' approach, no spring
    Separator,      ///< a spring that only pushes
    Pulley,         ///< a rope over a wheel
    Revolute,       ///< a pin at anchor A
    Motor,          ///< a pin with a motor
    Slot,           ///< a pin sliding along a straight or curved slot
    Prismatic,      ///< a keyed slot: slides without turning
    Actuator,       ///< a keyed slot with a motor along the axis
    LengthActuator, ///< a rod whose length is driven
    Gear,           ///< couples the motions of two other connections
    Weld,           ///< joins the bodies rigidly
    TorsionSpring,  ///< a rotational spring about anchor A
};

constexpr std::array<std::string_view, 15> names_of(JointType) {
    return {"spring",   "rope",           "distance", "damper", "separator",
            "pulley",   "revolute",       "motor",    "slot",   "prismatic",
            "actuator", "lengthActuator", "gear",     "weld",   "torsionSpring"};
}

/// How a motor drives: holding its speed with at most its effort, or pushing with its full effort.
enum class MotorMode { Speed, Torque };

constexpr std::array<std::string_view, 2> names_of(MotorMode) {
    return {"speed", "torque"};
}

/// Meshing gears turn opposite ways; a belt turns both wheels the same way.
enum class GearKind { Mesh, Belt };

constexpr std::array<std::string_view, 2> names_of(GearKind) {
    return {"mesh", "belt"};
}

/// One connection or mechanism between two bodies. Members a kind does not use are kept and
/// written back unchanged; absent members keep their absence so that a document round-trips.
struct JointModel {
    UniqueID id;
    std::string name;
    JointType type = JointType::Spring;
    UniqueID body_a;
    UniqueID body_b;
    Vector2 anchor_a;                     ///< m, scene coordinates at the start of the run
    Vector2 anchor_b;                     ///< m, scene coordinates at the start of the run
    std::optional<float> rest_length;     ///< m
    std::optional<float> rest_angle;      ///< rad
    std::optional<float> stiffness;       ///< N/m, or N·m/rad for a rotational spring
    std::optional<float> damping;         ///< N·s/m, or N·m·s/rad for a rotational spring
    std::optional<float> motor_speed;     ///< rad/s turning, m/s sliding or changing length
    std::optional<float> max_motor_force; ///< N
    std::optional<float> motor_torque;    ///< N·m
    std::optional<bool> enable_limit;
    std::optional<float> lower_limit; ///< rad for pins and motors, m for slots and length
    std::optional<float> upper_limit; ///< rad for pins and motors, m for slots and length
    std::optional<MotorMode> motor_mode;
    std::optional<float> pulley_ratio;
    std::optional<Vector2> pulley_center; ///< m, scene coordinates
    std::optional<float> pulley_radius;   ///< m
    std::optional<Vector2> axis;          ///< direction of a slot, scene axes
    std::optional<float> slot_radius;     ///< m
    std::optional<UniqueID> gear_joint_a;
    std::optional<UniqueID> gear_joint_b;
    std::optional<float> gear_radius_a; ///< m
    std::optional<float> gear_radius_b; ///< m
    std::optional<GearKind> gear_kind;
    std::optional<std::string> motor_formula;
    std::optional<std::string> break_condition;
    std::optional<bool> constrain_to_axis;
    std::optional<Color> color;

    /// m: `restLength`, else the distance between the two anchors at the start.
    float rest_length_or_default() const {
        if (rest_length) {
            return *rest_length;
        }
        return std::hypot(anchor_b.x - anchor_a.x, anchor_b.y - anchor_a.y);
    }

    /// k: `stiffness`, else 50; a negative value counts as 0.
    float stiffness_or_default() const { return non_negative(stiffness.value_or(50.0f)); }

    /// c: `damping`, else 5; a negative value counts as 0.
    float damping_or_default() const { return non_negative(damping.value_or(5.0f)); }

    /// `motorMode`, else speed.
    MotorMode motor_mode_or_default() const { return motor_mode.value_or(MotorMode::Speed); }

    /// The speed a motor holds: `motorSpeed`, else 0.5 m/s for slots and linear motors, 0.2 m/s
    /// for a length actuator and π rad/s for turning motors (and any kind without a motor).
    float motor_speed_or_default() const {
        if (motor_speed) {
            return *motor_speed;
        }
        switch (type) {
        case JointType::Slot:
        case JointType::Prismatic:
        case JointType::Actuator:
            return 0.5f;
        case JointType::LengthActuator:
            return 0.2f;
        default:
            // π rounded towards zero in single precision; documents hold exactly this value.
            return 3.1415925f;
        }
    }

    /// N·m: `motorTorque`, else 100 in speed mode and 5 in torque mode; sign kept.
    float motor_torque_or_default() const {
        return motor_torque.value_or(motor_mode_or_default() == MotorMode::Torque ? 5.0f : 100.0f);
    }

    /// N: `maxMotorForce`, else 100 in speed mode and 10 in torque mode; sign kept.
    float max_motor_force_or_default() const {
        return max_motor_force.value_or(motor_mode_or_default() == MotorMode::Torque ? 10.0f
                                                                                     : 100.0f);
    }

    /// The slot's unit direction: `axis` normalised, or (1, 0) when absent or shorter than 1e-6.
    Vector2 axis_or_default() const {
        if (!axis) {
            return {1, 0};
        }
        float length = std::hypot(axis->x, axis->y);
        if (!(length >= 1e-6f)) {
            return {1, 0};
        }
        return {axis->x / length, axis->y / length};
    }

    /// `pulleyRatio`, else 1; never below 0.1.
    float pulley_ratio_or_default() const { return at_least(pulley_ratio.value_or(1.0f), 0.1f); }

    /// m: `gearRadiusA`, else 1; never below 0.0001.
    float gear_radius_a_or_default() const {
        return at_least(gear_radius_a.value_or(1.0f), 0.0001f);
    }

    /// m: `gearRadiusB`, else 1; never below 0.0001.
    float gear_radius_b_or_default() const {
        return at_least(gear_radius_b.value_or(1.0f), 0.0001f);
    }

    /// `gearKind`, else mesh.
    GearKind gear_kind_or_default() const { return gear_kind.value_or(GearKind::Mesh); }

private:
    static float non_negative(float v) { return v < 0 ? 0.0f : v; }

    static float at_least(float v, float floor) { return v < floor ? floor : v; }
};

template <class Io>
void describe(Io& io, JointModel& j) {
    io.member("anchorA", j.anchor_a);
    io.member("anchorB", j.anchor_b);
    io.optional("axis", j.axis);
    io.member("bodyA", j.body_a);
    io.member("bodyB", j.body_b);
    io.optional("breakCondition", j.break_condition);
    io.optional("color", j.color);
    io.optional("constrainToAxis", j.constrain_to_axis);
    io.optional("damping", j.damping);
    io.optional("enableLimit", j.enable_limit);
    io.optional("gearJointA", j.gear_joint_a);
    io.optional("gearJointB", j.gear_joint_b);
    io.optional("gearKind", j.gear_kind);
    io.optional("gearRadiusA", j.gear_radius_a);
    io.optional("gearRadiusB", j.gear_radius_b);
    io.member("id", j.id);
    io.optional("lowerLimit", j.lower_limit);
    io.optional("maxMotorForce", j.max_motor_force);
    io.optional("motorFormula", j.motor_formula);
    io.optional("motorMode", j.motor_mode);
    io.optional("motorSpeed", j.motor_speed);
    io.optional("motorTorque", j.motor_torque);
    io.member("name", j.name);
    io.optional("pulleyCenter", j.pulley_center);
    io.optional("pulleyRadius", j.pulley_radius);
    io.optional("pulleyRatio", j.pulley_ratio);
    io.optional("restAngle", j.rest_angle);
    io.optional("restLength", j.rest_length);
    io.optional("slotRadius", j.slot_radius);
    io.optional("stiffness", j.stiffness);
    io.member("type", j.type);
    io.optional("upperLimit", j.upper_limit);
}

} // namespace vt::doc
