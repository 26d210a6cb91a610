/*
 * Carries out the assistant's scene-building calls, from an empty scene through bodies,
 * connections, forces and outlines to the view. A tool reads its arguments by their camel-case
 * names, turns body names into indices, refuses what cannot work, and returns a sentence for the
 * assistant together with a changed copy of the scene, or with no scene when nothing changed. Many
 * changes are written as a small JSON request and run by edit_scene on a scratch laboratory, while
 * forces, view flags and a few others are written straight into the copy. The laboratory's own
 * scene is only read, so a refusal at any step leaves nothing half done. Types are checked before
 * values are used, and several later steps dereference results without a test because an earlier
 * pass has checked them.
 */
#include "teaching/assistant/building_tools.h"

#include "base/number_text.h"
#include "base/unique_id.h"
#include "core/shape_geometry.h"
#include "document/json_codec.h"
#include "document/json_writer.h"
#include "editing/body_spec.h"
#include "editing/edit_request.h"
#include "editing/edit_targets.h"
#include "editing/part_payload.h"
#include "formula/formula_names.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>
#include <set>

namespace vt::teaching {

// Drops each underscore after the first written character and raises the lower-case letter that
// follows it: "grid_step_y" gives "gridStepY". A key already in camel case comes out unchanged, so
// both spellings of an argument end up as one key. A leading underscore stays, since nothing has
// been written yet when it is met.
std::string camel_case(std::string_view key) {
    std::string out;
    out.reserve(key.size());
    bool upper = false;
    for (char c : key) {
        if (c == '_' && !out.empty()) {
            upper = true;
            continue;
        }
        if (upper && c >= 'a' && c <= 'z') {
            out += static_cast<char>(c - 'a' + 'A');
        } else {
            out += c;
        }
        // Cleared after one character whether or not that was a letter, so a digit uses up the
        // raise: "a_1b" gives "a1b".
        upper = false;
    }
    return out;
}

namespace {

// For requests that are well formed but cannot be carried out. Absent arguments and wrong types go
// through missing_argument and wrong_type instead.
Error refused(std::string message) {
    return Error{ErrorCode::Refused, std::move(message)};
}

std::string quoted(std::string_view name) {
    std::string out;
    out.reserve(name.size() + 2);
    out += '\'';
    out.append(name);
    out += '\'';
    return out;
}

// A word that picks a kind: lower case, spaces and "-" as "_".
std::string kind_word(std::string_view word) {
    // Lets the assistant's wording vary without widening the alias tables: "Pass-Through" and
    // "pass through" both become "pass_through". Only ASCII capitals are lowered; other bytes are
    // copied as they are.
    std::string out;
    for (char c : word) {
        if (c == ' ' || c == '-') {
            out += '_';
        } else if (c >= 'A' && c <= 'Z') {
            out += static_cast<char>(c - 'A' + 'a');
        } else {
            out += c;
        }
    }
    return out;
}

// `value` as JSON with every object key turned to the record's own spelling, leaving out the
// keys in `skip` at the top level.
void write_camel(const rapidjson::Value& value, doc::JsonWriter& out);

// The members of the object `value` with their keys in the record's own spelling, leaving out
// those in `skip` (and a second spelling of a key already written).
void write_members(const rapidjson::Value& value, doc::JsonWriter& out,
                   const std::set<std::string>& skip = {}) {
    // Holds keys after conversion, so "point_a" and "pointA" in one object count as the same key
    // and the first one met wins. Without it the output could carry the same key twice.
    std::set<std::string> written;
    const auto begin = value.MemberBegin();
    for (rapidjson::SizeType i = 0; i < value.MemberCount(); ++i) {
        const auto& m = begin[i];
        std::string key =
            camel_case(std::string_view(m.name.GetString(), m.name.GetStringLength()));
        // The skip test comes first and works on the converted key, so names in `skip` must be
        // given in camel case.
        if (skip.count(key) || !written.insert(key).second) {
            continue;
        }
        out.key(key);
        write_camel(m.value, out);
    }
}

// `value` as JSON with every object key turned to the record's own spelling.
void write_camel(const rapidjson::Value& value, doc::JsonWriter& out) {
    // Walks the value recursively, so keys are converted at every depth. The skip set belongs to
    // write_members alone and is not handed down to nested objects.
    if (value.IsObject()) {
        out.begin_object();
        write_members(value, out);
        out.end_object();
    } else if (value.IsArray()) {
        out.begin_array();
        for (rapidjson::SizeType i = 0; i < value.Size(); ++i) {
            write_camel(value[i], out);
        }
        out.end_array();
    } else if (value.IsString()) {
        out.string(std::string_view(value.GetString(), value.GetStringLength()));
    } else if (value.IsBool()) {
        out.boolean(value.GetBool());
    } else if (value.IsNumber()) {
        // Every number goes out as a double, integers included, so whole numbers are exact only up
        // to 2^53.
        out.number(value.GetDouble());
    } else {
        out.null();
    }
}

std::string camel_text(const rapidjson::Value& value) {
    doc::JsonWriter out;
    write_camel(value, out);
    return out.take();
}

// A linear search by exact, case-sensitive name; if two bodies share a name the lower index is
// returned. The index holds only for the scene searched, or for a copy whose bodies stand in the
// same order.
Result<std::size_t> body_index(const doc::SceneModel& scene, std::string_view name) {
    for (std::size_t i = 0; i < scene.bodies.size(); ++i) {
        if (scene.bodies[i].name == name) {
            return i;
        }
    }
    return refused("There is no body named " + quoted(name) + ".");
}

// Applies one edit request to `scene` (through a scratch laboratory that holds it; no world is
// built for it).
Result<editing::EditOutcome> edit_scene(const doc::SceneModel& scene, const std::string& request) {
    // The scratch laboratory lives only for this call, so the caller gets the new scene through
    // the outcome and `scene` itself stays as it was. Tools that make several edits feed the scene
    // of one outcome into the next call.
    Lab scratch(scene);
    return editing::apply_edit(request, scratch);
}

std::string on_off(bool on) {
    return on ? "on" : "off";
}

std::string point_text(doc::Vector2 p) {
    return number_text(p.x) + ", " + number_text(p.y);
}

// Has three results to tell apart: an error for a bad value, an empty optional when the argument
// was not given, and a point. Callers therefore test twice, first the result and then the optional
// inside it.
Result<std::optional<doc::Vector2>> point_argument(const ToolArguments& arguments,
                                                   std::string_view field) {
    auto numbers = arguments.numbers(field);
    if (!numbers) {
        return numbers.error();
    }
    if (!*numbers) {
        return std::optional<doc::Vector2>{};
    }
    // A list of one or three numbers is reported as a wrong type, so the indexing of elements 0
    // and 1 below stays in range.
    if ((*numbers)->size() != 2) {
        return wrong_type(field);
    }
    return std::optional<doc::Vector2>{
        doc::Vector2{static_cast<float>((**numbers)[0]), static_cast<float>((**numbers)[1])}};
}

// Turns the "not given" case of point_argument into an error, for tools that have no default to
// fall back on.
Result<doc::Vector2> required_point(const ToolArguments& arguments, std::string_view field) {
    auto p = point_argument(arguments, field);
    if (!p) {
        return p.error();
    }
    if (!*p) {
        return missing_argument(field);
    }
    return **p;
}

// The names in the list argument `field` as the bodies' indices.
Result<std::vector<std::size_t>> body_list(const doc::SceneModel& scene,
                                           const ToolArguments& arguments, std::string_view field) {
    // Keeps the order and any repeats of the list, which matters to combine_bodies_tool: it names
    // the result after the first entry. An empty list succeeds with no indices, so callers set
    // their own minimum.
    const rapidjson::Value* list = arguments.find(field);
    if (!list) {
        return missing_argument(field);
    }
    if (!list->IsArray()) {
        return wrong_type(field);
    }
    std::vector<std::size_t> out;
    for (rapidjson::SizeType i = 0; i < list->Size(); ++i) {
        const rapidjson::Value& item = (*list)[i];
        if (!item.IsString()) {
            // Names the offending entry by its position from zero, so a number in third place of
            // "bodies" is reported as "bodies.2".
            return wrong_type(std::string(field) + "." + std::to_string(i));
        }
        auto index = body_index(scene, std::string_view(item.GetString(), item.GetStringLength()));
        if (!index) {
            return index.error();
        }
        out.push_back(*index);
    }
    return out;
}

std::string joined(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names) {
        out += (out.empty() ? "" : ", ") + n;
    }
    return out;
}

// Gives an empty string when the new scene has no unit scale or the same one as before. Otherwise
// the sentence begins with a space, because callers append it straight after a full stop.
std::string unit_scale_note(const doc::SceneModel& before, const doc::SceneModel& after) {
    const auto& a = before.world_settings.unit_scale;
    const auto& b = after.world_settings.unit_scale;
    if (!b || (a && a->length == b->length && a->mass == b->mass && a->time == b->time)) {
        return {};
    }
    return " The scene's units now suit its masses: " + number_text(b->length, "m") + ", " +
           number_text(b->mass, "kg") + ", " + number_text(b->time, "s") + ".";
}

// A condition or formula checked against the scene, refused in the assistant's form.
Status check_against(const doc::SceneModel& scene, const std::string& text,
                     formula::FormulaPlace place, const std::string& prefix) {
    // The same scope serves the check and the wording of the refusal, so the message is made from
    // the names that were really available at that place. `prefix` tells the assistant which
    // argument failed.
    editing::SceneNames names(scene);
    const formula::NameScope scope = names.scope(place);
    formula::FormulaResult checked = formula::check_formula(text, scope);
    if (!checked) {
        return refused(prefix + formula::assistant_message(checked.error(), scope));
    }
    return {};
}

// A connection's `break_when`, when given, read against the scene.
Status check_break_when(const doc::SceneModel& scene, const ToolArguments& arguments) {
    auto when = arguments.text("breakWhen");
    if (!when) {
        return when.error();
    }
    // An absent or blank condition passes without being parsed, since there is no formula to read.
    if (!*when || editing::trimmed(**when).empty()) {
        return {};
    }
    return check_against(scene, **when, formula::FormulaPlace::Connection,
                         "break_when cannot be read: ");
}

// A record reader's "path: expected …" as the tools' "Wrong type for 'path'.", its path's parts
// joined with "." after `prefix`; any other refusal as it is.
Error reader_refusal(const Error& error, std::string_view prefix, std::string_view drop = {}) {
    // For example, with prefix "bodies.0." the message "shape[2]: expected a number" becomes a
    // wrong-type error for "bodies.0.shape.2". A message without ": expected " is not about a type
    // and is passed on with its own words.
    const std::string& message = error.message;
    const auto at = message.find(": expected ");
    if (at == std::string::npos) {
        return refused(message);
    }
    std::string path(prefix);
    std::string_view where = std::string_view(message).substr(0, at);
    // Removes the request's own wrapping, such as "update.spec.", which the assistant never wrote
    // and could not match to an argument. It is removed only where the path begins with it.
    if (!drop.empty() && where.substr(0, drop.size()) == drop) {
        where.remove_prefix(drop.size());
    }
    // An opening bracket becomes a dot and a closing one vanishes, so "[2][0]" turns into ".2.0".
    for (char c : where) {
        if (c == '[') {
            path += '.';
        } else if (c != ']') {
            path += c;
        }
    }
    // A path that opens with an index and has no prefix would otherwise start with a dot.
    if (!path.empty() && path.front() == '.') {
        path.erase(0, 1);
    }
    return wrong_type(path);
}

} // namespace

