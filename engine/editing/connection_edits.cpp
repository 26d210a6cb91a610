/*
 * Applies the connection part of an edit request to the scene in `context`. The entry function at
 * the end looks for known keys in a fixed order and hands each value to its applier, which decodes
 * the payload, finds the bodies or connections it names, refuses what it cannot accept and then
 * writes. `connect`, `loose` and `drawn` differ in how they find their ends and meet in
 * `add_connection`. Bodies are passed around as indexes, because adding one can move the list, and
 * new ones leave their ids in `context.made`. The first refusal ends the request, with the work of
 * earlier keys already in the scene.
 */
#include "editing/connection_edits.h"

#include "base/unique_id.h"
#include "core/shape_geometry.h"
#include "document/json_codec.h"
#include "editing/connection_geometry.h"
#include "editing/connection_payloads.h"
#include "formula/formula_names.h"
#include "formula/scene_names.h"
#include "measure/control_property.h"
#include "measure/instrument_joint_quantity.h"
#include "measure/instrument_target.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <string>
#include <string_view>
#include <variant>

namespace vt::editing {

namespace {

using doc::JointType;

// Used when the request gives no tolerance of its own; `drawn` has no such field and uses this
// value throughout.
constexpr double default_tolerance = 0.05; ///< m: how far off a body an end still lands on it
constexpr float pivot_radius = 0.08f;      ///< m: the small fixed body that stands for a point
// Also the bound for angles, limits and tolerances, where it mainly keeps out infinities and NaN.
// The text in `check_length` spells the number out, so the two change together.
constexpr float longest = 100000;          ///< m: lengths beyond this are typing slips
constexpr float strongest = 1e9f;          ///< the largest stiffness, damping or motor effort
// Compared with the final rest length and with the distance a chain spans, so two ends on the same
// spot are refused even when no length was typed.
constexpr float shortest = 0.001f;         ///< m: a length below this is no length
constexpr float default_link = 0.25f;      ///< m: a chain's link when none is given
// Caps how many bodies one chain can add. The refusal in `build_chain` repeats the number in
// words.
constexpr int most_links = 200;
constexpr float link_thickness = 0.04f; ///< m
constexpr float link_density = 10;      ///< kg/m², about 0.1 kg for a 0.25 m link
constexpr double touch_gap = 0.005;     ///< m: bodies this close touch, for `join`

constexpr doc::Color pivot_color{0.25f, 0.27f, 0.30f, 1};
constexpr doc::Color link_color{0.62f, 0.66f, 0.72f, 1};
constexpr doc::Color plank_color{0.72f, 0.52f, 0.32f, 1};

const char* const no_such_connection = "Δεν υπάρχει τέτοια σύνδεση.";
const char* const no_such_body_greek = "Δεν υπάρχει τέτοιο σώμα.";
// Shared by the cases where a gear is asked for without what it needs: the gear words in
// `kind_named`, moving a gear's end, and `gears` on bodies with no suitable connection or with two
// slots.
const char* const not_alone = "Αυτή η σύνδεση δεν μπαίνει μόνη της.";
const char* const two_bodies = "Διάλεξε δύο διαφορετικά σώματα.";

// ---- reading ---------------------------------------------------------------------------------

template <class T>
Result<T> payload(std::string_view key, const rapidjson::Value& value) {
    // Decodes the whole record before an applier looks at any of it, so the appliers work with
    // typed fields and need to check only ranges and references.
    Result<T> read = doc::read_record<T>(value);
    if (!read) {
        // The decoder names the member inside the payload ("bodyA: …"); the key comes first.
        const std::string& m = read.error().message;
        // With key "connect", a message "bodyA: wrong type" becomes "connect.bodyA: wrong type"; a
        // message without ": " is about the value itself and becomes "connect: …".
        const bool at_member = m.find(": ") != std::string::npos;
        return Error{ErrorCode::Unreadable, std::string(key) + (at_member ? "." : ": ") + m};
    }
    return read;
}

// A key that is absent and a key set to null both give a null pointer, so a client may send null
// for "not asked". The pointer refers into the request and lives as long as it does.
const rapidjson::Value* member(const rapidjson::Value& request, const char* key) {
    auto it = request.FindMember(key);
    if (it == request.MemberEnd() || it->value.IsNull()) {
        return nullptr;
    }
    return &it->value;
}

Result<std::size_t> joint_index(const doc::SceneModel& scene, std::int64_t index) {
    // The sign is tested before the cast, so the comparison with the size is between unsigned
    // numbers. With three connections, 0 to 2 pass, while -1 and 3 are refused.
    if (index < 0 || static_cast<std::uint64_t>(index) >= scene.joints.size()) {
        return refuse(no_such_connection);
    }
    return static_cast<std::size_t>(index);
}

// The caller supplies the refusal text, because some keys answer in Greek and `mechanism` answers
// in English.
Result<std::size_t> body_index(const doc::SceneModel& scene, std::int64_t index,
                               const char* message) {
    if (index < 0 || static_cast<std::uint64_t>(index) >= scene.bodies.size()) {
        return refuse(message);
    }
    return static_cast<std::size_t>(index);
}

// Matches the name exactly, capitals included; if two bodies share a name, the earlier one in the
// list is taken.
Result<std::size_t> body_named(const doc::SceneModel& scene, const std::string& name) {
    for (std::size_t i = 0; i < scene.bodies.size(); ++i) {
        if (scene.bodies[i].name == name) {
            return i;
        }
    }
    return refuse("No body named " + name);
}

// Gives the size of the list when no body has the id. A caller that indexes with the result must
// already know the id is present, as `apply_join` does for bodies it has not yet erased.
std::size_t body_with_id(const doc::SceneModel& scene, const doc::UniqueID& id) {
    for (std::size_t i = 0; i < scene.bodies.size(); ++i) {
        if (scene.bodies[i].id == id) {
            return i;
        }
    }
    return scene.bodies.size();
}

// A positive length no longer than `longest`, with the field's name in English.
Status check_length(std::string_view field, const std::optional<float>& v) {
    if (!v) {
        return {};
    }
    // Written as "not greater than zero" so that NaN, which fails every comparison, is refused
    // together with zero and negatives.
    if (!(*v > 0)) {
        return refuse(std::string(field) + " must be positive.");
    }
    if (*v > longest) {
        return refuse(std::string(field) + " must be at most 100000 m.");
    }
    return {};
}

// Unlike a length, a coefficient may be zero: a spring without damping is a valid request. An
// absent value passes, since the record then simply keeps none.
Status check_coefficient(std::string_view field, const std::optional<float>& v) {
    if (!v) {
        return {};
    }
    if (*v < 0) {
        return refuse(std::string(field) + " must not be negative.");
    }
    if (*v > strongest) {
        return refuse(std::string(field) + " must be at most 1000000000.");
    }
    return {};
}

// The place decides which names the formula may use. `assistant` is written only when the check
// fails and may be null when the caller has no use for that wording.
formula::FormulaResult check_text(const doc::SceneModel& scene, std::string_view text,
                                  formula::FormulaPlace place, std::string* assistant) {
    const formula::SceneNames scene_names(scene);
    const formula::NameScope scope = scene_names.scope(place);
    formula::FormulaResult checked = formula::check_formula(text, scope);
    if (!checked && assistant != nullptr) {
        *assistant = formula::assistant_message(checked.error(), scope);
    }
    return checked;
}

// ---- names and new records -------------------------------------------------------------------

template <class List>
bool name_taken(const List& list, std::string_view name) {
    return std::any_of(list.begin(), list.end(), [&](const auto& r) { return r.name == name; });
}

// "Spring", then "Spring 2", "Spring 3" … : the first name of the kind no record has.
template <class List>
std::string numbered(const List& list, std::string_view base) {
    if (!name_taken(list, base)) {
        return std::string(base);
    }
    // Gaps are filled: with "Spring" and "Spring 3" taken, the result is "Spring 2". The loop ends
    // because a finite list cannot hold every number.
    for (int n = 2;; ++n) {
        std::string name = std::string(base) + " " + std::to_string(n);
        if (!name_taken(list, name)) {
            return name;
        }
    }
}

doc::Style style_of(const doc::Color& fill) {
    doc::Style s;
    s.fill_color = fill;
    // The outline is the fill at 60% brightness and full opacity, so the plank's red of 0.72 gives
    // a stroke red of 0.432.
    s.stroke_color = {fill.red * 0.6f, fill.green * 0.6f, fill.blue * 0.6f, 1};
    return s;
}

// Gives the body a new id whatever it carried before, which lets `apply_split` pass in copies of
// an existing body. The push can reallocate the list and leave references to bodies dangling;
// hence an index is returned. Earlier indexes stay valid because the new body goes to the end.
std::size_t add_body(EditContext& context, doc::BodyModel body) {
    body.id = new_unique_id();
    context.made.push_back(body.id);
    context.scene.bodies.push_back(std::move(body));
    return context.scene.bodies.size() - 1;
}

// A fixed point: the small static circle that stands for it.
std::size_t add_pivot(EditContext& context, doc::Vector2 at) {
    doc::BodyModel pivot;
    pivot.name = numbered(context.scene.bodies, "Pivot");
    pivot.type = doc::BodyType::Static;
    pivot.shape = doc::CircleShape{pivot_radius};
    pivot.transform.position = at;
    pivot.style = style_of(pivot_color);
    return add_body(context, std::move(pivot));
}

// `a` and `b` must be valid body indexes, and the anchors are scene points, stored as given
// without snapping. The returned reference holds only until the next connection is added, so
// callers finish with it first.
doc::JointModel& add_joint(doc::SceneModel& scene, JointType type, std::string_view base,
                           std::size_t a, std::size_t b, doc::Vector2 anchor_a,
                           doc::Vector2 anchor_b) {
    doc::JointModel j;
    j.id = new_unique_id();
    j.name = numbered(scene.joints, base);
    j.type = type;
    j.body_a = scene.bodies[a].id;
    j.body_b = scene.bodies[b].id;
    j.anchor_a = anchor_a;
    j.anchor_b = anchor_b;
    scene.joints.push_back(std::move(j));
    return scene.joints.back();
}

// Removes connection `index`, the gears that couple it and the instruments on any of them.
void remove_joint(doc::SceneModel& scene, std::size_t index) {
    // Starts with the connection itself and collects ids before anything is erased, since
    // positions shift during erasure while ids do not. Gears go too because they refer to the
    // connection by id and would otherwise couple something that no longer exists.
    std::set<doc::UniqueID> gone{scene.joints[index].id};
    for (const doc::JointModel& j : scene.joints) {
        if (j.type == JointType::Gear &&
            ((j.gear_joint_a && gone.contains(*j.gear_joint_a)) ||
             (j.gear_joint_b && *j.gear_joint_b == scene.joints[index].id))) {
            gone.insert(j.id);
        }
    }
    std::erase_if(scene.joints, [&](const doc::JointModel& j) { return gone.contains(j.id); });
    // Instruments without a target are kept: the test needs a target that is among the removed
    // ids.
    std::erase_if(scene.meters,
                  [&](const doc::MeterModel& m) { return m.target && gone.contains(*m.target); });
    std::erase_if(scene.controls,
                  [&](const doc::ControlModel& c) { return c.target && gone.contains(*c.target); });
}

// ---- kinds -----------------------------------------------------------------------------------

enum class Reach { Length, Point, Pulley, Chain };

// One row ties a request word to the stored type, the base for automatic names and the way its
// ends are placed. Several words may share a type: "pin" and "chain" both store Revolute but
// differ in reach.
struct KindWord {
    std::string_view word;
    JointType type;
    std::string_view name; ///< the name of a new one, numbered after the first
    Reach reach;
};

// The words a connection is asked for by: the document's own kinds and the names people use.
constexpr KindWord kind_words[] = {
    {"spring", JointType::Spring, "Spring", Reach::Length},
    {"rope", JointType::Rope, "Rope", Reach::Length},
    {"rod", JointType::Distance, "Rod", Reach::Length},
    {"distance", JointType::Distance, "Rod", Reach::Length},
    {"damper", JointType::Damper, "Damper", Reach::Length},
    {"separator", JointType::Separator, "Separator", Reach::Length},
    {"pulley", JointType::Pulley, "Pulley", Reach::Pulley},
    {"chain", JointType::Revolute, "Chain", Reach::Chain},
    {"pin", JointType::Revolute, "Pin", Reach::Point},
    {"revolute", JointType::Revolute, "Pin", Reach::Point},
    {"motor", JointType::Motor, "Motor", Reach::Point},
    {"slot", JointType::Slot, "Slot", Reach::Point},
    {"keyed_slot", JointType::Prismatic, "Keyed Slot", Reach::Point},
    {"prismatic", JointType::Prismatic, "Keyed Slot", Reach::Point},
    {"linear_motor", JointType::Actuator, "Linear Motor", Reach::Point},
    {"actuator", JointType::Actuator, "Linear Motor", Reach::Point},
    {"length_actuator", JointType::LengthActuator, "Length Actuator", Reach::Length},
    {"lengthActuator", JointType::LengthActuator, "Length Actuator", Reach::Length},
    {"weld", JointType::Weld, "Weld", Reach::Point},
    {"torsion_spring", JointType::TorsionSpring, "Rotational Spring", Reach::Point},
    {"torsionSpring", JointType::TorsionSpring, "Rotational Spring", Reach::Point},
};

// The pointer refers to the constant table and stays valid for the whole run. Words match exactly,
// which is why spellings such as "length_actuator" and "lengthActuator" each have a row.
Result<const KindWord*> kind_named(std::string_view word) {
    for (const KindWord& k : kind_words) {
        if (k.word == word) {
            return &k;
        }
    }
    if (word == "gear" || word == "gears" || word == "belt") {
        // Gears couple two other connections; they are made with the `gears` key.
        return refuse(not_alone);
    }
    return refuse("Unknown connection " + std::string(word));
}

// The three types that slide along `axis`. Prismatic and Actuator also count as sliding members
// for gears, while a plain Slot does not; see `gear_member`.
bool is_slot(JointType t) {
    return t == JointType::Slot || t == JointType::Prismatic || t == JointType::Actuator;
}

// These types keep both anchors on one common point, matching the rows with `Reach::Point`.
// `apply_move_joint_end` relies on this to move both anchors together; a chain's pins fall under
// it as well.
bool turns_about_point(JointType t) {
    return t == JointType::Revolute || t == JointType::Motor || is_slot(t) ||
           t == JointType::Weld || t == JointType::TorsionSpring;
}

// Narrower than `Reach::Length`: a damper joins two separate points but gets no rest length.
bool has_length(JointType t) {
    return t == JointType::Spring || t == JointType::Rope || t == JointType::Distance ||
           t == JointType::Separator || t == JointType::LengthActuator;
}

// ---- connect, loose, drawn -------------------------------------------------------------------

/// A connection asked for with its bodies found: the shared path of `connect` and `loose`.
struct Ends {
    std::size_t a = 0;
    std::optional<std::size_t> b; ///< absent: a fixed point, made here
    // When absent, the end is placed at its body's own position, or, for a second end without a
    // body, at a default point chosen in `add_connection`.
    std::optional<doc::Vector2> point_a;
    std::optional<doc::Vector2> point_b;
    double tolerance = default_tolerance;
};

// Checks that the break condition can be read with the names available to a connection. It is
// called before the connection exists, so the text is checked against the scene as it stands.
Status check_break(const doc::SceneModel& scene, const std::optional<std::string>& text) {
    if (!text) {
        return {};
    }
    std::string message;
    if (!check_text(scene, *text, formula::FormulaPlace::Connection, &message)) {
        return refuse("break_when cannot be read: " + message);
    }
    return {};
}

// Fills the line between the two ends with equal links, pinned end to end. The bodies at `a` and
// `b` must exist already, and the caller has checked that a given link length is positive, since
// it is divided by here.
Status build_chain(EditContext& context, const ConnectionSpec& given, std::size_t a, std::size_t b,
                   doc::Vector2 from, doc::Vector2 to) {
    doc::SceneModel& scene = context.scene;
    const double length = distance(from, to);
    const float link = given.link.value_or(default_link);
    if (length < shortest) {
        return refuse("A chain needs its two ends apart.");
    }
    // The link length is a wish, not a promise: 1.1 m with 0.25 m links gives 4.4, rounded to 4
    // links of 0.275 m each, so the chain spans the gap exactly.
    const double links = std::round(length / link);
    // The negated test also stops an infinite or NaN count before the cast to `int`, which would
    // be undefined for it.
    if (!(links <= most_links)) {
        return refuse("A chain has at most 200 links: give a longer link.");
    }
    // A span shorter than half a link rounds to zero, so at least one link is made: 0.1 m with the
    // default link gives a single 0.1 m piece.
    const int count = std::max(1, static_cast<int>(links));
    const doc::Vector2 step{static_cast<float>((to.x - from.x) / count),
                            static_cast<float>((to.y - from.y) / count)};
    const float angle = static_cast<float>(std::atan2(step.y, step.x));
    // `k` counts links from the start: whole numbers are the pins, halves the middles of the
    // links, and `count` is the far end.
    auto at = [&](double k) {
        return doc::Vector2{static_cast<float>(from.x + k * step.x),
                            static_cast<float>(from.y + k * step.y)};
    };
    // Each new link is pinned back to the one before it, beginning with the body at the first end.
    // Four links thus need five pins, the fifth being added after the loop.
    std::size_t previous = a;
    for (int k = 0; k < count; ++k) {
        doc::BodyModel piece;
        piece.name = numbered(scene.bodies, "Link");
        piece.shape = doc::RectangleShape{static_cast<float>(length / count), link_thickness};
        piece.transform = {at(k + 0.5), angle};
        piece.material.density = link_density;
        piece.style = style_of(link_color);
        const std::size_t made = add_body(context, std::move(piece));
        doc::JointModel& pin =
            add_joint(scene, JointType::Revolute, "Chain", made, previous, at(k), at(k));
        // Each pin gets the same break condition, so the chain can part at any of them. It is set
        // at once because the next `add_joint` may invalidate `pin`.
        pin.break_condition = given.break_when;
        previous = made;
    }
    doc::JointModel& last =
        add_joint(scene, JointType::Revolute, "Chain", previous, b, at(count), at(count));
    last.break_condition = given.break_when;
    return {};
}

// Checks the fields, places both ends, then adds the record. `ends.a` must be a valid index;
// without `ends.b` a pivot is made. Stiffness and damping go into the record for every kind but
// the chain, whose pins take only the break condition.
Status add_connection(EditContext& context, const KindWord& kind, const ConnectionSpec& given,
                      Ends ends) {
    doc::SceneModel& scene = context.scene;
    if (Status ok = check_coefficient("stiffness", given.stiffness); !ok) {
        return ok;
    }
    if (Status ok = check_coefficient("damping", given.damping); !ok) {
        return ok;
    }
    // The three lengths are checked whatever the kind, although radius matters only to a pulley
    // and link only to a chain; a bad value is refused even where it would not be used.
    for (auto [field, value] : {std::pair{"length", given.length},
                                std::pair{"radius", given.radius}, std::pair{"link", given.link}}) {
        if (Status ok = check_length(field, value); !ok) {
            return ok;
        }
    }
    if (Status ok = check_break(scene, given.break_when); !ok) {
        return ok;
    }
    if (ends.b && *ends.b == ends.a) {
        return refuse(two_bodies);
    }

    // This reference is used only up to the next statement: `add_pivot` further down may move the
    // list of bodies.
    const doc::BodyModel& body_a = scene.bodies[ends.a];
    const doc::Vector2 anchor_a =
        snap_to_body(body_a, ends.point_a.value_or(body_a.transform.position), ends.tolerance);
    doc::Vector2 anchor_b;
    std::size_t b = 0;
    if (kind.reach == Reach::Point) {
        // The bodies turn, slide or hold together about one common point.
        anchor_b = anchor_a;
        // `point_b` plays no part for these kinds. A missing second body becomes a pivot exactly
        // under the shared point.
        b = ends.b ? *ends.b : add_pivot(context, anchor_a);
    } else if (ends.b) {
        const doc::BodyModel& body_b = scene.bodies[*ends.b];
        anchor_b =
            snap_to_body(body_b, ends.point_b.value_or(body_b.transform.position), ends.tolerance);
        b = *ends.b;
    } else {
        // A fixed point a metre above the first end unless it is given.
        anchor_b = ends.point_b.value_or(doc::Vector2{anchor_a.x, anchor_a.y + 1});
        b = add_pivot(context, anchor_b);
    }

    // The chain leaves here, after its ends are placed, because it adds many pins and links
    // instead of one record.
    if (kind.reach == Reach::Chain) {
        return build_chain(context, given, ends.a, b, anchor_a, anchor_b);
    }

    // Filled in apart from the scene, so that the length and wheel checks below can still refuse
    // without leaving a half-made connection in the list.
    doc::JointModel j;
    j.type = kind.type;
    j.anchor_a = anchor_a;
    j.anchor_b = anchor_b;
    j.stiffness = given.stiffness;
    j.damping = given.damping;
    j.break_condition = given.break_when;
    if (has_length(kind.type)) {
        // Without a given length, the present distance between the anchors is taken, so the
        // connection starts neither stretched nor slack.
        const float length =
            given.length.value_or(static_cast<float>(distance(anchor_a, anchor_b)));
        // Catches what `check_length` lets through: a given length under a millimetre, and a
        // measured one when both anchors fall on the same point.
        if (!(length >= shortest)) {
            return refuse("length must be positive.");
        }
        j.rest_length = length;
    }
    if (kind.reach == Reach::Pulley) {
        const float radius = given.radius.value_or(0.15f);
        // Without a wheel, it hangs halfway between the two bodies, a metre above the higher.
        const doc::Vector2 pa = scene.bodies[ends.a].transform.position;
        const doc::Vector2 pb = scene.bodies[b].transform.position;
        // For bodies at (0, 1) and (2, 3) the wheel's centre is (1, 4). Body positions are used
        // here, not the anchors.
        const doc::Vector2 wheel = given.wheel
                                       ? given.wheel->vector()
                                       : doc::Vector2{(pa.x + pb.x) / 2, std::max(pa.y, pb.y) + 1};
        // An end on or inside the wheel leaves no straight run of rope from it to the rim, so the
        // distance must be greater than the radius.
        if (distance(wheel, anchor_a) <= radius || distance(wheel, anchor_b) <= radius) {
            return refuse("The pulley's wheel must stand clear of both ends.");
        }
        j.pulley_center = wheel;
        j.pulley_radius = radius;
    }
    if (kind.type == JointType::TorsionSpring) {
        // The present angle between the bodies, a minus b, becomes the rest angle, so the spring
        // starts without torque.
        j.rest_angle = scene.bodies[ends.a].transform.angle - scene.bodies[b].transform.angle;
    }
    doc::JointModel& added = add_joint(scene, kind.type, kind.name, ends.a, b, anchor_a, anchor_b);
    // The id, name and body ids were made by `add_joint` and are absent from `j`. They are copied
    // over first, because the move below replaces the whole record.
    j.id = added.id;
    j.name = added.name;
    j.body_a = added.body_a;
    j.body_b = added.body_b;
    added = std::move(j);
    return {};
}

// Takes the whole request as well as its own value, because `connectTolerance` stands beside
// `connect` and not inside it. This is why it is called apart from the table of appliers.
Status apply_connect(const rapidjson::Value& value, const rapidjson::Value& request,
                     EditContext& context) {
    auto given = payload<ConnectionSpec>("connect", value);
    if (!given) {
        return given.error();
    }
    double tolerance = default_tolerance;
    if (const rapidjson::Value* t = member(request, "connectTolerance")) {
        // Zero is allowed and means an exact hit. The negated comparison refuses NaN too.
        if (!t->IsNumber() || !(t->GetDouble() >= 0) || t->GetDouble() > longest) {
            return refuse("connectTolerance must be a distance of 0 m or more.");
        }
        tolerance = t->GetDouble();
    }
    auto kind = kind_named(given->type);
    if (!kind) {
        return kind.error();
    }
    Ends ends;
    ends.tolerance = tolerance;
    auto a = body_named(context.scene, given->body_a);
    if (!a) {
        return a.error();
    }
    ends.a = *a;
    // A missing `body_b` is not an error: `ends.b` stays empty and `add_connection` makes a fixed
    // point. A name that matches no body is refused.
    if (given->body_b) {
        auto b = body_named(context.scene, *given->body_b);
        if (!b) {
            return b.error();
        }
        ends.b = *b;
    }
    if (given->point_a) {
        ends.point_a = given->point_a->vector();
    }
    if (given->point_b) {
        ends.point_b = given->point_b->vector();
    }
    return add_connection(context, **kind, *given, ends);
}

// Makes a connection from two scene points, finding the bodies under them. Only the kind, the
// points and the tolerance come from the request; the remaining settings stay at those of an empty
// spec.
Status apply_loose(const rapidjson::Value& value, EditContext& context) {
    // Tested before decoding so that missing ends get their own message. A value that is not an
    // object goes on to the decoder, which reports it.
    if (value.IsObject() && (!value.HasMember("from") || !value.HasMember("to"))) {
        return refuse("Λείπουν τα άκρα.");
    }
    auto loose = payload<LooseConnection>("loose", value);
    if (!loose) {
        return loose.error();
    }
    // `check_length` refuses zero, but a zero tolerance is meaningful here, so that one refusal is
    // passed over. When the check fails the value is present, which makes the dereference valid.
    if (Status ok = check_length("tolerance", loose->tolerance); !ok && *loose->tolerance != 0) {
        return ok;
    }
    auto kind = kind_named(loose->type);
    if (!kind) {
        return kind.error();
    }
    const double tolerance = loose->tolerance.value_or(static_cast<float>(default_tolerance));
    doc::SceneModel& scene = context.scene;
    std::optional<std::size_t> a = body_under(scene, loose->from.vector(), tolerance);
    std::optional<std::size_t> b = body_under(scene, loose->to.vector(), tolerance);
    if (a && b && *a == *b) {
        return refuse(two_bodies);
    }
    // An end that lands on nothing holds a fixed point there.
    Ends ends;
    // Adding the pivot does not disturb `b`, since new bodies go to the end of the list.
    ends.a = a ? *a : add_pivot(context, loose->from.vector());
    ends.b = b;
    ends.point_a = loose->from.vector();
    ends.point_b = loose->to.vector();
    ends.tolerance = tolerance;
    // A kind with one common point is held at `from`, so its fixed point belongs there and not at
    // `to`. For the other kinds `ends.b` stays empty and `add_connection` puts the pivot at
    // `point_b`.
    if ((*kind)->reach == Reach::Point && !b) {
        ends.b = add_pivot(context, loose->from.vector());
    }
    return add_connection(context, **kind, ConnectionSpec{}, ends);
}

// A stroke between two bodies is a rope between them; from a body to empty space, a rope from a
// fixed point there; a stroke that touches no body is a plank of its length.
Status apply_drawn(const rapidjson::Value& value, EditContext& context) {
    auto stroke = payload<DrawnStroke>("drawn", value);
    if (!stroke) {
        return stroke.error();
    }
    doc::SceneModel& scene = context.scene;
    const doc::Vector2 from = stroke->from.vector();
    const doc::Vector2 to = stroke->to.vector();
    const double length = distance(from, to);
    // Under 2 cm the stroke is taken as a click or a slip; it also keeps a plank from having
    // almost no length.
    if (length < 0.02) {
        return refuse("Draw a longer line.");
    }
    std::optional<std::size_t> a = body_under(scene, from, default_tolerance);
    std::optional<std::size_t> b = body_under(scene, to, default_tolerance);
    if (a && b && *a == *b) {
        return refuse(two_bodies);
    }
    // The plank is centred on the stroke and turned along it: from (0, 0) to (2, 2) it lies at (1,
    // 1), at an angle of π/4, and is about 2.83 m long.
    if (!a && !b) {
        doc::BodyModel plank;
        plank.name = numbered(scene.bodies, "Plank");
        plank.shape = doc::RectangleShape{static_cast<float>(length), 0.1f};
        plank.transform = {{(from.x + to.x) / 2, (from.y + to.y) / 2},
                           static_cast<float>(std::atan2(to.y - from.y, to.x - from.x))};
        plank.style = style_of(plank_color);
        add_body(context, std::move(plank));
        return {};
    }
    Ends ends;
    if (a) {
        ends.a = *a;
        ends.point_a = from;
        ends.point_b = to;
        ends.b = b;
    } else {
        // Only the stroke's end landed on a body. The ends are swapped because `Ends` needs a body
        // as its first end, so the rope runs from that body to where the stroke began.
        ends.a = *b;
        ends.point_a = to;
        ends.point_b = from;
    }
    if (!ends.b) {
        ends.b = add_pivot(context, *ends.point_b);
    }
    // The result is not tested because "rope" is a row of the constant table.
    auto rope = kind_named("rope");
    return add_connection(context, **rope, ConnectionSpec{}, ends);
}

// ---- updateJoint -----------------------------------------------------------------------------

bool in_gear(const doc::SceneModel& scene, const doc::UniqueID& id) {
    return std::any_of(scene.joints.begin(), scene.joints.end(), [&](const doc::JointModel& g) {
        return g.type == JointType::Gear && ((g.gear_joint_a && *g.gear_joint_a == id) ||
                                             (g.gear_joint_b && *g.gear_joint_b == id));
    });
}

// The wording for assistants is discarded here; the refusal quotes the text and uses the message
// meant for people. `condition` selects both the names in reach and the Greek noun in the message.
Status check_formula_text(const doc::SceneModel& scene, const std::string& text, bool condition) {
    std::string unused;
    formula::FormulaResult checked = check_text(
        scene, text, condition ? formula::FormulaPlace::Connection : formula::FormulaPlace::Scene,
        &unused);
    if (!checked) {
        return refuse(std::string(condition ? "Η συνθήκη «" : "Ο τύπος «") + text +
                      "» δεν διαβάζεται: " + formula::message(checked.error()));
    }
    return {};
}

// Text made only of blanks comes back empty. In `updateJoint` that clears a formula or a
// condition, while an empty name leaves the old one.
std::string trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\n\r");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\n\r");
    return std::string(text.substr(first, last - first + 1));
}

