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
/// index the scene does not have). The resolution is set, an object is removed, and circuit parts,
/// field regions and optical elements are added or replaced, on the document itself; adding and
/// replacing the
/// other laboratories' objects wait for their laboratories and are refused with "The …
/// laboratory is not available yet." once the request has been checked.
Status apply_laboratory_edits(const rapidjson::Value& request, EditContext& context);

} // namespace vt::editing
