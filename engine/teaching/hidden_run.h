#pragma once

// Runs nobody watches: the solution checks and the assistant's descriptions run a copy of the
// scene in a laboratory of their own, so the open laboratory, its run and its history stay as
// they were.

#include "base/result.h"
#include "core/lab.h"
#include "document/scene_model.h"

#include <cstdint>
#include <memory>

namespace vt::teaching {

/// The longest hidden run, s: ten minutes of simulated time, some 72 000 frames.
inline constexpr double longest_hidden_run_s = 600;

/// A laboratory of its own at the start of a run of a copy of `scene`, recording within
/// `budget`, its first sub-step taken as `start` says. Fails with the install's error when the
/// scene's world cannot be built.
Result<std::unique_ptr<Lab>> start_hidden_run(const doc::SceneModel& scene, RunBudget budget,
                                              StartStep start = StartStep::Solved);

/// The display frames a run of `duration_s` takes in `lab`: the duration over the length of
/// one frame, rounded to the nearest whole frame; 0 for a duration that is not positive. Never
/// more than `longest_hidden_run_s` takes in SI units (72 000), so that a scene in tiny time
/// units cannot keep the engine busy for hours.
std::int64_t frames_for(const Lab& lab, double duration_s);

/// The run time of the laboratory's latest frame, s; 0 without a frame.
double run_time_s(const Lab& lab);

} // namespace vt::teaching
