/*
 * Applies the body and world edits of one JSON request to the scene in an EditContext.
 * apply_body_edits runs `add` first and then walks the key_edits table, so several keys in one
 * request take effect in table order, whatever order the JSON lists them in. A handler finds its
 * target, reads members through the *_at helpers and returns a refusal at the first bad value,
 * which ends the request; nothing here restores what earlier keys changed. Bodies already in the
 * scene are repositioned through move_body, so that their attachments are carried along.
 */
#include "editing/body_edits.h"

#include "base/number_text.h"
#include "core/physics_snapshot.h"
#include "core/shape_geometry.h"
#include "document/base64.h"
#include "document/json_codec.h"
#include "editing/body_spec.h"
#include "editing/edit_targets.h"
#include "formula/formula_error.h"
#include "formula/formula_names.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <numbers>
#include <set>

namespace vt::editing {

namespace {

// The largest value any setting here takes (m, s, kg, N); more would overflow the document's
// 32-bit floats or make no sense in a scene.
constexpr double largest_value = 1e30;

using Payload = const rapidjson::Value&;

// Quotes a key for a refusal message, so x becomes 'x'; the two extra characters reserved are the
// quotes.
std::string key_text(std::string_view key) {
    std::string out;
    out.reserve(key.size() + 2);
    out.append(1, '\'').append(key).append(1, '\'');
    return out;
}

// A number member: absent (or null) gives nothing; present, it must be a finite number of a
// sensible size, else the refusal `wrong` (or "'key' must be a number.").
Result<std::optional<double>> number_at(Payload payload, std::string_view key,
                                        std::string_view wrong = {}) {
    const rapidjson::Value* v = member(payload, key);
    if (v == nullptr || v->IsNull()) {
        return std::optional<double>{};
    }
    std::optional<double> d = finite_number(*v);
    // The bound is on the magnitude: 1e30 and -1e30 pass, -1e31 is refused. It also makes the
    // callers' casts to float fit, since a float reaches about 3.4e38.
    if (!d || std::abs(*d) > largest_value) {
        return refuse(wrong.empty() ? key_text(key) + " must be a number." : std::string(wrong));
    }
    return d;
}

// There are three outcomes: a refusal for a value of another type, an empty optional for an absent
// or null member, otherwise the flag. Callers therefore test the Result first and the optional
// inside it second. The numbers 0 and 1 are refused, not converted.
Result<std::optional<bool>> bool_at(Payload payload, std::string_view key) {
    const rapidjson::Value* v = member(payload, key);
    if (v == nullptr || v->IsNull()) {
        return std::optional<bool>{};
    }
    if (!v->IsBool()) {
        return refuse(key_text(key) + " must be true or false.");
    }
    return std::optional<bool>(v->GetBool());
}

// Has the same three outcomes as bool_at. An empty string counts as a given value, which lets
// callers tell "clear this condition" from "leave it alone".
Result<std::optional<std::string>> text_at(Payload payload, std::string_view key) {
    const rapidjson::Value* v = member(payload, key);
    if (v == nullptr || v->IsNull()) {
        return std::optional<std::string>{};
    }
    if (!v->IsString()) {
        return refuse(key_text(key) + " must be a text.");
    }
    // The explicit length keeps any NUL character inside the JSON string from cutting the text
    // short.
    return std::optional<std::string>(std::string(v->GetString(), v->GetStringLength()));
}

// The body a payload's `body` member names.
Result<doc::BodyModel*> payload_body(doc::SceneModel& scene, Payload payload,
                                     std::string_view missing) {
    const rapidjson::Value* index = member(payload, "body");
    // Only an absent member is handled here; whatever value is present goes to body_at, which gets
    // the same refusal text.
    if (index == nullptr) {
        return refuse(std::string(missing));
    }
    return body_at(scene, *index, missing);
}

// True for empty text too, because all_of holds on an empty range; callers take blank text as a
// request to remove a condition. The unsigned char parameter matters: isspace is undefined for
// negative values, which the bytes of Greek UTF-8 text would be where char is signed.
bool blank(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](unsigned char c) { return std::isspace(c) != 0; });
}

// A formula or condition checked against the scene's names, refused with `opening`, the text,
// `closing` and the formula language's message.
Status check_text(const doc::SceneModel& scene, const std::string& text,
                  formula::FormulaPlace place, const std::string& opening) {
    // The scope depends on `place`, so body conditions and the scene's stop condition are checked
    // against the names that belong to each.
    SceneNames names(scene);
    formula::FormulaResult checked = formula::check_formula(text, names.scope(place));
    if (!checked) {
        // `opening` has to end with the « that this » closes, as in "Η συνθήκη «".
        return refuse(opening + text + "» δεν διαβάζεται: " + formula::message(checked.error()));
    }
    return {};
}

// carry_attachments needs both the old and the new transform, so it has to run before
// body.transform is overwritten; the other way round it would see no movement. For the same reason
// callers build `to` as a separate value and do not edit body.transform first.
void move_body(doc::SceneModel& scene, doc::BodyModel& body, const doc::Transform& to) {
    carry_attachments(scene, body.id, body.transform, to);
    body.transform = to;
}

// --- add, with snap, lift and grid --------------------------------------------------------

// Moves `body` so that a side of its box meets a side of a nearby body's box, when the gap
// between them (either way) is at most `distance` m; along each axis the nearest side wins.
void snap_to_neighbours(const doc::SceneModel& scene, doc::BodyModel& body, double distance) {
    // Measured once, before any shift, so the x and y shifts are both relative to the body's
    // starting place and are applied together at the end.
    const Bounds own = bounds_of(outline_points(body));
    std::optional<double> shift_x;
    std::optional<double> shift_y;
    // Keeps the gap with the smallest size, sign included, as the shift to apply. With distance
    // 0.2, a body whose bottom is at 2.1 over a top at 2.0 has the gap -0.1 and moves down by 0.1.
    // On a tie the earlier candidate stays, because the comparison is strict.
    auto consider = [&](std::optional<double>& best, double gap) {
        if (std::abs(gap) <= distance && (!best || std::abs(gap) < std::abs(*best))) {
            best = gap;
        }
    };
    for (const doc::BodyModel& other : scene.bodies) {
        const Bounds b = bounds_of(outline_points(other));
        // A vertical snap is considered only for a neighbour whose horizontal range, widened by
        // `distance`, overlaps the body's own; otherwise a body would line up with the top of
        // something far off to the side. across_y is the same test for horizontal snaps.
        const bool across_x = own.low.x < b.high.x + distance && own.high.x > b.low.x - distance;
        const bool across_y = own.low.y < b.high.y + distance && own.high.y > b.low.y - distance;
        if (across_x) {
            consider(shift_y, b.high.y - own.low.y); // resting on its top
            consider(shift_y, b.low.y - own.high.y); // hanging under it
        }
        if (across_y) {
            // Left side against the neighbour's right side, then right side against its left.
            consider(shift_x, b.high.x - own.low.x);
            consider(shift_x, b.low.x - own.high.x);
        }
    }
    body.transform.position.x += static_cast<float>(shift_x.value_or(0));
    body.transform.position.y += static_cast<float>(shift_y.value_or(0));
}

