#pragma once

// The edit keys that add and remove meters and controls.

#include "base/result.h"
#include "document/scene_model.h"
#include "editing/edit_context.h"

#include <rapidjson/document.h>

namespace vt::editing {

/// Applies `addMeter`, `addControl`, `removeMeter` and `removeControl`. A meter is added on a
/// body for a quantity that body offers ("No such body.", "Unknown quantity " and the name); a
/// control for a property that applies to its body, or to the world without one ("Unknown
/// property " and the name), with the default range for the property's present value unless
/// the request gives one. Removing fails with "Δεν υπάρχει αυτός ο μετρητής." or "Δεν υπάρχει
/// αυτός ο ολισθητής.".
Status apply_instrument_edits(const rapidjson::Value& request, EditContext& context);

/// A control of the property "Variable" for the variable `variable`, with its default range,
/// placed below the scene's other controls.
doc::ControlModel variable_control(const doc::SceneModel& scene,
                                   const doc::SceneVariable& variable);

} // namespace vt::editing