// --- new_scene --------------------------------------------------------------------------------

Result<ToolOutcome> new_scene_tool(const ToolContext&, const ToolArguments& arguments) {
    // Builds a scene from nothing, so the context is not used. All three arguments are read first,
    // and the first bad one ends the call.
    auto title = arguments.text("title");
    auto gravity = arguments.number("gravity");
    auto school = arguments.flag("school");
    if (!title) {
        return title.error();
    }
    if (!gravity) {
        return gravity.error();
    }
    if (!school) {
        return school.error();
    }
    doc::SceneModel scene;
    scene.metadata.title = title->value_or("New Scene");
    if (*gravity) {
        // The sign given is ignored and gravity points down: 9.81 and -9.81 both give (0, -9.81).
        // With no argument the model's own default stays, and the reply reads its figure back from
        // the scene.
        scene.world_settings.gravity = {0, -static_cast<float>(std::abs(**gravity))};
    }
    const bool school_on = school->value_or(false);
    // Written only when asked for. Otherwise the setting stays unset, which set_world_tool reports
    // as off.
    if (school_on) {
        scene.world_settings.school_physics = true;
    }
    std::string text = "A new, empty scene";
    if (*title) {
        text += " \"" + **title + "\"";
    }
    text += " with g = " + number_text(std::abs(scene.world_settings.gravity.y), "m/s²");
    text += school_on ? ", run as school physics (bodies as material points, the surface's μ, "
                        "slopes joined smoothly to floors)."
                      : ".";
    return ToolOutcome{std::move(text), std::move(scene)};
}

// --- bodies -----------------------------------------------------------------------------------

Result<ToolOutcome> add_bodies_tool(const ToolContext& context, const ToolArguments& arguments) {
    // Adds all the listed bodies or none: they gather in a copy that is returned only once the
    // whole list has been built, so a refusal at the third body also discards the first two.
    const rapidjson::Value* list = arguments.find("bodies");
    if (!list) {
        return missing_argument("bodies");
    }
    if (!list->IsArray()) {
        return wrong_type("bodies");
    }
    if (list->Empty()) {
        return refused("Give at least one body in 'bodies'.");
    }
    const doc::SceneModel& before = context.lab.scene();
    doc::SceneModel copy = before;
    std::vector<std::string> names;
    for (rapidjson::SizeType i = 0; i < list->Size(); ++i) {
        if (!(*list)[i].IsObject()) {
            return wrong_type("bodies." + std::to_string(i));
        }
        rapidjson::Document json;
        // Each entry is written out with camel-case keys and parsed again, because the spec reader
        // takes a parsed document and must see one spelling of the keys.
        std::string spec_text = camel_text((*list)[i]);
        if (Status parsed = doc::parse_json(spec_text, json); !parsed) {
            return parsed.error();
        }
        auto spec = editing::read_body_spec(json);
        if (!spec) {
            // The reader sees only one entry, so its paths start inside that entry; the prefix
            // restores the position in the list, as in "bodies.1.".
            return reader_refusal(spec.error(), "bodies." + std::to_string(i) + ".");
        }
        // Built against the growing copy rather than the original scene, so each body is made with
        // the earlier ones of the same call already present.
        auto body = editing::build_body(*spec, copy);
        if (!body) {
            return body.error();
        }
        // The name must be taken before the body is moved into the copy on the next line.
        names.push_back(body->name);
        copy.bodies.push_back(std::move(*body));
    }
    std::string text = names.size() == 1 ? "Added the body " + names.front() + "."
                                         : "Added " + std::to_string(names.size()) +
                                               " bodies: " + joined(names) + ".";
    text += unit_scale_note(before, copy);
    return ToolOutcome{std::move(text), std::move(copy)};
}

// Finds the body by name and sends the whole argument object, name included, as the new spec. The
// request addresses the body by index, so the name inside the spec plays no part in finding it.
Result<ToolOutcome> update_body_tool(const ToolContext& context, const ToolArguments& arguments) {
    auto name = arguments.required_text("name");
    if (!name) {
        return name.error();
    }
    const doc::SceneModel& before = context.lab.scene();
    auto index = body_index(before, *name);
    if (!index) {
        return index.error();
    }
    std::string request = R"({"update":{"body":)" + std::to_string(*index) + R"(,"spec":)" +
                          camel_text(arguments.object()) + "}}";
    auto outcome = edit_scene(before, request);
    if (!outcome) {
        // Errors come back with paths inside the request, such as "update.spec.x"; with that part
        // dropped they name the assistant's own argument "x".
        return reader_refusal(outcome.error(), "", "update.spec.");
    }
    std::string text = "Updated " + *name + "." + unit_scale_note(before, outcome->scene);
    return ToolOutcome{std::move(text), std::move(outcome->scene)};
}

// The name is resolved to an index in the same scene that is then edited. Any other scene could
// have its bodies in another order, and the wrong one would go.
Result<ToolOutcome> remove_body_tool(const ToolContext& context, const ToolArguments& arguments) {
    auto name = arguments.required_text("name");
    if (!name) {
        return name.error();
    }
    auto index = body_index(context.lab.scene(), *name);
    if (!index) {
        return index.error();
    }
    auto outcome = edit_scene(context.lab.scene(), R"({"remove":)" + std::to_string(*index) + "}");
    if (!outcome) {
        return outcome.error();
    }
    return ToolOutcome{"Removed " + *name + " and its connections.", std::move(outcome->scene)};
}

// --- connections ------------------------------------------------------------------------------

namespace {

// The connection kinds connect makes, by the words the assistant may use, as the edit keys
// name them.
std::optional<std::string_view> connection_kind(std::string_view word) {
    // Pairs a word the assistant may use with the edit key it stands for. Words must be written as
    // kind_word leaves them, in lower case with underscores, or they can never match.
    struct Alias {
        std::string_view word;
        std::string_view kind;
    };

    // Several words may share a kind, as "string", "cord" and "rope" do. The returned view points
    // at a string literal, so it stays valid after the call.
    static constexpr Alias aliases[] = {
        {"spring", "spring"},
        {"rope", "rope"},
        {"string", "rope"},
        {"cord", "rope"},
        {"rod", "rod"},
        {"stick", "rod"},
        {"bar", "rod"},
        {"pin", "pin"},
        {"hinge", "pin"},
        {"axle", "pin"},
        {"damper", "damper"},
        {"dashpot", "damper"},
        {"separator", "separator"},
        {"bumper", "separator"},
        {"length_actuator", "length_actuator"},
        {"actuator", "length_actuator"},
        {"piston", "length_actuator"},
        {"pulley", "pulley"},
        {"chain", "chain"},
    };
    for (const Alias& a : aliases) {
        if (a.word == word) {
            return a.kind;
        }
    }
    return std::nullopt;
}

// A printf format with one %.1f for the tilt in degrees. Whoever changes it must keep exactly one
// floating-point slot and stay within the 320-character buffer that connect_tool prints into.
const char* level_note =
    "\nNote: it is not level (%.1f° from the horizontal), so it pulls each body partly up or "
    "down and changes their normal forces; for a level pull give point_a and point_b at one "
    "height.";

// Whether `body` turns on a pin or motor, or slides on a straight slot: an axle that gears can
// couple.
bool on_axle(const doc::SceneModel& scene, const doc::UniqueID& body) {
    // Only joints that hold the body as body_a count. The pin that add_mechanism_tool adds names
    // its wheel as bodyA.
    return std::any_of(scene.joints.begin(), scene.joints.end(), [&](const doc::JointModel& j) {
        // A slot with no radius, or one no larger than 0.0001, counts as straight. For pins and
        // motors this result is not looked at.
        const bool straight = !(j.slot_radius && std::abs(*j.slot_radius) > 0.0001f);
        return j.body_a == body &&
               (j.type == doc::JointType::Revolute || j.type == doc::JointType::Motor ||
                ((j.type == doc::JointType::Prismatic || j.type == doc::JointType::Actuator) &&
                 straight));
    });
}

} // namespace