// Raises a new moving body until its box overlaps no other body's box.
void lift_clear(const doc::SceneModel& scene, doc::BodyModel& body) {
    // One rise can push the body into something higher up, hence the rounds. A body spanning 0 to
    // 1 that overlaps a top at 1 rises to 1–2; if another box spans 1.5 to 2.5 it then rises by
    // 1.5 to 2.5–3.5, and the next round finds nothing and returns. The round count bounds the
    // loop.
    for (std::size_t round = 0; round <= scene.bodies.size(); ++round) {
        const Bounds own = bounds_of(outline_points(body));
        double rise = 0;
        for (const doc::BodyModel& other : scene.bodies) {
            const Bounds b = bounds_of(outline_points(other));
            // The comparisons are strict, so boxes that merely touch do not overlap and a body
            // resting exactly on another is left there.
            if (own.low.x < b.high.x && own.high.x > b.low.x && own.low.y < b.high.y &&
                own.high.y > b.low.y) {
                // The largest rise wins, which clears the highest top among the bodies overlapped
                // in this round.
                rise = std::max(rise, static_cast<double>(b.high.y - own.low.y));
            }
        }
        if (rise <= 0) {
            return;
        }
        body.transform.position.y += static_cast<float>(rise);
    }
}

// Rounds to the nearest multiple of `step`: 0.37 with step 0.25 gives round(1.48) = 1 and so 0.25.
// Halves go away from zero. `step` must be above zero because it divides; apply_add checks that
// before it calls snap_to_grid.
float snapped(float value, double step) {
    return static_cast<float>(std::round(value / step) * step);
}

// Puts the body's centre (or, when the view snaps edges, its lower left corner) on the grid.
void snap_to_grid(const doc::SceneModel& scene, doc::BodyModel& body, doc::Vector2 steps) {
    const bool edges = scene.view_settings.grid_snap == doc::GridSnap::Edges;
    doc::Vector2 anchor = body.transform.position;
    if (edges) {
        anchor = bounds_of(outline_points(body)).low;
    }
    // Adds the anchor's displacement instead of assigning the snapped value, so the offset between
    // corner and centre survives. With step 0.5, a left edge at 0.8 snaps to 1.0, and a centre at
    // 1.3 moves by the same 0.2 to 1.5.
    body.transform.position.x += snapped(anchor.x, steps.x) - anchor.x;
    body.transform.position.y += snapped(anchor.y, steps.y) - anchor.y;
}

// `payload` is the description of the body, while `grid`, `snap` and `lift` are read from the
// request beside it. They apply in that order, so a neighbour snap may take the body off the grid
// and a lift may undo a vertical snap. The body is a local value until the end, so a bad option is
// refused before the body joins the scene.
Status apply_add(Payload request, Payload payload, EditContext& context) {
    auto spec = read_body_spec(payload);
    if (!spec) {
        return spec.error();
    }
    auto body = build_body(*spec, context.scene);
    if (!body) {
        return body.error();
    }
    // Absent or false means no grid, true takes the steps of the view, and an array gives its own
    // steps.
    if (const rapidjson::Value* grid = member(request, "grid"); grid && !grid->IsFalse()) {
        const float size = context.scene.view_settings.grid_size;
        doc::Vector2 steps =
            context.scene.view_settings.grid_steps.value_or(doc::Vector2{size, size});
        if (grid->IsArray()) {
            std::optional<doc::Vector2> given = point_of(*grid);
            if (!given) {
                return refuse("grid must be [x, y].");
            }
            steps = *given;
        }
        // Tests the view's steps as well as given ones. The negated form also catches NaN, and a
        // zero step would make snapped divide by zero.
        if (!(steps.x > 0 && steps.y > 0)) {
            return refuse("grid must be [x, y].");
        }
        snap_to_grid(context.scene, *body, steps);
    }
    auto snap = number_at(request, "snap");
    if (!snap) {
        return snap.error();
    }
    // Zero or a negative distance switches snapping off without a refusal.
    if (*snap && **snap > 0) {
        snap_to_neighbours(context.scene, *body, **snap);
    }
    auto lift = bool_at(request, "lift");
    if (!lift) {
        return lift.error();
    }
    // Only dynamic bodies are lifted; bodies of another type may be placed overlapping others.
    if (lift->value_or(false) && body->type == doc::BodyType::Dynamic) {
        lift_clear(context.scene, *body);
    }
    // The id is noted before the next line moves the body away.
    context.made.push_back(body->id);
    // Added last because snapping and lifting scan scene.bodies: had the body been in the list
    // already, lift_clear would find it overlapping its own box and keep raising it.
    context.scene.bodies.push_back(std::move(*body));
    return {};
}

Status apply_update(Payload payload, EditContext& context) {
    auto target = payload_body(context.scene, payload, no_such_body);
    if (!target) {
        return target.error();
    }
    const rapidjson::Value* spec_json = member(payload, "spec");
    if (spec_json == nullptr) {
        return refuse("An update needs 'spec', the body's new description.");
    }
    // The spec is the complete new description, not a set of changes: the body built from it
    // replaces the old one as a whole.
    auto spec = read_body_spec(*spec_json);
    if (!spec) {
        return spec.error();
    }
    auto body = build_body(*spec, context.scene, *target);
    if (!body) {
        return body.error();
    }
    // The new place is set aside and the old transform put back into the new body, so that
    // move_body sees the real change from old to new. Without this swap both transforms would be
    // equal and the attachments would not be carried.
    const doc::Transform to = body->transform;
    body->transform = (*target)->transform;
    **target = std::move(*body);
    move_body(context.scene, **target, to);
    return {};
}

