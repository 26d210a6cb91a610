/*
 * Decides what the names in a formula read in a given scene, and words the errors for the
 * assistant. check_formula parses the text, then makes three passes over the names: part
 * quantities, names of bodies, bare names. The last pass asks look_up, so a bare name that passes
 * the check is one look_up finds in the same scope. Searches go through index_of, which gives the
 * size of the list for a name it does not find.
 */
#include "formula/formula_names.h"

#include "formula/formula_text.h"

#include <algorithm>
#include <vector>

namespace vt::formula {

namespace {

// Returns names.size() when the name is missing, so callers must compare with the size before they
// use the index. The search runs from the front, which makes the first of two equal names win.
std::uint32_t index_of(std::span<const std::string_view> names, std::string_view name) {
    const auto found = std::find(names.begin(), names.end(), name);
    return found == names.end() ? static_cast<std::uint32_t>(names.size())
                                : static_cast<std::uint32_t>(found - names.begin());
}

// The views still point at the scope's characters; sorting first puts equal names side by side, as
// unique needs.
std::vector<std::string_view> sorted_names(std::span<const std::string_view> names) {
    std::vector<std::string_view> out(names.begin(), names.end());
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

void append_list(std::string& out, const std::vector<std::string_view>& names) {
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) {
            out += ", ";
        }
        out += names[i];
    }
    out += '.';
}

// Where the first occurrence of `match` stands, in characters.
template <class Match>
std::size_t first_position(const Formula& f, Match match) {
    // Occurrences stand in the order written, so the first match is the leftmost. Offsets are in
    // bytes and errors are in characters, hence count_chars.
    for (std::size_t i = 0; i < f.occurrences().size(); ++i) {
        if (match(f.occurrences()[i])) {
            return count_chars(f.source(), f.occurrence_offset(i));
        }
    }
    return 0;
}

} // namespace

NameTarget look_up(const FormulaVariable& variable, const NameScope& scope) {
    using Kind = NameTarget::Kind;
    if (variable.body) {
        // The spelling of the quantity decides first: "Ball.V" looks among the parts even when a
        // body is called Ball, and does not fall back to the bodies.
        if (const std::optional<PartQuantity> pq = part_quantity_named(variable.name)) {
            const std::uint32_t part = index_of(scope.part_names, *variable.body);
            if (part == scope.part_names.size()) {
                return {};
            }
            return {Kind::Part, part, BodyQuantity::X, *pq};
        }
        const std::uint32_t body = index_of(scope.body_names, *variable.body);
        const std::optional<BodyQuantity> q = body_quantity_named(variable.name);
        // "y" after a name no body has reads a wave object's displacement.
        if (body == scope.body_names.size() && q) {
            const std::uint32_t part = index_of(scope.part_names, *variable.body);
            const std::optional<PartQuantity> wq = object_quantity_named(variable.name);
            if (part < scope.part_names.size() && wq) {
                return {Kind::Part, part, BodyQuantity::X, *wq};
            }
        }
        if (body == scope.body_names.size() || !q) {
            return {};
        }
        return {Kind::Body, body, *q};
    }
    const std::string_view name = variable.name;
    if (name == "t") {
        return {Kind::Time};
    }
    if (name == "g") {
        return {Kind::Gravity};
    }
    if (scope.place == FormulaPlace::Connection && (name == "F" || name == "L")) {
        return {name == "F" ? Kind::Force : Kind::Length};
    }
    // Comes before the own body's quantities: with a scene variable "x", a bare "x" in a body's
    // force reads the variable.
    if (const std::uint32_t v = index_of(scope.variable_names, name);
        v < scope.variable_names.size()) {
        return {Kind::Variable, v};
    }
    if (scope.place == FormulaPlace::Body) {
        if (const std::optional<BodyQuantity> q = body_quantity_named(name)) {
            return {Kind::OwnBody, 0, *q};
        }
    }
    return {};
}

