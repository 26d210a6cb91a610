#pragma once

// The edit keys cut, combine, mirror, roundCorners, polygon, makePolygon and addShape.

#include "base/result.h"
#include "editing/edit_context.h"

#include <rapidjson/document.h>

namespace vt::editing {

/// Applies the keys of this group that `request` carries to `context.scene`; keys of other groups
/// are left alone. Fails with the first refusal.
Status apply_shape_edits(const rapidjson::Value& request, EditContext& context);

} // namespace vt::editing
