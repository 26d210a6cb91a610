#pragma once

// Changing one meter or control from the page: its style, quantity, formula, texts and range.

#include "base/result.h"
#include "document/scene_model.h"
#include "formula/formula_error.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vt {

/// One edit of one instrument: `meter` or `control` names it by position; only the members
/// present change.
struct InstrumentEdit {
    std::optional<std::int64_t> meter;
    std::optional<std::int64_t> control;
    std::optional<std::string> style;
    std::optional<std::string> quantity;
    std::optional<std::string> formula;
    std::optional<std::string> label;
    std::optional<std::string> unit;
    std::optional<float> minimum;
    std::optional<float> maximum;
    std::optional<std::string> condition;
    std::optional<std::string> property;
    std::optional<std::string> action;
};

template <class Io>
void describe(Io& io, InstrumentEdit& e) {
    io.optional("action", e.action);
    io.optional("condition", e.condition);
    io.optional("control", e.control);
    io.optional("formula", e.formula);
    io.optional("label", e.label);
    io.optional("maximum", e.maximum);
    io.optional("meter", e.meter);
    io.optional("minimum", e.minimum);
    io.optional("property", e.property);
    io.optional("quantity", e.quantity);
    io.optional("style", e.style);
    io.optional("unit", e.unit);
}

/// How a formula error is worded for the person who typed it (English unless translated).
using FormulaWording = std::function<std::string(const formula::FormulaError&)>;

/// Reads an `InstrumentEdit` from JSON text. Fails (Refused) with "Δεν διαβάστηκε η ρύθμιση."
/// followed by the decoder's description when the text does not decode, or when it names
/// neither or both of a meter and a control.
Result<InstrumentEdit> read_instrument_edit(std::string_view text);

/// `scene` with the edit made, built whole before anything is given back. Fails (Refused) with
/// "Δεν υπάρχει αυτός ο μετρητής." or "Δεν υπάρχει αυτός ο ολισθητής." for an index out of range,
/// and with `wording` of the formula language's error for a formula or condition that does not
/// parse or names what the scene lacks.
///
/// Meters: `style` "digital" or "bar" (other text is ignored), `quantity` as given, `formula`,
/// `condition`, `label` and `unit` trimmed (an empty text clears them), `minimum` and `maximum`.
/// Controls: `style`, `action` and `property` by their shown names (unknown ones are ignored); a
/// property that changes resets the range to its default for the target's current value before
/// any `minimum` or `maximum` of the same edit applies; `label` as for meters.
Result<doc::SceneModel> edit_instrument(const doc::SceneModel& scene, const InstrumentEdit& edit,
                                        const FormulaWording& wording);

} // namespace vt
