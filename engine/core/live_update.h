#pragma once

// Changes of a document that a running world takes as they are, without starting over: what a
// slider or a number field sets while the run goes on.

#include "document/scene_model.h"

namespace vt {

struct WorldRecords;

/// Gives the running world of `w` the masses, frictions, elasticities, gravity, variables and
/// the spring and motor settings of `changed` (the same scene in the world's internal units,
/// differing only in such values). False when the change is of another kind (another body or
/// connection, a changed charge, a spring that would change its form) and the world must be
/// built again; the world is then untouched.
bool apply_live_changes(WorldRecords& w, const doc::SceneModel& changed);

} // namespace vt
