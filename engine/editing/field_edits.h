#pragma once

// The field regions' edit keys: a new region of one of the offered kinds, and a region replaced
// by a record the page or the assistant wrote, checked before it is taken.

#include "base/result.h"
#include "document/field_region.h"
#include "document/scene_model.h"

#include <optional>
#include <string_view>

namespace vt::editing {

/// The region `addField` makes of `kind` ("capacitor", "magnetic", "liquid" or "coil") centred
/// at `at` ((0, 0) when absent), unturned, with a new identifier; refused with "Unknown field "
/// followed by the kind and a full stop for any other word.
Result<doc::FieldRegion> new_field_region(std::string_view kind, std::optional<doc::Vector2> at);

/// Puts `region` in place of the scene's region `index`, refusing a record that could make no
/// sound field: a number that is not finite, a width (or a rectangle's height) that is not
/// positive, a coil of no length, a liquid of no density. A record without an identifier keeps
/// the one it replaces; one with the identifier of another region is refused. A region without
/// a name is named by its kind.
Status replace_field_region(doc::SceneModel& scene, std::size_t index, doc::FieldRegion region);

} // namespace vt::editing