// Works in three stages: read and check every argument, send one "connect" request, then describe
// what the edit layer really made. The early checks give refusals in the assistant's terms before
// any edit is tried.
Result<ToolOutcome> connect_tool(const ToolContext& context, const ToolArguments& arguments) {
    const doc::SceneModel& scene = context.lab.scene();
    auto type = arguments.required_text("type");
    if (!type) {
        return type.error();
    }
    const std::string word = kind_word(*type);
    std::optional<std::string_view> kind = connection_kind(word);
    if (!kind) {
        return refused("Unknown connection " + quoted(*type) +
                       ": use spring, rope, rod, pin, damper or pulley.");
    }
    auto body_a = arguments.required_text("bodyA");
    if (!body_a) {
        return body_a.error();
    }
    auto body_b = arguments.text("bodyB");
    if (!body_b) {
        return body_b.error();
    }
    auto point_a = point_argument(arguments, "pointA");
    if (!point_a) {
        return point_a.error();
    }
    auto point_b = point_argument(arguments, "pointB");
    if (!point_b) {
        return point_b.error();
    }
    auto length = arguments.number("length");
    if (!length) {
        return length.error();
    }
    auto ia = body_index(scene, *body_a);
    if (!ia) {
        return ia.error();
    }
    // Stays empty when the connection runs to a fixed point. Each later use of it is guarded by a
    // test or by a refusal made earlier.
    std::optional<std::size_t> ib;
    if (*body_b) {
        auto found = body_index(scene, **body_b);
        if (!found) {
            return found.error();
        }
        ib = *found;
    }
    const bool chain = *kind == "chain";
    const bool pulley = *kind == "pulley";
    // Both names are compared as indices, after lookup.
    if (ib && *ib == *ia) {
        return refused(chain    ? "A chain needs two different bodies."
                       : pulley ? "A pulley needs two different bodies, at least one of them "
                                  "moving."
                                : "A connection needs two different bodies.");
    }
    // The second body must be known to exist before its type is read, so the test on `ib` stands
    // first. One moving body is enough; two bodies that are not dynamic are refused.
    if (pulley) {
        if (!ib) {
            return refused("A pulley joins two bodies: give body_b.");
        }
        if (scene.bodies[*ia].type != doc::BodyType::Dynamic &&
            scene.bodies[*ib].type != doc::BodyType::Dynamic) {
            return refused("A pulley needs two different bodies, at least one of them moving.");
        }
    }
    // From here on there is either a second body or an explicit second point, so the origin used
    // as a last fallback for `end_b` is never reached.
    if (!ib && !*point_b) {
        return refused("Give body_b, or point_b for a fixed point.");
    }
    if (*kind == "spring" || *kind == "separator") {
        for (const char* field : {"stiffness", "damping"}) {
            auto value = arguments.number(field);
            if (!value) {
                return value.error();
            }
            // Written as "not greater than zero", so zero is refused along with negative values.
            // An absent figure passes and is left out of the request.
            if (*value && !(**value > 0)) {
                return refused(std::string(field) + " must be positive.");
            }
        }
    }
    // An end without a point of its own is put at its body's position. These ends serve the checks
    // and the reply, while the request carries only the points that were given.
    const doc::Vector2 end_a = point_a->value_or(scene.bodies[*ia].transform.position);
    const doc::Vector2 end_b =
        point_b->value_or(ib ? scene.bodies[*ib].transform.position : doc::Vector2{});
    const double dx = end_b.x - end_a.x;
    const double dy = end_b.y - end_a.y;
    const double apart = std::hypot(dx, dy);
    // Ends closer than 1 cm leave a chain no direction to run in. The next check compares a given
    // length with the straight distance: ends 2 m apart refuse a length of 1.5.
    if (chain && apart < 0.01) {
        return refused("The two ends of a chain must be apart.");
    }
    if (chain && *length && **length < apart) {
        return refused("A chain cannot be shorter than the distance between its ends.");
    }
    // Without a length the distance between the ends is the only figure to go by, so it must not
    // be close to zero. A given length lifts this check, and the ends may then coincide.
    if ((*kind == "rope" || *kind == "rod") && !*length && apart < 0.01) {
        return refused("The two ends are at the same point: give a length, or other points.");
    }
    if (chain) {
        auto link = arguments.number("link");
        if (!link) {
            return link.error();
        }
        const double link_length = link->value_or(0.25);
        // Limits the number of bodies one call can make. With links of 0.25 m, 50 m gives exactly
        // 200 and is accepted, while 51 m gives 204 and is refused. Testing the link length first
        // avoids dividing by zero.
        if (link_length > 0 && length->value_or(apart) / link_length > 200) {
            return refused("At most 200 links: make them longer.");
        }
    }
    // Checked before the edit so that the refusal speaks of break_when and of names in this scene.
    if (Status ok = check_break_when(scene, arguments); !ok) {
        return ok.error();
    }

    doc::JsonWriter out;
    out.begin_object();
    out.key("connect");
    out.begin_object();
    out.key("type");
    out.string(*kind);
    // The type has already been written in the edit layer's word, so the assistant's own "type" is
    // skipped; otherwise the object would hold the key twice. Everything else passes through with
    // camel-case keys, the bodies by name.
    write_members(arguments.object(), out, {"type"});
    out.end_object();
    out.end_object();
    auto outcome = edit_scene(scene, out.take());
    if (!outcome) {
        return reader_refusal(outcome.error(), "", "connect.");
    }
    const doc::SceneModel& after = outcome->scene;
    // A chain is answered apart from the rest because it is made of many bodies and joints, so a
    // report on the last joint alone would not describe it.
    if (chain) {
        // The links are the moving bodies made; a fixed end's pivot is not one.
        double mass = 0;
        int links = 0;
        for (const doc::UniqueID& id : outcome->made) {
            for (const doc::BodyModel& b : after.bodies) {
                if (b.id == id && b.type == doc::BodyType::Dynamic) {
                    mass += mass_of(b);
                    ++links;
                }
            }
        }
        char figures[96];
        std::snprintf(figures, sizeof figures, "%.2f m long, %.2f kg", length->value_or(apart),
                      mass);
        // The text stands before the moved scene, and a braced list is evaluated from left to
        // right, so the sentence is complete before the scene is handed over.
        return ToolOutcome{"Connected: a chain of " + std::to_string(links) + " links (" + figures +
                               ")",
                           std::move(outcome->scene)};
    }
    // The new connection is taken to be the last joint. If the list has not grown, the last entry
    // would be an old joint or there would be none at all, so this must be tested before back() is
    // called.
    if (after.joints.size() <= scene.joints.size()) {
        return refused("The connection could not be made.");
    }
    // A reference into the outcome's scene, so everything read through it must be read before that
    // scene is moved into the reply.
    const doc::JointModel& made = after.joints.back();
    std::string text = "Connected: " + made.name + " between " + *body_a + " and " +
                       (ib ? **body_b : "a fixed point at (" + point_text(end_b) + ")");
    if (made.rest_length) {
        text += ", " + number_text(*made.rest_length, "m") + " long";
    }
    text += ".";
    const double dxm = made.anchor_b.x - made.anchor_a.x;
    const double dym = made.anchor_b.y - made.anchor_a.y;
    // Absolute values bring the angle into 0 to 90 degrees whichever way the connection points: a
    // run of 3 and a rise of 4, up or down, left or right, both give about 53.1.
    const double tilt = std::atan2(std::abs(dym), std::abs(dxm)) * 180 / std::numbers::pi;
    const bool line_like = *kind != "pin" && !pulley;
    // The note is given only for a clearly slanted line between two bodies. Within a degree of
    // level or upright it is left out, and so it is for anchors that coincide, where the angle
    // means nothing.
    if (ib && line_like && std::hypot(dxm, dym) > 1e-6 && tilt > 1 && tilt < 89) {
        char note[320];
        std::snprintf(note, sizeof note, level_note, tilt);
        text += note;
    }
    return ToolOutcome{std::move(text), std::move(outcome->scene)};
}

// Sends a "contactPair" request that names the two bodies by index and carries only the
// coefficients given.
Result<ToolOutcome> set_contact_tool(const ToolContext& context, const ToolArguments& arguments) {
    const doc::SceneModel& scene = context.lab.scene();
    auto a = arguments.required_text("bodyA");
    if (!a) {
        return a.error();
    }
    auto b = arguments.required_text("bodyB");
    if (!b) {
        return b.error();
    }
    auto ia = body_index(scene, *a);
    if (!ia) {
        return ia.error();
    }
    auto ib = body_index(scene, *b);
    if (!ib) {
        return ib.error();
    }
    doc::JsonWriter out;
    out.begin_object();
    out.key("contactPair");
    out.begin_object();
    out.key("a");
    out.integer(static_cast<std::int64_t>(*ia));
    out.key("b");
    out.integer(static_cast<std::int64_t>(*ib));
    std::string values;
    // The field names serve both as the argument's name and as the key in the request, so renaming
    // one here changes both; the labels appear only in the reply.
    for (const auto& [field, label] :
         {std::pair{"friction", "μk = "}, std::pair{"staticFriction", "μs = "},
          std::pair{"restitution", "restitution "}}) {
        // A bad value returns while the request is still half written. That costs nothing, because
        // the writer is local and has not been sent.
        auto value = arguments.number(field);
        if (!value) {
            return value.error();
        }
        if (*value) {
            out.key(field);
            out.number(**value);
            values += std::string(values.empty() ? "" : ", ") + label + number_text(**value);
        }
    }
    out.end_object();
    out.end_object();
    auto outcome = edit_scene(scene, out.take());
    if (!outcome) {
        return outcome.error();
    }
    std::string text = "Contact between " + *a + " and " + *b + " set";
    text += values.empty() ? "." : ": " + values + ".";
    return ToolOutcome{std::move(text), std::move(outcome->scene)};
}

// --- the world --------------------------------------------------------------------------------

Result<ToolOutcome> set_world_tool(const ToolContext& context, const ToolArguments& arguments) {
    // Takes one of two routes. If only the stop condition or the duration changes while a run is
    // under way, the copy is altered directly; any other change goes through a "world" edit
    // request.
    const doc::SceneModel& scene = context.lab.scene();
    auto stop = arguments.text("stopWhen");
    if (!stop) {
        return stop.error();
    }
    // Has three states: unset when stop_when was not given, empty when it was given blank, and
    // otherwise a condition checked against the scene. Both routes below depend on the difference
    // between unset and empty.
    std::optional<std::string> condition;
    if (*stop) {
        condition = editing::trimmed(**stop);
        if (!condition->empty()) {
            if (Status ok = check_against(scene, *condition, formula::FormulaPlace::Scene,
                                          "stop_when cannot be read: ");
                !ok) {
                return ok.error();
            }
        }
    }
    auto max_duration = arguments.number("maxDuration");
    if (!max_duration) {
        return max_duration.error();
    }
    if (*max_duration && !(**max_duration > 0)) {
        return refused("max_duration must be positive.");
    }

    static constexpr std::string_view flags[] = {"universalGravitation", "conserveEnergy",
                                                 "accurate", "schoolPhysics"};
    static constexpr std::string_view numbers[] = {"gravity", "gravityX", "gravityY",
                                                   "linearDamping", "angularDamping"};
    // This pass checks the type of every remaining argument and notes whether any was given. The
    // dereferences further down, such as *arguments.number("gravity"), rely on it having
    // succeeded.
    bool others = false;
    for (std::string_view f : flags) {
        auto v = arguments.flag(f);
        if (!v) {
            return v.error();
        }
        others = others || v->has_value();
    }
    for (std::string_view f : numbers) {
        auto v = arguments.number(f);
        if (!v) {
            return v.error();
        }
        others = others || v->has_value();
    }

    const PhysicsSnapshot* shown = context.lab.shown_snapshot();
    // The snapshot pointer is tested before its time is read. At time zero there is no run to go
    // on with, so the ordinary edit route is taken.
    if (!others && (*stop || *max_duration) && shown && shown->timestamp > 0) {
        doc::SceneModel copy = scene;
        doc::WorldSettings& w = copy.world_settings;
        if (condition) {
            // On this route a blank condition removes the stored one. An unset condition skips the
            // assignment and leaves the old one in force.
            w.stop_condition = condition->empty() ? std::nullopt : condition;
        }
        if (*max_duration) {
            w.max_duration = **max_duration;
        }
        std::string text = "The run goes on from t = " + number_text(shown->timestamp) + " s";
        // Read from the altered settings, not from the arguments, so a limit that was already in
        // the scene is mentioned as well when only the other one changes.
        if (w.stop_condition) {
            text += "; it stops when " + *w.stop_condition;
        }
        if (w.max_duration) {
            text += "; it ends at " + number_text(*w.max_duration) + " s";
        }
        text += ".";
        // The third member is set to true here and in set_view_tool; the other tools leave it at
        // its default.
        return ToolOutcome{std::move(text), std::move(copy), true};
    }

    doc::JsonWriter out;
    out.begin_object();
    out.key("world");
    out.begin_object();
    const doc::Vector2 g = scene.world_settings.gravity;
    auto size = *arguments.number("gravity");
    auto gx = *arguments.number("gravityX");
    auto gy = *arguments.number("gravityY");
    if (gx || gy || size) {
        // `gravity` replaces both components with a downward vector, then gravityX and gravityY
        // each override their own. From (0, -9.81), gravityX 2 alone gives (2, -9.81); with
        // gravity 1.6 as well it gives (2, -1.6). The request takes a whole vector, so the
        // component not given has to be filled in.
        doc::Vector2 to = size ? doc::Vector2{0, -static_cast<float>(std::abs(*size))} : g;
        if (gx) {
            to.x = static_cast<float>(*gx);
        }
        if (gy) {
            to.y = static_cast<float>(*gy);
        }
        out.key("gravity");
        out.begin_array();
        out.number(static_cast<double>(to.x));
        out.number(static_cast<double>(to.y));
        out.end_array();
    }
    for (std::string_view f : flags) {
        if (auto v = *arguments.flag(f)) {
            out.key(f);
            out.boolean(*v);
        }
    }
    for (std::string_view f : {"linearDamping", "angularDamping"}) {
        if (auto v = *arguments.number(f)) {
            out.key(f);
            out.number(*v);
        }
    }
    if (*max_duration) {
        out.key("maxDuration");
        out.number(**max_duration);
    }
    if (condition) {
        out.key("stopCondition");
        out.string(*condition);
    }
    out.end_object();
    out.end_object();
    auto outcome = edit_scene(scene, out.take());
    if (!outcome) {
        return outcome.error();
    }
    // The reply describes the scene that came back from the edit, so it lists settings that were
    // not touched as well.
    const doc::WorldSettings& w = outcome->scene.world_settings;
    std::string text = "Gravity (" + point_text(w.gravity) + ") m/s²; universal gravitation " +
                       on_off(w.universal_gravitation);
    if (w.stop_condition) {
        text += "; the run stops when " + *w.stop_condition;
    }
    text += "; conserve energy " + on_off(w.conserve_energy) + "; accurate mode " +
            on_off(w.accurate_integration) + "; school physics " +
            on_off(w.school_physics.value_or(false)) + ".";
    return ToolOutcome{std::move(text), std::move(outcome->scene)};
}

