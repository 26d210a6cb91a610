/*
 * Adds and removes the meters and sliders of a scene as an edit request asks.
 * apply_instrument_edits looks for four keys in a fixed order, and each payload found is read into
 * a typed value, checked against the scene and then applied to context.scene. The first refusal is
 * returned at once, and whatever earlier keys changed stays in context.scene. New instruments take
 * their default place from the number already in their list, so that place must be worked out
 * before the new one is appended.
 */
#include "editing/part_instruments.h"

#include "base/unique_id.h"
#include "editing/part_payload.h"
#include "measure/control_property.h"
#include "measure/instrument_meter.h"
#include "measure/instrument_target.h"

#include <algorithm>
#include <utility>

namespace vt::editing {

namespace {

struct AddMeter {
    std::int64_t body = 0;
    std::string quantity;
    std::optional<std::string> style;
    std::optional<EditPoint> position;
};

template <class Io>
void describe(Io& io, AddMeter& m) {
    io.member("body", m.body);
    io.optional("position", m.position);
    io.member("quantity", m.quantity);
    io.optional("style", m.style);
}

struct AddControl {
    // Optional, unlike a meter's body: a control may be asked for without naming one.
    std::optional<std::int64_t> body;
    std::string property;
    std::optional<float> minimum;
    std::optional<float> maximum;
    std::optional<EditPoint> position;
};

template <class Io>
void describe(Io& io, AddControl& c) {
    io.optional("body", c.body);
    io.optional("maximum", c.maximum);
    io.optional("minimum", c.minimum);
    io.optional("position", c.position);
    io.member("property", c.property);
}

// Instruments stand as fractions of the canvas. New ones fill a column of seven slots down the
// left side (meters from the top, controls from the bottom) and then one down the right, as the
// shipped scenes place theirs; a position the request gives is held inside the canvas.
constexpr int column_slots = 7;

// Counts 0 to 6 go down the left from y = 0.08 to 0.80, 7 starts the right column at y = 0.08, and
// 14 wraps round to the first slot. The row is taken modulo 7, so a change to column_slots needs
// that number changed with it.
doc::Vector2 meter_slot(std::size_t count) {
    const int slot = static_cast<int>(count % (2 * column_slots));
    return {slot < column_slots ? 0.15f : 0.72f, static_cast<float>(0.08 + 0.12 * (slot % 7))};
}

// Climbs from y = 0.9 to 0.3: count 9 is row 2 of the right column, at (0.72, 0.7).
doc::Vector2 control_slot(std::size_t count) {
    const int slot = static_cast<int>(count % (2 * column_slots));
    return {slot < column_slots ? 0.15f : 0.72f, static_cast<float>(0.9 - 0.1 * (slot % 7))};
}

// Each coordinate is held separately, so (1.3, -0.2) becomes (1, 0).
doc::Vector2 on_canvas(const EditPoint& p) {
    return {std::clamp(p.x, 0.0f, 1.0f), std::clamp(p.y, 0.0f, 1.0f)};
}

Status add_meter(const rapidjson::Value& payload, EditContext& context) {
    doc::SceneModel& scene = context.scene;
    Result<AddMeter> given = read_payload<AddMeter>(payload, "addMeter");
    if (!given) {
        return given.error();
    }
    if (!in_range(given->body, scene.bodies.size())) {
        return refuse("No such body.");
    }
    // The index is signed in the payload and is cast only after in_range has accepted it. The
    // reference stays valid to the end because only scene.meters grows.
    const doc::BodyModel& body = scene.bodies[static_cast<std::size_t>(given->body)];
    const InstrumentTarget target = find_target(scene, body.id);
    // What may be measured depends on the target, so a quantity that exists for another body is
    // still refused here.
    const std::vector<std::string_view> choices = meter_choices(scene, target);
    if (std::find(choices.begin(), choices.end(), given->quantity) == choices.end()) {
        return refuse("Unknown quantity " + given->quantity + ".");
    }
    doc::MeterModel meter;
    meter.id = new_unique_id();
    meter.target = body.id;
    meter.quantity = given->quantity;
    // An absent style compares unequal to "bar", so it gives a digital meter, as does any other
    // word.
    meter.style = given->style == "bar" ? doc::MeterStyle::Bar : doc::MeterStyle::Digital;
    meter.position =
        given->position ? on_canvas(*given->position) : meter_slot(scene.meters.size());
    scene.meters.push_back(std::move(meter));
    return {};
}

Status add_control(const rapidjson::Value& payload, EditContext& context) {
    doc::SceneModel& scene = context.scene;
    Result<AddControl> given = read_payload<AddControl>(payload, "addControl");
    if (!given) {
        return given.error();
    }
    // Stays empty when the request names no body, and find_target is then asked without an
    // identifier.
    std::optional<doc::UniqueID> target_id;
    if (given->body) {
        if (!in_range(*given->body, scene.bodies.size())) {
            return refuse("No such body.");
        }
        target_id = scene.bodies[static_cast<std::size_t>(*given->body)].id;
    }
    const std::optional<doc::ControlProperty> property = control_property_named(given->property);
    const InstrumentTarget target = find_target(scene, target_id);
    // A name that is not known and a property that does not apply to this target get the same
    // refusal. The first test also guards the dereference in the second.
    if (!property || !control_applies(*property, scene, target)) {
        return refuse("Unknown property " + given->property + ".");
    }
    doc::ControlModel control;
    control.id = new_unique_id();
    // Gravity belongs to the world, whatever body the request names.
    if (*property != doc::ControlProperty::Gravity) {
        control.target = target_id;
    }
    control.property = *property;
    // The range depends on the property's present value, read from the scene before the control is
    // added.
    const ControlRange range = default_range(*property, control_value(*property, scene, target));
    // Each limit falls back on its own, so a given minimum can be paired with a default maximum.
    control.minimum = given->minimum.value_or(range.minimum);
    control.maximum = given->maximum.value_or(range.maximum);
    // Needed for limits given in reverse and for a single limit beyond the other's default: a
    // minimum of 50 against a default maximum of 20 becomes 20 to 50.
    if (control.minimum > control.maximum) {
        std::swap(control.minimum, control.maximum);
    }
    control.position =
        given->position ? on_canvas(*given->position) : control_slot(scene.controls.size());
    control.style = doc::ControlStyle::Slider;
    scene.controls.push_back(std::move(control));
    return {};
}

// The payload is the bare index. Erasing moves later entries down by one, so indices a caller
// holds for them are out of date afterwards.
template <class T>
Status remove_at(const rapidjson::Value& payload, std::string_view key, std::vector<T>& list,
                 std::string_view missing) {
    Result<std::int64_t> index = read_payload<std::int64_t>(payload, key);
    if (!index) {
        return index.error();
    }
    if (!in_range(*index, list.size())) {
        return refuse(std::string(missing));
    }
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(*index));
    return {};
}

} // namespace