// Bounds the size but not the sign, so -3 passes and 200000 does not. NaN and infinities fail the
// comparison and are refused.
Status finite_size(const std::optional<float>& v, const char* message) {
    if (v && !(std::abs(*v) <= longest)) {
        return refuse(message);
    }
    return {};
}

// Runs in two halves: the first refuses, the second writes, so a refused edit leaves the
// connection as it was. New checks belong above the writes. Absent fields keep their present
// values.
Status apply_update_joint(const rapidjson::Value& value, EditContext& context) {
    auto edit = payload<JointEdit>("updateJoint", value);
    if (!edit) {
        return edit.error();
    }
    doc::SceneModel& scene = context.scene;
    auto index = joint_index(scene, edit->index);
    if (!index) {
        return index.error();
    }
    doc::JointModel& j = scene.joints[*index];
    const JointEdit& e = *edit;
    const bool slot = is_slot(j.type);
    // A radius of at most 0.0001 in size counts as straight. The same threshold is used further
    // down and in `gear_member`, and the places must agree on which slots are curved.
    const bool curved = j.slot_radius && std::abs(*j.slot_radius) > 0.0001f;

    // Fields that do not belong to the kind are refused before anything changes.
    if ((e.gear_radius_a || e.gear_radius_b || e.belt) && j.type != JointType::Gear) {
        return refuse("Μόνο τα γρανάζια έχουν ακτίνες.");
    }
    if (e.slot_radius && !slot) {
        return refuse("Μόνο μια σχισμή γίνεται καμπύλη.");
    }
    // `gear_member` accepts only straight slots, so a slot already coupled by a gear may not be
    // bent afterwards.
    if (e.slot_radius && std::abs(*e.slot_radius) > 0.0001f && in_gear(scene, j.id)) {
        return refuse("Μια σχισμή με γρανάζια μένει ευθεία.");
    }
    if (e.slot_angle && !slot) {
        return refuse("Μόνο μια σχισμή έχει γωνία.");
    }
    if (e.keeps_angle && !slot) {
        return refuse("Μόνο μια σχισμή κρατά τη γωνία του σώματος.");
    }
    // Judged by the slot as it will be after this edit: a radius in the request wins over the
    // stored one. One request may therefore straighten a curved slot and give it suspension.
    const bool straight_slot =
        j.type == JointType::Slot && !(e.slot_radius ? std::abs(*e.slot_radius) > 0.0001f : curved);
    if (e.drives_wheel && !straight_slot) {
        return refuse("Μόνο μια ευθεία σχισμή κινεί τροχό.");
    }
    if (e.suspension && !straight_slot) {
        return refuse("Μόνο μια ευθεία σχισμή έχει ανάρτηση.");
    }
    if (e.constrain_to_axis && j.type != JointType::Spring && j.type != JointType::Damper &&
        j.type != JointType::Separator) {
        return refuse("Μόνο ένα ελατήριο περιορίζεται στον άξονά του.");
    }
    std::optional<doc::MotorMode> mode;
    if (e.motor_mode) {
        if (*e.motor_mode == "speed") {
            mode = doc::MotorMode::Speed;
        } else if (*e.motor_mode == "torque") {
            mode = doc::MotorMode::Torque;
        } else {
            return refuse("Άγνωστος τρόπος κινητήρα.");
        }
    }
    if (e.length && !(*e.length > 0 && *e.length <= longest)) {
        return refuse("Το μήκος πρέπει να είναι θετικό.");
    }
    if (e.pulley_ratio && !(*e.pulley_ratio > 0 && *e.pulley_ratio <= 1000)) {
        return refuse("Ο λόγος πρέπει να είναι θετικός.");
    }
    // Gear radii must be above zero as well as bounded; a slot's radius, checked next, may be
    // negative or zero.
    for (const auto& r : {e.gear_radius_a, e.gear_radius_b}) {
        if (r && !(*r > 0)) {
            return refuse("Η ακτίνα πρέπει να είναι πάνω από μηδέν.");
        }
        if (Status ok = finite_size(r, "Η ακτίνα πρέπει να είναι αριθμός."); !ok) {
            return ok;
        }
    }
    if (Status ok = finite_size(e.slot_radius, "Η ακτίνα πρέπει να είναι αριθμός."); !ok) {
        return ok;
    }
    for (const auto& angle : {e.rest_angle, e.slot_angle}) {
        if (Status ok = finite_size(angle, "Η γωνία πρέπει να είναι αριθμός."); !ok) {
            return ok;
        }
    }
    for (const auto& limit : {e.lower_limit, e.upper_limit}) {
        if (Status ok = finite_size(limit, "Το όριο πρέπει να είναι αριθμός."); !ok) {
            return ok;
        }
    }
    // Only the size is limited, since a motor may run backwards. Negative stiffness and damping
    // also pass here and are raised to zero when written.
    for (const auto& effort :
         {e.stiffness, e.damping, e.motor_speed, e.motor_torque, e.max_motor_force}) {
        if (effort && !(std::abs(*effort) <= strongest)) {
            return refuse("Η τιμή είναι πολύ μεγάλη.");
        }
    }
    // Three states are kept apart: absent leaves the formula alone, empty clears it, and any other
    // text must be readable before it is stored.
    std::optional<std::string> motor_formula;
    if (e.motor_formula) {
        motor_formula = trimmed(*e.motor_formula);
        if (!motor_formula->empty()) {
            if (Status ok = check_formula_text(scene, *motor_formula, false); !ok) {
                return ok;
            }
        }
    }
    std::optional<std::string> break_condition;
    if (e.break_condition) {
        break_condition = trimmed(*e.break_condition);
        if (!break_condition->empty()) {
            if (Status ok = check_formula_text(scene, *break_condition, true); !ok) {
                return ok;
            }
        }
    }
    if (e.name) {
        std::string name = trimmed(*e.name);
        // Sending the present name back is not a clash with itself. A new name must be free among
        // bodies as well as connections.
        if (!name.empty() && name != j.name) {
            if (name_taken(scene.joints, name) || name_taken(scene.bodies, name)) {
                return refuse("Υπάρχει ήδη κάτι με το όνομα «" + name + "».");
            }
            // The first write to the connection, placed after the last check that can refuse.
            j.name = std::move(name);
        }
    }

    // Every value is sound: the connection changes.
    auto set = [](auto& field, const auto& v) {
        if (v) {
            field = *v;
        }
    };
    // Raises a negative value to zero and keeps "absent" as absent, so that `set` still leaves the
    // field alone: -2 is stored as 0.
    auto non_negative = [](const std::optional<float>& v) -> std::optional<float> {
        if (!v) {
            return std::nullopt;
        }
        return std::max(*v, 0.0f);
    };
    set(j.stiffness, non_negative(e.stiffness));
    set(j.damping, non_negative(e.damping));
    set(j.rest_length, e.length);
    set(j.rest_angle, e.rest_angle);
    set(j.motor_mode, mode);
    set(j.motor_speed, e.motor_speed);
    set(j.motor_torque, e.motor_torque);
    set(j.max_motor_force, e.max_motor_force);
    set(j.enable_limit, e.enable_limit);
    set(j.lower_limit, e.lower_limit);
    set(j.upper_limit, e.upper_limit);
    set(j.pulley_ratio, e.pulley_ratio);
    set(j.gear_radius_a, e.gear_radius_a);
    set(j.gear_radius_b, e.gear_radius_b);
    set(j.constrain_to_axis, e.constrain_to_axis);
    if (e.belt) {
        j.gear_kind = *e.belt ? doc::GearKind::Belt : doc::GearKind::Mesh;
    }
    // A straight slot is stored as having no radius, not as a radius near zero.
    if (e.slot_radius) {
        if (std::abs(*e.slot_radius) > 0.0001f) {
            j.slot_radius = *e.slot_radius;
        } else {
            j.slot_radius.reset();
        }
    }
    if (e.slot_angle) {
        // The angle in radians becomes a unit vector: 0 gives (1, 0) and π/2 gives (0, 1), within
        // rounding.
        j.axis = doc::Vector2{static_cast<float>(std::cos(*e.slot_angle)),
                              static_cast<float>(std::sin(*e.slot_angle))};
    }
    if (e.keeps_angle) {
        // Keeping the angle turns a Slot into a Prismatic and leaves an Actuator as it is. Letting
        // the angle go turns either of those into a Slot.
        if (*e.keeps_angle && j.type == JointType::Slot) {
            j.type = JointType::Prismatic;
        } else if (!*e.keeps_angle && j.type != JointType::Slot) {
            j.type = JointType::Slot;
        }
    }
    // Comes after the plain stiffness write above, so switching the suspension off wins over a
    // stiffness in the same request.
    if (e.suspension) {
        // A wheel slot's spring: on with the stiffness asked for (or the usual 50), or off.
        if (*e.suspension) {
            // A stored stiffness of zero counts as none and becomes 50; a stiffness asked for is
            // taken even when it is zero.
            j.stiffness = e.stiffness ? std::max(*e.stiffness, 0.0f)
                                      : (j.stiffness && *j.stiffness > 0 ? *j.stiffness : 50.0f);
        } else {
            j.stiffness.reset();
        }
    }
    if (e.drives_wheel) {
        // Switching the drive on keeps the torque already there, or uses 100 when neither the
        // request nor the connection has one. Switching it off removes the torque, even one sent
        // along.
        if (*e.drives_wheel) {
            j.motor_torque = e.motor_torque.value_or(j.motor_torque.value_or(100.0f));
        } else {
            j.motor_torque.reset();
        }
    }
    if (motor_formula) {
        if (motor_formula->empty()) {
            j.motor_formula.reset();
        } else {
            j.motor_formula = *motor_formula;
        }
    }
    if (break_condition) {
        if (break_condition->empty()) {
            j.break_condition.reset();
        } else {
            j.break_condition = *break_condition;
        }
    }
    return {};
}