// --- forces -----------------------------------------------------------------------------------

namespace {

// A number or a formula text, checked against the scene at the body's own place.
Result<std::optional<std::string>>
force_value(const doc::SceneModel& scene, const ToolArguments& arguments, std::string_view field) {
    // Brings both forms to formula text, so add_force_tool can build its expressions from strings
    // alone. An absent field gives an empty optional.
    const rapidjson::Value* value = arguments.find(field);
    if (!value) {
        return std::optional<std::string>{};
    }
    if (value->IsNumber()) {
        auto n = arguments.number(field);
        if (!n) {
            return n.error();
        }
        char text[64];
        // Seventeen significant digits are enough to read the same double back, so turning the
        // number into text loses nothing.
        std::snprintf(text, sizeof text, "%.17g", **n);
        return std::optional<std::string>{text};
    }
    if (!value->IsString()) {
        return wrong_type(field);
    }
    std::string text =
        editing::trimmed(std::string_view(value->GetString(), value->GetStringLength()));
    // Names are resolved as on a body, because the text ends up in a component of a force that
    // acts on one. Plain numbers skip this check, having no names in them.
    editing::SceneNames names(scene);
    const formula::NameScope scope = names.scope(formula::FormulaPlace::Body);
    formula::FormulaResult checked = formula::check_formula(text, scope);
    if (!checked) {
        return refused("The formula '" + text +
                       "' cannot be read: " + formula::assistant_message(checked.error(), scope));
    }
    return std::optional<std::string>{std::move(text)};
}

} // namespace

// Builds the force record itself and appends it to a copy of the scene, without an edit request.
// The components are kept as formula text, so angle and time window are folded into that text
// rather than stored beside it.
Result<ToolOutcome> add_force_tool(const ToolContext& context, const ToolArguments& arguments) {
    const doc::SceneModel& scene = context.lab.scene();
    auto body = arguments.required_text("body");
    if (!body) {
        return body.error();
    }
    auto index = body_index(scene, *body);
    if (!index) {
        return index.error();
    }
    auto name = arguments.text("name");
    auto angle = arguments.number("angle");
    auto from = arguments.number("from");
    auto until = arguments.number("until");
    auto turns = arguments.flag("turnsWithBody");
    auto at = point_argument(arguments, "at");
    // All six arguments have been read by now; each yields a pointer to its error or null, and the
    // first error in the order listed is returned. Dereferencing them afterwards is valid only
    // because of this loop.
    for (const Error* e : {name ? nullptr : &name.error(), angle ? nullptr : &angle.error(),
                           from ? nullptr : &from.error(), until ? nullptr : &until.error(),
                           turns ? nullptr : &turns.error(), at ? nullptr : &at.error()}) {
        if (e) {
            return *e;
        }
    }
    std::optional<std::string> parts[4];
    // The order must match the names bound to `parts` below, since only the position ties a value
    // to its name.
    const char* fields[] = {"magnitude", "fx", "fy", "torque"};
    for (int i = 0; i < 4; ++i) {
        auto v = force_value(scene, arguments, fields[i]);
        if (!v) {
            return v.error();
        }
        parts[i] = std::move(*v);
    }
    const auto& [magnitude, fx, fy, torque] = parts;
    // The two ways of giving the vector exclude each other. Torque goes with either, and it may
    // also stand alone.
    if (magnitude && (fx || fy)) {
        return refused("Give magnitude and angle, or fx and fy, not both.");
    }
    if (!magnitude && !fx && !fy && !torque) {
        return refused("Give magnitude (and angle), or fx and fy.");
    }
    const doc::BodyModel& target = scene.bodies[*index];
    if (target.type != doc::BodyType::Dynamic) {
        return refused(target.name + " is fixed; a force acts only on a moving body.");
    }
    // The time window wraps each component: outside it the force is nothing.
    auto windowed = [&](std::string formula) {
        // An empty formula stays empty even when a window is given. The check for a force made of
        // torque alone relies on this.
        if (formula.empty() || (!*from && !*until)) {
            return formula;
        }
        std::string condition;
        if (*from) {
            condition = "t >= " + number_text(**from);
        }
        if (*until) {
            condition +=
                (condition.empty() ? "" : " and ") + std::string("t <= ") + number_text(**until);
        }
        // With from 1, until 3 and formula "5" this gives "if(t >= 1 and t <= 3, 5, 0)". With only
        // one bound the condition has one part and no "and".
        return "if(" + condition + ", " + formula + ", 0)";
    };
    doc::ForceModel force;
    force.id = new_unique_id();
    force.body = target.id;
    // Without `at` the force acts at the body's position.
    force.point = at->value_or(target.transform.position);
    force.turns_with_body = turns->value_or(false);
    if (magnitude) {
        char radians[64];
        std::snprintf(radians, sizeof radians, "%.17g",
                      angle->value_or(0) * std::numbers::pi / 180);
        // The brackets keep a compound magnitude together: for "2 + t" the result is "(2 + t) *
        // cos(...)", where without them the cosine would multiply only t. The angle was turned
        // from degrees into radians above and is a constant in the text, with 0 when none was
        // given.
        force.x = windowed("(" + *magnitude + ") * cos(" + radians + ")");
        force.y = windowed("(" + *magnitude + ") * sin(" + radians + ")");
    } else {
        // If just one of fx and fy was given, the other becomes "0". If neither was, both come out
        // empty, which marks a force with torque only.
        force.x = windowed(fx.value_or(fx || fy ? "0" : ""));
        force.y = windowed(fy.value_or(fx || fy ? "0" : ""));
        // The force record gets a readable formula in both components even when only a torque was
        // asked for.
        if (force.x.empty()) {
            force.x = "0";
            force.y = "0";
        }
    }
    force.torque = windowed(torque.value_or(""));
    std::set<std::string> taken;
    for (const doc::ForceModel& f : scene.forces) {
        taken.insert(f.name);
    }
    if (*name) {
        // Names are kept unique among forces, because remove_force_tool finds a force by name and
        // takes the first match.
        if (taken.count(**name)) {
            return refused("A force named " + quoted(**name) + " already exists.");
        }
        force.name = **name;
    } else {
        // Takes the lowest free number: with F1 and F3 present the new force is F2. The loop ends
        // because only finitely many names are taken.
        for (int n = 1; force.name.empty(); ++n) {
            if (!taken.count("F" + std::to_string(n))) {
                force.name = "F" + std::to_string(n);
            }
        }
    }
    doc::SceneModel copy = scene;
    // The sentence reads the force's fields, so it has to be built before the force is moved into
    // the copy.
    std::string text = "Added the force " + force.name + " on " + target.name +
                       ": Fx = " + force.x + ", Fy = " + force.y +
                       (force.torque.empty() ? "" : ", torque " + force.torque) + ".";
    copy.forces.push_back(std::move(force));
    return ToolOutcome{std::move(text), std::move(copy)};
}

// Looks up the first force of that name and removes it by its index, returning from inside the
// loop; reaching the end means that no force matched.
Result<ToolOutcome> remove_force_tool(const ToolContext& context, const ToolArguments& arguments) {
    auto name = arguments.required_text("name");
    if (!name) {
        return name.error();
    }
    const doc::SceneModel& scene = context.lab.scene();
    for (std::size_t i = 0; i < scene.forces.size(); ++i) {
        if (scene.forces[i].name == *name) {
            auto outcome = edit_scene(scene, R"({"removeForce":)" + std::to_string(i) + "}");
            if (!outcome) {
                return outcome.error();
            }
            return ToolOutcome{"Removed the force " + *name, std::move(outcome->scene)};
        }
    }
    return refused("There is no force named " + quoted(*name) + ".");
}

// --- a body's physical options ----------------------------------------------------------------

