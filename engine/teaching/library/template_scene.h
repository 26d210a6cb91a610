#pragma once

#include "document/lesson.h"
#include "document/scene_model.h"
#include "document/template_graph.h"

#include <optional>
#include <string_view>
#include <vector>

namespace vt::teaching {

class TranslationTable;

/// A built-in scene as its builder makes it: the document and the graph it opens with.
struct TemplateScene {
    doc::SceneModel scene;
    std::optional<TemplateGraph> graph;
};

/// Makes a template's scene in the language of `table`.
using TemplateBuilder = TemplateScene (*)(const TranslationTable& table);

/// What a built template carries beside its name: its builder, its guide in both languages (four
/// Markdown sections) and the stop condition it runs to when its scene sets none (English body
/// names; empty for none).
struct TemplateContent {
    TemplateBuilder build = nullptr;
    std::string_view guide_en;
    std::string_view guide_el;
    std::string_view stop_condition;
};

/// Makes a worksheet's steps for the scene just built from its template, in the language of
/// `table`.
using WorksheetSteps = std::vector<doc::LessonStep> (*)(const doc::SceneModel& scene,
                                                        const TranslationTable& table);

} // namespace vt::teaching