// ---- moveJointEnd ----------------------------------------------------------------------------

Status apply_move_joint_end(const rapidjson::Value& value, EditContext& context) {
    auto move = payload<JointEndMove>("moveJointEnd", value);
    if (!move) {
        return move.error();
    }
    doc::SceneModel& scene = context.scene;
    auto index = joint_index(scene, move->index);
    if (!index) {
        return index.error();
    }
    if (move->end != 0 && move->end != 1) {
        return refuse("Λείπουν τα άκρα.");
    }
    if (scene.joints[*index].type == JointType::Gear) {
        return refuse(not_alone);
    }
    // A tolerance out of range is brought within it instead of being refused: -1 acts as 0.
    const double tolerance =
        move->tolerance ? std::clamp<double>(*move->tolerance, 0, longest) : default_tolerance;
    const doc::Vector2 at = move->at.vector();
    const bool first = move->end == 0;
    // Copies of the ids, taken before the end is reattached, so that the landing body can be
    // compared with both sides.
    const doc::UniqueID own = first ? scene.joints[*index].body_a : scene.joints[*index].body_b;
    const doc::UniqueID other = first ? scene.joints[*index].body_b : scene.joints[*index].body_a;
    std::optional<std::size_t> landed = body_under(scene, at, tolerance);

    if (scene.joints[*index].type == JointType::Pulley) {
        // The rope's end slides to another point of the body it holds; it never changes body.
        if (!landed || scene.bodies[*landed].id != own) {
            return refuse("Το άκρο της τροχαλίας μετακινείται σε άλλο σημείο του ίδιου σώματος.");
        }
        (first ? scene.joints[*index].anchor_a : scene.joints[*index].anchor_b) = at;
        return {};
    }
    // Landing on the body of the other end would join a body to itself. Landing on the end's own
    // body is fine and only shifts the anchor.
    if (landed && scene.bodies[*landed].id == other) {
        return refuse(two_bodies);
    }
    // An end dropped on empty space gets a new pivot there.
    const std::size_t body = landed ? *landed : add_pivot(context, at);
    doc::JointModel& j = scene.joints[*index];
    (first ? j.body_a : j.body_b) = scene.bodies[body].id;
    // For these types the anchors are one point, so moving either end carries the other anchor
    // along, while the other body stays attached.
    if (turns_about_point(j.type)) {
        j.anchor_a = at;
        j.anchor_b = at;
    } else {
        (first ? j.anchor_a : j.anchor_b) = at;
    }
    return {};
}

