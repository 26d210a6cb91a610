// Times the accurate integrator on spring chains of 2 and 20 bodies: one sub-step is an advance
// over 1/960 s with the carried step size plus the write-back of every body, as the sub-step loop
// runs it. Prints the time per sub-step and the trial steps it took.
// Usage: bench_integrator

#include "core/accurate_group.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <vector>

namespace {

// A free chain: bodies 0.5 m apart along x, joined by springs of 200 N/m whose anchors sit
// 0.05 m from each centre towards the neighbour and whose rest length is 0.3 m, so every spring
// starts stretched by 0.1 m and the chain oscillates about its centre.
vt::AccurateGroupModel spring_chain(std::size_t bodies) {
    vt::AccurateGroupModel model;
    for (std::size_t i = 0; i < bodies; ++i) {
        vt::AccurateBody body;
        body.mass = 1.0;
        body.inertia = 0.02;
        model.bodies.push_back(body);
    }
    for (std::size_t i = 0; i + 1 < bodies; ++i) {
        vt::AccurateSpring spring;
        spring.body_a = i;
        spring.body_b = i + 1;
        spring.local_anchor_a = {0.05, 0.0};
        spring.local_anchor_b = {-0.05, 0.0};
        spring.stiffness = 200.0;
        spring.rest_length = 0.3;
        model.springs.push_back(spring);
    }
    return model;
}

void run(std::size_t bodies) {
    const vt::AccurateGroupModel model = spring_chain(bodies);
    const double h = 1.0 / 960.0;
    std::vector<double> state(bodies * vt::accurate_state_size, 0.0);
    for (std::size_t i = 0; i < bodies; ++i) {
        state[i * vt::accurate_state_size] = 0.5 * static_cast<double>(i);
    }
    vt::DormandPrinceWorkspace workspace;
    double carried = 0;
    double t = 0;
    long trials = 0;
    std::vector<vt::WorldBodyWrite> written(bodies);

    using clock = std::chrono::steady_clock;
    // Ten simulated seconds per round; the median of 7 rounds, so one slow round (another
    // process, a page fault) does not move the figure.
    const int steps_per_round = 9600;
    std::vector<double> seconds;
    for (int round = 0; round < 7; ++round) {
        const auto start = clock::now();
        for (int s = 0; s < steps_per_round; ++s) {
            const vt::AccurateStepResult r =
                vt::advance_accurate_group(model, t, h, state, carried, workspace);
            carried = r.integration.next_step;
            trials += r.integration.trials;
            t += h;
            for (std::size_t i = 0; i < bodies; ++i) {
                written[i] = vt::accurate_write_back(model, i, h, state, r.final_derivative);
            }
        }
        seconds.push_back(std::chrono::duration<double>(clock::now() - start).count());
    }
    std::sort(seconds.begin(), seconds.end());
    const double per_step_us = seconds[seconds.size() / 2] / steps_per_round * 1e6;
    std::printf("%2zu bodies: %8.2f us per sub-step, %.2f trial steps per sub-step, last body at "
                "x = %.3f m after %.0f s\n",
                bodies, per_step_us, static_cast<double>(trials) / (7.0 * steps_per_round),
                written.back().origin.x, t);
}

} // namespace

int main() {
    run(2);
    run(20);
    return 0;
}
