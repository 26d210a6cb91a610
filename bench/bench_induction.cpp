// Times the frames of a ring (a loop of 96 points) swinging through the disc of a coil's field
// (96 points too), the heaviest induction there is, against the same scene with the ring's
// resistance at 0 (no induction), and prints the cost of the induction per frame and its share
// of the 8.3 ms a frame may take at 120 frames a second.
// Usage: bench_induction

#include "core/rigid_body_adapter.h"
#include "document/scene_io.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using clock_type = std::chrono::steady_clock;

constexpr double frame_duration_s = 1.0 / 120;
constexpr int frames_per_batch = 120;
constexpr int batches = 9;

vt::doc::SceneModel scene(float resistance) {
    vt::doc::SceneModel s = vt::doc::new_scene(vt::doc::Date{0});
    vt::doc::BodyModel ring;
    ring.id = "Ring";
    ring.name = "Ring";
    ring.shape = vt::doc::CircleShape{0.5f};
    ring.transform.position = {-1.2f, 0};
    ring.is_sensor = true;
    ring.allow_sleep = false;
    ring.conductor = vt::doc::Conductor{vt::doc::ConductorKind::Loop, resistance};
    s.bodies.push_back(ring);
    vt::doc::BodyModel pivot = ring;
    pivot.id = "Pivot";
    pivot.name = "Pivot";
    pivot.type = vt::doc::BodyType::Static;
    pivot.conductor.reset();
    pivot.shape = vt::doc::CircleShape{0.05f};
    pivot.transform.position = {0, 3};
    s.bodies.push_back(pivot);
    vt::doc::JointModel rod;
    rod.id = "Rod";
    rod.name = "Rod";
    rod.type = vt::doc::JointType::Distance;
    rod.body_a = "Pivot";
    rod.body_b = "Ring";
    rod.anchor_a = {0, 3};
    rod.anchor_b = {-1.2f, 0};
    s.joints.push_back(rod);
    vt::doc::FieldRegion coil;
    coil.id = "Coil";
    coil.name = "Coil";
    coil.kind = vt::doc::FieldRegionKind::Magnetic;
    coil.is_circle = true;
    coil.width = 1.5f;
    coil.height = 1.5f;
    coil.coil = vt::doc::Coil{1000, 5, 0.5f};
    s.field_regions.push_back(coil);
    return s;
}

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
    vt::RigidBodyAdapter with;
    vt::RigidBodyAdapter without;
    if (!with.load(scene(0.01f)).ok() || !without.load(scene(0)).ok()) {
        std::fprintf(stderr, "bench_induction: the scene does not load\n");
        return 1;
    }
    auto frames = [](vt::RigidBodyAdapter& adapter) {
        return [&adapter] {
            for (int i = 0; i < frames_per_batch; ++i) {
                adapter.step(frame_duration_s);
            }
        };
    };
    const double with_s = median_seconds(frames(with)) / frames_per_batch;
    const double without_s = median_seconds(frames(without)) / frames_per_batch;
    const double induction_s = std::max(with_s - without_s, 0.0);
    std::printf("ring through a coil: %.1f us a frame with induction, %.1f us without; the "
                "induction takes %.1f us, %.2f %% of a %.1f ms frame\n",
                with_s * 1e6, without_s * 1e6, induction_s * 1e6,
                100 * induction_s / frame_duration_s, frame_duration_s * 1e3);
    return 0;
}