// ---- mechanism, gears ------------------------------------------------------------------------

struct MechanismWord {
    std::string_view word;
    JointType type;
    std::string_view name;
};

constexpr MechanismWord mechanism_words[] = {
    {"pin", JointType::Revolute, "Pin"},
    {"motor", JointType::Motor, "Motor"},
    {"wheel", JointType::Slot, "Wheel"},
    {"slot", JointType::Slot, "Slot"},
    {"keyed_slot", JointType::Prismatic, "Keyed Slot"},
    {"linear_motor", JointType::Actuator, "Linear Motor"},
    {"weld", JointType::Weld, "Weld"},
    {"torsion_spring", JointType::TorsionSpring, "Rotational Spring"},
    {"rotational_damper", JointType::TorsionSpring, "Rotational Damper"},
};

// Mounts a moving body on another body or on a new fixed point, both anchors at one place. Checks
// come before the pivot is made, so a refusal here adds nothing to the scene.
Status apply_mechanism(const rapidjson::Value& value, EditContext& context) {
    auto given = payload<MechanismSpec>("mechanism", value);
    if (!given) {
        return given.error();
    }
    doc::SceneModel& scene = context.scene;
    const MechanismWord* word = nullptr;
    for (const MechanismWord& w : mechanism_words) {
        if (w.word == given->type) {
            word = &w;
        }
    }
    if (word == nullptr) {
        return refuse("Unknown mechanism " + given->type);
    }
    auto body = body_index(scene, given->body, "No such body.");
    if (!body) {
        return body.error();
    }
    std::optional<std::size_t> other;
    if (given->other) {
        auto found_other = body_index(scene, *given->other, "No such body.");
        if (!found_other) {
            return found_other.error();
        }
        if (*found_other == *body) {
            return refuse(two_bodies);
        }
        other = *found_other;
    }
    // Only the mounted body must be able to move; the one that holds it may be fixed.
    if (scene.bodies[*body].type == doc::BodyType::Static) {
        return refuse(scene.bodies[*body].name + " is fixed: a mechanism holds a moving body.");
    }
    if (given->speed && !(std::abs(*given->speed) <= strongest)) {
        return refuse("speed is too large.");
    }
    if (given->axis_angle && !(std::abs(*given->axis_angle) <= longest)) {
        return refuse("axisAngle must be an angle in radians.");
    }
    const doc::Vector2 at =
        given->point ? given->point->vector() : scene.bodies[*body].transform.position;
    // With no other body, a pivot is placed at the mounting point.
    const std::size_t holder = other ? *other : add_pivot(context, at);
    // The mounted body is stored as `body_a`, which is the side `gear_member` looks at when gears
    // are added later.
    doc::JointModel& j = add_joint(scene, word->type, word->name, *body, holder, at, at);
    if (is_slot(word->type)) {
        // A wheel's slot is upright: the wheel rides up and down on its suspension.
        const double angle =
            given->axis_angle.value_or(word->word == "wheel" ? std::numbers::pi / 2 : 0.0);
        j.axis =
            doc::Vector2{static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle))};
    }
    // A speed sent with another kind is ignored, except for a wheel, which is handled next.
    if (given->speed && (word->type == JointType::Motor || word->type == JointType::Actuator)) {
        j.motor_speed = *given->speed;
    }
    if (word->word == "wheel") {
        j.stiffness = 50;
        j.damping = 5;
        // Without a speed the wheel rolls freely on its spring; with one it also gets a torque
        // limit of 100, since the two together make it driven.
        if (given->speed) {
            j.motor_speed = *given->speed;
            j.motor_torque = 100;
        }
    }
    if (word->type == JointType::TorsionSpring) {
        // The present relative angle is taken as rest, as in `add_connection`, so nothing turns at
        // the start.
        j.rest_angle = scene.bodies[*body].transform.angle - scene.bodies[holder].transform.angle;
        if (word->word == "rotational_damper") {
            // Zero stiffness removes the restoring torque, which is what separates this word from
            // "torsion_spring".
            j.stiffness = 0;
        }
    }
    return {};
}