Status apply_move(Payload payload, EditContext& context) {
    auto target = payload_body(context.scene, payload, no_such_body);
    if (!target) {
        return target.error();
    }
    auto x = number_at(payload, "x");
    auto y = number_at(payload, "y");
    auto angle = number_at(payload, "angle");
    // All three results are tested before any optional inside them is read; the first bad one in
    // the order x, y, angle gives the message.
    for (const auto* r : {&x, &y, &angle}) {
        if (!*r) {
            return r->error();
        }
    }
    if (!*x || !*y) {
        return refuse("A move needs 'x' and 'y'.");
    }
    // Starts from the current transform, so a move without `angle` keeps the rotation.
    doc::Transform to = (*target)->transform;
    to.position = {static_cast<float>(**x), static_cast<float>(**y)};
    if (*angle) {
        to.angle = static_cast<float>(**angle);
    }
    move_body(context.scene, **target, to);
    return {};
}

// Here the payload itself names the body; there is no `body` member as in most of the other edits.
Status apply_remove(Payload payload, EditContext& context) {
    auto target = body_at(context.scene, payload, no_such_body);
    if (!target) {
        return target.error();
    }
    remove_bodies(context.scene, {(*target)->id});
    return {};
}

// The bodies a list of indices names, each once, in the order first given.
Result<std::vector<doc::BodyModel*>> bodies_listed(doc::SceneModel& scene,
                                                   const rapidjson::Value* list) {
    // A single bad entry refuses the whole list before the caller has changed a thing, while an
    // empty array gives an empty list and no refusal. The pointers returned point into
    // scene.bodies, so they hold only until that vector grows, shrinks or is reordered.
    if (list == nullptr || !list->IsArray()) {
        return refuse(std::string(no_such_body_el));
    }
    std::vector<doc::BodyModel*> bodies;
    for (const rapidjson::Value& index : list->GetArray()) {
        auto body = body_at(scene, index, no_such_body_el);
        if (!body) {
            return body.error();
        }
        // Drops repeats: with the list [2, 2], apply_move_bodies would otherwise shift the same
        // body twice.
        if (std::find(bodies.begin(), bodies.end(), *body) == bodies.end()) {
            bodies.push_back(*body);
        }
    }
    return bodies;
}

Status apply_move_bodies(Payload payload, EditContext& context) {
    auto bodies = bodies_listed(context.scene, member(payload, "bodies"));
    if (!bodies) {
        return bodies.error();
    }
    // Either offset may be left out and then counts as 0, unlike apply_move, where `x` and `y` are
    // both required.
    auto dx = number_at(payload, "dx");
    auto dy = number_at(payload, "dy");
    if (!dx || !dy) {
        return !dx ? dx.error() : dy.error();
    }
    for (doc::BodyModel* body : *bodies) {
        doc::Transform to = body->transform;
        to.position.x += static_cast<float>(dx->value_or(0));
        to.position.y += static_cast<float>(dy->value_or(0));
        move_body(context.scene, *body, to);
    }
    return {};
}

// The payload is the list of bodies itself.
Status apply_remove_bodies(Payload payload, EditContext& context) {
    auto bodies = bodies_listed(context.scene, &payload);
    if (!bodies) {
        return bodies.error();
    }
    // Ids are collected first because the pointers into scene.bodies cannot be relied on once
    // bodies are taken out of it.
    std::vector<doc::UniqueID> ids;
    for (const doc::BodyModel* body : *bodies) {
        ids.push_back(body->id);
    }
    remove_bodies(context.scene, ids);
    return {};
}

// --- the look and order of a body ---------------------------------------------------------

std::optional<doc::Color> hex_color(std::string_view text) {
    // Exactly # and six digits; the short form #RGB and forms with alpha are refused.
    if (text.size() != 7 || text[0] != '#') {
        return std::nullopt;
    }
    float channels[3];
    for (int c = 0; c < 3; ++c) {
        int value = 0;
        for (int k = 0; k < 2; ++k) {
            // Channel c has its two digits at 1 + 2c and 2 + 2c, so green, c = 1, reads positions
            // 3 and 4.
            const char h = text[static_cast<std::size_t>(1 + 2 * c + k)];
            if (!std::isxdigit(static_cast<unsigned char>(h))) {
                return std::nullopt;
            }
            // In #FF8000 the green digits 8 and 0 give 8 * 16 + 0 = 128, stored as 128 / 255,
            // about 0.502. Letters work in either case: F becomes f, and f - a + 10 is 15.
            value = value * 16 + (std::isdigit(static_cast<unsigned char>(h))
                                      ? h - '0'
                                      : std::tolower(h) - 'a' + 10);
        }
        channels[c] = static_cast<float>(value) / 255.0f;
    }
    return doc::Color{channels[0], channels[1], channels[2], 1};
}

// Sets the fill and derives the outline from it at 60 % of each channel, so a red of 1.0 gets an
// outline red of 0.6. A stroke colour set before is overwritten.
Status apply_body_color(Payload payload, EditContext& context) {
    auto body = payload_body(context.scene, payload, no_such_body_el);
    if (!body) {
        return body.error();
    }
    const rapidjson::Value* text = member(payload, "color");
    std::optional<doc::Color> color =
        text && text->IsString() ? hex_color(text->GetString()) : std::nullopt;
    // A missing colour, a value that is not a string and a malformed one all end in this refusal;
    // there is no "leave as is" case.
    if (!color) {
        return refuse("Το χρώμα δίνεται ως #RRGGBB.");
    }
    (*body)->style.fill_color = *color;
    (*body)->style.stroke_color = {color->red * 0.6f, color->green * 0.6f, color->blue * 0.6f, 1};
    return {};
}

// The front is the end of scene.bodies and the back its beginning; without `front` the body goes
// to the front. The order matters beyond looks: apply_start_state assigns its numbers by position
// in this list, and it runs after this edit.
Status apply_order(Payload payload, EditContext& context) {
    auto body = payload_body(context.scene, payload, no_such_body_el);
    if (!body) {
        return body.error();
    }
    auto front = bool_at(payload, "front");
    if (!front) {
        return front.error();
    }
    std::vector<doc::BodyModel>& list = context.scene.bodies;
    // Turns the body's pointer into an iterator, which works because body_at hands out pointers
    // into this same vector.
    const auto at = list.begin() + (*body - list.data());
    if (front->value_or(true)) {
        // Rotating moves one element and keeps the order of the rest. For A B C D with B chosen,
        // front gives A C D B, and the other branch gives B A C D.
        std::rotate(at, at + 1, list.end());
    } else {
        std::rotate(list.begin(), at, at + 1);
    }
    return {};
}

