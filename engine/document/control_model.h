#pragma once

#include "document/values.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace vt::doc {

/// What a control changes, stored by the name it is shown with.
enum class ControlProperty {
    Mass,
    Friction,
    Elasticity,
    Charge,
    Stiffness,
    Damping,
    NaturalLength,
    MotorSpeed,
    MotorEffort, ///< a motor's torque, or a linear motor's force
    Gravity,
    Variable,
};

constexpr std::array<std::string_view, 11> names_of(ControlProperty) {
    return {"Mass",           "Kinetic μk",  "Elasticity",   "Charge q",  "Stiffness", "Damping",
            "Natural Length", "Motor Speed", "Motor Torque", "Gravity g", "Variable"};
}

/// How a control is drawn.
enum class ControlStyle { Slider, Field, Button };

constexpr std::array<std::string_view, 3> names_of(ControlStyle) {
    return {"Slider", "Number Field", "Button"};
}

/// What a button does.
enum class ControlAction { Toggle, PlayPause, Reset, Step };

constexpr std::array<std::string_view, 4> names_of(ControlAction) {
    return {"Switch On/Off", "Run / Pause", "Back to Start", "Step"};
}

/// A slider, number field or button on the canvas that sets one property.
struct ControlModel {
    UniqueID id;
    std::optional<UniqueID> target; ///< a body, connection or variable; absent for gravity
    ControlProperty property = ControlProperty::Mass;
    float minimum = 0; ///< in the property's unit
    float maximum = 0; ///< in the property's unit
    Vector2 position;  ///< fractions of the canvas's width and height
    std::optional<ControlStyle> style;
    std::optional<ControlAction> action;
    std::optional<std::string> label;
};

template <class Io>
void describe(Io& io, ControlModel& c) {
    io.optional("action", c.action);
    io.member("id", c.id);
    io.optional("label", c.label);
    io.member("maximum", c.maximum);
    io.member("minimum", c.minimum);
    io.member("position", c.position);
    io.member("property", c.property);
    io.optional("style", c.style);
    io.optional("target", c.target);
}

} // namespace vt::doc
