#pragma once

// The edit keys forces, variables, points, labels, contact pairs, meters and controls, the teaching
// texts, paste and the special laboratories' keys.

#include "base/result.h"
#include "editing/edit_context.h"

#include <rapidjson/document.h>

namespace vt::editing {

/// Applies the keys of this group that `request` carries to `context.scene`; keys of other groups
/// are left alone. Fails with the first refusal.
Status apply_scene_part_edits(const rapidjson::Value& request, EditContext& context);

} // namespace vt::editing