Status apply_body_vectors(Payload payload, EditContext& context) {
    auto body = payload_body(context.scene, payload, no_such_body_el);
    if (!body) {
        return body.error();
    }
    const rapidjson::Value* names = member(payload, "vectors");
    if (names == nullptr || !names->IsArray()) {
        return refuse("'vectors' must be a list of names.");
    }
    // Starts from the defaults and not from the body's current flags, so the list replaces the
    // whole selection. The table below points into this local value, and the body changes only
    // after every name has been recognised.
    doc::BodyVectors v;
    const std::pair<std::string_view, bool*> flags[] = {
        {"velocity", &v.velocity},  {"acceleration", &v.acceleration},
        {"forces", &v.forces},      {"netForce", &v.net_force},
        {"path", &v.path},          {"strobe", &v.strobe},
        {"freeBody", &v.free_body},
    };
    for (const rapidjson::Value& name : names->GetArray()) {
        // An entry that is not a string becomes "?", which matches no flag and so ends in the same
        // refusal as an unknown name.
        const std::string_view n = name.IsString()
                                       ? std::string_view(name.GetString(), name.GetStringLength())
                                       : std::string_view("?");
        auto flag = std::find_if(std::begin(flags), std::end(flags),
                                 [&](const auto& f) { return f.first == n; });
        if (flag == std::end(flags)) {
            return refuse("Unknown property " + std::string(n));
        }
        *flag->second = true;
    }
    (*body)->vectors = v;
    return {};
}

// A PNG: its signature, then an IHDR chunk of 13 bytes with a width and height that are not
// zero.
bool is_png(std::string_view bytes) {
    static constexpr unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 33 bytes are the 8 of the signature plus a whole IHDR chunk: 4 for its length, 4 for its
    // type, 13 of data and 4 of checksum. This test also keeps the reads below, up to byte 23,
    // inside the data.
    if (bytes.size() < 33 ||
        !std::equal(signature, signature + 8, bytes.begin(),
                    [](unsigned char a, char b) { return a == static_cast<unsigned char>(b); })) {
        return false;
    }
    auto u32 = [&](std::size_t at) {
        std::uint32_t v = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            // PNG stores numbers with the highest byte first, so the bytes 0, 0, 1, 0 give 256.
            v = (v << 8) | static_cast<unsigned char>(bytes[at + k]);
        }
        return v;
    };
    // The chunk's length is at byte 8, its type at 12, the width at 16 and the height at 20.
    // Checksums and the chunks that follow are not examined.
    return u32(8) == 13 && bytes.substr(12, 4) == "IHDR" && u32(16) != 0 && u32(20) != 0;
}

Status apply_body_image(Payload payload, EditContext& context) {
    auto body = payload_body(context.scene, payload, no_such_body_el);
    if (!body) {
        return body.error();
    }
    const rapidjson::Value* png = member(payload, "png");
    // An absent or null `png` removes the picture along with its name.
    if (png == nullptr || png->IsNull()) {
        (*body)->style.image_data.reset();
        (*body)->style.image_name.reset();
        return {};
    }
    if (!png->IsString()) {
        return refuse("Η εικόνα δεν διαβάστηκε.");
    }
    std::string_view text(png->GetString(), png->GetStringLength());
    // Accepts a data URL as well as bare base64: with the "data:" opening, everything through the
    // first comma is dropped; other text is decoded as it stands.
    if (auto comma = text.find(',');
        text.substr(0, 5) == "data:" && comma != std::string_view::npos) {
        text.remove_prefix(comma + 1);
    }
    std::optional<std::string> bytes = doc::decode_base64(text);
    // The decoded bytes are moved into the style only after both tests pass, so a refused picture
    // leaves the old one in place.
    if (!bytes || !is_png(*bytes)) {
        return refuse("Η εικόνα δεν διαβάστηκε.");
    }
    (*body)->style.image_data = doc::Bytes{std::move(*bytes)};
    return {};
}

// --- physics of one body --------------------------------------------------------------------

Status apply_mass_properties(Payload payload, EditContext& context) {
    auto body = payload_body(context.scene, payload, no_such_body_el);
    if (!body) {
        return body.error();
    }
    auto clear = bool_at(payload, "clear");
    auto inertia = number_at(payload, "inertia", "Η ροπή αδράνειας πρέπει να είναι θετική.");
    if (!clear || !inertia) {
        return !clear ? clear.error() : inertia.error();
    }
    // Clearing comes before the new values are set, so one request can drop both overrides and
    // give a fresh inertia or centre.
    if (clear->value_or(false)) {
        (*body)->custom_inertia.reset();
        (*body)->custom_center_of_mass.reset();
    }
    if (*inertia) {
        // Zero is refused too; going back to no custom inertia is done with `clear`.
        if (!(**inertia > 0)) {
            return refuse("Η ροπή αδράνειας πρέπει να είναι θετική.");
        }
        (*body)->custom_inertia = static_cast<float>(**inertia);
    }
    if (const rapidjson::Value* centre = member(payload, "center"); centre && !centre->IsNull()) {
        std::optional<doc::Vector2> at = point_of(*centre);
        if (!at) {
            return refuse("'center' must be [x, y].");
        }
        (*body)->custom_center_of_mass = *at;
    }
    return {};
}

Status apply_wedge(Payload payload, EditContext& context) {
    auto body = payload_body(context.scene, payload, no_such_body_el);
    if (!body) {
        return body.error();
    }
    // The current angle, length and side are recovered from the body's shape. Members of the
    // payload override them one by one, and the outline is then rebuilt from the result, so a
    // request can change one and keep the others.
    std::optional<WedgeForm> form = wedge_form(**body);
    if (!form) {
        return refuse("Δεν είναι κεκλιμένο επίπεδο.");
    }
    auto angle = number_at(payload, "angle", "Η γωνία πρέπει να είναι αριθμός.");
    auto length = number_at(payload, "length", "Το μήκος πρέπει να είναι θετικό.");
    auto foot = number_at(payload, "smoothFoot", "Η ακτίνα πρέπει να είναι αριθμός.");
    auto side = text_at(payload, "risesTo");
    for (const auto* r : {&angle, &length, &foot}) {
        if (!*r) {
            return r->error();
        }
    }
    if (!side) {
        return side.error();
    }
    if (*angle) {
        // The angle is in radians and both ends are excluded: at 0 the height, and at π/2 the
        // base, would shrink to nothing.
        if (!(**angle > 0 && **angle < std::numbers::pi / 2)) {
            return refuse("A slope's angle must be between 0° and 90°.");
        }
        form->angle = **angle;
    }
    if (*length) {
        if (!(**length > 0)) {
            return refuse("Το μήκος πρέπει να είναι θετικό.");
        }
        // The length runs along the slope. With 2 m and an angle of π/6, wedge_outline is given a
        // base of about 1.73 m and a height of 1 m.
        form->length = **length;
    }
    if (*side) {
        if (**side != "left" && **side != "right") {
            return refuse("risesTo is left or right.");
        }
        form->rises_right = **side == "right";
    }
    // Begins with the radius the body already has, so changing just the angle or length still
    // tests whether the existing rounding fits.
    std::optional<float> radius = (*body)->smooth_foot_radius;
    if (*foot) {
        if (**foot < 0) {
            return refuse("Η ακτίνα πρέπει να είναι πάνω από μηδέν.");
        }
        // Zero removes the rounding instead of storing a radius of 0.
        radius = **foot > 0 ? std::optional(static_cast<float>(**foot)) : std::nullopt;
    }
    // Tested against the new angle and length, before shape or radius is written.
    if (radius && !foot_fits(*radius, form->angle, form->length)) {
        return refuse("Η στρογγυλεμένη βάση δεν χωρά σε αυτό το κεκλιμένο: δώσε μικρότερη ακτίνα.");
    }
    (*body)->shape = wedge_outline(form->length * std::cos(form->angle),
                                   form->length * std::sin(form->angle), form->rises_right);
    (*body)->smooth_foot_radius = radius;
    return {};
}

