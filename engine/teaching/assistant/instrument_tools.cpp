/*
 * Turns tool arguments into additions to a scene: meters, controls, variables, marked points,
 * rulers and protractors. The public functions share one path: read the arguments, look up what
 * they name in the lab's current scene, return an error or refusal if something does not fit, and
 * otherwise return a ToolOutcome with a reply sentence and a changed copy of the scene. The
 * context's own scene is only read or copied here, so a refusal at any step simply drops the
 * half-built copy. Names are resolved to ids, and the instruments store the ids. The place of a
 * new meter or control comes from how many the copy already holds, so it is taken before the new
 * one is appended.
 */
#include "teaching/assistant/instrument_tools.h"

#include "base/number_text.h"
#include "base/unique_id.h"
#include "measure/control_property.h"
#include "measure/graph_quantity.h"
#include "measure/instrument_joint_quantity.h"
#include "measure/instrument_meter.h"
#include "measure/instrument_target.h"
#include "teaching/assistant/argument_records.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vt::teaching {

namespace {

// Radians in one degree; dividing an angle in radians by it gives degrees.
constexpr double degree = std::numbers::pi / 180;

// Two ends closer than this are one point, m.
constexpr double same_point_m = 0.001;

// New instruments fill a column of seven slots down the left of the canvas (meters from the
// top, controls from the bottom) and then one down the right, as the editor places them.
constexpr int column_slots = 7;

// Works from the number of existing meters, not from which places are free. Count 0 gives (0.15,
// 0.08), count 6 gives y = 0.80, count 7 starts the right column at (0.72, 0.08), and count 14
// comes back to the first slot.
doc::Vector2 meter_slot(std::size_t count) {
    const int slot = static_cast<int>(count % (2 * column_slots));
    // The literal 7 is column_slots again, so the two must change together.
    return {slot < column_slots ? 0.15f : 0.72f, static_cast<float>(0.08 + 0.12 * (slot % 7))};
}

// Same wrap after 14 as meter_slot, but y falls with the slot: count 0 gives 0.9 and count 6 gives
// 0.3, then count 7 is back at 0.9 in the right column.
doc::Vector2 control_slot(std::size_t count) {
    const int slot = static_cast<int>(count % (2 * column_slots));
    return {slot < column_slots ? 0.15f : 0.72f, static_cast<float>(0.9 - 0.1 * (slot % 7))};
}

std::string quoted(std::string_view name) {
    return "'" + std::string(name) + "'";
}

// --- meters -----------------------------------------------------------------------------------

struct MeterArguments {
    // Needed together with quantity unless a formula is given; with a formula it only sets the
    // place the formula is read in and the id the meter keeps.
    std::optional<std::string> target;
    std::optional<std::string> quantity;
    // Takes precedence: when it is not blank, quantity is ignored.
    std::optional<std::string> formula;
    std::optional<std::string> label;
    std::optional<std::string> unit;
    std::optional<std::string> style;
    std::optional<float> minimum;
    std::optional<float> maximum;
    // A formula that becomes the meter's condition; blank text counts as not given.
    std::optional<std::string> when;
};

// Ties the argument names to the fields, and has to be extended whenever a field is added to the
// struct. No argument is required here; add_meter_tool checks which combinations make sense.
template <class Io>
void describe(Io& io, MeterArguments& a) {
    io.optional("formula", a.formula);
    io.optional("label", a.label);
    io.optional("maximum", a.maximum);
    io.optional("minimum", a.minimum);
    io.optional("quantity", a.quantity);
    io.optional("style", a.style);
    io.optional("target", a.target);
    io.optional("unit", a.unit);
    io.optional("when", a.when);
}

// What an instrument's target name finds: a body, a marked point or a connection, in that order.
struct NamedTarget {
    doc::UniqueID id;
    std::string name;
    // Passed on when a formula is checked for this target. A marked point counts as Body, so only
    // joints use Connection.
    formula::FormulaPlace place = formula::FormulaPlace::Body;
};

// Compares names exactly and returns the first match, so a body hides a point or joint of the same
// name. The caller says with points whether marked points may be chosen: meters allow them,
// controls do not. Empty when nothing matches.
std::optional<NamedTarget> named_target(const doc::SceneModel& scene, std::string_view name,
                                        bool points) {
    for (const doc::BodyModel& b : scene.bodies) {
        if (b.name == name) {
            return NamedTarget{b.id, b.name, formula::FormulaPlace::Body};
        }
    }
    if (points) {
        for (const doc::BodyPoint& p : scene.points) {
            if (p.name == name) {
                return NamedTarget{p.id, p.name, formula::FormulaPlace::Body};
            }
        }
    }
    for (const doc::JointModel& j : scene.joints) {
        if (j.name == name) {
            return NamedTarget{j.id, j.name, formula::FormulaPlace::Connection};
        }
    }
    return std::nullopt;
}

// Lists names in the order named_target searches them with points allowed, for use in a refusal.
// An empty scene gives the word none.
std::string target_names(const doc::SceneModel& scene) {
    std::vector<std::string> names;
    for (const doc::BodyModel& b : scene.bodies) {
        names.push_back(b.name);
    }
    for (const doc::BodyPoint& p : scene.points) {
        names.push_back(p.name);
    }
    for (const doc::JointModel& j : scene.joints) {
        names.push_back(j.name);
    }
    return names.empty() ? "none" : comma_list(names);
}

} // namespace

