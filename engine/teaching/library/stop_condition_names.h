#pragma once

#include "document/scene_model.h"
#include "teaching/translation_table.h"

#include <string>
#include <string_view>

namespace vt::teaching {

/// `condition` with every body it names that the scene lacks renamed to its translation, when
/// the translation names a body of `scene`: "[N]" becomes "[T]" and "N." (not the end of a longer
/// name) becomes "T.". A circuit part named before its "V", "I" or "P" is renamed the same way
/// to a part of `scene`, and only there: a body and a part of one name are each renamed to their
/// own kind. Other names, and a condition that does not parse, stay as written.
std::string translate_body_names(std::string_view condition, const doc::SceneModel& scene,
                                 const TranslationTable& table);

} // namespace vt::teaching
