#pragma once

// The edit keys of the special laboratories: adding, replacing and removing their objects and
// the liquid's resolution.

#include "base/result.h"
#include "editing/edit_context.h"

#include <rapidjson/document.h>

namespace vt::editing {

/// Applies `liquidResolution`, `removeObject`, `replaceObject` and the `add…` keys of the
/// laboratories. Kinds are checked against the document's records ("Unknown optics piece ",
/// "Unknown circuit part ", "Unknown field ", "Unknown wave ", "Unknown liquid ", "Unknown
/// resolution " with the word and a full stop; "No such object." for a kind of object or an
/// index the scene does not have). The resolution is set, and every laboratory's objects are
/// added, replaced or removed, on the document itself, each checked by its laboratory's own edits.
Status apply_laboratory_edits(const rapidjson::Value& request, EditContext& context);

} // namespace vt::editing
