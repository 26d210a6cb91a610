#pragma once

// The edit keys cut, combine, mirror, roundCorners, polygon, makePolygon and addShape.
//
// cut and combine work on outlines (editing/outline.h). A cut replaces each body it crosses
// right through by its pieces: the largest keeps the body's identity and name, the others are
// new bodies ("Box 2", "Box 3") at the end of the list. combine leaves its result in the first
// body and removes the others, moving what hung on them onto it. polygon's vertices are in the
// body's own axes; addShape's points, and every other point, are scene coordinates.

#include "base/result.h"
#include "editing/edit_context.h"

#include <rapidjson/document.h>

namespace vt::editing {

/// Applies the keys of this group that `request` carries to `context.scene`; keys of other groups
/// are left alone. Fails with the first refusal.
Status apply_shape_edits(const rapidjson::Value& request, EditContext& context);

} // namespace vt::editing
