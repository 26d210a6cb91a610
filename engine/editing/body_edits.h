#pragma once

// The edit keys add, update, move, remove, moveBodies, removeBodies, bodyColor, order, bodyPhysics,
// massProperties, wedge, bodyVectors, bodyImage, bodyExtras, world, newStart and startState (with
// snap, lift and grid beside add).

#include "base/result.h"
#include "editing/edit_context.h"

#include <rapidjson/document.h>

namespace vt::editing {

/// Applies the keys of this group that `request` carries to `context.scene`; keys of other groups
/// are left alone. Fails with the first refusal.
Status apply_body_edits(const rapidjson::Value& request, EditContext& context);

} // namespace vt::editing
