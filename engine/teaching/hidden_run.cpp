#include "teaching/hidden_run.h"

#include "labs/laboratories.h"

#include <algorithm>
#include <cmath>

namespace vt::teaching {

Result<std::unique_ptr<Lab>> start_hidden_run(const doc::SceneModel& scene, RunBudget budget,
                                              StartStep start) {
    auto lab = std::make_unique<Lab>(doc::SceneModel{}, budget);
    lab->set_start_step(start);
    labs::attach_laboratories(*lab);
    Status installed = lab->install(scene);
    if (!installed) {
        return installed.error();
    }
    return lab;
}

std::int64_t frames_for(const Lab& lab, double duration_s) {
    // A time unit that is zero or negative makes no frame length at all; such a run has none.
    const double frames = duration_s / lab.frame_duration_s();
    if (!(frames > 0)) {
        return 0;
    }
    // In frames of 1/120 s, as a scene in SI units runs them.
    const double most = longest_hidden_run_s * RigidBodyAdapter::frame_rate;
    return std::llround(std::min(frames, most));
}

double run_time_s(const Lab& lab) {
    return lab.snapshot() ? lab.snapshot()->timestamp : 0;
}

} // namespace vt::teaching
