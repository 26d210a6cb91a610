#pragma once

#include "document/scene_model.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace vt {

/// What an instrument's `target` names in its scene.
struct InstrumentTarget {
    enum class Kind { None, Body, Point, Joint, Variable };

    Kind kind = Kind::None;
    std::size_t index = 0; ///< position in the scene's list of that kind

    /// A body or marked point: something with recorded samples.
    bool traced() const { return kind == Kind::Body || kind == Kind::Point; }
};

/// Finds `id` among the scene's bodies, then points, connections and variables; Kind::None when
/// there is no id or nothing has it.
InstrumentTarget find_target(const doc::SceneModel& scene, const std::optional<doc::UniqueID>& id);

/// The target's shown name; empty for Kind::None.
std::optional<std::string_view> target_name(const doc::SceneModel& scene,
                                            const InstrumentTarget& target);

/// The id of a traced target (a body or point), for reading its samples; empty otherwise.
std::optional<doc::UniqueID> traced_id(const doc::SceneModel& scene,
                                       const InstrumentTarget& target);

} // namespace vt