// Tunes the body's periodic force to the natural frequency f = √(k/m) / 2π of the springs that
// hold it (their stiffnesses add); a body without a periodic force gets one of 1 N along x.
Status drive_at_natural_frequency(const doc::SceneModel& scene, doc::BodyModel& body) {
    double stiffness = 0;
    for (const doc::JointModel& j : scene.joints) {
        // A spring with both ends on this body is still counted once. A spring without a stiffness
        // adds nothing.
        if (j.type == doc::JointType::Spring && (j.body_a == body.id || j.body_b == body.id)) {
            stiffness += j.stiffness.value_or(0);
        }
    }
    const double mass = mass_of(body);
    // Covers a body without springs, springs whose stiffnesses add to zero, and a mass that is not
    // positive, which would otherwise divide by zero below.
    if (!(stiffness > 0 && mass > 0)) {
        return refuse("No spring holds this body: it has no natural frequency to be driven at.");
    }
    // An existing driving force keeps its other members; only the frequency is replaced.
    doc::DrivingForce drive = body.driving_force.value_or(doc::DrivingForce{1, 0, 0, 0});
    // Two springs of 50 N/m on a 4 kg body give √(100 / 4) = 5 rad/s, and 5 / 2π is about 0.80 Hz.
    drive.frequency = static_cast<float>(std::sqrt(stiffness / mass) / (2 * std::numbers::pi));
    body.driving_force = drive;
    return {};
}

Status apply_body_physics(Payload payload, EditContext& context) {
    auto target = payload_body(context.scene, payload, no_such_body_el);
    if (!target) {
        return target.error();
    }
    // Every value is read and checked before the body changes.
    doc::BodyModel body = **target;
    // `resistance` belongs to the pass-through impact. With "pass" it is stored, or 0 if left out;
    // given alone it updates a body that already passes through; in the remaining cases it has no
    // effect.
    auto impact = text_at(payload, "impact");
    auto resistance = number_at(payload, "resistance");
    if (!impact || !resistance) {
        return !impact ? impact.error() : resistance.error();
    }
    if (*resistance && **resistance < 0) {
        return refuse("'resistance' must not be negative.");
    }
    if (*impact) {
        if (**impact == "none") {
            body.impact.reset();
        } else if (**impact == "stick") {
            body.impact = doc::ImpactStick{};
        } else if (**impact == "pass") {
            body.impact = doc::ImpactPassThrough{static_cast<float>(resistance->value_or(0))};
        } else {
            return refuse("Unknown property " + **impact);
        }
    } else if (*resistance && body.impact &&
               std::holds_alternative<doc::ImpactPassThrough>(*body.impact)) {
        body.impact = doc::ImpactPassThrough{static_cast<float>(**resistance)};
    }

    // The tables pair request keys with fields of the local copy, so the loops write nothing to
    // the scene. A key that is absent or null leaves its field alone.
    const std::pair<std::string_view, std::optional<bool>*> optional_flags[] = {
        {"collidesWithMoving", &body.collides_with_moving},
        {"probe", &body.is_probe},
        {"pointContact", &body.point_contact},
    };
    for (const auto& [key, field] : optional_flags) {
        auto flag = bool_at(payload, key);
        if (!flag) {
            return flag.error();
        }
        if (*flag) {
            *field = **flag;
        }
    }
    const std::pair<std::string_view, bool*> flags[] = {
        {"sensor", &body.is_sensor},
        {"fixedRotation", &body.fixed_rotation},
    };
    for (const auto& [key, field] : flags) {
        auto flag = bool_at(payload, key);
        if (!flag) {
            return flag.error();
        }
        if (*flag) {
            *field = **flag;
        }
    }
    // The opposite of `fixedRotation` for the same field. It is read later, so it wins when a
    // request carries both.
    auto rotates = bool_at(payload, "rotates");
    if (!rotates) {
        return rotates.error();
    }
    if (*rotates) {
        body.fixed_rotation = !**rotates;
    }

    const std::pair<std::string_view, float*> numbers[] = {
        {"gravityScale", &body.gravity_scale},
        {"linearDamping", &body.linear_damping},
        {"angularDamping", &body.angular_damping},
    };
    for (const auto& [key, field] : numbers) {
        auto value = number_at(payload, key);
        if (!value) {
            return value.error();
        }
        if (*value) {
            // A negative gravity scale is allowed and reverses the pull; damping below zero is
            // refused.
            if (key != "gravityScale" && **value < 0) {
                return refuse(key_text(key) + " must not be negative.");
            }
            *field = static_cast<float>(**value);
        }
    }

    const rapidjson::Value* conductor = member(payload, "conductor");
    auto conductor_resistance = number_at(payload, "conductorResistance");
    if (!conductor_resistance) {
        return conductor_resistance.error();
    }
    if (*conductor_resistance && **conductor_resistance < 0) {
        return refuse("'conductorResistance' must not be negative.");
    }
    // A null leaves the conductor alone, while false or "none" removes it. True keeps an existing
    // conductor or makes a default one, and "rod" or "loop" also sets its kind.
    if (conductor && !conductor->IsNull()) {
        if (conductor->IsFalse() ||
            (conductor->IsString() && std::string_view(conductor->GetString()) == "none")) {
            body.conductor.reset();
        } else if (conductor->IsTrue() || conductor->IsString()) {
            // Starting from the existing conductor keeps its resistance when only the kind
            // changes.
            doc::Conductor c = body.conductor.value_or(doc::Conductor{});
            if (conductor->IsString()) {
                const std::string_view kind = conductor->GetString();
                if (kind == "rod" || kind == "loop") {
                    c.kind = kind == "rod" ? doc::ConductorKind::Rod : doc::ConductorKind::Loop;
                } else {
                    return refuse("Unknown property " + std::string(kind));
                }
            }
            body.conductor = c;
        } else {
            return refuse("'conductor' must be rod, loop, none, true or false.");
        }
    }
    // Comes after the conductor is settled, so the resistance also reaches one made by this same
    // request. If the body has no conductor, the number is ignored.
    if (*conductor_resistance && body.conductor) {
        body.conductor->resistance = static_cast<float>(**conductor_resistance);
    }

    auto potential_here = bool_at(payload, "potentialZeroHere");
    auto potential_y = number_at(payload, "potentialZeroY");
    if (!potential_here || !potential_y) {
        return !potential_here ? potential_here.error() : potential_y.error();
    }
    if (*potential_y) {
        body.potential_zero_y = static_cast<float>(**potential_y);
    }
    // Applied after `potentialZeroY`, so "here" wins when both are given.
    if (potential_here->value_or(false)) {
        body.potential_zero_y = body.transform.position.y;
    }

    auto freeze = text_at(payload, "freezeCondition");
    if (!freeze) {
        return freeze.error();
    }
    if (*freeze) {
        // Blank text removes the condition, while an absent or null member leaves it as it is.
        if (blank(**freeze)) {
            body.freeze_condition.reset();
        } else {
            if (Status ok =
                    check_text(context.scene, **freeze, formula::FormulaPlace::Body, "Η συνθήκη «");
                !ok) {
                return ok;
            }
            body.freeze_condition = **freeze;
        }
    }

    auto natural = bool_at(payload, "driveAtNaturalFrequency");
    if (!natural) {
        return natural.error();
    }
    // Works on the copy, so the new frequency takes effect only if the rest of the request passes.
    if (natural->value_or(false)) {
        if (Status ok = drive_at_natural_frequency(context.scene, body); !ok) {
            return ok;
        }
    }

    auto light = text_at(payload, "light");
    auto light_index = number_at(payload, "lightIndex");
    if (!light || !light_index) {
        return !light ? light.error() : light_index.error();
    }
    if (*light) {
        const auto names = doc::names_of(doc::LightSurface{});
        auto it = std::find(names.begin(), names.end(), **light);
        if (**light == "none") {
            body.light.reset();
        } else if (it == names.end()) {
            return refuse("Unknown property " + **light);
        } else {
            // The position in the name list becomes the enumerator's value, so the names have to
            // be in the order of LightSurface with values counting from 0: the third name gives
            // value 2.
            body.light = static_cast<doc::LightSurface>(it - names.begin());
        }
    }
    if (*light_index) {
        if (!(**light_index >= 1)) {
            return refuse("'lightIndex' must be 1 or more.");
        }
        body.light_index = **light_index;
    }
    **target = std::move(body);
    return {};
}