Result<ToolOutcome> set_body_physics_tool(const ToolContext& context,
                                          const ToolArguments& arguments) {
    // Gathers the changes in two JSON payloads and the matching sentences in `said`, then sends
    // both payloads as one request. A refusal part way through therefore changes nothing, however
    // many settings were already written to the payloads.
    const doc::SceneModel& scene = context.lab.scene();
    auto name = arguments.required_text("body");
    if (!name) {
        return name.error();
    }
    auto index = body_index(scene, *name);
    if (!index) {
        return index.error();
    }
    // Every argument is read before anything is written.
    auto flag = [&](std::string_view f) {
        return arguments.flag(f);
    };
    auto number = [&](std::string_view f) {
        return arguments.number(f);
    };
    auto collides = flag("collidesWithMoving");
    auto probe = flag("probe");
    auto sensor = flag("sensor");
    auto light = flag("light");
    auto air_drag = flag("airDrag");
    auto drag_linear = number("dragLinear");
    auto drag_quadratic = number("dragQuadratic");
    auto resistance = number("resistance");
    auto impact_resistance = number("impactResistance");
    auto charge = number("charge");
    auto gravity_scale = number("gravityScale");
    auto linear_damping = number("linearDamping");
    auto angular_damping = number("angularDamping");
    auto refractive_index = number("refractiveIndex");
    auto wire_current = number("wireCurrent");
    auto wire_length = number("wireLength");
    auto conductor = arguments.text("conductor");
    auto impact = arguments.text("impact");
    // One loop for each kind of result, since flags, numbers and texts have different types and
    // cannot share a list of pointers. After these loops the settings can be tested and
    // dereferenced without further error checks.
    for (const auto* r : {&collides, &probe, &sensor, &light, &air_drag}) {
        if (!*r) {
            return r->error();
        }
    }
    for (const auto* r :
         {&drag_linear, &drag_quadratic, &resistance, &impact_resistance, &charge, &gravity_scale,
          &linear_damping, &angular_damping, &refractive_index, &wire_current, &wire_length}) {
        if (!*r) {
            return r->error();
        }
    }
    for (const auto* r : {&conductor, &impact}) {
        if (!*r) {
            return r->error();
        }
    }
    const rapidjson::Value* periodic = arguments.find("periodicForce");
    // An object sets the force and false removes it; true passes the type test but changes
    // nothing.
    if (periodic && !periodic->IsObject() && !periodic->IsBool()) {
        return wrong_type("periodicForce");
    }

    std::vector<std::string> said;
    doc::JsonWriter physics; // the bodyPhysics payload's members
    doc::JsonWriter extras;  // the bodyExtras payload's members
    // Names of extras to be removed. For each setting the code below either writes its values or
    // lists it here, so one request never does both.
    std::vector<std::string> clear;
    physics.begin_object();
    physics.key("body");
    physics.integer(static_cast<std::int64_t>(*index));
    extras.begin_object();
    extras.key("body");
    extras.integer(static_cast<std::int64_t>(*index));

    if (*collides) {
        physics.key("collidesWithMoving");
        physics.boolean(**collides);
        said.push_back(**collides ? "Meets other moving bodies."
                                  : "Passes through other moving bodies.");
    }
    if (periodic) {
        if (periodic->IsObject()) {
            const ToolArguments force(*periodic);
            double values[4] = {};
            const char* fields[] = {"amplitude", "frequency", "angle", "phase"};
            for (int i = 0; i < 4; ++i) {
                // The nested object gets its own argument reader. Its errors are rewritten with
                // the full path, such as "periodicForce.phase", because the inner reader knows
                // only the last part.
                auto v = force.number(fields[i]);
                if (!v) {
                    return wrong_type("periodicForce." + std::string(fields[i]));
                }
                values[i] = v->value_or(0);
            }
            // Figures not given have become 0 by now, so this test also catches an amplitude or
            // frequency that was left out. Angle and phase may stay at 0.
            if (!(values[0] > 0) || !(values[1] > 0)) {
                return refused("A periodic force needs a positive amplitude and frequency.");
            }
            extras.key("drivingForce");
            extras.begin_object();
            extras.key("amplitude");
            extras.number(values[0]);
            extras.key("frequency");
            extras.number(values[1]);
            extras.key("angle");
            // Angle and phase arrive in degrees and are stored in radians, so 90 becomes about
            // 1.5708, while the sentence keeps the degrees the assistant gave.
            extras.number(values[2] * std::numbers::pi / 180);
            extras.key("phase");
            extras.number(values[3] * std::numbers::pi / 180);
            extras.end_object();
            said.push_back("Periodic force F = " + number_text(values[0], "N") + " · sin(2π · " +
                           number_text(values[1], "Hz") + " · t + " + number_text(values[3]) +
                           "°) at " + number_text(values[2]) + "°.");
        } else if (!periodic->GetBool()) {
            clear.push_back("drivingForce");
            said.push_back("No periodic force.");
        }
    }
    if (*conductor) {
        const std::string word = kind_word(**conductor);
        // The three accepted words are also the values the request uses, so the checked word is
        // written out without a translation.
        if (word != "none" && word != "rod" && word != "loop") {
            return refused("Unknown conductor " + quoted(**conductor) + ": use none, rod or loop.");
        }
        physics.key("conductor");
        physics.string(word);
        if (word == "none") {
            said.push_back("Not a conductor.");
        } else {
            if (*resistance && **resistance < 0) {
                return refused("resistance must not be negative.");
            }
            if (*resistance) {
                physics.key("conductorResistance");
                physics.number(**resistance);
            }
            // For the sentence only: the resistance given, else the one the body already has, else
            // 1. The request carries a resistance only when one was given.
            const double r = resistance->value_or(
                scene.bodies[*index].conductor ? scene.bodies[*index].conductor->resistance : 1);
            said.push_back("A conducting " + word + " of R = " + number_text(r, "Ω") +
                           " (induction).");
        }
    }
    if (*wire_current) {
        // A current of zero stands for no wire at all, so the entry is removed instead of stored.
        if (**wire_current == 0) {
            clear.push_back("wire");
            said.push_back("Not a wire.");
        } else {
            extras.key("wire");
            extras.begin_object();
            extras.key("current");
            extras.number(**wire_current);
            if (*wire_length) {
                extras.key("length");
                extras.number(**wire_length);
            }
            extras.end_object();
            said.push_back(
                "A wire at right angles to the page with I = " + number_text(**wire_current, "A") +
                ", " + number_text(wire_length->value_or(1)) +
                " m long: B = μ₀I/2πr round it, and F = μ₀I₁I₂l/2πr with other "
                "wires.");
        }
    }
    if (*probe) {
        physics.key("probe");
        physics.boolean(**probe);
        said.push_back(**probe ? "A test body: it feels fields but makes none."
                               : "Makes its own field again.");
    }
    if (*light || *refractive_index) {
        // A refractive index without `light` counts as turning light on, since the figure has no
        // use otherwise.
        if (light->value_or(true)) {
            physics.key("light");
            physics.string("glass");
            said.push_back("Light passes through it.");
        } else {
            physics.key("light");
            physics.string("none");
            said.push_back("Light no longer passes through it.");
        }
        if (*refractive_index) {
            physics.key("lightIndex");
            physics.number(**refractive_index);
            said.push_back("Glass of n = " + number_text(**refractive_index) + ".");
        }
    }
    if (*sensor) {
        physics.key("sensor");
        physics.boolean(**sensor);
        said.push_back(**sensor ? "Passes through everything." : "Collides again.");
    }
    if (*gravity_scale) {
        physics.key("gravityScale");
        physics.number(**gravity_scale);
        said.push_back("Gravity pulls it " + number_text(**gravity_scale) +
                       "× as hard as other bodies.");
    }
    if (*air_drag || *drag_linear || *drag_quadratic) {
        // Giving either drag figure switches air resistance on without airDrag. An explicit false
        // wins over any figures given with it.
        if (!air_drag->value_or(true)) {
            clear.push_back("airDrag");
            said.push_back("No air resistance.");
        } else {
            // Without figures, the quadratic drag of a ball a few centimetres across in air.
            const double b = drag_linear->value_or(0);
            // The default of 0.01 applies only when neither figure is given. With dragLinear 0.5
            // alone the result is b = 0.5 and c = 0, so that a purely linear drag stays linear.
            const double c = drag_quadratic->value_or(*drag_linear ? 0 : 0.01);
            if (b < 0 || c < 0) {
                return refused("Air resistance figures must not be negative.");
            }
            extras.key("airDrag");
            extras.begin_object();
            extras.key("linear");
            extras.number(b);
            extras.key("quadratic");
            extras.number(c);
            extras.end_object();
            said.push_back("Air resistance F = −(b + c|v|)v with b = " + number_text(b) +
                           " N·s/m, c = " + number_text(c) + " N·s²/m².");
        }
    }
    if (*linear_damping || *angular_damping) {
        const doc::BodyModel& b = scene.bodies[*index];
        // Both dampings are sent even if only one was given; the other is filled in from the body,
        // so it keeps its present value.
        const double a = linear_damping->value_or(b.linear_damping);
        const double r = angular_damping->value_or(b.angular_damping);
        physics.key("linearDamping");
        physics.number(a);
        physics.key("angularDamping");
        physics.number(r);
        said.push_back("Own damping " + number_text(a) + " 1/s (moving), " + number_text(r) +
                       " 1/s (turning).");
    }
    if (*impact) {
        const std::string word = kind_word(**impact);
        // The mode is the request's own word and differs from the assistant's in one case:
        // "pass_through" and "through" are both sent as "pass".
        std::string mode;
        if (word == "stick") {
            mode = "stick";
            said.push_back("On impact: it sticks.");
        } else if (word == "pass_through" || word == "through") {
            mode = "pass";
            said.push_back("On impact: it passes through, losing energy to a resistance of " +
                           number_text(impact_resistance->value_or(0), "N") + ".");
        } else if (word == "none") {
            mode = "none";
            said.push_back("On impact: it bounces as usual.");
        } else {
            return refused("Unknown impact " + quoted(**impact) +
                           ": use stick, pass_through or none.");
        }
        physics.key("impact");
        physics.string(mode);
        if (*impact_resistance) {
            physics.key("resistance");
            physics.number(**impact_resistance);
        }
    }
    if (*charge) {
        extras.key("charge");
        extras.number(**charge);
        said.push_back("Charge q = " + number_text(**charge, "C") + ".");
    }
    // The list of removals has to be added before the object is closed, so it stands after all the
    // settings that can put something in it.
    if (!clear.empty()) {
        extras.key("clear");
        extras.begin_array();
        for (const std::string& c : clear) {
            extras.string(c);
        }
        extras.end_array();
    }
    physics.end_object();
    extras.end_object();
    // Every setting that is applied adds a sentence, so no sentences means no change. The empty
    // optional tells the caller that there is no new scene.
    if (said.empty()) {
        return ToolOutcome{"Nothing to change on " + *name, std::nullopt};
    }
    // One request with both payloads makes a single edit, so the options are taken or refused
    // together. A payload without settings still holds the body's index.
    auto outcome = edit_scene(scene, "{\"bodyPhysics\":" + physics.take() +
                                         ",\"bodyExtras\":" + extras.take() + "}");
    if (!outcome) {
        return outcome.error();
    }
    std::string text;
    for (const std::string& sentence : said) {
        text += (text.empty() ? "" : " ") + sentence;
    }
    return ToolOutcome{std::move(text), std::move(outcome->scene)};
}

