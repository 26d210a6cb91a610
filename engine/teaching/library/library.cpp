/*
 * Turns entries of the two built-in lists into JSON for the page and into finished scenes. Both
 * build calls check the index, then go through one helper that runs the entry's builder and passes
 * the raw scene to finish, which settles the statement and the stop condition and translates the
 * names in formulas. A worksheet finds its template by name, takes the finished scene and only
 * then has its steps built from it. No state is kept between calls; refusals travel back as errors
 * in the Result.
 */
#include "teaching/library/library.h"

#include "document/json_writer.h"
#include "teaching/library/stop_condition_names.h"
#include "teaching/library/template_list.h"

#include <algorithm>

namespace vt::teaching {

namespace {

// Needs a count of at least 1, because count - 1 is unsigned arithmetic. For index 156 of 156
// entries the text ends in "(0 to 155)."
std::string out_of_range(std::string_view what, std::int64_t index, std::size_t count) {
    std::string message(what);
    message.append(" index ").append(std::to_string(index)).append(" is out of range (0 to ");
    message.append(std::to_string(count - 1)).append(").");
    return message;
}

bool blank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// The guide becomes the statement; the template's own stop condition applies only to a scene
// that sets no end of its own; then the condition is made to name the bodies as built.
void finish(const TemplateContent& content, TemplateScene& built, const TranslationTable& table) {
    doc::SceneModel& scene = built.scene;
    // A solved problem's builder writes its statement, the questions its solution and checks
    // answer: replacing it by the guide would leave the pupil a solution to no question. Every
    // other scene shows its guide.
    const bool statement =
        scene.problem_kind == doc::ProblemKind::Problem && scene.problem && !blank(*scene.problem);
    if (!statement) {
        // Greek needs both a table with entries and a Greek guide; if either is lacking, the
        // English guide is shown.
        const bool greek = !table.empty() && !content.guide_el.empty();
        scene.problem = std::string(greek ? content.guide_el : content.guide_en);
        scene.problem_kind = doc::ProblemKind::About;
    }

    doc::WorldSettings& world = scene.world_settings;
    const bool has_stop = world.stop_condition && !blank(*world.stop_condition);
    // A time limit counts as an end too, so a scene whose builder sets max_duration does not get
    // the template's condition on top.
    if (!has_stop && !world.max_duration && !content.stop_condition.empty()) {
        world.stop_condition = std::string(content.stop_condition);
    }
    // Builders write formulas with the English names, as the stop condition: every formula of
    // the scene is made to name the bodies as built, or in Greek a meter would read nothing.
    const doc::SceneModel& names = scene;
    // names refers to the very scene whose formulas are being rewritten. That works because the
    // renaming touches formulas alone and leaves the body names unchanged.
    auto rename = [&](std::string& formula) {
        formula = translate_body_names(formula, names, table);
    };
    auto rename_optional = [&](std::optional<std::string>& formula) {
        if (formula) {
            rename(*formula);
        }
    };
    // This must follow the copy above, so that a condition taken from the template is renamed just
    // like one set by the builder.
    rename_optional(world.stop_condition);
    for (doc::MeterModel& m : scene.meters) {
        rename_optional(m.formula);
        rename_optional(m.condition);
    }
    for (doc::SceneCheck& c : scene.checks) {
        rename(c.formula);
    }
    for (doc::BodyModel& b : scene.bodies) {
        rename_optional(b.remove_condition);
        rename_optional(b.freeze_condition);
        if (b.formula_force) {
            rename(b.formula_force->x);
            rename(b.formula_force->y);
            rename(b.formula_force->torque);
        }
    }
    for (doc::JointModel& j : scene.joints) {
        rename_optional(j.motor_formula);
        rename_optional(j.break_condition);
    }
    for (doc::ForceModel& f : scene.forces) {
        rename(f.x);
        rename(f.y);
        rename(f.torque);
    }
}

Result<TemplateScene> build_named(const SceneTemplate& entry, const TranslationTable& table) {
    // The test for a null content comes first, since the second operand dereferences it.
    if (!entry.content || !entry.content->build) {
        return Error{ErrorCode::Refused, std::string(not_built_message(entry.laboratory))};
    }
    TemplateScene built = entry.content->build(table);
    finish(*entry.content, built, table);
    return built;
}

} // namespace

std::string templates_json() {
    doc::JsonWriter out;
    out.begin_array();
    std::int64_t index = 0;
    for (const SceneTemplate& t : scene_templates()) {
        out.begin_object();
        out.key("index");
        // The number written is the position in scene_templates(), the same one build_template
        // takes, so reordering the list changes what an index opens.
        out.integer(index++);
        out.key("name");
        out.string(t.name);
        out.key("topic");
        out.string(t.topic);
        out.end_object();
    }
    out.end_array();
    return out.take();
}

std::string worksheets_json() {
    doc::JsonWriter out;
    out.begin_array();
    std::int64_t index = 0;
    for (const Worksheet& w : worksheets()) {
        out.begin_object();
        out.key("chapter");
        out.string(w.chapter);
        out.key("grade");
        out.string(w.grade);
        out.key("index");
        out.integer(index++);
        out.key("problem");
        out.boolean(w.problem);
        out.key("template");
        out.string(w.template_name);
        out.key("title");
        out.string(w.title);
        out.end_object();
    }
    out.end_array();
    return out.take();
}

Result<TemplateScene> build_template(std::int64_t index, const TranslationTable& table) {
    auto list = scene_templates();
    // The negative case is settled before the cast, which would turn -1 into a huge unsigned
    // number.
    if (index < 0 || static_cast<std::uint64_t>(index) >= list.size()) {
        return Error{ErrorCode::Invalid, out_of_range("Template", index, list.size())};
    }
    return build_named(list[static_cast<std::size_t>(index)], table);
}

Result<TemplateScene> build_worksheet(std::int64_t index, const TranslationTable& table) {
    auto list = worksheets();
    if (index < 0 || static_cast<std::uint64_t>(index) >= list.size()) {
        return Error{ErrorCode::Invalid, out_of_range("Worksheet", index, list.size())};
    }
    const Worksheet& sheet = list[static_cast<std::size_t>(index)];
    auto templates = scene_templates();
    // The match is exact and on the English name, so renaming a template but not its worksheets
    // leads to the error below.
    auto entry = std::find_if(templates.begin(), templates.end(), [&](const SceneTemplate& t) {
        return t.name == sheet.template_name;
    });
    if (entry == templates.end()) {
        std::string message("No template is named \"");
        message.append(sheet.template_name).append("\".");
        return Error{ErrorCode::Invalid, std::move(message)};
    }
    auto built = build_named(*entry, table);
    if (!built) {
        return built.error();
    }
    // Missing steps are reported after the template has been built, so an unbuilt laboratory gives
    // its own message first.
    if (!sheet.steps) {
        return Error{ErrorCode::Refused, "This worksheet is not built yet."};
    }
    doc::Lesson lesson;
    lesson.title = std::string(table.look_up(sheet.title));
    // The steps get the scene after finish has run, with its final body ids and translated names,
    // so a question can point at a body in it.
    lesson.steps = sheet.steps(built->scene, table);
    built->scene.lesson = std::move(lesson);
    return built;
}

} // namespace vt::teaching