// --- extra force sources and the remove condition -----------------------------------------

template <class T>
Result<std::optional<T>> record_at(Payload payload, std::string_view key) {
    // Like number_at, gives an empty optional for an absent or null member, but for a whole record
    // that T describes.
    const rapidjson::Value* v = member(payload, key);
    if (v == nullptr || v->IsNull()) {
        return std::optional<T>{};
    }
    auto record = doc::read_record<T>(*v);
    if (!record) {
        // The key is put in front of the reader's own message, so a problem inside `wire` is
        // reported with the prefix "wire.".
        return refuse(std::string(key) + "." + record.error().message);
    }
    // Every number the record holds must be finite: the writer refuses the rest.
    if (doc::write_record(*record) == "null") {
        return refuse(key_text(key) + " must hold finite numbers.");
    }
    return std::optional<T>(std::move(*record));
}

Status apply_body_extras(Payload payload, EditContext& context) {
    auto target = payload_body(context.scene, payload, no_such_body);
    if (!target) {
        return target.error();
    }
    doc::BodyModel body = **target;
    // Clearing happens before the new values are read, so a request may clear `charge` and give a
    // charge at once and ends with the new one. An unknown name refuses the edit, and since `body`
    // is a copy, the names already cleared are not lost from the scene.
    if (const rapidjson::Value* clear = member(payload, "clear"); clear && !clear->IsNull()) {
        if (!clear->IsArray()) {
            return refuse("'clear' must be a list of names.");
        }
        for (const rapidjson::Value& name : clear->GetArray()) {
            const std::string_view n = name.IsString() ? name.GetString() : "?";
            if (n == "charge") {
                body.charge.reset();
            } else if (n == "wire") {
                body.wire.reset();
            } else if (n == "airDrag") {
                body.air_drag.reset();
            } else if (n == "drivingForce") {
                body.driving_force.reset();
            } else if (n == "formulaForce") {
                body.formula_force.reset();
            } else if (n == "removeCondition") {
                body.remove_condition.reset();
            } else {
                return refuse("Unknown property " + std::string(n));
            }
        }
    }
    auto charge = number_at(payload, "charge");
    if (!charge) {
        return charge.error();
    }
    if (*charge) {
        body.charge = static_cast<float>(**charge);
    }
    // All four records are decoded before any is stored; if several are bad, the first in this
    // order gives the message.
    auto wire = record_at<doc::Wire>(payload, "wire");
    auto drag = record_at<doc::AirDrag>(payload, "airDrag");
    auto driving = record_at<doc::DrivingForce>(payload, "drivingForce");
    auto force = record_at<doc::FormulaForce>(payload, "formulaForce");
    if (!wire || !drag || !driving || !force) {
        return !wire      ? wire.error()
               : !drag    ? drag.error()
               : !driving ? driving.error()
                          : force.error();
    }
    if (*wire) {
        body.wire = **wire;
    }
    if (*drag) {
        if ((*drag)->linear < 0 || (*drag)->quadratic < 0) {
            return refuse("'airDrag' must not be negative.");
        }
        body.air_drag = **drag;
    }
    if (*driving) {
        if ((*driving)->frequency < 0) {
            return refuse("'drivingForce.frequency' must not be negative.");
        }
        body.driving_force = **driving;
    }
    if (*force) {
        // Each component is a formula of its own. A blank one is accepted without a check, so a
        // force may act along a single axis or as a torque alone.
        for (const std::string* text : {&(*force)->x, &(*force)->y, &(*force)->torque}) {
            if (blank(*text)) {
                continue;
            }
            if (Status ok =
                    check_text(context.scene, *text, formula::FormulaPlace::Body, "Ο τύπος «");
                !ok) {
                return ok;
            }
        }
        body.formula_force = **force;
    }
    auto remove = text_at(payload, "removeCondition");
    if (!remove) {
        return remove.error();
    }
    if (*remove) {
        // Blank text removes the condition, the same as naming it in `clear`.
        if (blank(**remove)) {
            body.remove_condition.reset();
        } else {
            if (Status ok =
                    check_text(context.scene, **remove, formula::FormulaPlace::Body, "Η συνθήκη «");
                !ok) {
                return ok;
            }
            body.remove_condition = **remove;
        }
    }
    **target = std::move(body);
    return {};
}

