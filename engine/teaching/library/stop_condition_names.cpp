#include "teaching/library/stop_condition_names.h"

#include "formula/formula.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace vt::teaching {

namespace {

// Whether `scene` has a body (or, with `part`, a circuit part) called `name`.
bool names_one(const doc::SceneModel& scene, std::string_view name, bool part) {
    if (part) {
        return std::any_of(scene.circuit.begin(), scene.circuit.end(),
                           [&](const doc::CircuitComponent& c) { return c.name == name; });
    }
    return std::any_of(scene.bodies.begin(), scene.bodies.end(),
                       [&](const doc::BodyModel& b) { return b.name == name; });
}

// One name to write anew where the formula names it: at byte `at`, `from` becomes `to`.
struct Renaming {
    std::size_t at;
    std::string from;
    std::string to;
};

} // namespace

std::string translate_body_names(std::string_view condition, const doc::SceneModel& scene,
                                 const TranslationTable& table) {
    formula::FormulaResult parsed = formula::parse_formula(condition);
    if (!parsed) {
        return std::string(condition);
    }
    // Each name is renamed only where it stands before a quantity of its own kind, so that a
    // body's translation never touches a circuit part of the same English name, or the reverse.
    const formula::Formula& f = parsed.value();
    std::vector<Renaming> renamings;
    for (std::size_t i = 0; i < f.occurrences().size(); ++i) {
        const formula::FormulaVariable& v = f.occurrences()[i];
        if (!v.body) {
            continue;
        }
        const bool part = formula::reads_part(v);
        const std::string_view translated = table.look_up(*v.body);
        if (!names_one(scene, *v.body, part) && translated != *v.body &&
            names_one(scene, translated, part)) {
            renamings.push_back({f.occurrence_offset(i), *v.body, std::string(translated)});
        }
    }
    if (renamings.empty()) {
        return std::string(condition);
    }

    // Occurrences stand in the order written; the text between them is kept as it is.
    std::string out;
    std::size_t copied = 0;
    for (const Renaming& r : renamings) {
        out.append(condition.substr(copied, r.at - copied));
        copied = r.at;
        const std::string_view rest = condition.substr(r.at);
        const bool bracketed = rest.starts_with('[');
        const std::string_view name = rest.substr(bracketed ? 1 : 0);
        // The whole name: its bracket closes after it, or the "." (maybe after spaces) follows.
        const auto ends_here = [&](char c) {
            return bracketed ? c == ']' : c == '.' || c == ' ';
        };
        if (name.size() > r.from.size() && name.starts_with(r.from) &&
            ends_here(name[r.from.size()])) {
            out.append(bracketed ? "[" : "").append(r.to);
            copied += r.from.size() + (bracketed ? 1 : 0);
        }
    }
    out.append(condition.substr(copied));
    return out;
}

} // namespace vt::teaching
