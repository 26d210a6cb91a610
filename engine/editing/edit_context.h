#pragma once

// What one edit request works on, shared by the appliers of every group of keys.

#include "base/result.h"
#include "core/lab.h"
#include "document/scene_model.h"

#include <string>
#include <utility>
#include <vector>

namespace vt::editing {

/// The state of one request while its keys apply. Appliers change only `scene`, the working copy
/// of the installed document; the laboratory itself is read-only here and is replaced by the
/// caller only when every key has applied.
struct EditContext {
    doc::SceneModel& scene;          ///< the working copy
    const Lab& lab;                  ///< the laboratory as installed, with its run
    std::vector<doc::UniqueID> made; ///< bodies this request created, in the order made
};

/// A request that was understood and declined; `message` is what the user reads, exactly.
inline Error refuse(std::string message) {
    return Error{ErrorCode::Refused, std::move(message)};
}

} // namespace vt::editing