// The pin, motor or keyed slot on which `body` turns or slides, if it has one.
std::optional<std::size_t> gear_member(const doc::SceneModel& scene, const doc::UniqueID& body) {
    // The first match in list order is used. Only `body_a` is compared, so a body that merely
    // holds another one's pin is not found through that pin.
    for (std::size_t i = 0; i < scene.joints.size(); ++i) {
        const doc::JointModel& j = scene.joints[i];
        // A curved slot is no gear member; `apply_update_joint` refuses to bend one that gears
        // already use.
        const bool straight = !(j.slot_radius && std::abs(*j.slot_radius) > 0.0001f);
        const bool member =
            j.type == JointType::Revolute || j.type == JointType::Motor ||
            ((j.type == JointType::Prismatic || j.type == JointType::Actuator) && straight);
        if (member && j.body_a == body) {
            return i;
        }
    }
    return std::nullopt;
}

// A wheel's radius: a circle's own, else that of the circle of the same area.
float wheel_radius(const doc::BodyModel& body) {
    if (!body.parts) {
        if (const auto* circle = std::get_if<doc::CircleShape>(&body.shape)) {
            return circle->radius;
        }
    }
    // A body made of parts comes here even if its own shape is a circle. A square of 1 m by 1 m
    // counts as a wheel of about 0.564 m.
    return static_cast<float>(std::sqrt(area_of(body).area / std::numbers::pi));
}

