#pragma once

// The wave objects' edit keys: a new string, ripple tank, Doppler set-up or photocell, and an
// object replaced by a record the page or the assistant wrote, checked before it is taken.

#include "base/result.h"
#include "document/scene_model.h"
#include "document/wave_object.h"

#include <optional>
#include <string_view>

namespace vt::editing {

/// The object `addWave` makes of `kind` ("string", "tank", "doppler" or "photocell", in any
/// case) centred at `at` ((0, 0) when absent), unturned, with the records' defaults and an
/// identifier no wave object of `scene` has. Refused with "Unknown wave " and the word for any
/// other kind.
Result<doc::WaveObject> new_wave_object(const doc::SceneModel& scene, std::string_view kind,
                                        std::optional<doc::Vector2> at);

/// Puts `object` in place of the scene's wave object `index`, refusing a record that cannot
/// run soundly: a number that is not finite, a size, speed or frequency that is not positive, a
/// tank with other than 0, 1 or 2 sources or more than ten times as tall as wide, a wall or a
/// probe outside its object, a photocell of an unknown metal, a wavelength that is not positive
/// or a negative intensity. A record without an identifier keeps the one it replaces; one with
/// the identifier of another wave object is refused. An object without a name is named by its
/// kind.
Status replace_wave_object(doc::SceneModel& scene, std::size_t index, doc::WaveObject object);

/// The check `replace_wave_object` makes of a record.
Status check_wave_object(const doc::WaveObject& object);

} // namespace vt::editing
