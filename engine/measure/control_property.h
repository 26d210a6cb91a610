#pragma once

// What a control can change: where each property lives, what it reads now and the range a new
// control starts with.

#include "document/control_model.h"
#include "document/scene_model.h"
#include "measure/instrument_target.h"

#include <optional>
#include <string_view>
#include <vector>

namespace vt {

/// The property shown as `name` ("Mass", "Kinetic μk" … "Variable"), or empty.
std::optional<doc::ControlProperty> control_property_named(std::string_view name);

/// The shown name: "Mass", "Kinetic μk", "Gravity g".
std::string_view name_of(doc::ControlProperty property);

/// The unit shown: "kg", "μC", "m/s²"; none for friction and elasticity; a variable's own unit.
std::string_view control_unit(doc::ControlProperty property, const doc::SceneModel& scene,
                              const InstrumentTarget& target);

/// Whether `property` lives on `target`: mass and charge on a dynamic body, friction and
/// elasticity on any body, stiffness, damping, natural length and the motor's on the connection
/// kinds that have them, a variable's value on a variable, gravity on the world whatever the
/// target.
bool control_applies(doc::ControlProperty property, const doc::SceneModel& scene,
                     const InstrumentTarget& target);

/// The properties offered for `target`, in order: gravity alone without a target.
std::vector<doc::ControlProperty> control_choices(const doc::SceneModel& scene,
                                                  const InstrumentTarget& target);

/// The property's value now, in the control's unit (charge in μC); empty where it does not apply.
std::optional<double> control_value(doc::ControlProperty property, const doc::SceneModel& scene,
                                    const InstrumentTarget& target);

/// A control's range.
struct ControlRange {
    float minimum = 0;
    float maximum = 0;

    bool operator==(const ControlRange&) const = default;
};

/// The range a control of `property` starts with around the value `current` (1 when empty):
/// 0 … max(3v, 1) for mass, stiffness, damping and natural length; 0 … 1 for friction and
/// elasticity; ±max(2|v|, 1) for charge and the motor; 0 … max(2v, 20) for gravity; for a
/// variable 0 … max(2|v|, 1), symmetric about 0 when v is negative.
ControlRange default_range(doc::ControlProperty property, std::optional<double> current);

} // namespace vt
