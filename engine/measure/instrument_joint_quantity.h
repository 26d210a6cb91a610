#pragma once

#include "core/physics_snapshot.h"
#include "document/joint_model.h"

#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace vt {

/// What a meter on a connection can show. The name is stored in the meter and shown.
enum class JointQuantity : std::uint8_t {
    Length,         ///< m, between the two anchors
    Force,          ///< N, size of the force the connection carries
    AngleTurned,    ///< °, the connection's angle
    MotorTorque,    ///< N·m
    MotorForce,     ///< N
    MotorPower,     ///< W
    PositionOnSlot, ///< m, translation along the slot
    SpeedOnSlot,    ///< m/s
    Tension,        ///< N, of a rope, cable or spring
    Torque,         ///< N·m, reaction torque
};

inline constexpr std::size_t joint_quantity_count = 10;

/// The stored and shown name: "Length", "Angle Turned", "Position on Slot".
std::string_view name_of(JointQuantity q);

/// The unit shown beside the value: "m", "°", "N·m".
std::string_view unit_of(JointQuantity q);

/// The quantity of this exact name, or empty.
std::optional<JointQuantity> joint_quantity_named(std::string_view name);

/// The quantities a meter may choose for a connection of `type`, in catalogue order.
std::vector<JointQuantity> joint_quantities_for(doc::JointType type);

/// The value of `q` for connection `model` in `frame` (null: no frame). Empty when the
/// connection does not report it, is broken or is missing from the frame; without a frame only
/// "Length" has a value, the stored length.
std::optional<double> joint_quantity_value(JointQuantity q, const doc::JointModel& model,
                                           const PhysicsSnapshot* frame);

} // namespace vt
