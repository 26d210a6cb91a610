#pragma once

// The edit keys connect (with connectTolerance), removeJoint, updateJoint, moveJointEnd, loose,
// drawn, mechanism, gears, join, split, measureAlong, addJointMeter and addJointControl.

#include "base/result.h"
#include "editing/edit_context.h"

#include <rapidjson/document.h>

namespace vt::editing {

/// Applies the keys of this group that `request` carries to `context.scene`; keys of other groups
/// are left alone. Fails with the first refusal.
Status apply_connection_edits(const rapidjson::Value& request, EditContext& context);

} // namespace vt::editing