// Returns the control without adding it, since the scene is const. The slot comes from the present
// number of controls, so two controls made before either is added would share one.
doc::ControlModel variable_control(const doc::SceneModel& scene,
                                   const doc::SceneVariable& variable) {
    doc::ControlModel control;
    control.id = new_unique_id();
    control.target = variable.id;
    control.property = doc::ControlProperty::Variable;
    const ControlRange range = default_range(doc::ControlProperty::Variable, variable.value);
    control.minimum = range.minimum;
    control.maximum = range.maximum;
    control.position = control_slot(scene.controls.size());
    control.style = doc::ControlStyle::Slider;
    return control;
}

Status apply_instrument_edits(const rapidjson::Value& request, EditContext& context) {
    // Removals run before additions, so their indices refer to the lists as they stood before this
    // request added anything, and a new instrument's slot is counted from the shortened list.
    if (const rapidjson::Value* p = payload_of(request, "removeMeter")) {
        if (Status s =
                remove_at(*p, "removeMeter", context.scene.meters, "Δεν υπάρχει αυτός ο μετρητής.");
            !s) {
            return s;
        }
    }
    if (const rapidjson::Value* p = payload_of(request, "removeControl")) {
        if (Status s = remove_at(*p, "removeControl", context.scene.controls,
                                 "Δεν υπάρχει αυτός ο ολισθητής.");
            !s) {
            return s;
        }
    }
    if (const rapidjson::Value* p = payload_of(request, "addMeter")) {
        if (Status s = add_meter(*p, context); !s) {
            return s;
        }
    }
    if (const rapidjson::Value* p = payload_of(request, "addControl")) {
        if (Status s = add_control(*p, context); !s) {
            return s;
        }
    }
    return {};
}

} // namespace vt::editing
