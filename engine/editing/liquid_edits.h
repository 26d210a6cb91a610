#pragma once

// The particle liquids' edit keys: a new block of water, honey, jelly or sand, or a new tap, and
// an entry replaced by a record the page or the assistant wrote, checked before it is taken.

#include "base/result.h"
#include "document/liquid_model.h"
#include "document/scene_model.h"

#include <optional>
#include <string_view>

namespace vt::editing {

/// The entry `addLiquid` makes of `kind` in `scene` (which it does not change), with a new
/// identifier. "tap": a water tap named "Tap" (numbered when the name is taken) at `at`, mouth
/// 0.15 m wide, 0.08 m high, pointing at −0.15 rad, pouring at 2.2 m/s, open. "water", "honey",
/// "jelly", "sand": a block named by its material, 0.6 × 0.4 m centred at `at`, or with `to` the
/// rectangle between the two points, each side at least 0.1 m. `at` is (0, 0) when absent.
/// Refused with "Unknown liquid " followed by the kind and a full stop for any other word, and
/// for points that are not finite.
Result<doc::LiquidModel> new_liquid(const doc::SceneModel& scene, std::string_view kind,
                                    std::optional<doc::Vector2> at, std::optional<doc::Vector2> to);

/// Puts `liquid` in place of the scene's entry `index`, refusing a record that could make no
/// sound liquid: a number that is not finite, a block without a positive width and height, a tap
/// without a positive mouth width or with a negative speed or volume. A record without an
/// identifier keeps the one it replaces; one with the identifier of another entry is refused. An
/// entry without a name is named by its material (a tap "Tap").
Status replace_liquid(doc::SceneModel& scene, std::size_t index, doc::LiquidModel liquid);

} // namespace vt::editing
