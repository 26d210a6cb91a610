#pragma once

#include "core/physics_snapshot.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace vt {

class Lab;

/// One force acting on a body in a frame, as the arrows and the free-body diagram draw it.
struct BodyForce {
    std::string kind;   ///< "weight", "normal", …, "object", or "connection:" and the type
    std::string symbol; ///< "Fg", "N", …, or a formula force's name
    Vector2 point;      ///< m, world point of application
    Vector2 force;      ///< N
    /// Document index of the connection that exerts it, for connection forces.
    std::optional<std::size_t> connection;
};

/// The forces on every document body in `snapshot`, indexed by document position: weight, the
/// support forces (per contact when the frame keeps its contacts, else summed), the push, drag,
/// field force, buoyancy, the magnetic force on a conductor, the hand, each connection's force
/// at its anchor, then the formula forces. Forces of at most 1e-9 N are left out; bodies that
/// are not dynamic, not in the frame or removed from the run have none.
std::vector<std::vector<BodyForce>> frame_forces(const Lab& lab, const PhysicsSnapshot& snapshot);

/// The JSON array the page draws arrows from: for every dynamic body of the shown frame still in
/// the run, its document index `body`, `acceleration` [ax, ay] and `net` = mass × acceleration,
/// and with `with_forces` the list `forces` of {kind, symbol, x, y, point}. "[]" without a frame.
std::string describe_arrows(const Lab& lab, bool with_forces);

} // namespace vt
