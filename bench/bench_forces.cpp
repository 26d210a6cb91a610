// Times the frames of 100 balls in a box with a formula force on every ball, and the formula
// forces' own evaluation against the same running world, and prints the share of a frame they
// take and what one evaluation costs.
// Usage: bench_forces

#include "core/rigid_body_adapter.h"
#include "core/world_records.h"
#include "document/scene_io.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using clock_type = std::chrono::steady_clock;

constexpr int balls = 100;
constexpr double frame_duration_s = 1.0 / 120;
// Three simulated seconds settle the pile, then the median of nine batches of one second each,
// the two scenes taking turns so that a change in the machine's load weighs on both alike.
constexpr int warm_up_frames = 360;
constexpr int frames_per_batch = 120;
constexpr int batches = 9;

// Typical force formulas of a lesson: a spring towards a line with damping and a periodic
// push (about twenty nodes), and a lift that reads the body's own mass and velocity.
constexpr const char* force_x = "-4*(x - 1) - 0.5*vx + 0.3*sin(2*pi*t)";
constexpr const char* force_y = "if(vy < 0, -0.2*m*vy, 0) + 0.1*m*cos(t)";

std::string name_of(const char* prefix, int i) {
    std::string s(prefix);
    s.append(std::to_string(i));
    return s;
}

vt::doc::BodyModel body(std::string id, vt::doc::Shape shape, float x, float y,
                        vt::doc::BodyType type) {
    vt::doc::BodyModel b;
    b.id = std::move(id);
    b.name = b.id;
    b.shape = std::move(shape);
    b.transform.position = {x, y};
    b.type = type;
    b.allow_sleep = false;
    b.material.restitution = 0.5f;
    return b;
}

// Balls on a grid 0.5 m apart in a closed box, thrown in all directions.
vt::doc::SceneModel scene() {
    vt::doc::SceneModel s = vt::doc::new_scene(vt::doc::Date{0});
    const int columns = 10;
    const float spacing = 0.5f;
    const float width = (columns + 1) * spacing;
    const float height = 2 * (balls / columns + 1) * spacing;
    for (int i = 0; i < balls; ++i) {
        vt::doc::BodyModel b =
            body(name_of("Ball", i), vt::doc::CircleShape{0.1f + (i % 5) * 0.02f},
                 (i % columns + 1) * spacing - width / 2, (i / columns + 1) * spacing,
                 vt::doc::BodyType::Dynamic);
        b.velocity = {static_cast<float>((i * 7) % 5 - 2), static_cast<float>((i * 3) % 5 - 2)};
        b.formula_force = vt::doc::FormulaForce{.x = force_x, .y = force_y, .torque = ""};
        s.bodies.push_back(std::move(b));
    }
    const float t = 0.2f;
    const auto wall = [&](const char* id, float x, float y, float w, float h) {
        s.bodies.push_back(
            body(id, vt::doc::RectangleShape{w, h}, x, y, vt::doc::BodyType::Static));
    };
    wall("Floor", 0, -t / 2, width + 2 * t, t);
    wall("Ceiling", 0, height + t / 2, width + 2 * t, t);
    wall("Left", -width / 2 - t / 2, height / 2, t, height);
    wall("Right", width / 2 + t / 2, height / 2, t, height);
    return s;
}

// The median of `batches` timings of `run`, seconds.
template <class Run>
double median_seconds(Run run) {
    std::vector<double> seconds;
    for (int batch = 0; batch < batches; ++batch) {
        const auto start = clock_type::now();
        run();
        seconds.push_back(std::chrono::duration<double>(clock_type::now() - start).count());
    }
    std::sort(seconds.begin(), seconds.end());
    return seconds[seconds.size() / 2];
}

} // namespace

int main() {
    vt::RigidBodyAdapter adapter;
    if (!adapter.load(scene()).ok()) {
        std::fprintf(stderr, "bench_forces: the scene does not load\n");
        return 1;
    }
    for (int i = 0; i < warm_up_frames; ++i) {
        adapter.step(frame_duration_s);
    }
    const double frame_s = median_seconds([&] {
                               for (int i = 0; i < frames_per_batch; ++i) {
                                   adapter.step(frame_duration_s);
                               }
                           }) /
                           frames_per_batch;
    // The formula forces' own work, as the sub-step does it: every ball's formulas evaluated
    // against the running world, once per sub-step, with the world as the last frame left it.
    const auto sub_steps = static_cast<int>(frame_duration_s / adapter.step_size() + 0.5);
    const vt::WorldRecords& w = *adapter.records();
    volatile double sink = 0;
    const double formulas_s = median_seconds([&] {
                                  for (int i = 0; i < frames_per_batch * sub_steps; ++i) {
                                      double sum = 0;
                                      for (const vt::FormulaBody& f : w.formula_bodies) {
                                          sum += f.x.evaluate(*f.scope) + f.y.evaluate(*f.scope);
                                      }
                                      sink = sink + sum;
                                  }
                              }) /
                              frames_per_batch;
    // Two formulas a ball each sub-step (the blank torque is never evaluated).
    const double evaluations = static_cast<double>(w.formula_bodies.size()) * 2 * sub_steps;
    std::printf("formula forces, %zu bodies, %d sub-steps a frame: %.1f us of a %.1f us frame "
                "(%.1f %%), %.0f ns per formula\n",
                w.formula_bodies.size(), sub_steps, formulas_s * 1e6, frame_s * 1e6,
                100 * formulas_s / frame_s, formulas_s * 1e9 / evaluations);
    return 0;
}
