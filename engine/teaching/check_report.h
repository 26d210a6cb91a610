#pragma once

// The solution checks as the assistant tools set them and read their run.

#include "base/result.h"
#include "document/scene_check.h"
#include "document/scene_model.h"
#include "teaching/solution_checks.h"

#include <span>
#include <string>

namespace vt::teaching {

/// Whether `checks` may be set on `scene`: each needs a finite expected value ("expected must
/// be a number."), a tolerance not below 0 ("tolerance must not be negative."), a time, if any,
/// within 0…600 s ("time must be between 0 and 600 s."), and a check without a time needs a
/// scene with a stop condition ("A check without a time is read where the run ends: …").
/// Fails (Refused) with the first of these messages.
Status accept_checks(const doc::SceneModel& scene, std::span<const doc::SceneCheck> checks);

/// The run of `checks` as text, one line a check and a count at the end:
/// "1. PASS υ στα 2 s at t = 2.00 s: -19.6 m/s, expected -19.6 ± 0.100" … "2 of 3 checks pass.".
/// A check without a label is named by its formula.
std::string check_report(std::span<const doc::SceneCheck> checks, const CheckRun& run);

/// Runs the checks of `scene` and reports them; "The scene has no checks; set_checks writes
/// them." without checks. Fails with the run's failure text when the checks cannot be run.
Result<std::string> run_and_report_checks(const doc::SceneModel& scene);

} // namespace vt::teaching
