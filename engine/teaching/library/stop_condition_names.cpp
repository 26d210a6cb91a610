#include "teaching/library/stop_condition_names.h"

#include "formula/formula.h"
#include "formula/formula_text.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace vt::teaching {

namespace {

bool names_a_body(const doc::SceneModel& scene, std::string_view name) {
    return std::any_of(scene.bodies.begin(), scene.bodies.end(),
                       [&](const doc::BodyModel& b) { return b.name == name; });
}

using Renaming = std::pair<std::string, std::string>; // English name, the scene's name

// The renaming whose written form starts at `rest`, if any: bracketed when `bracketed`, else
// followed by ".". Of two that fit, the longer name wins.
const Renaming* renaming_at(std::string_view rest, const std::vector<Renaming>& renamings,
                            bool bracketed) {
    const Renaming* found = nullptr;
    for (const Renaming& r : renamings) {
        const std::string& name = r.first;
        const char after = bracketed ? ']' : '.';
        if (rest.size() > name.size() && rest.starts_with(name) && rest[name.size()] == after &&
            (!found || name.size() > found->first.size())) {
            found = &r;
        }
    }
    return found;
}

} // namespace

std::string translate_body_names(std::string_view condition, const doc::SceneModel& scene,
                                 const TranslationTable& table) {
    formula::FormulaResult parsed = formula::parse_formula(condition);
    if (!parsed) {
        return std::string(condition);
    }
    std::vector<Renaming> renamings;
    for (const std::string& name : formula::body_names_of(*parsed)) {
        std::string_view translated = table.look_up(name);
        if (!names_a_body(scene, name) && translated != name && names_a_body(scene, translated)) {
            renamings.emplace_back(name, std::string(translated));
        }
    }
    if (renamings.empty()) {
        return std::string(condition);
    }

    // One pass over the original text, so that a translation that happens to be another
    // English name is not renamed a second time.
    std::string out;
    char32_t previous = 0;
    for (std::size_t at = 0; at < condition.size();) {
        const formula::TextChar c = formula::read_char(condition, at);
        std::string_view rest = condition.substr(at);
        if (c.code == U'[') {
            if (const Renaming* r = renaming_at(rest.substr(1), renamings, true)) {
                out.append("[").append(r->second).append("]");
                at += r->first.size() + 2;
                previous = U']';
                continue;
            }
        } else if (!formula::continues_name(previous) && previous != U'[') {
            if (const Renaming* r = renaming_at(rest, renamings, false)) {
                out.append(r->second).append(".");
                at += r->first.size() + 1;
                previous = U'.';
                continue;
            }
        }
        out.append(condition.substr(c.begin, c.end - c.begin));
        previous = c.code;
        at = c.end;
    }
    return out;
}

} // namespace vt::teaching