// --- the world ------------------------------------------------------------------------------

// A power of ten near `value`, or 1 when `value` is within three orders of magnitude of 1.
double decade_of(double value) {
    // The negated test sends zero and NaN to 1, which also covers a scene without bodies and keeps
    // them away from the logarithm.
    if (!(value > 0) || (value >= 1e-3 && value <= 1e3)) {
        return 1;
    }
    // Rounding is done on the exponent: 6.4e6 has a logarithm of about 6.81 and gives 1e7, while
    // 3e6, at about 6.48, gives 1e6.
    return std::pow(10.0, std::round(std::log10(value)));
}

// Engine units that suit the scene's sizes and masses (planets, particles); SI when they are
// ordinary. Under universal gravitation the time unit is the period such masses and distances
// give.
std::optional<doc::UnitScale> real_scale(const doc::SceneModel& scene) {
    double size = 0;
    double heaviest = 0;
    for (const doc::BodyModel& b : scene.bodies) {
        const Bounds box = bounds_of(outline_points(b));
        // `size` is the largest distance of a box side from either axis, not the largest body, so
        // small bodies far from the origin also call for a bigger length unit.
        size = std::max({size, static_cast<double>(std::abs(box.low.x)),
                         static_cast<double>(std::abs(box.low.y)),
                         static_cast<double>(std::abs(box.high.x)),
                         static_cast<double>(std::abs(box.high.y))});
        // Only dynamic bodies count towards the mass unit.
        if (b.type == doc::BodyType::Dynamic) {
            heaviest = std::max(heaviest, mass_of(b));
        }
    }
    // The values follow the member order of UnitScale, which is length, time, mass; its describe
    // function lists mass before time.
    doc::UnitScale scale{decade_of(size), 1, decade_of(heaviest)};
    if (scale.length != 1 || scale.mass != 1) {
        const double g = scene.world_settings.gravitational_constant;
        if (scene.world_settings.universal_gravitation && g > 0) {
            // √(L³ / (G·M)) is the time in which gravity noticeably moves such masses. With L =
            // 1e11 m, M = 1e30 kg and G = 6.674e-11 it is about 3.9e6 s, which decade_of turns
            // into 1e7. The test above keeps a zero G out of the division.
            scale.time = decade_of(std::sqrt(std::pow(scale.length, 3) / (g * scale.mass)));
        }
    }
    if (scale.length == 1 && scale.mass == 1 && scale.time == 1) {
        return std::nullopt;
    }
    return scale;
}

Status apply_world(Payload payload, EditContext& context) {
    if (!payload.IsObject()) {
        return refuse("'world' must be an object of settings.");
    }
    // The settings are changed in a copy and stored together further down, so a bad value among
    // them leaves the scene's settings untouched.
    doc::WorldSettings w = context.scene.world_settings;
    if (const rapidjson::Value* gravity = member(payload, "gravity");
        gravity && !gravity->IsNull()) {
        // A pair is taken as the gravity vector. A single number is a strength that points down
        // whatever its sign, so 9.81 and -9.81 both give (0, -9.81).
        if (std::optional<doc::Vector2> g = point_of(*gravity)) {
            w.gravity = *g;
        } else if (std::optional<double> size = finite_number(*gravity);
                   size && std::abs(*size) <= largest_value) {
            w.gravity = {0, static_cast<float>(-std::abs(*size))};
        } else {
            return refuse("'gravity' must be [x, y] or a number.");
        }
    }
    for (const auto& [key, field] : {std::pair{"linearDamping", &w.linear_damping},
                                     std::pair{"angularDamping", &w.angular_damping}}) {
        auto value = number_at(payload, key);
        if (!value) {
            return value.error();
        }
        if (*value) {
            if (**value < 0) {
                return refuse(key_text(key) + " must not be negative.");
            }
            *field = static_cast<float>(**value);
        }
    }
    // The request says `accurate`, whereas the stored document names the same setting
    // accurateIntegration.
    for (const auto& [key, field] : {std::pair{"conserveEnergy", &w.conserve_energy},
                                     std::pair{"accurate", &w.accurate_integration},
                                     std::pair{"universalGravitation", &w.universal_gravitation}}) {
        auto flag = bool_at(payload, key);
        if (!flag) {
            return flag.error();
        }
        if (*flag) {
            *field = **flag;
        }
    }
    auto school = bool_at(payload, "schoolPhysics");
    if (!school) {
        return school.error();
    }
    if (*school) {
        // False is stored as no value at all, so the setting is either true or absent.
        w.school_physics = **school ? std::optional(true) : std::nullopt;
    }
    const std::string g_message = "Το G πρέπει να είναι θετικός αριθμός.";
    auto g = number_at(payload, "gravitationalConstant", g_message);
    if (!g) {
        return g.error();
    }
    if (*g) {
        if (!(**g > 0)) {
            return refuse(g_message);
        }
        w.gravitational_constant = **g;
    }
    const std::string duration_message = "Η διάρκεια πρέπει να είναι θετικός αριθμός.";
    // Read without number_at because null has a meaning of its own here: it removes the time
    // limit, while an absent member keeps it. number_at would treat the two alike.
    if (const rapidjson::Value* duration = member(payload, "maxDuration")) {
        if (duration->IsNull()) {
            w.max_duration.reset();
        } else {
            std::optional<double> d = finite_number(*duration);
            if (!d || !(*d > 0) || *d > largest_value) {
                return refuse(duration_message);
            }
            w.max_duration = *d;
        }
    }
    auto stop = text_at(payload, "stopCondition");
    if (!stop) {
        return stop.error();
    }
    if (*stop) {
        if (blank(**stop)) {
            w.stop_condition.reset();
        } else {
            // Checked with the scene's scope, since this condition belongs to no single body.
            if (Status ok =
                    check_text(context.scene, **stop, formula::FormulaPlace::Scene, "Η συνθήκη «");
                !ok) {
                return ok;
            }
            w.stop_condition = **stop;
        }
    }
    // Stored before `realScale` is handled, because real_scale reads the gravitational settings
    // from the scene; a G or a universalGravitation sent in the same request thus counts.
    context.scene.world_settings = w;
    auto real = bool_at(payload, "realScale");
    if (!real) {
        return real.error();
    }
    if (*real) {
        // True works the scale out from the bodies as they are now and may still give none when
        // sizes and masses are ordinary. False goes back to SI.
        context.scene.world_settings.unit_scale = **real ? real_scale(context.scene) : std::nullopt;
    }
    return {};
}

