/*
 * Flattens the shown frame into one array by filling every slot with NaN and then overwriting
 * those the snapshot has a value for. The two counts come from the document, so they are written
 * before the snapshot is looked at.
 */
#include "core/frame_state.h"

#include "core/lab.h"
#include "core/trace_recording.h"

#include <limits>

namespace vt {

void fill_frame_state(const Lab& lab, std::vector<double>& state) {
    const doc::SceneModel& scene = lab.scene();
    const std::size_t bodies = scene.bodies.size();
    const std::size_t joints = scene.joints.size();
    // Assigning also wipes what a reused vector held. Two bodies and one connection give 6 + 12 +
    // 4 = 22 slots.
    state.assign(6 + 6 * bodies + 4 * joints, std::numeric_limits<double>::quiet_NaN());
    state[4] = static_cast<double>(bodies);
    state[5] = static_cast<double>(joints);

    const PhysicsSnapshot* snap = lab.shown_snapshot();
    if (snap == nullptr) {
        return;
    }
    state[0] = snap->physics_time;
    const EnergySplit energy = scene_energy(lab.scene(), *snap);
    state[1] = energy.kinetic;
    state[2] = energy.gravitational + energy.elastic + energy.interaction;
    state[3] = energy.total();
    for (const BodySnapshot& b : snap->bodies) {
        // The slot comes from the id, not the place in the snapshot, so a skipped body shifts no
        // other.
        auto index = lab.body_index(b.id);
        if (!index || snap->removed_bodies.contains(b.id)) {
            continue;
        }
        double* out = &state[6 + 6 * *index];
        out[0] = b.transform.position.x;
        out[1] = b.transform.position.y;
        out[2] = b.transform.angle;
        out[3] = b.velocity.x;
        out[4] = b.velocity.y;
        out[5] = b.angular_velocity;
    }
    for (const JointSnapshot& j : snap->joints) {
        auto index = lab.joint_index(j.id);
        if (!index || snap->broken_joints.contains(j.id)) {
            continue;
        }
        // Connections follow all the body blocks: with two bodies the first starts at 18.
        double* out = &state[6 + 6 * bodies + 4 * *index];
        out[0] = j.anchor_a.x;
        out[1] = j.anchor_a.y;
        out[2] = j.anchor_b.x;
        out[3] = j.anchor_b.y;
    }
}

} // namespace vt
