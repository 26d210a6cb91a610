#pragma once

#include "base/result.h"
#include "document/scene_model.h"

#include <string>
#include <string_view>

namespace vt::doc {

/// Reads a `.psim` document: a root object whose `scene` member is the scene, or the bare scene
/// record itself. Fails (ErrorCode::Unreadable) with a message naming the first problem and the
/// member path where it is.
Result<SceneModel> read_scene(std::string_view text);

/// Writes the scene record (no root wrapper) in the engine's own form; "null" when the scene
/// holds a value JSON cannot hold.
std::string write_scene(const SceneModel& scene);

/// Checks the rules a scene must keep beyond its JSON form: ids unique within their kind.
Status check_scene(const SceneModel& scene);

/// The scene a new document starts as, stamped with `now`.
SceneModel new_scene(Date now);

} // namespace vt::doc