// Settles what the meter reads in one of three ways: a formula, a quantity of a connection, or a
// quantity of a body or point. The optional condition, range, label, unit and style follow. The
// variable shown collects the wording for the reply along the way.
Result<ToolOutcome> add_meter_tool(const ToolContext& context, const ToolArguments& arguments) {
    auto given = read_arguments<MeterArguments>(arguments.object());
    if (!given) {
        return given.error();
    }
    const doc::SceneModel& scene = context.lab.scene();
    const std::string formula = trimmed_text(given->formula.value_or(""));
    const std::string quantity = trimmed_text(given->quantity.value_or(""));
    const std::string target_name = trimmed_text(given->target.value_or(""));
    // The later branches rely on this check: with no formula, a target name must have been given,
    // and it is either found below or refused, so target holds a value wherever it is dereferenced
    // without a test.
    if (formula.empty() && (target_name.empty() || quantity.empty())) {
        return refused_with(
            "Give target (a body, point or connection) and quantity, or a formula.");
    }
    doc::MeterModel meter;
    meter.id = new_unique_id();
    std::optional<NamedTarget> target;
    if (!target_name.empty()) {
        target = named_target(scene, target_name, true);
        if (!target) {
            return refused_with("No body, point or connection is called " + quoted(target_name) +
                                "; there are: " + target_names(scene) + ".");
        }
        meter.target = target->id;
    }
    std::string shown;
    if (!formula.empty()) {
        // The formula is checked as seen from its target, or from the scene as a whole when there
        // is none, so the target has to be resolved first.
        if (Status readable = check_formula_against(
                scene, formula, target ? target->place : formula::FormulaPlace::Scene,
                "The formula '" + formula + "' cannot be read: ");
            !readable) {
            return readable.error();
        }
        // The word Formula takes the place of a quantity name; the text to evaluate goes in the
        // formula field.
        meter.quantity = "Formula";
        meter.formula = formula;
        shown = formula;
    } else if (target->place == formula::FormulaPlace::Connection) {
        // The id came from a joint, so the index found here is one into scene.joints. The joint's
        // type is needed because it decides which quantities are offered.
        const InstrumentTarget found = find_target(scene, target->id);
        const doc::JointModel& joint = scene.joints[found.index];
        std::vector<std::string> names;
        bool known = false;
        // One pass does two jobs: it gathers the names for a possible refusal and notes whether
        // the trimmed quantity equals one of them exactly.
        for (JointQuantity q : joint_quantities_for(joint.type)) {
            names.emplace_back(name_of(q));
            known = known || name_of(q) == quantity;
        }
        if (!known) {
            return refused_with("A connection's quantity is one of " + comma_list(names) + ".");
        }
        meter.quantity = quantity;
        shown = quantity + " of " + target->name;
    } else {
        // A body or point takes a graph quantity, with None standing for an unknown word. The
        // choices for this target are gathered only to word the refusal.
        if (quantity_named(quantity) == GraphQuantity::None) {
            const InstrumentTarget found = find_target(scene, target->id);
            std::vector<std::string> names;
            for (std::string_view name : meter_choices(scene, found)) {
                names.emplace_back(name);
            }
            return refused_with("Unknown quantity " + quoted(quantity) + "; a meter on " +
                                target->name + " reads one of " + comma_list(names) + ".");
        }
        meter.quantity = quantity;
        shown = quantity + " of " + target->name;
    }
    // The condition is checked in the same place as the formula, so both are read from the point
    // of view of the same target.
    const std::string when = trimmed_text(given->when.value_or(""));
    if (!when.empty()) {
        if (Status readable = check_formula_against(
                scene, when, target ? target->place : formula::FormulaPlace::Scene,
                "when cannot be read: ");
            !readable) {
            return readable.error();
        }
        meter.condition = when;
    }
    // Written as a negated less-than so that equal bounds are refused too, as is a NaN. With only
    // one bound given there is nothing to compare, and it is stored as it stands.
    if (given->minimum && given->maximum && !(*given->minimum < *given->maximum)) {
        return refused_with("minimum must be below maximum.");
    }
    // A label replaces the formula or quantity in the reply, so the meter is announced by the name
    // it was given.
    const std::string label = trimmed_text(given->label.value_or(""));
    if (!label.empty()) {
        meter.label = label;
        shown = label;
    }
    if (given->unit && !trimmed_text(*given->unit).empty()) {
        meter.unit = trimmed_text(*given->unit);
    }
    // Only bar selects the bar style; a missing or unknown word gives a digital meter rather than
    // a refusal.
    meter.style = kind_word(given->style.value_or("")) == "bar" ? doc::MeterStyle::Bar
                                                                : doc::MeterStyle::Digital;
    meter.minimum = given->minimum;
    meter.maximum = given->maximum;
    doc::SceneModel copy = scene;
    // Counted before the push: in a scene without meters the count is 0 and the meter lands in the
    // first slot.
    meter.position = meter_slot(copy.meters.size());
    copy.meters.push_back(std::move(meter));
    // The meter has been moved into the copy by now, so the reply is built from shown and when,
    // not from its fields.
    std::string text = "A meter " + quoted(shown) + " is on the canvas";
    if (!when.empty()) {
        text += "; it shows the value at the first moment " + when +
                " holds (run the scene through it)";
    }
    text += ".";
    return ToolOutcome{std::move(text), std::move(copy)};
}

