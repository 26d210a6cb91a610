/*
 * Applies one edit to one meter or control of a scene. read_instrument_edit turns text into an
 * InstrumentEdit and insists that it names exactly one instrument; edit_instrument then copies the
 * scene, finds the instrument by index in the copy and changes the fields the edit carries. Fields
 * the edit leaves out keep their values. A refusal comes back as an error with a message, and the
 * copy is dropped, so the caller's scene is untouched either way.
 */
#include "measure/instrument_edit.h"

#include "document/json_codec.h"
#include "formula/formula_names.h"
#include "formula/scene_names.h"
#include "measure/control_property.h"
#include "measure/instrument_target.h"

#include <vector>

namespace vt {

namespace {

// Stands alone when the edit names both instruments or neither, and is followed by the reader's
// own message when the text does not parse.
constexpr std::string_view unreadable = "Δεν διαβάστηκε η ρύθμιση.";
constexpr std::string_view no_meter = "Δεν υπάρχει αυτός ο μετρητής.";
constexpr std::string_view no_control = "Δεν υπάρχει αυτός ο ολισθητής.";

Error refused(std::string_view message) {
    return Error{ErrorCode::Refused, std::string(message)};
}

// Strips ASCII white space at both ends and keeps it inside: "  a b " becomes "a b". Text of
// nothing but spaces gives an empty string.
std::string trimmed(std::string_view text) {
    constexpr std::string_view space = " \t\n\r\f\v";
    const std::size_t first = text.find_first_not_of(space);
    if (first == std::string_view::npos) {
        return {};
    }
    const std::size_t last = text.find_last_not_of(space);
    return std::string(text.substr(first, last - first + 1));
}

// A text member: trimmed, and an empty text clears it.
void set_text(std::optional<std::string>& field, const std::optional<std::string>& given) {
    // Absent means "leave as it is", which differs from a given but blank text, which clears the
    // field.
    if (!given) {
        return;
    }
    std::string text = trimmed(*given);
    if (text.empty()) {
        field.reset();
    } else {
        field = std::move(text);
    }
}

// The position in names_of is cast straight to the enum, so that list must follow the enum's
// ordinals. An unknown name gives no value, and the callers here then keep the old setting.
template <class Enum>
std::optional<Enum> named(std::string_view name) {
    constexpr auto names = doc::names_of(Enum{});
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) {
            return static_cast<Enum>(i);
        }
    }
    return std::nullopt;
}

// Null for an index outside the list. The pointer refers into the vector and is good only until
// the vector reallocates.
template <class T>
T* item(std::vector<T>& list, std::int64_t index) {
    if (index < 0 || static_cast<std::uint64_t>(index) >= list.size()) {
        return nullptr;
    }
    return &list[static_cast<std::size_t>(index)];
}

// Checks a formula or condition against the scene's names, where bare quantities belong to the
// meter's body or point when it has one.
Status check_text(const doc::SceneModel& scene, const doc::MeterModel& meter,
                  const std::optional<std::string>& text, const FormulaWording& wording) {
    // A text that was cleared has nothing to check and passes.
    if (!text) {
        return {};
    }
    const formula::SceneNames scene_names(scene);
    const formula::NameScope scope =
        scene_names.scope(find_target(scene, meter.target).traced() ? formula::FormulaPlace::Body
                                                                    : formula::FormulaPlace::Scene);
    formula::FormulaResult checked = formula::check_formula(*text, scope);
    if (!checked) {
        return Error{ErrorCode::Refused, wording(checked.error())};
    }
    return {};
}

Status edit_meter(const doc::SceneModel& scene, doc::MeterModel& meter, const InstrumentEdit& e,
                  const FormulaWording& wording) {
    if (e.style) {
        if (auto style = named<doc::MeterStyle>(*e.style)) {
            meter.style = *style;
        }
    }
    if (e.quantity) {
        meter.quantity = *e.quantity;
    }
    // Both texts are checked before either is stored, so a refusal leaves the meter whole (the
    // caller discards the copy in any case).
    std::optional<std::string> formula = meter.formula;
    std::optional<std::string> condition = meter.condition;
    set_text(formula, e.formula);
    set_text(condition, e.condition);
    // Only a text carried by this edit is checked. Changing just the label therefore succeeds even
    // if the stored formula no longer fits the scene's names.
    if (e.formula) {
        if (Status ok = check_text(scene, meter, formula, wording); !ok) {
            return ok;
        }
    }
    if (e.condition) {
        if (Status ok = check_text(scene, meter, condition, wording); !ok) {
            return ok;
        }
    }
    meter.formula = std::move(formula);
    meter.condition = std::move(condition);
    set_text(meter.label, e.label);
    set_text(meter.unit, e.unit);
    if (e.minimum) {
        meter.minimum = *e.minimum;
    }
    if (e.maximum) {
        meter.maximum = *e.maximum;
    }
    return {};
}

void edit_control(const doc::SceneModel& scene, doc::ControlModel& control,
                  const InstrumentEdit& e) {
    if (e.style) {
        if (auto style = named<doc::ControlStyle>(*e.style)) {
            control.style = *style;
        }
    }
    if (e.action) {
        if (auto action = named<doc::ControlAction>(*e.action)) {
            control.action = *action;
        }
    }
    if (e.property) {
        auto property = control_property_named(*e.property);
        // Sending the current property again does not count as a change, so limits set earlier
        // survive it.
        if (property && *property != control.property) {
            control.property = *property;
            const InstrumentTarget target = find_target(scene, control.target);
            // A new property makes the old limits meaningless, so they are replaced by a default
            // range derived from the value the target has now.
            const ControlRange range =
                default_range(*property, control_value(*property, scene, target));
            control.minimum = range.minimum;
            control.maximum = range.maximum;
        }
    }
    // Must come after the property step, which overwrites both limits. An edit with a new property
    // and only a minimum ends up with its own minimum and the default maximum.
    if (e.minimum) {
        control.minimum = *e.minimum;
    }
    if (e.maximum) {
        control.maximum = *e.maximum;
    }
    set_text(control.label, e.label);
}

} // namespace

Result<InstrumentEdit> read_instrument_edit(std::string_view text) {
    Result<InstrumentEdit> edit = doc::read_record_text<InstrumentEdit>(text);
    if (!edit) {
        std::string message(unreadable);
        message.append(" ");
        message.append(edit.error().message);
        return refused(message);
    }
    // Equal means both are present or both are missing; exactly one must be given.
    if (edit->meter.has_value() == edit->control.has_value()) {
        return refused(unreadable);
    }
    return edit;
}

Result<doc::SceneModel> edit_instrument(const doc::SceneModel& scene, const InstrumentEdit& edit,
                                        const FormulaWording& wording) {
    doc::SceneModel changed = scene;
    // For an edit built in code with both indices set, the meter wins and the control is ignored.
    if (edit.meter) {
        doc::MeterModel* meter = item(changed.meters, *edit.meter);
        if (meter == nullptr) {
            return refused(no_meter);
        }
        // The helpers read names, targets and values from the original scene while writing to the
        // copy, so a half-applied edit never feeds back into its own checks.
        if (Status ok = edit_meter(scene, *meter, edit, wording); !ok) {
            return ok.error();
        }
    } else if (edit.control) {
        doc::ControlModel* control = item(changed.controls, *edit.control);
        if (control == nullptr) {
            return refused(no_control);
        }
        edit_control(scene, *control, edit);
    } else {
        return refused(unreadable);
    }
    return changed;
}

} // namespace vt
