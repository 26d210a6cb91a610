#pragma once

// One edit request: a JSON object whose keys (any mix of them) say what to change in the scene.

#include "base/result.h"
#include "core/lab.h"
#include "document/scene_model.h"

#include <string_view>
#include <vector>

namespace vt::editing {

/// An edited document, ready to install, and the bodies the edit created.
struct EditOutcome {
    doc::SceneModel scene;
    std::vector<doc::UniqueID> made;
};

/// Applies the request `text` to a copy of `lab`'s document. Fails with the first refusal (or
/// the reason the text does not read); `lab` is never changed.
Result<EditOutcome> apply_edit(std::string_view text, const Lab& lab);

} // namespace vt::editing