// --- outlines ---------------------------------------------------------------------------------

Result<ToolOutcome> cut_bodies_tool(const ToolContext& context, const ToolArguments& arguments) {
    // Sends the cutting line as two points, then works out which bodies are pieces by comparing
    // the scene before with the scene after.
    auto from = required_point(arguments, "from");
    if (!from) {
        return from.error();
    }
    auto to = required_point(arguments, "to");
    if (!to) {
        return to.error();
    }
    const doc::SceneModel& scene = context.lab.scene();
    doc::JsonWriter out;
    out.begin_object();
    out.key("cut");
    out.begin_object();
    out.key("from");
    // raw() puts the text into the JSON as it stands, so it must already be valid JSON. to_string
    // writes six decimals, turning 0.5 into 0.500000.
    out.raw("[" + std::to_string(from->x) + "," + std::to_string(from->y) + "]");
    out.key("to");
    out.raw("[" + std::to_string(to->x) + "," + std::to_string(to->y) + "]");
    out.end_object();
    out.end_object();
    auto outcome = edit_scene(scene, out.take());
    if (!outcome) {
        return outcome.error();
    }
    // The pieces: the bodies that are new, and those that kept their identity but changed.
    std::vector<std::string> pieces;
    // Bodies are matched by id and not by index, because a cut may add entries and shift the
    // order. An id with no match in the old scene marks a new piece.
    for (const doc::BodyModel& b : outcome->scene.bodies) {
        bool fresh = true;
        bool changed = false;
        for (const doc::BodyModel& old : scene.bodies) {
            if (old.id == b.id) {
                fresh = false;
                // The two bodies are compared by their written records, so a change in any
                // recorded field counts, and a body the cut did not touch is left out of the
                // count.
                changed = doc::write_record(old) != doc::write_record(b);
            }
        }
        if (fresh || changed) {
            pieces.push_back(b.name);
        }
    }
    return ToolOutcome{"Cut into " + std::to_string(pieces.size()) + " pieces: " + joined(pieces) +
                           ".",
                       std::move(outcome->scene)};
}

// Order matters here: the bodies go to the edit layer as listed, and the reply names the first as
// the one the result is kept under.
Result<ToolOutcome> combine_bodies_tool(const ToolContext& context,
                                        const ToolArguments& arguments) {
    auto operation = arguments.required_text("operation");
    if (!operation) {
        return operation.error();
    }
    const doc::SceneModel& scene = context.lab.scene();
    auto bodies = body_list(scene, arguments, "bodies");
    if (!bodies) {
        return bodies.error();
    }
    const std::string op = kind_word(*operation);
    if (op != "union" && op != "difference" && op != "intersection") {
        return refused("Unknown operation " + quoted(*operation) +
                       ": use union, difference or intersection.");
    }
    // Counts the entries of the list, after each name has been found in the scene.
    if (bodies->size() < 2) {
        return refused("Give at least two bodies to combine.");
    }
    doc::JsonWriter out;
    out.begin_object();
    out.key("combine");
    out.begin_object();
    out.key("op");
    out.string(op);
    out.key("bodies");
    out.begin_array();
    std::vector<std::string> names;
    for (std::size_t i : *bodies) {
        out.integer(static_cast<std::int64_t>(i));
        names.push_back(scene.bodies[i].name);
    }
    out.end_array();
    out.end_object();
    out.end_object();
    auto outcome = edit_scene(scene, out.take());
    if (!outcome) {
        return outcome.error();
    }
    return ToolOutcome{"Combined " + joined(names) + " by " + op + " into " + names.front() + ".",
                       std::move(outcome->scene)};
}

// Needs a mirror line, given either as two points or as an axis word. Both forms are reduced to
// the points p and q, so the request has one shape.
Result<ToolOutcome> mirror_bodies_tool(const ToolContext& context, const ToolArguments& arguments) {
    const doc::SceneModel& scene = context.lab.scene();
    auto bodies = body_list(scene, arguments, "bodies");
    if (!bodies) {
        return bodies.error();
    }
    if (bodies->empty()) {
        return refused("Give the bodies to mirror.");
    }
    auto a = point_argument(arguments, "a");
    auto b = point_argument(arguments, "b");
    auto axis = arguments.text("axis");
    if (!a) {
        return a.error();
    }
    if (!b) {
        return b.error();
    }
    if (!axis) {
        return axis.error();
    }
    doc::Vector2 p, q;
    // Two points take precedence over an axis. If only one of them was given it is ignored, and
    // the axis decides or the call is refused.
    if (*a && *b) {
        p = **a;
        q = **b;
    } else if (*axis) {
        std::vector<doc::Vector2> corners;
        for (std::size_t i : *bodies) {
            auto points = editing::outline_points(scene.bodies[i]);
            corners.insert(corners.end(), points.begin(), points.end());
        }
        // One box round the outlines of all the listed bodies, so a group is mirrored about its
        // common centre and keeps its arrangement.
        const editing::Bounds box = editing::bounds_of(corners);
        const doc::Vector2 c{(box.low.x + box.high.x) / 2, (box.low.y + box.high.y) / 2};
        const std::string word = kind_word(**axis);
        if (word == "horizontal" || word == "x") {
            // The second point only fixes the direction, so the distance of 1 has no meaning of
            // its own. For a box from (0, 0) to (4, 2) the centre is (2, 1), and the horizontal
            // line runs through (1, 1) and (3, 1).
            p = {c.x - 1, c.y};
            q = {c.x + 1, c.y};
        } else if (word == "vertical" || word == "y") {
            p = {c.x, c.y - 1};
            q = {c.x, c.y + 1};
        } else {
            return refused("Unknown axis " + quoted(**axis) + ": use horizontal or vertical.");
        }
    } else {
        return refused("Give a and b, two points of the mirror line, or axis (horizontal or "
                       "vertical).");
    }
    doc::JsonWriter out;
    out.begin_object();
    out.key("mirror");
    out.begin_object();
    out.key("bodies");
    out.begin_array();
    std::vector<std::string> names;
    for (std::size_t i : *bodies) {
        out.integer(static_cast<std::int64_t>(i));
        names.push_back(scene.bodies[i].name);
    }
    out.end_array();
    out.key("a");
    out.raw("[" + std::to_string(p.x) + "," + std::to_string(p.y) + "]");
    out.key("b");
    out.raw("[" + std::to_string(q.x) + "," + std::to_string(q.y) + "]");
    out.end_object();
    out.end_object();
    auto outcome = edit_scene(scene, out.take());
    if (!outcome) {
        return outcome.error();
    }
    return ToolOutcome{"Mirrored across the line through (" + point_text(p) + ") and (" +
                           point_text(q) + "): " + joined(names) + ".",
                       std::move(outcome->scene)};
}

// --- mechanisms -------------------------------------------------------------------------------

