#pragma once

// Rulers and protractors laid on the scene: their ends read at the bodies' poses, and the
// requests that lay or lift them.

#include "base/result.h"
#include "core/physics_snapshot.h"
#include "document/scene_model.h"

#include <string>
#include <string_view>
#include <vector>

namespace vt {

/// Where a body stands: its origin and its turn.
struct BodyPose {
    double x = 0;     ///< m
    double y = 0;     ///< m
    double angle = 0; ///< rad
};

/// Every body's pose in document order: as `frame` holds it, else (no frame, or a body the
/// frame does not hold) as the document places it.
std::vector<BodyPose> body_poses(const doc::SceneModel& scene, const PhysicsSnapshot* frame);

/// Puts the caller's poses over `poses`: `text` is a JSON array of numbers or nulls, three per
/// body in document order (x, y, angle); a body whose three values are all finite numbers takes
/// them, every other keeps its pose. Text that is not such an array changes nothing.
void take_poses(std::string_view text, std::vector<BodyPose>& poses);

/// The rulers and protractors of `scene` read with the bodies at `poses`, as the JSON object
/// {"rulers": [...], "protractors": [...]}: each ruler's label, start, end, length, dx, dy,
/// angle (degrees) and which ends are attached; each protractor's label, vertex, a, b, degrees
/// (0 to 180; 0 with an arm of no length) and which points are attached.
std::string measures_json(const doc::SceneModel& scene, const std::vector<BodyPose>& poses);

/// The measuring tools of a scene.
struct MeasuringTools {
    std::vector<doc::RulerMeasurement> rulers;
    std::vector<doc::ProtractorMeasurement> protractors;
};

/// The scene's tools after the request `text`, a JSON object with optional `ruler` (two ends),
/// `protractor` (three ends: vertex, a, b), `removeRuler` and `removeProtractor` (indices),
/// applied in that order; each end is {"point": [x, y], "body": index}, the body optional. An
/// end on a body is stored in that body's own axes at its pose in `poses`, and follows it. A
/// list of another length and an index out of range change nothing. Fails, changing
/// nothing, when the text is not such an object (Unreadable).
Result<MeasuringTools> edit_measuring_tools(const doc::SceneModel& scene,
                                            const std::vector<BodyPose>& poses,
                                            std::string_view text);

} // namespace vt