// Couples the connections on which two bodies turn or slide. Both must exist already, so a request
// can add a mechanism and gears together only because `mechanism` is applied first.
Status apply_gears(const rapidjson::Value& value, EditContext& context) {
    auto given = payload<GearsSpec>("gears", value);
    if (!given) {
        return given.error();
    }
    doc::SceneModel& scene = context.scene;
    auto a = body_index(scene, given->body_a, no_such_body_greek);
    if (!a) {
        return a.error();
    }
    auto b = body_index(scene, given->body_b, no_such_body_greek);
    if (!b) {
        return b.error();
    }
    if (*a == *b) {
        return refuse(two_bodies);
    }
    doc::GearKind kind = doc::GearKind::Mesh;
    if (given->kind) {
        if (*given->kind == "belt") {
            // "mesh" and "gears" mean the same and keep the default.
            kind = doc::GearKind::Belt;
        } else if (*given->kind != "mesh" && *given->kind != "gears") {
            return refuse("Unknown gear kind " + *given->kind);
        }
    }
    std::optional<std::size_t> ja = gear_member(scene, scene.bodies[*a].id);
    std::optional<std::size_t> jb = gear_member(scene, scene.bodies[*b].id);
    if (!ja || !jb) {
        return refuse(not_alone);
    }
    const bool slides_a = is_slot(scene.joints[*ja].type);
    const bool slides_b = is_slot(scene.joints[*jb].type);
    // One side may slide, as a rack does on a pinion, but at least one must turn.
    if (slides_a && slides_b) {
        return refuse(not_alone);
    }
    // Ids, anchor and radii are copied before `add_joint`, whose push can move the list of
    // connections.
    const doc::UniqueID id_a = scene.joints[*ja].id;
    const doc::UniqueID id_b = scene.joints[*jb].id;
    const doc::Vector2 at = scene.joints[*ja].anchor_a;
    const float ra = wheel_radius(scene.bodies[*a]);
    const float rb = wheel_radius(scene.bodies[*b]);
    doc::JointModel& g = add_joint(scene, JointType::Gear,
                                   kind == doc::GearKind::Belt ? "Belt" : "Gears", *a, *b, at, at);
    // `add_joint` was given the first anchor twice; the second side's own point replaces it here.
    g.anchor_b = scene.joints[*jb].anchor_a;
    g.gear_joint_a = id_a;
    g.gear_joint_b = id_b;
    g.gear_radius_a = ra;
    g.gear_radius_b = rb;
    g.gear_kind = kind;
    return {};
}