Result<ToolOutcome> add_mechanism_tool(const ToolContext& context, const ToolArguments& arguments) {
    // Runs up to three kinds of edit in turn, each on the scene the last one gave: pins for gear
    // wheels, the mechanism itself, then an update with the settings the first request has no
    // place for. All of them work on local scenes, so failing at any stage drops the earlier ones
    // too.
    const doc::SceneModel& scene = context.lab.scene();
    auto type = arguments.required_text("type");
    if (!type) {
        return type.error();
    }

    // The same pairing as in connection_kind, with a table of its own because the words accepted
    // here are different ones.
    struct Alias {
        std::string_view word;
        std::string_view kind;
    };

    static constexpr Alias aliases[] = {
        {"motor", "motor"},
        {"slot", "slot"},
        {"pin_in_slot", "slot"},
        {"keyed_slot", "keyed_slot"},
        {"prismatic", "keyed_slot"},
        {"linear_motor", "linear_motor"},
        {"wheel", "wheel"},
        {"weld", "weld"},
        {"torsion_spring", "torsion_spring"},
        {"rotational_spring", "torsion_spring"},
        {"rotational_damper", "rotational_damper"},
        {"length_actuator", "length_actuator"},
        {"actuator", "length_actuator"},
        {"gears", "gears"},
        {"gear", "gears"},
        {"belt", "belt"},
    };
    const std::string word = kind_word(*type);
    std::string_view kind;
    // No early exit is needed as each word stands in the table once. A kind that is still empty
    // afterwards means that the word is unknown.
    for (const Alias& a : aliases) {
        if (a.word == word) {
            kind = a.kind;
        }
    }
    if (kind.empty()) {
        return refused("Unknown mechanism " + quoted(*type) +
                       "; use motor, slot, keyed_slot, linear_motor, wheel, weld, torsion_spring, "
                       "rotational_damper, length_actuator, gears or belt. Springs, ropes, rods, "
                       "pins, dampers and pulleys use connect.");
    }
    auto body = arguments.required_text("body");
    if (!body) {
        return body.error();
    }
    auto other = arguments.text("other");
    if (!other) {
        return other.error();
    }
    auto point = point_argument(arguments, "point");
    auto point_other = point_argument(arguments, "pointOther");
    auto speed = arguments.number("speed");
    auto axis_angle = arguments.number("axisAngle");
    for (const Error* e :
         {point ? nullptr : &point.error(), point_other ? nullptr : &point_other.error(),
          speed ? nullptr : &speed.error(), axis_angle ? nullptr : &axis_angle.error()}) {
        if (e) {
            return *e;
        }
    }
    auto ia = body_index(scene, *body);
    if (!ia) {
        return ia.error();
    }
    std::optional<std::size_t> io;
    if (*other) {
        auto found = body_index(scene, **other);
        if (!found) {
            return found.error();
        }
        io = *found;
    }
    // Only the first body must be movable in general; the gears branch asks the same of the second
    // one.
    if (scene.bodies[*ia].type != doc::BodyType::Dynamic) {
        return refused(*body + " is fixed; the mechanism holds a moving body.");
    }
    if (io && *io == *ia) {
        return refused("body and other must be different bodies.");
    }
    if (kind == "wheel" && !io) {
        return refused("A wheel needs 'other', the body it hangs from (a car's body).");
    }
    // The condition is checked here but sent only with the joint update near the end, so a bad
    // formula is refused before any edit is made.
    if (Status ok = check_break_when(scene, arguments); !ok) {
        return ok.error();
    }

    doc::JsonWriter out;
    // Set only for gears and belts, where the request must run on the scene with the added pins
    // instead of the original.
    std::optional<doc::SceneModel> geared;
    out.begin_object();
    if (kind == "gears" || kind == "belt") {
        if (!io) {
            return refused("Gears need 'other', the second wheel.");
        }
        if (scene.bodies[*io].type != doc::BodyType::Dynamic) {
            return refused("Gears need two moving bodies, at least one of them on a pin (it "
                           "adds pins at their centres otherwise).");
        }
        // A wheel that neither turns on a pin nor slides on a straight slot gets a pin at its
        // centre, so that the gears have two axles to couple.
        doc::SceneModel pinned = scene;
        for (std::size_t wheel : {*ia, *io}) {
            // Asked of `pinned`, which already holds a pin added for the first wheel. The indices
            // come from the original scene, so this relies on a pin edit leaving the existing
            // bodies at their places.
            if (on_axle(pinned, pinned.bodies[wheel].id)) {
                continue;
            }
            const doc::Vector2 centre = pinned.bodies[wheel].transform.position;
            doc::JsonWriter pin;
            pin.begin_object();
            pin.key("connect");
            pin.begin_object();
            pin.key("type");
            pin.string("pin");
            pin.key("bodyA");
            pin.string(pinned.bodies[wheel].name);
            // Only pointB is given and no second body, which makes the request a pin to a fixed
            // point at the wheel's centre.
            pin.key("pointB");
            pin.begin_array();
            pin.number(centre.x);
            pin.number(centre.y);
            pin.end_array();
            pin.end_object();
            pin.end_object();
            auto with_pin = edit_scene(pinned, pin.take());
            if (!with_pin) {
                return refused("The gears could not be made.");
            }
            pinned = std::move(with_pin->scene);
        }
        geared = std::move(pinned);
        out.key("gears");
        out.begin_object();
        out.key("bodyA");
        // A "gears" request names its bodies by index, whereas a "connect" request such as the pin
        // above names them by name.
        out.integer(static_cast<std::int64_t>(*ia));
        out.key("bodyB");
        out.integer(static_cast<std::int64_t>(*io));
        if (kind == "belt") {
            out.key("kind");
            out.string("belt");
        }
        out.end_object();
    } else if (kind == "length_actuator") {
        if (!io && !*point_other) {
            return refused("A length actuator needs 'other', or 'point_other' for a fixed end.");
        }
        const doc::Vector2 end_a = point->value_or(scene.bodies[*ia].transform.position);
        const doc::Vector2 end_b =
            point_other->value_or(io ? scene.bodies[*io].transform.position : doc::Vector2{});
        // The ends must be at least 1 cm apart. As at least one of `other` and point_other is
        // present by now, the origin is never used as the second end.
        if (std::hypot(end_b.x - end_a.x, end_b.y - end_a.y) < 0.01) {
            return refused("The two ends of a length actuator must be apart.");
        }
        out.key("connect");
        out.begin_object();
        out.key("type");
        out.string("length_actuator");
        out.key("bodyA");
        out.string(*body);
        if (io) {
            out.key("bodyB");
            out.string(**other);
        }
        out.key("pointA");
        out.raw("[" + std::to_string(end_a.x) + "," + std::to_string(end_a.y) + "]");
        out.key("pointB");
        out.raw("[" + std::to_string(end_b.x) + "," + std::to_string(end_b.y) + "]");
        out.end_object();
    } else {
        // The general form, for the kinds without a branch of their own. Point, speed and axis
        // angle are written only when given.
        out.key("mechanism");
        out.begin_object();
        out.key("type");
        out.string(kind);
        out.key("body");
        out.integer(static_cast<std::int64_t>(*ia));
        if (io) {
            out.key("other");
            out.integer(static_cast<std::int64_t>(*io));
        }
        if (*point) {
            out.key("point");
            out.raw("[" + std::to_string((*point)->x) + "," + std::to_string((*point)->y) + "]");
        }
        if (*speed) {
            out.key("speed");
            out.number(**speed);
        }
        if (*axis_angle) {
            out.key("axisAngle");
            // Degrees from the assistant become radians in the request: 180 is sent as about
            // 3.1416.
            out.number(**axis_angle * std::numbers::pi / 180);
        }
        out.end_object();
    }
    out.end_object();
    auto outcome = edit_scene(geared ? *geared : scene, out.take());
    if (!outcome) {
        if (kind == "gears" || kind == "belt") {
            return refused("The gears could not be made.");
        }
        return outcome.error();
    }
    // The update below addresses the last joint, so there has to be a new one; otherwise it would
    // alter a joint that was there before.
    if (outcome->scene.joints.size() <= scene.joints.size()) {
        return refused("The mechanism could not be made.");
    }
    // The settings the mechanism key does not carry go on its connection as a joint update.
    const std::size_t made = outcome->scene.joints.size() - 1;
    doc::JsonWriter update;
    update.begin_object();
    update.key("updateJoint");
    update.begin_object();
    update.key("index");
    update.integer(static_cast<std::int64_t>(made));
    bool any = false;

    // Maps an argument to the joint's key. `degrees` marks an angle to be turned into radians,
    // which in this table is only restAngle.
    struct Setting {
        std::string_view field;
        std::string_view key;
        bool degrees;
    };

    static constexpr Setting settings[] = {
        {"torque", "motorTorque", false},  {"force", "maxMotorForce", false},
        {"lower", "lowerLimit", false},    {"upper", "upperLimit", false},
        {"stiffness", "stiffness", false}, {"damping", "damping", false},
        {"restAngle", "restAngle", true},  {"length", "length", false},
        {"radiusA", "gearRadiusA", false}, {"radiusB", "gearRadiusB", false},
    };
    // Reads the numbers through the table, so a further setting needs one more row and no new
    // code. A wrong type ends the call, and the mechanism made above is dropped with it.
    for (const Setting& s : settings) {
        auto v = arguments.number(s.field);
        if (!v) {
            return v.error();
        }
        if (*v) {
            update.key(s.key);
            update.number(s.degrees ? **v * std::numbers::pi / 180 : **v);
            any = true;
        }
    }
    for (const auto& [field, key] :
         {std::pair{"mode", "motorMode"}, std::pair{"formula", "motorFormula"},
          std::pair{"breakWhen", "breakCondition"}}) {
        auto v = arguments.text(field);
        if (!v) {
            return v.error();
        }
        if (*v) {
            update.key(key);
            update.string(**v);
            any = true;
        }
    }
    // Either limit alone switches limits on. The dereferences hold because the table loop has
    // already read both numbers without an error, and `any` was set there as well.
    if (auto lower = *arguments.number("lower"), upper = *arguments.number("upper");
        lower || upper) {
        update.key("enableLimit");
        update.boolean(true);
    }
    update.end_object();
    update.end_object();
    // With no setting given the second edit is skipped, since the update would hold nothing but
    // the index.
    if (any) {
        auto updated = edit_scene(outcome->scene, update.take());
        if (!updated) {
            return updated.error();
        }
        outcome->scene = std::move(updated->scene);
    }
    // Taken only after the update, which may have replaced the whole scene; a reference from
    // before it would point into the old list of joints. The name is written directly, without
    // another edit.
    doc::JointModel& joint = outcome->scene.joints[made];
    if (auto name = arguments.text("name"); name && *name) {
        joint.name = **name;
    }
    std::string text = "Added the mechanism " + joint.name + " on " + *body +
                       (io ? " and " + **other : std::string()) + ".";
    return ToolOutcome{std::move(text), std::move(outcome->scene)};
}

// --- removing other objects -------------------------------------------------------------------

Result<ToolOutcome> remove_object_tool(const ToolContext& context, const ToolArguments& arguments) {
    // Collects every match over all kinds before removing anything, because names are not shared
    // out between kinds and one name may stand for several objects. Bodies are not searched here.
    auto name = arguments.required_text("name");
    if (!name) {
        return name.error();
    }
    const doc::SceneModel& scene = context.lab.scene();

    // One candidate for removal. Exactly one of `request` and `remove` is filled, and an empty
    // request is the sign to call the function.
    struct Found {
        std::string kind;
        std::string request; // an edit request, or empty for a direct removal
        std::function<void(doc::SceneModel&)> remove;
    };

    std::vector<Found> found;
    auto index_request = [](std::string_view key, std::size_t i) {
        return "{\"" + std::string(key) + "\":" + std::to_string(i) + "}";
    };
    auto object_request = [](std::string_view kind, std::size_t i) {
        return R"({"removeObject":{"kind":")" + std::string(kind) + R"(","index":)" +
               std::to_string(i) + "}}";
    };
    for (std::size_t i = 0; i < scene.joints.size(); ++i) {
        if (scene.joints[i].name == *name) {
            found.push_back({"connection", index_request("removeJoint", i), {}});
        }
    }
    for (std::size_t i = 0; i < scene.forces.size(); ++i) {
        if (scene.forces[i].name == *name) {
            found.push_back({"force", index_request("removeForce", i), {}});
        }
    }
    for (std::size_t i = 0; i < scene.variables.size(); ++i) {
        if (scene.variables[i].name == *name) {
            found.push_back({"variable", index_request("removeVariable", i), {}});
        }
    }
    for (std::size_t i = 0; i < scene.points.size(); ++i) {
        if (scene.points[i].name == *name) {
            found.push_back({"point", index_request("removePoint", i), {}});
        }
    }
    // Generic over the list's type, so it serves any list whose entries have a `name`. `kind` goes
    // into the request, while `label` is what the assistant reads.
    auto special = [&](const auto& list, std::string_view kind, std::string_view label) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i].name == *name) {
                found.push_back({std::string(label), object_request(kind, i), {}});
            }
        }
    };
    special(scene.optics, "optics", "optical element");
    special(scene.circuit, "circuit", "circuit part");
    special(scene.field_regions, "field", "field");
    special(scene.waves, "wave", "wave object");
    special(scene.gases, "gas", "gas container");
    special(scene.liquids, "liquid", "liquid");
    for (std::size_t i = 0; i < scene.rulers.size(); ++i) {
        if (scene.rulers[i].label == *name) {
            // Rulers and protractors are matched by label and erased directly. The index is
            // captured by value, as the function runs after the loop has ended, and it still fits
            // because the copy has the same order as the scene searched.
            found.push_back({"ruler", "", [i](doc::SceneModel& s) {
                                 s.rulers.erase(s.rulers.begin() + static_cast<std::ptrdiff_t>(i));
                             }});
        }
    }
    for (std::size_t i = 0; i < scene.protractors.size(); ++i) {
        if (scene.protractors[i].label == *name) {
            found.push_back({"protractor", "", [i](doc::SceneModel& s) {
                                 s.protractors.erase(s.protractors.begin() +
                                                     static_cast<std::ptrdiff_t>(i));
                             }});
        }
    }
    if (found.empty()) {
        return refused("Nothing is named " + quoted(*name) +
                       " (remove_body removes bodies; describe_scene lists the rest).");
    }
    // Two objects of the same kind count as well: two forces of one name give "names 2 things
    // (force, force)". The assistant is asked to rename one, so the choice is never made by list
    // order.
    if (found.size() > 1) {
        std::vector<std::string> kinds;
        for (const Found& f : found) {
            kinds.push_back(f.kind);
        }
        return refused("'" + *name + "' names " + std::to_string(found.size()) + " things (" +
                       joined(kinds) + "); rename one first.");
    }
    doc::SceneModel copy = scene;
    if (found.front().request.empty()) {
        found.front().remove(copy);
    } else {
        auto outcome = edit_scene(scene, found.front().request);
        if (!outcome) {
            return outcome.error();
        }
        copy = std::move(outcome->scene);
    }
    return ToolOutcome{"Removed the " + found.front().kind + " " + *name + ".", std::move(copy)};
}

