#pragma once

#include "core/physics_snapshot.h"
#include "document/scene_model.h"

#include <string>

namespace vt {

/// The closed Kepler orbits of `frame` as a JSON list, one object per body on one: `body`
/// (document index), `focus` ([x, y], the attractor's centre of mass), `a`, `e`,
/// `periapsisAngle` (rad) and `period` (s). The empty list when universal gravitation is off
/// or there is no frame.
std::string orbits_json(const doc::SceneModel& scene, const PhysicsSnapshot* frame);

} // namespace vt