FormulaResult check_formula(std::string_view text, const NameScope& scope) {
    FormulaResult parsed = parse_formula(text);
    if (!parsed) {
        return parsed;
    }
    const Formula& f = parsed.value();
    const auto has = [](std::span<const std::string_view> names, std::string_view name) {
        return index_of(names, name) < names.size();
    };
    // A part quantity on a name that is no part is refused where the parser refuses a quantity
    // no body has, and as it would: a scene without a circuit answers as it always did.
    for (std::size_t i = 0; i < f.occurrences().size(); ++i) {
        // Going by occurrence and not by sorted name reports the leftmost misuse.
        const FormulaVariable& v = f.occurrences()[i];
        if (!reads_part(v) || has(scope.part_names, *v.body)) {
            continue;
        }
        // For "[Circle 1].I" with a body Circle 1 the name is fine and the quantity is not, so the
        // position is that of "I", character 11.
        if (scope.part_names.empty() || has(scope.body_names, *v.body)) {
            return FormulaError{FormulaErrorKind::NotABodyQuantity, v.name,
                                count_chars(f.source(), f.quantity_offset(i))};
        }
        return FormulaError{FormulaErrorKind::UnknownPart, *v.body,
                            count_chars(f.source(), f.occurrence_offset(i))};
    }
    // Names used with nothing but part quantities are absent from this list, as the loop above has
    // dealt with them.
    for (const std::string& body : body_names_of(f)) {
        if (has(scope.body_names, body)) {
            continue;
        }
        const auto named = [&](const FormulaVariable& v) {
            return v.body == body && !reads_part(v);
        };
        if (has(scope.part_names, body)) {
            // A wave object's "y" is read after its name as a body's is.
            const auto not_object = [&](const FormulaVariable& v) {
                return named(v) && !object_quantity_named(v.name);
            };
            const auto& occurrences = f.occurrences();
            const std::size_t i = static_cast<std::size_t>(
                std::find_if(occurrences.begin(), occurrences.end(), not_object) -
                occurrences.begin());
            // No use was left over: with a part Rope, "Rope.y" passes, while "Rope.y + Rope.x"
            // stops at the second name.
            if (i == occurrences.size()) {
                continue;
            }
            return FormulaError{FormulaErrorKind::NotAPartQuantity, occurrences[i].name,
                                count_chars(f.source(), f.quantity_offset(i))};
        }
        return FormulaError{FormulaErrorKind::UnknownBody, body, first_position(f, named)};
    }
    for (const FormulaVariable& v : variables_of(f)) {
        // Names with a body were settled above, so look_up is asked about bare ones alone.
        if (!v.body && look_up(v, scope).kind == NameTarget::Kind::Unknown) {
            return FormulaError{FormulaErrorKind::UnknownName, v.name,
                                first_position(f, [&](const FormulaVariable& w) {
                                    return !w.body && w.name == v.name;
                                })};
        }
    }
    return parsed;
}

std::string assistant_message(const FormulaError& error, const NameScope& scope) {
    std::string out = message(error);
    out += '.';
    const FormulaErrorKind kind = error.kind;
    const bool names_bodies =
        kind == FormulaErrorKind::Unexpected || kind == FormulaErrorKind::UnknownName ||
        kind == FormulaErrorKind::NotABodyQuantity || kind == FormulaErrorKind::UnknownBody;
    // The limit counts the scope's names before duplicates are dropped.
    if (names_bodies && !scope.body_names.empty() && scope.body_names.size() <= 30) {
        const std::vector<std::string_view> bodies = sorted_names(scope.body_names);
        out += " The bodies are: ";
        append_list(out, bodies);
        // The first name with a space, in sorted order, serves as the example, so the advice shows
        // a name the scene really has.
        const auto spaced = std::find_if(bodies.begin(), bodies.end(), [](std::string_view name) {
            return name.find(' ') != std::string_view::npos;
        });
        if (spaced != bodies.end()) {
            out += " A name with spaces is written [";
            out += *spaced;
            out += "].x (or ";
            out += *spaced;
            out += ".x).";
        }
    }
    const bool names_parts =
        kind == FormulaErrorKind::UnknownPart || kind == FormulaErrorKind::NotAPartQuantity;
    if (names_parts && !scope.part_names.empty() && scope.part_names.size() <= 30) {
        const std::vector<std::string_view> parts = sorted_names(scope.part_names);
        out += " The circuit parts are: ";
        append_list(out, parts);
        out += " A part's voltage, current and power are written [";
        // front() is valid because part_names was found not empty and removing duplicates keeps at
        // least one.
        out += parts.front();
        out += "].V, .I and .P.";
    }
    if (kind == FormulaErrorKind::UnknownName && !scope.variable_names.empty()) {
        out += " Variables: ";
        append_list(out, sorted_names(scope.variable_names));
    }
    return out;
}

} // namespace vt::formula