// --- controls ---------------------------------------------------------------------------------

namespace {

// Three kinds of request share these fields: a button with an action, a control of a variable, and
// a control of a property. add_control_tool tries them in that order and ignores the fields the
// chosen kind does not use.
struct ControlArguments {
    std::optional<std::string> target;
    std::optional<std::string> property;
    std::optional<std::string> variable;
    std::optional<std::string> style;
    std::optional<std::string> action;
    std::optional<float> minimum;
    std::optional<float> maximum;
    std::optional<std::string> label;
};

// Ties the argument names to the ControlArguments fields; which of them are needed depends on the
// kind of control, so none is required here.
template <class Io>
void describe(Io& io, ControlArguments& a) {
    io.optional("action", a.action);
    io.optional("label", a.label);
    io.optional("maximum", a.maximum);
    io.optional("minimum", a.minimum);
    io.optional("property", a.property);
    io.optional("style", a.style);
    io.optional("target", a.target);
    io.optional("variable", a.variable);
}

// One spelling of a property. Several entries may share a property, so looking up by word is
// unambiguous while looking up by property depends on the table's order.
struct PropertyWord {
    std::string_view word;
    doc::ControlProperty property;
};

// The words a control's property goes by; the first of each is the one refusals list.
constexpr PropertyWord property_words[] = {
    {"mass", doc::ControlProperty::Mass},
    {"friction", doc::ControlProperty::Friction},
    {"kinetic_μk", doc::ControlProperty::Friction},
    {"elasticity", doc::ControlProperty::Elasticity},
    {"restitution", doc::ControlProperty::Elasticity},
    {"charge", doc::ControlProperty::Charge},
    {"charge_q", doc::ControlProperty::Charge},
    {"stiffness", doc::ControlProperty::Stiffness},
    {"damping", doc::ControlProperty::Damping},
    {"natural_length", doc::ControlProperty::NaturalLength},
    {"length", doc::ControlProperty::NaturalLength},
    {"motor_speed", doc::ControlProperty::MotorSpeed},
    {"speed", doc::ControlProperty::MotorSpeed},
    {"motor_effort", doc::ControlProperty::MotorEffort},
    {"motor_torque", doc::ControlProperty::MotorEffort},
    {"motor_force", doc::ControlProperty::MotorEffort},
    {"gravity", doc::ControlProperty::Gravity},
    {"gravity_g", doc::ControlProperty::Gravity},
    {"g", doc::ControlProperty::Gravity},
    {"variable", doc::ControlProperty::Variable},
};

// Written out by hand from the first word of each property in the table above; a property added
// there has to be added here as well.
constexpr std::string_view property_list = "property is one of mass, friction, elasticity, "
                                           "charge, stiffness, damping, natural_length, "
                                           "motor_speed, motor_effort, gravity or variable.";

// The word is normalized by kind_word before the comparison, so table entries must be in the form
// that function produces. Different words can give one property: both elasticity and restitution
// yield Elasticity.
std::optional<doc::ControlProperty> property_named(std::string_view word) {
    const std::string w = kind_word(word);
    for (const PropertyWord& p : property_words) {
        if (p.word == w) {
            return p.property;
        }
    }
    return std::nullopt;
}

// The word the tools use for a property: the first of its words.
std::string_view property_word(doc::ControlProperty property) {
    // The first hit wins, which is why the preferred word must stand before its synonyms: for
    // Elasticity this gives elasticity, not restitution.
    for (const PropertyWord& p : property_words) {
        if (p.property == property) {
            return p.word;
        }
    }
    // A property without a table entry gives an empty view, which would leave a gap in the refusal
    // text.
    return {};
}

// Begins with a comma because it is appended to a sentence. The unit is written once, after the
// upper bound.
std::string range_text(const doc::ControlModel& control, std::string_view unit) {
    return ", from " + number_text(control.minimum) + " to " + number_text(control.maximum, unit);
}

} // namespace

