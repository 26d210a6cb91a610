/*
 * Writes the state of a scene's instruments at one moment as a single JSON object.
 * instruments_json goes through controls, forces, annotations and meters, and each writer appends
 * to the same JsonWriter, so begin and end calls must stay balanced. Controls read the scene
 * alone, forces the moment's frame, and labels and meters are evaluated against the lab. A meter
 * with a condition takes its value from the latches instead. label_text can also be called by
 * itself to fill in the formulas of a text.
 */
#include "measure/instrument_panel.h"

#include "base/number_text.h"
#include "core/lab.h"
#include "document/json_writer.h"
#include "measure/control_property.h"
#include "measure/instrument_formula.h"
#include "measure/instrument_latches.h"
#include "measure/instrument_meter.h"
#include "measure/instrument_target.h"

#include <cmath>

namespace vt {

namespace {

// A catch at the very time shown is shown.
constexpr double time_slack_s = 1e-9;

// Writes only the value; the caller must have written the key just before.
void pair(doc::JsonWriter& out, float x, float y) {
    out.begin_array();
    out.number(x);
    out.number(y);
    out.end_array();
}

// Presence decides, not content: a text that is set but empty is still written.
void text_member(doc::JsonWriter& out, std::string_view key,
                 const std::optional<std::string>& text) {
    if (text) {
        out.key(key);
        out.string(*text);
    }
}

// A limit of 0 is written like any other, as only an unset one is left out.
void float_member(doc::JsonWriter& out, std::string_view key, const std::optional<float>& v) {
    if (v) {
        out.key(key);
        out.number(*v);
    }
}

// The key is written even for an empty list, which gives [], so a reader can count on the member
// being there.
void names_member(doc::JsonWriter& out, std::string_view key,
                  const std::vector<std::string_view>& names) {
    out.key(key);
    out.begin_array();
    for (std::string_view name : names) {
        out.string(name);
    }
    out.end_array();
}

// An id that matches nothing in the scene gives a target of kind None, and the key is then left
// out as if no target were set.
void target_member(doc::JsonWriter& out, const doc::SceneModel& scene,
                   const InstrumentTarget& target) {
    if (auto name = target_name(scene, target)) {
        out.key("target");
        out.string(*name);
    }
}

// The catch shown at `moment`: with `as_recorded` and a review time, only once that time has
// reached it.
const formula::MeterLatch::Catch* shown_catch(const formula::MeterLatch* latch,
                                              const InstrumentMoment& moment,
                                              LatchDisplay display) {
    if (latch == nullptr || !latch->caught) {
        return nullptr;
    }
    // With a catch at 0.45 s, a moment at 0.40 s hides it and one at 0.50 s shows it. A live
    // moment has no time, so the comparison is skipped and the catch shows.
    if (display.as_recorded && moment.time && latch->caught->time > *moment.time + time_slack_s) {
        return nullptr;
    }
    return &*latch->caught;
}

// The calls below follow the alphabetical order of the keys, so a new member has to go in at its
// sorted place. The meter is compiled afresh at each call, so an edit to it shows in the next
// JSON.
void write_meter(doc::JsonWriter& out, const Lab& lab, const doc::MeterModel& meter,
                 const InstrumentMoment& moment, const InstrumentLatches& latches,
                 LatchDisplay display) {
    const doc::SceneModel& scene = lab.scene();
    const InstrumentTarget target = find_target(scene, meter.target);
    const MeterReading reading(scene, meter);
    const formula::MeterLatch::Catch* caught = nullptr;
    std::optional<double> value;
    // There is no fallback to the running value: until a catch is shown, both "caught" and "value"
    // are left out.
    if (reading.has_condition()) {
        caught = shown_catch(latches.latch(meter.id), moment, display);
        if (caught != nullptr) {
            value = caught->value;
        }
    } else {
        value = reading.value(lab, moment);
    }
    out.begin_object();
    if (caught != nullptr) {
        out.key("caught");
        out.number(caught->time);
    }
    names_member(out, "choices", meter_choices(scene, target));
    text_member(out, "condition", meter.condition);
    text_member(out, "formula", meter.formula);
    text_member(out, "label", meter.label);
    float_member(out, "maximum", meter.maximum);
    float_member(out, "minimum", meter.minimum);
    text_member(out, "ownUnit", meter.unit);
    out.key("position");
    pair(out, meter.position.x, meter.position.y);
    out.key("quantity");
    out.string(meter.quantity);
    out.key("style");
    // The enum value is the index into the name table, so the two must keep the same order.
    out.string(doc::names_of(doc::MeterStyle{})[static_cast<std::size_t>(meter.style)]);
    target_member(out, scene, target);
    out.key("unit");
    out.string(reading.unit());
    // value() has already dropped results that are not finite; this test matters for a caught one.
    if (value && std::isfinite(*value)) {
        out.key("value");
        out.number(*value);
    }
    out.end_object();
}

// Takes no moment: a control shows what the scene holds, whatever time is being reviewed.
void write_control(doc::JsonWriter& out, const doc::SceneModel& scene,
                   const doc::ControlModel& control) {
    const InstrumentTarget target = find_target(scene, control.target);
    out.begin_object();
    if (control.action) {
        out.key("action");
        out.string(doc::names_of(doc::ControlAction{})[static_cast<std::size_t>(*control.action)]);
    }
    out.key("choices");
    out.begin_array();
    for (doc::ControlProperty p : control_choices(scene, target)) {
        out.string(name_of(p));
    }
    out.end_array();
    text_member(out, "label", control.label);
    out.key("maximum");
    out.number(control.maximum);
    out.key("minimum");
    out.number(control.minimum);
    out.key("position");
    pair(out, control.position.x, control.position.y);
    out.key("property");
    out.string(name_of(control.property));
    out.key("style");
    const doc::ControlStyle style = control.style.value_or(doc::ControlStyle::Slider);
    out.string(doc::names_of(doc::ControlStyle{})[static_cast<std::size_t>(style)]);
    target_member(out, scene, target);
    out.key("unit");
    out.string(control_unit(control.property, scene, target));
    if (auto v = control_value(control.property, scene, target)) {
        // Tested after narrowing, because a finite double such as 1e300 does not fit a float and
        // would come out infinite.
        const auto shown = static_cast<float>(*v);
        if (std::isfinite(shown)) {
            out.key("value");
            out.number(shown);
        }
    }
    // Both tests are needed: the index refers to scene.variables only when the target's kind is
    // Variable.
    if (control.property == doc::ControlProperty::Variable &&
        target.kind == InstrumentTarget::Kind::Variable) {
        out.key("variable");
        out.string(scene.variables[target.index].name);
    }
    out.end_object();
}

void write_force(doc::JsonWriter& out, const doc::ForceModel& force,
                 const InstrumentMoment& moment) {
    // A force that did not act in the frame (on a fixed body, or before the first step) stands
    // where it was placed, with no size.
    AppliedPointForce applied{.point = force.point, .force = {0, 0}};
    if (moment.frame != nullptr) {
        const auto& forces = moment.frame->forces;
        auto found = forces.find(force.id);
        // The entry under the force's own id comes first; the one under its body's id is used only
        // when that is absent.
        if (found == forces.end()) {
            found = forces.find(force.body);
        }
        if (found != forces.end()) {
            applied = found->second;
        }
    }
    out.begin_object();
    out.key("force");
    pair(out, applied.force.x, applied.force.y);
    out.key("name");
    out.string(force.name);
    out.key("point");
    pair(out, applied.point.x, applied.point.y);
    out.end_object();
}

} // namespace

// Copies the text piece by piece: the plain part up to a brace, then the number or the untouched
// braces, then on from behind the closing one. Each formula is parsed and compiled anew on each
// call.
std::string label_text(const Lab& lab, std::string_view text, const InstrumentMoment& moment) {
    std::string shown;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t open = text.find('{', at);
        // Without an opening brace `close` becomes npos as well, so one test below covers both a
        // missing and an unclosed brace, and the rest of the text is copied as it is.
        const std::size_t close = open == std::string_view::npos ? open : text.find('}', open + 1);
        if (close == std::string_view::npos) {
            shown.append(text.substr(at));
            break;
        }
        shown.append(text.substr(at, open - at));
        const std::string_view inner = text.substr(open + 1, close - open - 1);
        formula::FormulaResult parsed = formula::parse_formula(inner);
        if (parsed) {
            // A label has no target of its own, so a body's quantity has to be written with its
            // name, as in Ball.v.
            InstrumentNames names(lab.scene(), std::nullopt);
            const formula::FormulaProgram program(parsed.value(), names);
            shown.append(
                number_text(program.evaluate(InstrumentValues(lab, std::nullopt, moment))));
        } else {
            // The + 1 takes in the closing brace: for "{2 +}" at 0, `close` is 4 and all 5
            // characters are copied.
            shown.append(text.substr(open, close - open + 1));
        }
        // Moves past the closing brace, so an inserted number is not scanned again and the loop
        // must come to an end.
        at = close + 1;
    }
    return shown;
}

// The four lists are written in alphabetical order of their keys, and each is present even when
// empty. Within a list the order is that of the scene, so readers can match entries by position.
std::string instruments_json(const Lab& lab, const InstrumentMoment& moment,
                             const InstrumentLatches& latches, LatchDisplay display) {
    const doc::SceneModel& scene = lab.scene();
    doc::JsonWriter out;
    out.begin_object();
    out.key("controls");
    out.begin_array();
    for (const doc::ControlModel& control : scene.controls) {
        write_control(out, scene, control);
    }
    out.end_array();
    out.key("forces");
    out.begin_array();
    for (const doc::ForceModel& force : scene.forces) {
        write_force(out, force, moment);
    }
    out.end_array();
    out.key("labels");
    out.begin_array();
    for (const doc::AnnotationModel& label : scene.annotations) {
        out.string(label_text(lab, label.text, moment));
    }
    out.end_array();
    out.key("meters");
    out.begin_array();
    for (const doc::MeterModel& meter : scene.meters) {
        write_meter(out, lab, meter, moment, latches, display);
    }
    out.end_array();
    out.end_object();
    return out.take();
}

} // namespace vt
