#pragma once

#include "core/physics_snapshot.h"
#include "core/result.h"
#include "document/scene_model.h"

#include <optional>

namespace vt {

/// The simulation of one installed document. A fresh adapter is made for every install.
///
/// Loading checks the document's references and takes the start state of every body and
/// connection; until a load succeeds the adapter has no snapshot and stepping does nothing.
class RigidBodyAdapter {
public:
    /// Builds the simulation of `scene`. Fails (ErrorCode::WorldNotBuilt) with the load error
    /// text, e.g. "Body not found: " and the id a connection names.
    Status load(const doc::SceneModel& scene);

    /// The current frame; empty before a successful load.
    const std::optional<PhysicsSnapshot>& snapshot() const { return snapshot_; }

    bool loaded() const { return snapshot_.has_value(); }

private:
    std::optional<PhysicsSnapshot> snapshot_;
};

} // namespace vt