// Handles a scene button first and returns early, since it needs neither target nor range.
// Otherwise it settles property and target, takes a default range from the property's present
// value, lets the given bounds override it, and then words the reply.
Result<ToolOutcome> add_control_tool(const ToolContext& context, const ToolArguments& arguments) {
    auto given = read_arguments<ControlArguments>(arguments.object());
    if (!given) {
        return given.error();
    }
    const doc::SceneModel& scene = context.lab.scene();
    doc::ControlModel control;
    control.id = new_unique_id();
    const std::string style = kind_word(given->style.value_or(""));
    // An unknown or missing style falls back to a slider instead of being refused.
    if (style == "button") {
        control.style = doc::ControlStyle::Button;
    } else if (style == "number_field" || style == "field" || style == "number") {
        control.style = doc::ControlStyle::Field;
    } else {
        control.style = doc::ControlStyle::Slider;
    }
    const std::string label = trimmed_text(given->label.value_or(""));
    if (!label.empty()) {
        control.label = label;
    }
    doc::SceneModel copy = scene;
    control.position = control_slot(copy.controls.size());

    // A button that runs, resets or steps the scene has no target.
    if (control.style == doc::ControlStyle::Button && given->action) {
        // Reached only for a button with an action. With another style the action is ignored, and
        // a button without an action goes on to need a variable or property like any other
        // control.
        const std::string action = kind_word(*given->action);
        if (action == "run_pause" || action == "run" || action == "play_pause") {
            control.action = doc::ControlAction::PlayPause;
        } else if (action == "reset" || action == "back_to_start") {
            control.action = doc::ControlAction::Reset;
        } else if (action == "step") {
            control.action = doc::ControlAction::Step;
        } else {
            return refused_with("action is run_pause, reset or step.");
        }
        constexpr auto names = names_of(doc::ControlAction{});
        // The action's numeric value is the index, so the order of names_of must match the enum.
        // The action is set here, because an unknown word has already returned.
        const std::string_view name = names[static_cast<std::size_t>(*control.action)];
        const std::string shown = label.empty() ? std::string(name) : label;
        copy.controls.push_back(std::move(control));
        return ToolOutcome{"A button " + quoted(shown) + " is on the canvas.", std::move(copy)};
    }

    // Stays as constructed for gravity, which belongs to the scene and not to a body; the range
    // and unit lookups below then receive this unset target.
    InstrumentTarget target;
    std::string target_shown;
    // A given variable decides the matter: target and property are not looked at.
    if (given->variable) {
        const doc::SceneVariable* variable = nullptr;
        for (const doc::SceneVariable& v : scene.variables) {
            // The name is compared exactly, without trimming. The loop runs to the end, so if two
            // variables shared a name the later one would be used.
            if (v.name == *given->variable) {
                variable = &v;
            }
        }
        if (!variable) {
            return refused_with("No variable " + quoted(*given->variable) +
                                "; set_variable makes one.");
        }
        control.property = doc::ControlProperty::Variable;
        control.target = variable->id;
        target = find_target(scene, variable->id);
        target_shown = variable->name;
    } else {
        std::optional<doc::ControlProperty> property;
        if (given->property) {
            property = property_named(*given->property);
            // Variable is turned down as a property because it says nothing about which variable
            // is meant; the variable argument supplies that.
            if (!property || *property == doc::ControlProperty::Variable) {
                return refused_with(std::string(property_list));
            }
        }
        // An empty optional also differs from Gravity, so a request without a property enters this
        // block and is refused inside it. That is what guarantees property holds a value when it
        // is dereferenced after the block.
        if (property != doc::ControlProperty::Gravity) {
            const std::string name = trimmed_text(given->target.value_or(""));
            if (name.empty()) {
                return refused_with("Give the target body or connection.");
            }
            // False leaves marked points out of the search, so only bodies and connections can be
            // controlled.
            std::optional<NamedTarget> found = named_target(scene, name, false);
            if (!found) {
                return refused_with("There is no body named " + quoted(name) + ".");
            }
            if (!property) {
                return refused_with(std::string(property_list));
            }
            control.target = found->id;
            target = find_target(scene, found->id);
            target_shown = found->name;
            // A known property may still not suit this target. The refusal lists what
            // control_choices offers, in the same words property_named accepts.
            if (!control_applies(*property, scene, target)) {
                std::vector<std::string> has;
                for (doc::ControlProperty p : control_choices(scene, target)) {
                    has.emplace_back(property_word(p));
                }
                return refused_with(found->name + " has no " +
                                    std::string(property_word(*property)) + "; it has " +
                                    (has.empty() ? "none" : comma_list(has)) + ".");
            }
        }
        control.property = *property;
    }
    // The default range depends on the current value, so property and target must be settled by
    // now.
    const ControlRange range =
        default_range(control.property, control_value(control.property, scene, target));
    control.minimum = given->minimum.value_or(range.minimum);
    control.maximum = given->maximum.value_or(range.maximum);
    // Checked after given and default bounds are merged, since one given bound can clash with the
    // other default: a maximum at or below the default minimum is refused here.
    if (!(control.minimum < control.maximum)) {
        return refused_with("minimum must be below maximum.");
    }
    const std::string unit(control_unit(control.property, scene, target));
    std::string shown = label;
    if (shown.empty()) {
        // Without a label, a variable goes by its own name and a property by its name plus the
        // target's. Gravity has no target name, so the " of " part is dropped.
        shown = control.property == doc::ControlProperty::Variable
                    ? target_shown
                    : std::string(name_of(control.property)) +
                          (target_shown.empty() ? "" : " of " + target_shown);
    }
    // Must come before the move below, because range_text still reads the control's bounds.
    std::string text = quoted(shown) + " is on the canvas" + range_text(control, unit) + ".";
    copy.controls.push_back(std::move(control));
    return ToolOutcome{std::move(text), std::move(copy)};
}