// --- the view ---------------------------------------------------------------------------------

namespace {

// The vectors drawn on one body: `body` names it and `bodyVectors` turns each of its drawings on
// or off; the drawings not given stay as they are. The change goes through the edit layer, which
// takes the whole list of drawings that are on.
Status set_body_vectors(const ToolArguments& arguments, doc::SceneModel& copy,
                        std::vector<std::string>& changed) {
    // Called last by set_view_tool, on the copy that already holds the other view changes, so the
    // edit here carries them along. A sentence is added to `changed` only once the edit has
    // succeeded.
    auto name = arguments.text("body");
    if (!name) {
        return name.error();
    }
    const rapidjson::Value* given = arguments.find("bodyVectors");
    // Without body_vectors the call is fine if no body was named either, as the tool is then used
    // for other settings. A body alone is refused, because nothing says what to draw on it.
    if (given == nullptr) {
        if (*name) {
            return refused("Give body_vectors for " + **name +
                           ": which of velocity, acceleration, forces, net_force, path, strobe "
                           "and free_body to show.");
        }
        return {};
    }
    if (!given->IsObject()) {
        return wrong_type("bodyVectors");
    }
    if (!*name) {
        return refused("body_vectors needs 'body', the body they are drawn on.");
    }
    auto index = body_index(copy, **name);
    if (!index) {
        return index.error();
    }
    // Starts from the body's present drawings, or from the defaults if it has none, so drawings
    // not mentioned keep their state when the full list is sent.
    doc::BodyVectors v = copy.bodies[*index].vectors.value_or(doc::BodyVectors{});
    // The field names are the edit layer's names of the drawings too.
    using Drawing = std::pair<std::string_view, bool doc::BodyVectors::*>;
    // Ties each name to a member, so that reading the flags and writing the list run over the same
    // table and cannot drift apart.
    static const Drawing drawings[] = {
        {"velocity", &doc::BodyVectors::velocity},
        {"acceleration", &doc::BodyVectors::acceleration},
        {"forces", &doc::BodyVectors::forces},
        {"netForce", &doc::BodyVectors::net_force},
        {"path", &doc::BodyVectors::path},
        {"strobe", &doc::BodyVectors::strobe},
        {"freeBody", &doc::BodyVectors::free_body},
    };
    const ToolArguments inner(*given);
    std::vector<std::string> said;
    for (const Drawing& d : drawings) {
        auto on = inner.flag(d.first);
        if (!on) {
            return wrong_type("bodyVectors." + std::string(d.first));
        }
        if (*on) {
            // d.second is evaluated first and then applied to v, since the plain dot binds more
            // tightly than the member-pointer operator.
            v.*d.second = **on;
            said.push_back(snake_case(d.first) + " " + on_off(**on));
        }
    }
    // Also covers an empty object and one with only unknown names, which would otherwise pass as a
    // change without effect.
    if (said.empty()) {
        return refused("body_vectors names none of velocity, acceleration, forces, net_force, "
                       "path, strobe and free_body.");
    }
    doc::JsonWriter out;
    out.begin_object();
    out.key("bodyVectors");
    out.begin_object();
    out.key("body");
    out.integer(static_cast<std::int64_t>(*index));
    out.key("vectors");
    out.begin_array();
    // Writes the names of all drawings that are on after the change. If everything was turned off
    // the list is empty but still sent.
    for (const Drawing& d : drawings) {
        if (v.*d.second) {
            out.string(d.first);
        }
    }
    out.end_array();
    out.end_object();
    out.end_object();
    auto outcome = edit_scene(copy, out.take());
    if (!outcome) {
        return outcome.error();
    }
    // The whole scene is replaced, but `copy` stays the same object, so the caller's reference to
    // its view settings remains valid.
    copy = std::move(outcome->scene);
    changed.push_back("on " + **name + " " + joined(said));
    return {};
}

} // namespace

// Applies each given setting to a copy and notes it in `changed`, which serves both as the reply
// and as the test for whether anything changed. A refusal returns without the copy, so settings
// applied before it are lost as well.
Result<ToolOutcome> set_view_tool(const ToolContext& context, const ToolArguments& arguments) {
    doc::SceneModel copy = context.lab.scene();
    doc::ViewSettings& v = copy.view_settings;
    std::vector<std::string> changed;
    // Tells a flag set to false from one not given: only a given flag is applied and noted. The
    // generic `apply` lets one reader serve both the table and the single settings below.
    auto set = [&](std::string_view field, auto apply) -> Status {
        auto value = arguments.flag(field);
        if (!value) {
            return value.error();
        }
        if (*value) {
            apply(**value);
            changed.push_back(snake_case(field) + " " + on_off(**value));
        }
        return {};
    };
    using Flag = std::pair<std::string_view, std::optional<bool> doc::ViewSettings::*>;
    // Holds pointers to members of type optional<bool> only, which is why velocity, forces, grid
    // and axes are set one at a time after the loop.
    static const Flag optional_flags[] = {
        {"acceleration", &doc::ViewSettings::show_acceleration_vectors},
        {"components", &doc::ViewSettings::show_vector_components},
        {"values", &doc::ViewSettings::show_vector_values},
        {"energyBars", &doc::ViewSettings::show_energy_bars},
        {"energyLabels", &doc::ViewSettings::show_energy_labels},
        {"strobe", &doc::ViewSettings::show_strobe},
        {"paths", &doc::ViewSettings::show_body_paths},
        {"centerOfMass", &doc::ViewSettings::show_center_of_mass},
        {"systemCenterOfMass", &doc::ViewSettings::show_system_center_of_mass},
        {"orbits", &doc::ViewSettings::show_orbits},
        {"equipotentials", &doc::ViewSettings::show_equipotentials},
        {"fieldLines", &doc::ViewSettings::show_field_lines},
        {"gridLabels", &doc::ViewSettings::grid_labels},
        {"snapToGrid", &doc::ViewSettings::snap_to_grid},
    };
    for (const Flag& flag : optional_flags) {
        auto member = flag.second;
        if (Status s = set(flag.first, [&v, member](bool on) { v.*member = on; }); !s) {
            return s.error();
        }
    }
    if (Status s = set("velocity", [&](bool on) { v.show_velocity_vectors = on; }); !s) {
        return s.error();
    }
    if (Status s = set("forces", [&](bool on) { v.show_force_vectors = on; }); !s) {
        return s.error();
    }
    if (Status s = set("grid", [&](bool on) { v.show_grid = on; }); !s) {
        return s.error();
    }
    if (Status s = set("axes", [&](bool on) { v.show_axes = on; }); !s) {
        return s.error();
    }
    auto interval = arguments.number("strobeInterval");
    auto step = arguments.number("gridStep");
    auto step_y = arguments.number("gridStepY");
    for (const auto* r : {&interval, &step, &step_y}) {
        if (!*r) {
            return r->error();
        }
    }
    if (*interval) {
        // Zero is refused along with negative values, so a stored interval is above zero.
        if (!(**interval > 0)) {
            return refused("strobe_interval must be positive.");
        }
        v.strobe_interval = **interval;
        changed.push_back("strobe interval " + number_text(**interval, "s"));
    }
    if (*step || *step_y) {
        // Either figure alone sets a square grid: gridStep 0.5 gives 0.5 by 0.5, and gridStepY 2
        // gives 2 by 2. Both together give 0.5 by 2. One of the two is present here, so the old
        // grid size is never taken.
        const float x = static_cast<float>(step->value_or(step_y->value_or(v.grid_size)));
        const float y = static_cast<float>(step_y->value_or(x));
        // Tested after the conversion to float, so a value too small for a float, which becomes 0,
        // is refused too.
        if (!(x > 0 && y > 0)) {
            return refused("grid_step must be positive.");
        }
        v.grid_steps = doc::Vector2{x, y};
        changed.push_back("grid step " + number_text(x, "m") + " by " + number_text(y, "m"));
    }
    auto snap = arguments.text("gridSnap");
    if (!snap) {
        return snap.error();
    }
    if (*snap) {
        const std::string word = kind_word(**snap);
        if (word == "centre" || word == "center") {
            v.grid_snap = doc::GridSnap::Centre;
        } else if (word == "sides" || word == "edges") {
            v.grid_snap = doc::GridSnap::Edges;
        } else if (word == "both") {
            v.grid_snap = doc::GridSnap::Both;
        } else {
            return refused("Unknown grid_snap " + quoted(**snap) + ": use centre, sides or both.");
        }
        // The reply repeats the assistant's own word, so "sides" is reported as "sides" although
        // it is stored as Edges.
        changed.push_back("grid snap " + word);
    }
    auto view_from = arguments.text("viewFrom");
    if (!view_from) {
        return view_from.error();
    }
    if (*view_from) {
        // An empty text and the word "ground" in any letter case return to the fixed frame. This
        // is decided before body names are tried.
        if ((*view_from)->empty() || kind_word(**view_from) == "ground") {
            v.reference_body_id.reset();
            changed.push_back("seen from the ground");
        } else {
            auto i = body_index(copy, **view_from);
            if (!i) {
                return i.error();
            }
            // Stored as the body's id and not its index, so the choice does not shift when other
            // bodies are added or removed.
            v.reference_body_id = copy.bodies[*i].id;
            changed.push_back("seen from " + **view_from);
        }
    }
    if (Status s = set_body_vectors(arguments, copy, changed); !s) {
        return s.error();
    }
    // No new scene is returned when nothing was set, even though a copy was made.
    if (changed.empty()) {
        return ToolOutcome{"Nothing to change in the view.", std::nullopt};
    }
    return ToolOutcome{"View: " + joined(changed) + ".", std::move(copy), true};
}

} // namespace vt::teaching