// ---- join, split -----------------------------------------------------------------------------

std::vector<doc::BodyPart> parts_of(const doc::BodyModel& body) {
    // A body without parts counts as a single part, its own shape with no offset or turn, so
    // joining treats plain and composite bodies alike.
    if (body.parts && !body.parts->empty()) {
        return *body.parts;
    }
    return {doc::BodyPart{body.shape, {}, 0}};
}

// Points and forces move with the body that holds them: `local` in `from` becomes the same scene
// point in `to`.
doc::Vector2 rehome(const doc::BodyModel& from, const doc::BodyModel& to, doc::Vector2 local) {
    return to_local(to.transform, to_scene(from.transform, local));
}

// Merges the moving bodies that touch the named one into it. The named body keeps its id, name and
// transform; the others become parts of it, and what referred to them is redirected before they
// are erased.
Status apply_join(const rapidjson::Value& value, EditContext& context) {
    auto index = payload<std::int64_t>("join", value);
    if (!index) {
        return index.error();
    }
    doc::SceneModel& scene = context.scene;
    auto body = body_index(scene, *index, no_such_body_greek);
    if (!body) {
        return body.error();
    }
    if (scene.bodies[*body].type != doc::BodyType::Dynamic) {
        return refuse("Ενώνεται μόνο σώμα που κινείται.");
    }
    std::vector<std::size_t> joined;
    for (std::size_t i = 0; i < scene.bodies.size(); ++i) {
        // Contact is tested against the named body alone: a body that touches only one of the
        // others is not taken along.
        if (i != *body && scene.bodies[i].type == doc::BodyType::Dynamic &&
            touching(scene.bodies[*body], scene.bodies[i], touch_gap)) {
            joined.push_back(i);
        }
    }
    if (joined.empty()) {
        return refuse("Κανένα σώμα που κινείται δεν ακουμπά αυτό.");
    }

    doc::BodyModel& main = scene.bodies[*body];
    // Masses are summed before the shape changes, because the density must later be worked out
    // from this total.
    double mass = mass_of(main);
    std::vector<doc::BodyPart> parts = parts_of(main);
    std::set<doc::UniqueID> gone;
    for (std::size_t i : joined) {
        const doc::BodyModel& other = scene.bodies[i];
        mass += mass_of(other);
        for (const doc::BodyPart& part : parts_of(other)) {
            // Turns add up: another body at 0.5, its part at 0.2 and the main body at 0.1 give a
            // part angle of 0.6 in the main body's frame.
            parts.push_back({part.shape, rehome(other, main, part.offset),
                             other.transform.angle + part.angle - main.transform.angle});
        }
        gone.insert(other.id);
    }
    main.parts = std::move(parts);
    main.strip.reset();
    // A centre of mass or inertia set by hand described the body before the merge and would be
    // wrong for the whole.
    main.custom_center_of_mass.reset();
    main.custom_inertia.reset();
    const double area = area_of(main).area;
    // One density now serves the whole, chosen to keep the total mass: 2 kg and 3 kg over 0.5 m²
    // give 10 kg/m². Without area there is nothing to divide by and the old density stays.
    if (area > 0) {
        main.material.density = static_cast<float>(mass / area);
    }
    // A copy, because erasing bodies below shifts the list and `main` could then refer to another
    // body.
    const doc::BodyModel joined_body = main;

    for (doc::BodyPoint& p : scene.points) {
        if (gone.contains(p.body)) {
            // Needs the transform of the body that goes away, so it must run before the bodies are
            // erased.
            p.local = rehome(scene.bodies[body_with_id(scene, p.body)], joined_body, p.local);
            p.body = joined_body.id;
        }
    }
    for (doc::ForceModel& f : scene.forces) {
        if (gone.contains(f.body)) {
            // Only the holder changes: a force's point and a connection's anchors are scene
            // points, which the merge does not move.
            f.body = joined_body.id;
        }
    }
    for (doc::JointModel& j : scene.joints) {
        if (gone.contains(j.body_a)) {
            j.body_a = joined_body.id;
        }
        if (gone.contains(j.body_b)) {
            j.body_b = joined_body.id;
        }
    }
    // Everything else that names a joined body names the joined whole.
    auto follow = [&](std::optional<doc::UniqueID>& id) {
        if (id && gone.contains(*id)) {
            id = joined_body.id;
        }
    };
    for (auto& m : scene.meters) {
        follow(m.target);
    }
    for (auto& c : scene.controls) {
        follow(c.target);
    }
    for (auto& r : scene.rulers) {
        follow(r.start_body);
        follow(r.end_body);
    }
    for (auto& p : scene.protractors) {
        follow(p.vertex_body);
        follow(p.a_body);
        follow(p.b_body);
    }
    if (scene.exercise) {
        follow(scene.exercise->body_id);
    }
    follow(scene.view_settings.reference_body_id);
    // A contact pair of a joined body becomes the whole's, unless the whole has one already
    // with that body (the first one stays) or it was between two of the joined bodies.
    std::set<std::pair<doc::UniqueID, doc::UniqueID>> pairs;
    std::erase_if(scene.contact_pairs, [&](doc::ContactPair& p) {
        if (gone.contains(p.body_a)) {
            p.body_a = joined_body.id;
        }
        if (gone.contains(p.body_b)) {
            p.body_b = joined_body.id;
        }
        // Ordering the two ids makes (A, B) and (B, A) the same pair. If the whole absorbs B and
        // C, pairs of each with D both become whole and D, and the second is dropped.
        return p.body_a == p.body_b || !pairs.insert(std::minmax(p.body_a, p.body_b)).second;
    });
    std::erase_if(scene.bodies, [&](const doc::BodyModel& b) { return gone.contains(b.id); });
    // Connections between bodies now one body hold nothing.
    for (std::size_t i = scene.joints.size(); i-- > 0;) {
        // Going backwards is needed because `remove_joint` may also erase gears at other
        // positions. Unchecked entries can only shift to lower indexes, still ahead of the loop,
        // and the bound covers a list that shrank by more than one. Gears leave through the
        // connections they couple.
        if (i < scene.joints.size() && scene.joints[i].type != JointType::Gear &&
            scene.joints[i].body_a == scene.joints[i].body_b) {
            remove_joint(scene, i);
        }
    }
    return {};
}

// The piece that holds `at`: the one it lies in, else the nearest.
std::size_t piece_at(const doc::SceneModel& scene, const std::vector<std::size_t>& pieces,
                     doc::Vector2 at) {
    std::size_t best = pieces.front();
    double best_gap = std::numeric_limits<double>::infinity();
    for (std::size_t i : pieces) {
        const std::vector<Outline> outlines = outlines_of(scene.bodies[i]);
        if (contains(outlines, at)) {
            return i;
        }
        if (double g = distance(nearest_edge_point(outlines, at), at); g < best_gap) {
            best_gap = g;
            best = i;
        }
    }
    return best;
}