// --- variables --------------------------------------------------------------------------------

namespace {

struct VariableArguments {
    // The one required argument; value is needed only when the variable does not exist yet.
    std::string name;
    std::optional<double> value;
    std::optional<std::string> unit;
    // Has three outcomes: left out, an existing control stays as it is; none, it is removed;
    // another word, it is replaced by a control of that style.
    std::optional<std::string> control;
    std::optional<float> minimum;
    std::optional<float> maximum;
};

// The name is registered as a member and the rest as optional, which marks the difference between
// required and optional arguments.
template <class Io>
void describe(Io& io, VariableArguments& a) {
    io.optional("control", a.control);
    io.optional("maximum", a.maximum);
    io.optional("minimum", a.minimum);
    io.member("name", a.name);
    io.optional("unit", a.unit);
    io.optional("value", a.value);
}

// Accepts ASCII only, whatever the locale: v_0 passes, while 2x, _a and a Greek letter fail, the
// last because its UTF-8 bytes lie outside the tested ranges.
bool valid_variable_name(std::string_view name) {
    auto letter = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    };
    // The empty test must come first, since front() on an empty view is undefined.
    if (name.empty() || !letter(name.front())) {
        return false;
    }
    for (char c : name) {
        if (!letter(c) && !(c >= '0' && c <= '9') && c != '_') {
            return false;
        }
    }
    return true;
}

} // namespace

