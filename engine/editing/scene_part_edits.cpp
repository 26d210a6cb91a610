/*
 * Applies the part-editing keys of a JSON request to the scene held by an EditContext. A fixed
 * table pairs a key with its handler, and the table, not the request, sets the order in which they
 * run. A handler reads its payload into a small struct through that struct's describe function,
 * finds its target by index, then writes to the scene or returns a refusal. Records refer to one
 * another by id, so an index matters just while a request is being applied. The first failure
 * stops the run, and what earlier keys wrote stays in the scene, so a caller that wants all or
 * nothing must discard it.
 */
#include "editing/scene_part_edits.h"

#include "base/unique_id.h"
#include "editing/clipboard.h"
#include "editing/part_instruments.h"
#include "editing/part_laboratories.h"
#include "editing/part_payload.h"
#include "editing/teaching_edits.h"
#include "formula/formula_quantity.h"
#include "formula/formula_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace vt::editing {

namespace {

// Refusals shared by more than one handler. They are views, so a return wraps them in a
// std::string.
constexpr std::string_view no_body = "Δεν υπάρχει τέτοιο σώμα.";
constexpr std::string_view no_force = "Δεν υπάρχει τέτοια δύναμη.";
constexpr std::string_view no_variable = "Δεν υπάρχει τέτοια μεταβλητή.";
constexpr std::string_view no_point = "Δεν υπάρχει τέτοιο σημείο.";
constexpr std::string_view no_label = "Δεν υπάρχει τέτοια ετικέτα.";

// ---- payloads --------------------------------------------------------------------------------

struct AddForce {
    // Index into scene.bodies as the request sees it; add_force stores the body's id instead.
    std::int64_t body = 0;
    EditPoint point;
    std::optional<double> tolerance; ///< m; read for the page's sake, the point is kept as given
    std::optional<std::string> name;
};

// Ties JSON member names to fields: member marks one that must be present, optional one that may
// be missing. A payload of {"body":1} is therefore refused with "addForce.point: required member
// is missing".
template <class Io>
void describe(Io& io, AddForce& f) {
    io.member("body", f.body);
    io.optional("name", f.name);
    io.member("point", f.point);
    io.optional("tolerance", f.tolerance);
}

// A member left out keeps the force's present value, which is why all but the index are optional.
struct UpdateForce {
    std::int64_t index = 0;
    std::optional<std::string> name;
    // The components and the torque are formula texts such as "5*sin(t)", not numbers;
    // update_force checks them against the scene before storing them.
    std::optional<std::string> x;
    std::optional<std::string> y;
    std::optional<std::string> torque;
    std::optional<bool> turns_with_body;
};

// The quoted names are the request format and differ from the C++ ones where those have
// underscores: renaming turns_with_body is free, changing "turnsWithBody" breaks callers.
template <class Io>
void describe(Io& io, UpdateForce& f) {
    io.member("index", f.index);
    io.optional("name", f.name);
    io.optional("torque", f.torque);
    io.optional("turnsWithBody", f.turns_with_body);
    io.optional("x", f.x);
    io.optional("y", f.y);
}

// With nothing given, add_variable makes a variable with a free "k" name, the value 1, an empty
// unit and no control.
struct AddVariable {
    std::optional<std::string> name;
    std::optional<double> value;
    std::optional<std::string> unit;
    std::optional<bool> control;
};

template <class Io>
void describe(Io& io, AddVariable& v) {
    io.optional("control", v.control);
    io.optional("name", v.name);
    io.optional("unit", v.unit);
    io.optional("value", v.value);
}

// Has no control flag: a control is made together with the variable or through the instrument
// keys.
struct UpdateVariable {
    std::int64_t index = 0;
    std::optional<std::string> name;
    std::optional<double> value;
    std::optional<std::string> unit;
};

template <class Io>
void describe(Io& io, UpdateVariable& v) {
    io.member("index", v.index);
    io.optional("name", v.name);
    io.optional("unit", v.unit);
    io.optional("value", v.value);
}

struct AddPoint {
    std::int64_t body = 0;
    // In scene coordinates; add_point turns it into the body's own axes.
    EditPoint at;
    std::optional<double> tolerance; ///< m; read for the page's sake, the point is kept as given
};

template <class Io>
void describe(Io& io, AddPoint& p) {
    io.member("at", p.at);
    io.member("body", p.body);
    io.optional("tolerance", p.tolerance);
}

// A missing or blank name keeps the old one, and a missing show_path leaves the flag as it is.
struct UpdatePoint {
    std::int64_t index = 0;
    std::optional<std::string> name;
    std::optional<bool> show_path;
};

template <class Io>
void describe(Io& io, UpdatePoint& p) {
    io.member("index", p.index);
    io.optional("name", p.name);
    io.optional("showPath", p.show_path);
}

// Serves both addLabel and updateLabel. What one of them requires the other may omit, so
// everything is optional here and the handlers check their own required members.
struct LabelEdit {
    std::optional<std::int64_t> index; ///< updateLabel only
    std::optional<std::string> text;
    std::optional<EditPoint> at;
    std::optional<float> font_size;
    std::optional<std::string> color;
};

template <class Io>
void describe(Io& io, LabelEdit& l) {
    io.optional("at", l.at);
    io.optional("color", l.color);
    io.optional("fontSize", l.font_size);
    io.optional("index", l.index);
    io.optional("text", l.text);
}

// The two bodies are indices and may come in either order. With remove set to true the remaining
// members are ignored.
struct ContactPairEdit {
    std::int64_t a = 0;
    std::int64_t b = 0;
    std::optional<float> friction;
    std::optional<float> static_friction;
    std::optional<float> restitution;
    std::optional<bool> collides;
    std::optional<bool> remove;
};

template <class Io>
void describe(Io& io, ContactPairEdit& c) {
    io.member("a", c.a);
    io.member("b", c.b);
    io.optional("collides", c.collides);
    io.optional("friction", c.friction);
    io.optional("remove", c.remove);
    io.optional("restitution", c.restitution);
    io.optional("staticFriction", c.static_friction);
}

// ---- names -----------------------------------------------------------------------------------

bool body_named(const doc::SceneModel& scene, std::string_view name) {
    // Exact, case-sensitive comparison. Variables and points are held apart from body names
    // through this; force names are not.
    return std::any_of(scene.bodies.begin(), scene.bodies.end(),
                       [&](const doc::BodyModel& b) { return b.name == name; });
}

// A letter, then letters, digits or "_"; and not a word the formula language already reads:
// the time, gravity, a connection's F and L, the constants, the logic words, or a quantity a
// force's formula reads of its own body (a variable of that name would hide it).
bool usable_variable_name(std::string_view name) {
    // Rejected here because the loop below would accept an empty name without looking at anything.
    if (name.empty()) {
        return false;
    }
    // Walks the name by character, not by byte, since Greek letters take two bytes in UTF-8. For
    // "k_1", k must be a letter, while _ and 1 need only continue a name; "2k" already fails at
    // its first character.
    for (std::size_t at = 0; at < name.size();) {
        const formula::TextChar c = formula::read_char(name, at);
        if (!c.valid ||
            (at == 0 ? !formula::is_letter(c.code) : !formula::continues_name(c.code))) {
            return false;
        }
        // The end offset of one character is the start of the next; stepping by one byte would
        // land inside a Greek letter.
        at = c.end;
    }
    // Compared exactly, so accented and unaccented spellings are listed separately and "T" is not
    // caught by "t". The size is written out: keep it equal to the number of words, because a
    // larger size would add empty entries without an error.
    constexpr std::array<std::string_view, 15> reserved = {
        "t", "g", "F", "L", "pi", "π", "e", "and", "και", "καί", "or", "ή", "not", "όχι", "οχι"};
    if (std::find(reserved.begin(), reserved.end(), name) != reserved.end()) {
        return false;
    }
    // Catches names such as "vx", which a force's formula reads from its own body.
    return !formula::body_quantity_named(name).has_value();
}

// `own` is the variable being renamed, which may keep its name.
Status check_variable_name(const doc::SceneModel& scene, const std::string& name,
                           const doc::SceneVariable* own) {
    // The spelling is checked before the clashes, so a malformed name gets the message about its
    // form even if something else is wrong too.
    if (!usable_variable_name(name)) {
        return refuse("«" + name +
                      (own == nullptr ? "» δεν μπορεί να είναι όνομα μεταβλητής."
                                      : "» δεν μπορεί να είναι όνομα αυτής της μεταβλητής."));
    }
    for (const doc::SceneVariable& v : scene.variables) {
        // The variable is recognised by address, so own must point into scene.variables. A pointer
        // to a copy would make an unchanged name clash with itself.
        if (&v != own && v.name == name) {
            return refuse("Υπάρχει ήδη μεταβλητή «" + name + "».");
        }
    }
    // Formulas address bodies by name, as in Ball.x, so a variable may not share one.
    if (body_named(scene, name)) {
        return refuse("Υπάρχει ήδη κάτι με το όνομα «" + name + "».");
    }
    return {};
}

// ---- forces ----------------------------------------------------------------------------------

Status add_force(const rapidjson::Value& payload, EditContext& context) {
    doc::SceneModel& scene = context.scene;
    Result<AddForce> given = read_payload<AddForce>(payload, "addForce");
    if (!given) {
        return given.error();
    }
    // Points into scene.bodies, which this handler does not change, so it stays valid to the end.
    const doc::BodyModel* body = item_at(scene.bodies, given->body);
    if (body == nullptr) {
        return refuse(std::string(no_body));
    }
    if (body->type != doc::BodyType::Dynamic) {
        return refuse("Η δύναμη μπαίνει σε σώμα που κινείται.");
    }
    // Looks at forces alone; a force may carry the same name as a body or a variable.
    const auto force_named = [&](std::string_view name) {
        return std::any_of(scene.forces.begin(), scene.forces.end(),
                           [&](const doc::ForceModel& f) { return f.name == name; });
    };
    doc::ForceModel force;
    force.id = new_unique_id();
    // A name of blanks trims to nothing and is treated as not given. The number then comes from
    // the first free name: with "F" taken the new force is "F2". A name the user did write is
    // refused on a clash, not renumbered.
    force.name = given->name ? trimmed(*given->name) : std::string();
    if (force.name.empty()) {
        force.name = numbered_name("F", force_named);
    } else if (force_named(force.name)) {
        return refuse("Υπάρχει ήδη κάτι με το όνομα «" + force.name + "».");
    }
    // The id is stored, not the request's index, so the link does not depend on the body's place
    // in the list. The point is stored as given, unlike in add_point, which converts to the body's
    // axes.
    force.body = body->id;
    force.point = {given->point.x, given->point.y};
    // A new force pushes nothing until its components are written.
    force.x = "0";
    force.y = "0";
    scene.forces.push_back(std::move(force));
    return {};
}

Status update_force(const rapidjson::Value& payload, EditContext& context) {
    doc::SceneModel& scene = context.scene;
    Result<UpdateForce> given = read_payload<UpdateForce>(payload, "updateForce");
    if (!given) {
        return given.error();
    }
    doc::ForceModel* force = item_at(scene.forces, given->index);
    if (force == nullptr) {
        return refuse(std::string(no_force));
    }
    // Changes gather in a copy that replaces the record at the end. Otherwise a bad formula for y
    // would leave the force with the new name and the new x.
    doc::ForceModel changed = *force;
    if (given->name) {
        std::string name = trimmed(*given->name);
        // A blank name is skipped without an error and the force keeps its old one.
        if (!name.empty()) {
            for (const doc::ForceModel& other : scene.forces) {
                // Compared with the address in the list, not with the copy, so a force may be
                // given its own name again.
                if (&other != force && other.name == name) {
                    return refuse("Υπάρχει ήδη κάτι με το όνομα «" + name + "».");
                }
            }
            changed.name = std::move(name);
        }
    }
    // Checks and stores one formula. Text not given leaves the field alone; may_be_empty lets
    // blank text through unchecked. The field belongs to the copy, so a failure in a later formula
    // does no harm to this one's record.
    const auto formula = [&](const std::optional<std::string>& text, std::string& field,
                             bool may_be_empty) -> Status {
        if (!text) {
            return {};
        }
        std::string t = trimmed(*text);
        if (!(may_be_empty && t.empty())) {
            // The check needs the scene because a formula names bodies and variables in it. Being
            // placed at a body, it may use bare quantities: y means the force's own body's y.
            if (Status ok = check_scene_formula(scene, t, formula::FormulaPlace::Body); !ok) {
                return ok;
            }
        }
        field = std::move(t);
        return {};
    };
    if (Status s = formula(given->x, changed.x, false); !s) {
        return s;
    }
    if (Status s = formula(given->y, changed.y, false); !s) {
        return s;
    }
    // Only the torque may be blank, which empties the field. A blank x or y goes to the formula
    // check and is refused there, so a component of zero has to be written as "0".
    if (Status s = formula(given->torque, changed.torque, true); !s) {
        return s;
    }
    if (given->turns_with_body) {
        changed.turns_with_body = *given->turns_with_body;
    }
    *force = std::move(changed);
    return {};
}

// ---- variables -------------------------------------------------------------------------------

Status add_variable(const rapidjson::Value& payload, EditContext& context) {
    doc::SceneModel& scene = context.scene;
    Result<AddVariable> given = read_payload<AddVariable>(payload, "addVariable");
    if (!given) {
        return given.error();
    }
    doc::SceneVariable variable;
    variable.id = new_unique_id();
    variable.name = given->name ? trimmed(*given->name) : std::string();
    if (variable.name.empty()) {
        // The predicate answers whether a candidate is unusable, hence the negation. It runs the
        // full name check, so a generated name also avoids bodies: with "k" taken the result is
        // "k2".
        variable.name = numbered_name("k", [&](const std::string& name) {
            return !check_variable_name(scene, name, nullptr);
        });
    } else if (Status ok = check_variable_name(scene, variable.name, nullptr); !ok) {
        return ok;
    }
    variable.value = given->value.value_or(1);
    variable.unit = given->unit ? trimmed(*given->unit) : std::string();
    // Must come before the push below, which moves the variable away. The control needs the id set
    // above to refer to it, and its range follows from the value.
    if (given->control.value_or(false)) {
        scene.controls.push_back(variable_control(scene, variable));
    }
    scene.variables.push_back(std::move(variable));
    return {};
}

Status update_variable(const rapidjson::Value& payload, EditContext& context) {
    doc::SceneModel& scene = context.scene;
    Result<UpdateVariable> given = read_payload<UpdateVariable>(payload, "updateVariable");
    if (!given) {
        return given.error();
    }
    doc::SceneVariable* variable = item_at(scene.variables, given->index);
    if (variable == nullptr) {
        return refuse(std::string(no_variable));
    }
    // The name comes first because it is the one change that can be refused; value and unit are
    // written after it, so a refusal leaves the variable untouched. A blank name is an error here,
    // where forces and points ignore it.
    if (given->name) {
        std::string name = trimmed(*given->name);
        if (Status ok = check_variable_name(scene, name, variable); !ok) {
            return ok;
        }
        variable->name = std::move(name);
    }
    if (given->value) {
        variable->value = *given->value;
    }
    if (given->unit) {
        variable->unit = trimmed(*given->unit);
    }
    return {};
}

// ---- points ----------------------------------------------------------------------------------

Status add_point(const rapidjson::Value& payload, EditContext& context) {
    doc::SceneModel& scene = context.scene;
    Result<AddPoint> given = read_payload<AddPoint>(payload, "addPoint");
    if (!given) {
        return given.error();
    }
    const doc::BodyModel* body = item_at(scene.bodies, given->body);
    if (body == nullptr) {
        return refuse(std::string(no_body));
    }
    // The point is kept in the body's own axes, from the body's place at the start.
    const double dx = static_cast<double>(given->at.x) - body->transform.position.x;
    const double dy = static_cast<double>(given->at.y) - body->transform.position.y;
    // The angle is in radians, as std::cos and std::sin take it.
    const double c = std::cos(body->transform.angle);
    const double s = std::sin(body->transform.angle);
    doc::BodyPoint point;
    point.id = new_unique_id();
    point.body = body->id;
    // Rotates the offset back by the body's angle. For a body at (3, 1) turned 90° and a point at
    // (3, 1.5), the offset is (0, 0.5) with c = 0 and s = 1, which gives the local point (0.5, 0).
    // Swapping the signs of s would turn the wrong way.
    point.local = {static_cast<float>(c * dx + s * dy), static_cast<float>(-s * dx + c * dy)};
    // Points are lettered as in the textbooks: Κ, Λ, Μ … and then Κ2, Λ2 …
    constexpr std::array<std::string_view, 10> letters = {"Κ", "Λ", "Μ", "Ν", "Ξ",
                                                          "Π", "Ρ", "Σ", "Τ", "Φ"};
    // Points share their names with bodies but not with forces or variables.
    const auto taken = [&](std::string_view name) {
        return body_named(scene, name) ||
               std::any_of(scene.points.begin(), scene.points.end(),
                           [&](const doc::BodyPoint& p) { return p.name == name; });
    };
    // The first round offers the bare letters, the second appends 2, and so on. With all ten
    // letters taken the result is Κ2. A round brings ten new names and the scene holds finitely
    // many, so the loop ends.
    for (int round = 1; point.name.empty(); ++round) {
        for (std::string_view letter : letters) {
            std::string name(letter);
            if (round > 1) {
                name += std::to_string(round);
            }
            // The break leaves just the inner loop; the outer one stops because the point now has
            // a name.
            if (!taken(name)) {
                point.name = std::move(name);
                break;
            }
        }
    }
    scene.points.push_back(std::move(point));
    return {};
}

Status update_point(const rapidjson::Value& payload, EditContext& context) {
    doc::SceneModel& scene = context.scene;
    Result<UpdatePoint> given = read_payload<UpdatePoint>(payload, "updatePoint");
    if (!given) {
        return given.error();
    }
    doc::BodyPoint* point = item_at(scene.points, given->index);
    if (point == nullptr) {
        return refuse(std::string(no_point));
    }
    if (given->name) {
        std::string name = trimmed(*given->name);
        // A blank name, or the one the point already has, skips the clash check. The flag below
        // can then still be set by the same request.
        if (!name.empty() && name != point->name) {
            const bool taken =
                body_named(scene, name) ||
                std::any_of(scene.points.begin(), scene.points.end(),
                            [&](const doc::BodyPoint& p) { return &p != point && p.name == name; });
            if (taken) {
                return refuse("Υπάρχει ήδη κάτι με το όνομα «" + name + "».");
            }
            point->name = std::move(name);
        }
    }
    if (given->show_path) {
        point->show_path = *given->show_path;
    }
    return {};
}

// ---- labels ----------------------------------------------------------------------------------

// Text sizes are held to what stays readable on the canvas.
constexpr float smallest_font = 6;
// Sizes outside the range are moved to its nearest end, not refused: 1e6 becomes 200 and 2 becomes
// 6.
constexpr float largest_font = 200;

// Writes the given members as it goes and may still fail at the colour, after the text and
// position have changed. Callers therefore pass a label that is not yet in the scene, or a copy.
Status edit_label(const LabelEdit& given, doc::AnnotationModel& label) {
    if (given.text) {
        std::string text = trimmed(*given.text);
        if (text.empty()) {
            return refuse("Γράψε το κείμενο της ετικέτας.");
        }
        label.text = std::move(text);
    }
    if (given.at) {
        label.position = {given.at->x, given.at->y};
    }
    if (given.font_size) {
        label.font_size = std::clamp(*given.font_size, smallest_font, largest_font);
    }
    if (given.color) {
        // Six hex digits after "#", so "#FF8000" gives red 1, green 128/255 and blue 0.
        Result<doc::Color> color = color_from_hex(*given.color);
        if (!color) {
            return color.error();
        }
        label.color = *color;
    }
    return {};
}

Status add_label(const rapidjson::Value& payload, EditContext& context) {
    Result<LabelEdit> given = read_payload<LabelEdit>(payload, "addLabel");
    if (!given) {
        return given.error();
    }
    // Covers text that is missing altogether; edit_label refuses text that is present but blank,
    // with the same message.
    if (!given->text) {
        return refuse("Γράψε το κείμενο της ετικέτας.");
    }
    // The reader cannot demand this member, as updateLabel may omit it. The error is worded like
    // the reader's own, so callers see no difference.
    if (!given->at) {
        return Error{ErrorCode::Unreadable, "addLabel.at: required member is missing"};
    }
    doc::AnnotationModel label;
    label.id = new_unique_id();
    // Defaults are set before edit_label runs, so a given size or colour overrides them.
    label.font_size = 16;
    label.color = {0, 0, 0, 1};
    label.anchor_x = 0;
    label.anchor_y = 0.5f;
    if (Status ok = edit_label(*given, label); !ok) {
        return ok;
    }
    context.scene.annotations.push_back(std::move(label));
    return {};
}

Status update_label(const rapidjson::Value& payload, EditContext& context) {
    Result<LabelEdit> given = read_payload<LabelEdit>(payload, "updateLabel");
    if (!given) {
        return given.error();
    }
    // The counterpart of the check on at in add_label: the index is optional in the shared struct
    // but required for this key.
    if (!given->index) {
        return Error{ErrorCode::Unreadable, "updateLabel.index: required member is missing"};
    }
    doc::AnnotationModel* label = item_at(context.scene.annotations, *given->index);
    if (label == nullptr) {
        return refuse(std::string(no_label));
    }
    // Edited as a copy, because edit_label can fail halfway through.
    doc::AnnotationModel changed = *label;
    if (Status ok = edit_label(*given, changed); !ok) {
        return ok;
    }
    *label = std::move(changed);
    return {};
}

// ---- contact pairs ---------------------------------------------------------------------------

Status contact_pair(const rapidjson::Value& payload, EditContext& context) {
    doc::SceneModel& scene = context.scene;
    Result<ContactPairEdit> given = read_payload<ContactPairEdit>(payload, "contactPair");
    if (!given) {
        return given.error();
    }
    const doc::BodyModel* a = item_at(scene.bodies, given->a);
    const doc::BodyModel* b = item_at(scene.bodies, given->b);
    if (a == nullptr || b == nullptr) {
        return refuse(std::string(no_body));
    }
    // Pointers into the same list are equal exactly when the two indices are.
    if (a == b) {
        return refuse("Διάλεξε δύο διαφορετικά σώματα.");
    }
    // A pair has no order: a request for (2, 1) finds the pair stored as (1, 2), which keeps a
    // second record for the same bodies from being added.
    const auto same_pair = [&](const doc::ContactPair& p) {
        return (p.body_a == a->id && p.body_b == b->id) || (p.body_a == b->id && p.body_b == a->id);
    };
    auto found = std::find_if(scene.contact_pairs.begin(), scene.contact_pairs.end(), same_pair);
    // Clears all matching records. Removing a pair that is not there succeeds and changes nothing.
    if (given->remove.value_or(false)) {
        scene.contact_pairs.erase(
            std::remove_if(scene.contact_pairs.begin(), scene.contact_pairs.end(), same_pair),
            scene.contact_pairs.end());
        return {};
    }
    if (found == scene.contact_pairs.end()) {
        doc::ContactPair pair;
        pair.body_a = a->id;
        pair.body_b = b->id;
        // Adding may reallocate the list, which invalidates found, so it is taken again from the
        // new end. The members set below then apply alike to a new pair and to an existing one,
        // and those not given keep their value.
        scene.contact_pairs.push_back(std::move(pair));
        found = scene.contact_pairs.end() - 1;
    }
    // Coefficients below zero mean nothing; elasticity lies in [0, 1].
    if (given->friction) {
        found->friction = std::max(*given->friction, 0.0f);
    }
    if (given->static_friction) {
        found->static_friction = std::max(*given->static_friction, 0.0f);
    }
    if (given->restitution) {
        // Out-of-range values are held, not refused: 3 becomes 1.
        found->restitution = std::clamp(*given->restitution, 0.0f, 1.0f);
    }
    if (given->collides) {
        found->collides = *given->collides;
    }
    return {};
}

// ---- removing --------------------------------------------------------------------------------

Result<std::size_t> index_payload(const rapidjson::Value& payload, std::string_view key,
                                  std::size_t size, std::string_view missing) {
    // The payload of a removal is the bare number, as in {"removeForce":0}; key names it in the
    // reader's error.
    Result<std::int64_t> index = read_payload<std::int64_t>(payload, key);
    if (!index) {
        return index.error();
    }
    // Checked while the index is still signed. After the cast below, -1 would be a huge position.
    if (!in_range(*index, size)) {
        return refuse(std::string(missing));
    }
    return static_cast<std::size_t>(*index);
}

template <class T>
void erase_at(std::vector<T>& list, std::size_t index) {
    // The index must be below the list's size. Later elements move down by one, which changes
    // their indices.
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
}

// Instruments that read or set a removed record go with it.
void drop_instruments_of(doc::SceneModel& scene, const doc::UniqueID& id) {
    std::erase_if(scene.meters, [&](const doc::MeterModel& m) { return m.target == id; });
    // A control without a target, such as one for the world's gravity, matches no id and stays.
    std::erase_if(scene.controls, [&](const doc::ControlModel& c) { return c.target == id; });
}

Status remove_force(const rapidjson::Value& payload, EditContext& context) {
    Result<std::size_t> index =
        index_payload(payload, "removeForce", context.scene.forces.size(), no_force);
    if (!index) {
        return index.error();
    }
    erase_at(context.scene.forces, *index);
    return {};
}

Status remove_variable(const rapidjson::Value& payload, EditContext& context) {
    Result<std::size_t> index =
        index_payload(payload, "removeVariable", context.scene.variables.size(), no_variable);
    if (!index) {
        return index.error();
    }
    // Copied before the erase: a reference would afterwards name the next variable, or lie past
    // the end, and the wrong instruments would be dropped.
    const doc::UniqueID id = context.scene.variables[*index].id;
    erase_at(context.scene.variables, *index);
    drop_instruments_of(context.scene, id);
    return {};
}

Status remove_point(const rapidjson::Value& payload, EditContext& context) {
    Result<std::size_t> index =
        index_payload(payload, "removePoint", context.scene.points.size(), no_point);
    if (!index) {
        return index.error();
    }
    // A copy for the same reason as in remove_variable; meters that read the point go by this id.
    const doc::UniqueID id = context.scene.points[*index].id;
    erase_at(context.scene.points, *index);
    drop_instruments_of(context.scene, id);
    return {};
}

Status remove_label(const rapidjson::Value& payload, EditContext& context) {
    Result<std::size_t> index =
        index_payload(payload, "removeLabel", context.scene.annotations.size(), no_label);
    if (!index) {
        return index.error();
    }
    erase_at(context.scene.annotations, *index);
    return {};
}

using PartKey = Status (*)(const rapidjson::Value& payload, EditContext& context);

// One row of the table below. A new key needs a handler of this signature and a row placed with
// the order of application in mind.
struct KeyEntry {
    std::string_view key;
    PartKey apply;
};

// Removals apply first, then additions and changes (whose indices name the lists as the removals
// left them), and the contact pairs last. A request normally carries one key.
constexpr KeyEntry part_keys[] = {
    {"removeForce", remove_force}, {"removeVariable", remove_variable},
    {"removePoint", remove_point}, {"removeLabel", remove_label},
    {"addVariable", add_variable}, {"updateVariable", update_variable},
    {"addForce", add_force},       {"updateForce", update_force},
    {"addPoint", add_point},       {"updatePoint", update_point},
    {"addLabel", add_label},       {"updateLabel", update_label},
    {"contactPair", contact_pair},
};

} // namespace

Status apply_scene_part_edits(const rapidjson::Value& request, EditContext& context) {
    // Goes through the table, not the request, so the order of members in the JSON does not
    // matter. A request with removeForce 0 and updateForce at index 0 changes the force that was
    // at index 1 before.
    for (const KeyEntry& entry : part_keys) {
        if (const rapidjson::Value* payload = payload_of(request, entry.key)) {
            // Stops without undoing the keys already applied.
            if (Status applied = entry.apply(*payload, context); !applied) {
                return applied;
            }
        }
    }
    // The other groups run after the table, so they see the lists as the part keys left them, and
    // a failure in one keeps the following ones from running.
    if (Status s = apply_paste(request, context); !s) {
        return s;
    }
    if (Status s = apply_instrument_edits(request, context); !s) {
        return s;
    }
    if (Status s = apply_teaching_edits(request, context); !s) {
        return s;
    }
    return apply_laboratory_edits(request, context);
}

} // namespace vt::editing
