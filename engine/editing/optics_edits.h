#pragma once

// The optics bench's edit keys: a new element of one of the pieces the page offers, and an
// element replaced by a record the page or the assistant wrote, checked before it is taken.

#include "base/result.h"
#include "document/optical_element.h"
#include "document/scene_model.h"

#include <optional>
#include <string_view>

namespace vt::editing {

/// The element `addOptics` makes of the piece named `kind` ("Laser", "Beam", "Lamp", "Mirror",
/// "Concave Mirror", "Convex Mirror", "Converging Lens", "Diverging Lens", "Glass Block",
/// "Prism", "Screen", "Light Detector") centred at `at` ((0, 0) when absent), at angle 0, with
/// an identifier no element of `scene` has; refused with "Unknown optics piece " followed by the
/// word and a full stop for any other word.
Result<doc::OpticalElement> new_optical_element(const doc::SceneModel& scene, std::string_view kind,
                                                std::optional<doc::Vector2> at);

/// Refuses an element that could not give sound light: a number that is not finite, a length
/// that is not positive, a lens of focal length 0, a curved mirror of radius 0, a wavelength or
/// refractive index that is not positive, a source of fewer than 1 or more than 1000 rays, a
/// beam of negative width or a lamp of negative spread, glass of fewer than three corners, of no
/// area or with sides that cross.
Status check_optical_element(const doc::OpticalElement& element);

/// Puts `element` in place of the scene's element `index` once it passes the check. A record
/// without an identifier keeps the one it replaces; one with the identifier of another element
/// is refused. A record without a name is named by its kind.
Status replace_optical_element(doc::SceneModel& scene, std::size_t index,
                               doc::OpticalElement element);

} // namespace vt::editing