// Creates the variable or updates the one with that name, then removes or replaces its control if
// the control argument asks for it. The work is done on a copy from the start, because the
// variable is edited in place.
Result<ToolOutcome> set_variable_tool(const ToolContext& context, const ToolArguments& arguments) {
    auto given = read_arguments<VariableArguments>(arguments.object());
    if (!given) {
        return given.error();
    }
    if (!valid_variable_name(given->name)) {
        return refused_with(
            "'" + given->name +
            "' is not a valid variable name (a letter, then letters, digits or _).");
    }
    std::optional<doc::ControlStyle> style;
    std::optional<doc::ControlAction> action;
    bool no_control = false;
    if (given->control) {
        const std::string word = kind_word(*given->control);
        if (word == "none") {
            no_control = true;
        } else if (word == "button") {
            style = doc::ControlStyle::Button;
        } else if (word == "switch") {
            // A switch is stored as a button whose action is Toggle; the action also selects the 0
            // to 1 range further down.
            style = doc::ControlStyle::Button;
            action = doc::ControlAction::Toggle;
        } else if (word == "number_field" || word == "field" || word == "number") {
            style = doc::ControlStyle::Field;
        } else {
            style = doc::ControlStyle::Slider;
        }
    }
    // Catches a reversed pair early, even when no control is made; the check below is still needed
    // for one given bound against a default one.
    if (given->minimum && given->maximum && !(*given->minimum < *given->maximum)) {
        return refused_with("minimum must be below maximum.");
    }
    doc::SceneModel copy = context.lab.scene();
    doc::SceneVariable* variable = nullptr;
    // The pointer refers into the copy's vector, so nothing may be added to copy.variables while
    // it is in use, apart from the emplace_back that sets it anew.
    for (doc::SceneVariable& v : copy.variables) {
        if (v.name == given->name) {
            variable = &v;
        }
    }
    if (!variable) {
        // A new variable needs its value; an existing one keeps it unless given.
        if (!given->value) {
            return missing_argument("value");
        }
        variable = &copy.variables.emplace_back();
        variable->id = new_unique_id();
        variable->name = given->name;
    }
    if (given->value) {
        variable->value = *given->value;
    }
    // A blank unit clears the old one, while a missing argument keeps it.
    if (given->unit) {
        variable->unit = trimmed_text(*given->unit);
    }
    std::string text = "Variable " + variable->name + " = " +
                       number_text(variable->value, variable->unit) +
                       "; formulas (forces, motors, meters, stop conditions) can use it by name.";
    const doc::UniqueID id = variable->id;
    const double value = variable->value;
    const std::string unit = variable->unit;
    if (no_control || style) {
        // One control a variable: a new one replaces any it had.
        std::erase_if(copy.controls, [&](const doc::ControlModel& c) {
            return c.property == doc::ControlProperty::Variable && c.target == id;
        });
    }
    if (style) {
        doc::ControlModel control;
        control.id = new_unique_id();
        control.target = id;
        control.property = doc::ControlProperty::Variable;
        // A switch starts from 0 to 1 whatever the variable's value is; other styles take a range
        // suited to the value. Given bounds override either.
        const ControlRange range =
            action ? ControlRange{0, 1} : default_range(doc::ControlProperty::Variable, value);
        control.minimum = given->minimum.value_or(range.minimum);
        control.maximum = given->maximum.value_or(range.maximum);
        if (!(control.minimum < control.maximum)) {
            return refused_with("minimum must be below maximum.");
        }
        control.style = style;
        control.action = action;
        // Counted after the old control was erased: with three controls, one of them this
        // variable's, the count is 2 and the new one goes to y = 0.7.
        control.position = control_slot(copy.controls.size());
        text += " " + quoted(given->name) + " is on the canvas" + range_text(control, unit) + ".";
        copy.controls.push_back(std::move(control));
    }
    return ToolOutcome{std::move(text), std::move(copy)};
}

// --- points, rulers and protractors -----------------------------------------------------------

