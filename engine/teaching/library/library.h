#pragma once

// Listing and building the built-in templates and worksheets. A built scene is finished the same
// way whichever list it comes from: the guide as its statement, the template's stop condition
// when the scene sets no end, and the stop condition naming the bodies as the scene names them.

#include "base/result.h"
#include "teaching/library/template_scene.h"
#include "teaching/translation_table.h"

#include <cstdint>
#include <string>

namespace vt::teaching {

/// The templates as the JSON array the page lists: {index, name, topic} in index order, English.
std::string templates_json();

/// The worksheets as the JSON array the page lists: {chapter, grade, index, problem, template,
/// title} in index order, English.
std::string worksheets_json();

/// Builds and finishes template `index` in the language of `table`. Fails (Invalid) for an index
/// outside the list, and (Refused) with the laboratory it needs for a template not built yet.
Result<TemplateScene> build_template(std::int64_t index, const TranslationTable& table);

/// Builds worksheet `index`: its template's finished scene with the lesson titled as the
/// worksheet. Fails (Invalid) for an index outside the list, and (Refused) when the worksheet's
/// template or steps are not built yet.
Result<TemplateScene> build_worksheet(std::int64_t index, const TranslationTable& table);

} // namespace vt::teaching