// Undoes a composite body: each part becomes a body of its own, placed where the part was, and
// connections, forces and points go to the piece at their place.
Status apply_split(const rapidjson::Value& value, EditContext& context) {
    auto index = payload<std::int64_t>("split", value);
    if (!index) {
        return index.error();
    }
    doc::SceneModel& scene = context.scene;
    auto body = body_index(scene, *index, no_such_body_greek);
    if (!body) {
        return body.error();
    }
    if (!scene.bodies[*body].parts || scene.bodies[*body].parts->size() < 2) {
        return refuse("Το σώμα είναι ήδη ένα σχήμα.");
    }
    // A copy, since the original is overwritten by the first piece while its parts and transform
    // are still needed.
    const doc::BodyModel whole = scene.bodies[*body];
    std::vector<std::size_t> pieces;
    for (std::size_t k = 0; k < whole.parts->size(); ++k) {
        const doc::BodyPart& part = (*whole.parts)[k];
        doc::BodyModel piece = whole;
        piece.parts.reset();
        piece.custom_center_of_mass.reset();
        piece.custom_inertia.reset();
        piece.shape = part.shape;
        piece.transform = {to_scene(whole.transform, part.offset),
                           whole.transform.angle + part.angle};
        // The first piece takes over the original's place, id and name, so meters, controls and
        // other references by id stay valid and follow it.
        if (k == 0) {
            scene.bodies[*body] = std::move(piece);
            pieces.push_back(*body);
        } else {
            // Named after the whole: splitting "Box" in three gives "Box", "Box 2" and "Box 3" if
            // those names are free.
            piece.name = numbered(scene.bodies, whole.name);
            pieces.push_back(add_body(context, std::move(piece)));
        }
    }
    // May be used only once the pieces are all in the scene; no body is added afterwards, so the
    // returned reference stays good.
    auto holder = [&](doc::Vector2 at) -> const doc::UniqueID& {
        return scene.bodies[piece_at(scene, pieces, at)].id;
    };
    for (doc::JointModel& j : scene.joints) {
        if (j.body_a == whole.id) {
            j.body_a = holder(j.anchor_a);
        }
        if (j.body_b == whole.id) {
            j.body_b = holder(j.anchor_b);
        }
    }
    for (doc::ForceModel& f : scene.forces) {
        if (f.body == whole.id) {
            f.body = holder(f.point);
        }
    }
    for (doc::BodyPoint& p : scene.points) {
        if (p.body == whole.id) {
            // The scene point is worked out with the old transform first, then expressed in the
            // frame of the piece that holds it, so the point does not move.
            const doc::Vector2 at = to_scene(whole.transform, p.local);
            const doc::BodyModel& piece = scene.bodies[piece_at(scene, pieces, at)];
            p.body = piece.id;
            p.local = to_local(piece.transform, at);
        }
    }
    return {};
}

// ---- measuring and instruments ---------------------------------------------------------------

Status apply_measure_along(const rapidjson::Value& value, EditContext& context) {
    auto index = payload<std::int64_t>("measureAlong", value);
    if (!index) {
        return index.error();
    }
    doc::SceneModel& scene = context.scene;
    auto found_joint = joint_index(scene, *index);
    if (!found_joint) {
        return found_joint.error();
    }
    const doc::JointModel& j = scene.joints[*found_joint];
    // Along a slot's axis; along the line from end A to end B for the others; a pin's point with
    // the scene's own directions.
    double angle = 0;
    if (is_slot(j.type)) {
        const doc::Vector2 u = j.axis_or_default();
        angle = std::atan2(u.y, u.x);
    } else if (distance(j.anchor_a, j.anchor_b) > 1e-6) {
        // Anchors closer than a micrometre give no reliable direction, so the angle stays 0, along
        // the scene's own x axis.
        angle = std::atan2(j.anchor_b.y - j.anchor_a.y, j.anchor_b.x - j.anchor_a.x);
    }
    scene.view_settings.measuring_axes = doc::MeasuringAxes{j.anchor_a, static_cast<float>(angle)};
    return {};
}

// New instruments stand in columns, meters on the right and controls on the left, one under the
// other, wrapping to the top after eight.
doc::Vector2 column_place(float x, std::size_t count) {
    // Counts 0 to 7 give heights from 0.08 to 0.92 in steps of 0.12; the ninth instrument, with
    // count 8, is back at 0.08.
    return {x, 0.08f + 0.12f * static_cast<float>(count % 8)};
}

// The quantity a new meter on a connection of `type` shows: what the connection is for.
JointQuantity preferred_quantity(JointType type, const std::vector<JointQuantity>& offered) {
    std::vector<JointQuantity> wish;
    switch (type) {
    case JointType::Rope:
    case JointType::Pulley:
        wish = {JointQuantity::Tension, JointQuantity::Force};
        break;
    case JointType::Motor:
        wish = {JointQuantity::MotorTorque};
        break;
    case JointType::Actuator:
        wish = {JointQuantity::MotorForce};
        break;
    case JointType::Slot:
    case JointType::Prismatic:
        wish = {JointQuantity::PositionOnSlot};
        break;
    case JointType::Revolute:
    case JointType::TorsionSpring:
        wish = {JointQuantity::AngleTurned};
        break;
    default:
        wish = {JointQuantity::Force};
        break;
    }
    for (JointQuantity q : wish) {
        if (std::find(offered.begin(), offered.end(), q) != offered.end()) {
            return q;
        }
    }
    return offered.front();
}

Status apply_joint_meter(const rapidjson::Value& value, EditContext& context) {
    auto index = payload<std::int64_t>("addJointMeter", value);
    if (!index) {
        return index.error();
    }
    doc::SceneModel& scene = context.scene;
    auto found_joint = joint_index(scene, *index);
    if (!found_joint) {
        return found_joint.error();
    }
    const doc::JointModel& j = scene.joints[*found_joint];
    const std::vector<JointQuantity> offered = joint_quantities_for(j.type);
    // Stops here because `preferred_quantity` needs at least one quantity to fall back on.
    if (offered.empty()) {
        return refuse("Δεν υπάρχει μέγεθος για μετρητή σε αυτή τη σύνδεση.");
    }
    doc::MeterModel m;
    m.id = new_unique_id();
    m.target = j.id;
    m.quantity = std::string(name_of(preferred_quantity(j.type, offered)));
    // The count is read before the new meter is pushed, so the first one takes the top place.
    m.position = column_place(0.72f, scene.meters.size());
    scene.meters.push_back(std::move(m));
    return {};
}

Status apply_joint_control(const rapidjson::Value& value, EditContext& context) {
    auto index = payload<std::int64_t>("addJointControl", value);
    if (!index) {
        return index.error();
    }
    doc::SceneModel& scene = context.scene;
    auto found_joint = joint_index(scene, *index);
    if (!found_joint) {
        return found_joint.error();
    }
    const InstrumentTarget target{InstrumentTarget::Kind::Joint, *found_joint};
    const std::vector<doc::ControlProperty> choices = control_choices(scene, target);
    // A list that begins with gravity is treated as having nothing for the connection itself, and
    // a slider for the whole scene is not what was asked for.
    if (choices.empty() || choices.front() == doc::ControlProperty::Gravity) {
        return refuse("Δεν υπάρχει τιμή για ολισθητή σε αυτή τη σύνδεση.");
    }
    const doc::ControlProperty property = choices.front();
    // The range is built from the property's present value in the scene, so it is read before the
    // control is added.
    const ControlRange range = default_range(property, control_value(property, scene, target));
    doc::ControlModel c;
    c.id = new_unique_id();
    c.target = scene.joints[*found_joint].id;
    c.property = property;
    c.minimum = range.minimum;
    c.maximum = range.maximum;
    c.style = doc::ControlStyle::Slider;
    c.position = column_place(0.15f, scene.controls.size());
    scene.controls.push_back(std::move(c));
    return {};
}

} // namespace

// Runs the keys in the order of this function, not in that of the request. Indexes refer to the
// scene as earlier keys left it: with `removeJoint` 2 and `updateJoint` 2 together, the edit
// reaches the connection that stood at index 3.
Status apply_connection_edits(const rapidjson::Value& request, EditContext& context) {
    // Connections come first, then what reshapes bodies, then what reads the connections.
    if (const rapidjson::Value* v = member(request, "connect")) {
        if (Status ok = apply_connect(*v, request, context); !ok) {
            return ok;
        }
    }
    // Runs after `connect`, which adds at the end of the list, so the index still means what it
    // meant before the request.
    if (const rapidjson::Value* v = member(request, "removeJoint")) {
        auto index = payload<std::int64_t>("removeJoint", *v);
        if (!index) {
            return index.error();
        }
        auto found_joint = joint_index(context.scene, *index);
        if (!found_joint) {
            return found_joint.error();
        }
        remove_joint(context.scene, *found_joint);
    }
    using Applier = Status (*)(const rapidjson::Value&, EditContext&);
    // The order of the rows is part of the behaviour: moving one changes which scene the later
    // keys see, as with `gears`, which needs the connections made by `mechanism`.
    constexpr std::pair<const char*, Applier> keys[] = {
        {"updateJoint", apply_update_joint},
        {"moveJointEnd", apply_move_joint_end},
        {"loose", apply_loose},
        {"drawn", apply_drawn},
        {"mechanism", apply_mechanism},
        {"gears", apply_gears},
        {"join", apply_join},
        {"split", apply_split},
        {"measureAlong", apply_measure_along},
        {"addJointMeter", apply_joint_meter},
        {"addJointControl", apply_joint_control},
    };
    for (const auto& [key, apply] : keys) {
        if (const rapidjson::Value* v = member(request, key)) {
            if (Status ok = apply(*v, context); !ok) {
                return ok;
            }
        }
    }
    return {};
}

} // namespace vt::editing