namespace {

struct PointArguments {
    std::string body;
    // Body coordinates as x and y. The type allows a list of any length, so add_point_tool checks
    // for exactly two numbers before indexing.
    std::optional<std::vector<double>> at;
    std::optional<std::string> name;
    std::optional<bool> show_path;
};

// Ties the argument names to the fields; note that show_path is read from showPath. Only body is
// required.
template <class Io>
void describe(Io& io, PointArguments& a) {
    io.optional("at", a.at);
    io.member("body", a.body);
    io.optional("name", a.name);
    io.optional("showPath", a.show_path);
}

// A point of the scene given as [x, y], or as a body with a point in its own axes.
struct PlacedEnd {
    doc::Vector2 at; ///< m, scene coordinates
    // Set when the end was given on a body. The position is already in scene coordinates either
    // way, so this only records what the end is attached to.
    std::optional<doc::UniqueID> body;
};

// Rotates the local point by the body's angle in radians, then adds the body's position. With the
// body at (2, 1) turned by a quarter turn, local (1, 0) becomes (2, 2).
doc::Vector2 on_body(const doc::BodyModel& body, doc::Vector2 local) {
    const double c = std::cos(body.transform.angle);
    const double s = std::sin(body.transform.angle);
    return {static_cast<float>(body.transform.position.x + c * local.x - s * local.y),
            static_cast<float>(body.transform.position.y + s * local.x + c * local.y)};
}

// The end `field` (a point), or `field`_body with `field`_at; empty when neither is given.
Result<std::optional<PlacedEnd>>
placed_end(const doc::SceneModel& scene, const ToolArguments& arguments, const std::string& field) {
    // For the field from, the names looked up are from, fromBody and fromAt. They are read before
    // a choice is made, so a malformed one is reported even if it would not have been used.
    auto point = point_argument(arguments, field);
    if (!point) {
        return point.error();
    }
    auto body_name = arguments.text(field + "Body");
    if (!body_name) {
        return body_name.error();
    }
    auto local = point_argument(arguments, field + "At");
    if (!local) {
        return local.error();
    }
    // A body takes precedence over a plain point. Without a local point the body's own origin is
    // used; a local point without a body has no effect.
    if (*body_name) {
        auto body = body_called(scene, **body_name);
        if (!body) {
            return body.error();
        }
        const doc::Vector2 at = on_body(**body, local->value_or(doc::Vector2{0, 0}));
        return std::optional<PlacedEnd>{PlacedEnd{at, (*body)->id}};
    }
    if (*point) {
        return std::optional<PlacedEnd>{PlacedEnd{**point, std::nullopt}};
    }
    // Nothing given is a success with an empty optional, not an error, so that the caller can say
    // which end is missing in its own words.
    return std::optional<PlacedEnd>{};
}

// The coordinates are widened to double before subtracting, so the difference is not rounded to
// float.
double distance(doc::Vector2 a, doc::Vector2 b) {
    return std::hypot(double{a.x} - b.x, double{a.y} - b.y);
}

std::string point_text(doc::Vector2 p) {
    return "(" + number_text(p.x) + ", " + number_text(p.y) + ")";
}

// Covers bodies and points together because named_target searches both by name, bodies first: a
// point sharing a body's name could not be reached there.
bool name_taken(const doc::SceneModel& scene, std::string_view name) {
    return std::any_of(scene.bodies.begin(), scene.bodies.end(),
                       [&](const doc::BodyModel& b) { return b.name == name; }) ||
           std::any_of(scene.points.begin(), scene.points.end(),
                       [&](const doc::BodyPoint& p) { return p.name == name; });
}

} // namespace

// Checks the shape of at, then the body, then the name, and only then builds the point. The
// position is kept in the body's own axes, not converted to the scene's.
Result<ToolOutcome> add_point_tool(const ToolContext& context, const ToolArguments& arguments) {
    auto given = read_arguments<PointArguments>(arguments.object());
    if (!given) {
        return given.error();
    }
    if (given->at && given->at->size() != 2) {
        return wrong_type("at");
    }
    const doc::SceneModel& scene = context.lab.scene();
    auto body = body_called(scene, given->body);
    if (!body) {
        return body.error();
    }
    // Without a name the point is called P, so a second unnamed point is refused as taken. A name
    // given as blank does not fall back to P and is refused just below.
    const std::string name = trimmed_text(given->name.value_or("P"));
    if (name.empty()) {
        return refused_with("A point needs a name.");
    }
    // Graphs, meters and exercises find a point by its name, as they find bodies.
    if (name_taken(scene, name)) {
        return refused_with("Something is already called " + quoted(name) +
                            "; give the point another name.");
    }
    doc::BodyPoint point;
    point.id = new_unique_id();
    point.name = name;
    point.body = (*body)->id;
    if (given->at) {
        // Without at, this is skipped and the point keeps its default local position, which the
        // reply then reports.
        point.local = {static_cast<float>((*given->at)[0]), static_cast<float>((*given->at)[1])};
    }
    point.show_path = given->show_path.value_or(false);
    std::string text = "Point " + name + " on " + (*body)->name + " at (" +
                       number_text(point.local.x) + ", " + number_text(point.local.y) +
                       ") m in its own axes; add_graph, add_meter and set_exercise can use it "
                       "like a body.";
    doc::SceneModel copy = scene;
    copy.points.push_back(std::move(point));
    return ToolOutcome{std::move(text), std::move(copy)};
}