// --- the start state ------------------------------------------------------------------------

Status apply_new_start(Payload payload, EditContext& context) {
    // Anything but true does nothing, without a refusal; the same goes for a lab that has no
    // snapshot to show.
    if (!payload.IsTrue()) {
        return {};
    }
    const PhysicsSnapshot* frame = context.lab.shown_snapshot();
    if (frame == nullptr) {
        return {};
    }
    // Bodies are matched by id and not by position, because the edits before this one may have
    // added, removed or reordered bodies since the snapshot. The pointers refer to entries of
    // `frame`, which has to stay in place while the map is used.
    std::map<doc::UniqueID, const BodySnapshot*> bodies;
    for (const BodySnapshot& b : frame->bodies) {
        bodies[b.id] = &b;
    }
    for (doc::BodyModel& body : context.scene.bodies) {
        auto it = bodies.find(body.id);
        // A body that is not in the snapshot, such as one just added, keeps its own start state.
        if (it == bodies.end()) {
            continue;
        }
        move_body(context.scene, body, it->second->transform);
        body.velocity = it->second->velocity;
        body.angular_velocity = it->second->angular_velocity;
    }
    return {};
}

Status apply_start_state(Payload payload, EditContext& context) {
    doc::SceneModel& scene = context.scene;
    const std::size_t bodies = scene.bodies.size();
    const std::size_t joints = scene.joints.size();
    // Two bodies and one joint need 6 + 12 + 4 = 22 numbers. The counts are taken after the
    // earlier edits of the same request, so the array must fit the scene as those leave it.
    const std::size_t expected = 6 + 6 * bodies + 4 * joints;
    if (!payload.IsArray() || payload.Size() != expected) {
        return refuse("Η κατάσταση έναρξης θέλει " + std::to_string(expected) +
                      " αριθμούς (6 + 6 ανά σώμα + 4 ανά σύνδεση).");
    }
    // null, like NaN in the array the lab hands out, means "no value": that element stays.
    std::vector<std::optional<float>> values;
    // The whole array is read and checked before the first field is written, so a refusal leaves
    // the start state as it was.
    for (const rapidjson::Value& v : payload.GetArray()) {
        if (v.IsNull()) {
            values.emplace_back();
            continue;
        }
        std::optional<double> d = finite_number(v);
        if (!d || std::abs(*d) > largest_value) {
            return refuse("Η κατάσταση έναρξης θέλει " + std::to_string(expected) +
                          " αριθμούς (6 + 6 ανά σώμα + 4 ανά σύνδεση).");
        }
        values.emplace_back(static_cast<float>(*d));
    }
    // Writes one element into a field, or leaves the field alone when that element was null.
    auto set = [&](std::size_t at, float& field) {
        if (values[at]) {
            field = *values[at];
        }
    };
    for (std::size_t i = 0; i < bodies; ++i) {
        doc::BodyModel& body = scene.bodies[i];
        // Body i starts after the 6 leading numbers and 6 for each body before it: the second one,
        // i = 1, takes elements 12 to 17, in the order x, y, angle, velocity x, velocity y,
        // angular velocity.
        const std::size_t at = 6 + 6 * i;
        doc::Transform to = body.transform;
        set(at, to.position.x);
        set(at + 1, to.position.y);
        set(at + 2, to.angle);
        // The place is put together in `to` first, so that move_body still has the old transform
        // to carry attachments from.
        move_body(scene, body, to);
        set(at + 3, body.velocity.x);
        set(at + 4, body.velocity.y);
        set(at + 5, body.angular_velocity);
    }
    for (std::size_t k = 0; k < joints; ++k) {
        doc::JointModel& joint = scene.joints[k];
        // The joints follow the bodies: with two bodies the first joint takes elements 18 to 21.
        // They are written after the bodies have moved, so the given anchors are final whatever
        // carrying the attachments did.
        const std::size_t at = 6 + 6 * bodies + 4 * k;
        set(at, joint.anchor_a.x);
        set(at + 1, joint.anchor_a.y);
        set(at + 2, joint.anchor_b.x);
        set(at + 3, joint.anchor_b.y);
    }
    return {};
}

using KeyEdit = Status (*)(Payload payload, EditContext& context);

// The keys in the order they apply when one request carries several: bodies are made and
// changed before they are moved or removed, and the start state is taken last.
constexpr std::pair<std::string_view, KeyEdit> key_edits[] = {
    {"update", apply_update},
    {"bodyPhysics", apply_body_physics},
    {"massProperties", apply_mass_properties},
    {"wedge", apply_wedge},
    {"bodyColor", apply_body_color},
    {"bodyVectors", apply_body_vectors},
    {"bodyImage", apply_body_image},
    {"bodyExtras", apply_body_extras},
    {"world", apply_world},
    {"move", apply_move},
    {"moveBodies", apply_move_bodies},
    {"order", apply_order},
    {"remove", apply_remove},
    {"removeBodies", apply_remove_bodies},
    {"newStart", apply_new_start},
    {"startState", apply_start_state},
};

} // namespace

// `add` stands outside the table because its handler also needs the request itself, for `grid`,
// `snap` and `lift`. It runs first, so the later keys already see the new body. The first refusal
// is returned at once and the keys after it are not applied. A request with none of these keys
// succeeds and changes nothing.
Status apply_body_edits(const rapidjson::Value& request, EditContext& context) {
    if (const rapidjson::Value* add = member(request, "add")) {
        if (Status ok = apply_add(request, *add, context); !ok) {
            return ok;
        }
    }
    for (const auto& [key, edit] : key_edits) {
        if (const rapidjson::Value* payload = member(request, key)) {
            if (Status ok = edit(*payload, context); !ok) {
                return ok;
            }
        }
    }
    return {};
}

} // namespace vt::editing
