#pragma once

// The solution checks of a scene, verified in a hidden run: each check's formula read at its
// moment and compared with the worked solution's value.

#include "base/result.h"
#include "document/scene_check.h"
#include "document/scene_model.h"

#include <vector>

namespace vt::teaching {

/// The outcome of a hidden run of the checks.
struct CheckRun {
    std::vector<doc::SceneCheckResult> rows; ///< one per check, in the order of the checks
    double end_s = 0;                        ///< run time of the run's last frame
    bool stopped = false;                    ///< the run ended at the scene's stop condition
};

/// How long the hidden run of the checks of `scene` lasts, s: with a check that has no time, the
/// scene's maximum duration, or 600 s without one; otherwise 0.02 of the scene's time unit (0.02 s
/// in SI units) past the latest check time. Never more than 600 s, never below 0.
double check_run_duration(const doc::SceneModel& scene);

/// Runs a copy of `scene` from its start exactly as the laboratory runs it (its frame length and
/// its stop condition) for `check_run_duration`, and reads every check at its moment: its time,
/// or the end of the run; a moment between two frames is interpolated linearly, one past the
/// end reads the last frame (`after`). A check passes when its value is finite and within its
/// tolerance (+1e-12) of the expected one. Fails, with no rows, on the first formula that does
/// not read against the scene's bodies and variables ("The formula "x >" does not read: The
/// formula ends too soon.", "... does not read: No body is called “Ghost”.") or with "The scene
/// could not be run." when its world cannot be built. A scene without checks is not run.
Result<CheckRun> run_checks(const doc::SceneModel& scene);

} // namespace vt::teaching