// Both ends go through placed_end, so either can be a fixed point or a point on a body, in any
// mix.
Result<ToolOutcome> add_ruler_tool(const ToolContext& context, const ToolArguments& arguments) {
    const doc::SceneModel& scene = context.lab.scene();
    auto name = arguments.text("name");
    if (!name) {
        return name.error();
    }
    auto from = placed_end(scene, arguments, "from");
    if (!from) {
        return from.error();
    }
    // Two layers to test: the Result above tells of bad input, and the optional inside it tells
    // that no end was given.
    if (!*from) {
        return refused_with("Give from (a point) or from_body.");
    }
    auto to = placed_end(scene, arguments, "to");
    if (!to) {
        return to.error();
    }
    if (!*to) {
        return refused_with("Give to (a point) or to_body.");
    }
    // Measured between scene positions, so two ends on different bodies that coincide at present
    // are refused as well. Ends at (0, 0) and (3, 4) give 5.
    const double length = distance((*from)->at, (*to)->at);
    if (length < same_point_m) {
        return refused_with("The two ends are at the same point.");
    }
    doc::RulerMeasurement ruler;
    ruler.id = new_unique_id();
    // The scene positions of this moment are stored along with the body ids, which are empty for
    // fixed ends.
    ruler.start_point = (*from)->at;
    ruler.end_point = (*to)->at;
    ruler.start_body = (*from)->body;
    ruler.end_body = (*to)->body;
    ruler.label = trimmed_text(name->value_or(""));
    std::string text = "A ruler" + (ruler.label.empty() ? "" : " " + quoted(ruler.label)) +
                       " from " + point_text(ruler.start_point) + " to " +
                       point_text(ruler.end_point) + " m reads " + number_text(length, "m");
    if (ruler.start_body || ruler.end_body) {
        text += "; an end on a body moves with it";
    }
    text += ".";
    doc::SceneModel copy = scene;
    copy.rulers.push_back(std::move(ruler));
    return ToolOutcome{std::move(text), std::move(copy)};
}

// Needs three placed points and reports the smaller angle between the arms from the vertex to a
// and to b, from 0 to 180 degrees.
Result<ToolOutcome> add_protractor_tool(const ToolContext& context,
                                        const ToolArguments& arguments) {
    const doc::SceneModel& scene = context.lab.scene();
    auto name = arguments.text("name");
    if (!name) {
        return name.error();
    }
    auto vertex = placed_end(scene, arguments, "vertex");
    if (!vertex) {
        return vertex.error();
    }
    if (!*vertex) {
        return refused_with("Give vertex or vertex_body.");
    }
    auto a = placed_end(scene, arguments, "a");
    if (!a) {
        return a.error();
    }
    if (!*a) {
        return refused_with("Give a or a_body.");
    }
    auto b = placed_end(scene, arguments, "b");
    if (!b) {
        return b.error();
    }
    if (!*b) {
        return refused_with("Give b or b_body.");
    }
    const doc::Vector2 v = (*vertex)->at;
    // An arm of almost no length has no usable direction for atan2. The points a and b may
    // coincide with each other; the angle is then 0.
    if (distance(v, (*a)->at) < same_point_m || distance(v, (*b)->at) < same_point_m) {
        return refused_with("Each arm's end must be away from the vertex.");
    }
    doc::ProtractorMeasurement protractor;
    protractor.id = new_unique_id();
    protractor.vertex = v;
    protractor.point_a = (*a)->at;
    protractor.point_b = (*b)->at;
    protractor.vertex_body = (*vertex)->body;
    protractor.a_body = (*a)->body;
    protractor.b_body = (*b)->body;
    protractor.label = trimmed_text(name->value_or(""));
    // Direction of the arm from the vertex, in radians between -π and π.
    const double arm_a =
        std::atan2(double{protractor.point_a.y} - v.y, double{protractor.point_a.x} - v.x);
    const double arm_b =
        std::atan2(double{protractor.point_b.y} - v.y, double{protractor.point_b.x} - v.x);
    // The two directions can differ by up to a full turn, so a result above 180 is the outer angle
    // and is folded back: arms at 170° and -170° differ by 340, which becomes 20.
    double angle = std::fabs(arm_a - arm_b) / degree;
    if (angle > 180) {
        angle = 360 - angle;
    }
    std::string text = "A protractor" +
                       (protractor.label.empty() ? "" : " " + quoted(protractor.label)) + " at " +
                       point_text(v) + " m reads " + number_text(angle) + "°" + " between its arms";
    if (protractor.vertex_body || protractor.a_body || protractor.b_body) {
        text += "; a point on a body moves with it";
    }
    text += ".";
    doc::SceneModel copy = scene;
    copy.protractors.push_back(std::move(protractor));
    return ToolOutcome{std::move(text), std::move(copy)};
}

} // namespace vt::teaching
