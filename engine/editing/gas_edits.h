#pragma once

// The gas containers' edit keys: a new container at a point, and a container replaced by a
// record the page or the assistant wrote, checked before it is taken.

#include "base/result.h"
#include "document/gas_container.h"
#include "document/scene_model.h"

#include <cstddef>
#include <optional>

namespace vt::editing {

/// The largest box side a container may have, nm; its lid may rise to twice that.
inline constexpr double max_gas_side_nm = 200;
/// The least box area per molecule, nm²: a start at most 16 % covered by molecules.
inline constexpr double min_area_per_molecule_nm2 = 0.05;

/// The container `addGas` makes at `at` ((0, 0) when absent) in `scene`: the defaults of a new
/// container, a new identifier and the name "Gas" ("Gas 2", "Gas 3", … when taken).
doc::GasContainer new_gas_container(const doc::SceneModel& scene, std::optional<doc::Vector2> at);

/// Refuses a container that could run no sound gas, with a message naming the member: a number
/// that is not finite; molecules not a whole number from 0 to 20000 or crowded more than one per
/// 0.05 nm²; a width or start height not above 0 or beyond 200 nm; a molecular mass, start or
/// wall temperature, piston mass or drawing scale not above 0; an outside pressure below 0; a
/// held height not above 0; a time scale below 0 or above 1000.
Status check_gas_container(const doc::GasContainer& gas);

/// Puts `gas` in place of the scene's container `index` once `check_gas_container` passes it. A
/// record without an identifier keeps the one it replaces; one with the identifier of another
/// container is refused; one without a name is named "Gas". Nothing changes on a refusal.
Status replace_gas_container(doc::SceneModel& scene, std::size_t index, doc::GasContainer gas);

} // namespace vt::editing
