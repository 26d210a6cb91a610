#pragma once

#include "document/values.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace vt::doc {

/// A meter shows a number, or a bar between its minimum and maximum.
enum class MeterStyle { Digital, Bar };

constexpr std::array<std::string_view, 2> names_of(MeterStyle) {
    return {"digital", "bar"};
}

/// A meter on the canvas: one quantity of a body or connection, or a formula.
struct MeterModel {
    UniqueID id;
    std::optional<UniqueID> target; ///< absent for a meter that shows a formula
    std::string quantity;           ///< a catalogue name, or "Formula"
    std::optional<std::string> formula;
    std::optional<std::string> label;
    std::optional<std::string> unit;
    MeterStyle style = MeterStyle::Digital;
    std::optional<float> minimum;         ///< the bar's range, in the quantity's unit
    std::optional<float> maximum;         ///< the bar's range, in the quantity's unit
    Vector2 position;                     ///< fractions of the canvas's width and height
    std::optional<std::string> condition; ///< latches the value when it first holds
};

template <class Io>
void describe(Io& io, MeterModel& m) {
    io.optional("condition", m.condition);
    io.optional("formula", m.formula);
    io.member("id", m.id);
    io.optional("label", m.label);
    io.optional("maximum", m.maximum);
    io.optional("minimum", m.minimum);
    io.member("position", m.position);
    io.member("quantity", m.quantity);
    io.member("style", m.style);
    io.optional("target", m.target);
    io.optional("unit", m.unit);
}

} // namespace vt::doc
