#pragma once

// The built-in collections in the order the page lists them: the templates (experiments by
// topic, then the solved problems by school year) and the worksheets (lessons, then the solved
// problems). Rows are data; a template or worksheet not built yet keeps its place in the list.

#include "teaching/library/template_scene.h"

#include <span>
#include <string_view>

namespace vt::teaching {

/// The laboratory a template's physics lives in.
enum class Laboratory {
    Mechanics,
    Fields,
    Fluids,
    Optics,
    Waves,
    Gases,
    Circuits,
    Atomic,
    Photocell
};

/// Whether the engine has the laboratory yet.
bool laboratory_built(Laboratory lab);

/// Why a template without content cannot open: the laboratory it waits for, or, when that
/// laboratory exists, that the experiment itself is still to be written.
std::string_view not_built_message(Laboratory lab);

/// One template of the list.
struct SceneTemplate {
    std::string_view name;
    std::string_view topic;
    Laboratory laboratory = Laboratory::Mechanics;
    const TemplateContent* content = nullptr; ///< null: not built yet
};

/// One worksheet of the list.
struct Worksheet {
    std::string_view grade;
    std::string_view chapter;
    std::string_view title;
    std::string_view template_name;
    bool problem = false;           ///< a solved problem rather than a lesson
    WorksheetSteps steps = nullptr; ///< null: not built yet
};

/// All templates, in index order.
std::span<const SceneTemplate> scene_templates();

/// All worksheets, in index order.
std::span<const Worksheet> worksheets();

} // namespace vt::teaching
