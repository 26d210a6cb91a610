#include "core/rigid_body_adapter.h"

#include <unordered_set>

namespace vt {

namespace {

Error load_error(std::string message) {
    return Error{ErrorCode::WorldNotBuilt, std::move(message)};
}

// Every record that joins or marks bodies must name bodies of the document; gears must name
// connections of it. The first reference that leads nowhere stops the load.
Status check_references(const doc::SceneModel& scene) {
    std::unordered_set<std::string_view> bodies;
    for (const doc::BodyModel& b : scene.bodies) {
        bodies.insert(b.id);
    }
    std::unordered_set<std::string_view> joints;
    for (const doc::JointModel& j : scene.joints) {
        joints.insert(j.id);
    }
    auto body = [&](const std::string& id) -> Status {
        if (!bodies.contains(id)) {
            return load_error("Body not found: " + id);
        }
        return {};
    };
    for (const doc::JointModel& j : scene.joints) {
        if (auto s = body(j.body_a); !s) {
            return s;
        }
        if (auto s = body(j.body_b); !s) {
            return s;
        }
        if (j.type == doc::JointType::Gear) {
            for (const auto& other : {j.gear_joint_a, j.gear_joint_b}) {
                if (!other || !joints.contains(*other)) {
                    return load_error("Joint not found: " + other.value_or(""));
                }
            }
        }
    }
    for (const doc::ForceModel& f : scene.forces) {
        if (auto s = body(f.body); !s) {
            return s;
        }
    }
    for (const doc::BodyPoint& p : scene.points) {
        if (auto s = body(p.body); !s) {
            return s;
        }
    }
    for (const doc::ContactPair& c : scene.contact_pairs) {
        if (auto s = body(c.body_a); !s) {
            return s;
        }
        if (auto s = body(c.body_b); !s) {
            return s;
        }
    }
    return {};
}

} // namespace

Status RigidBodyAdapter::load(const doc::SceneModel& scene) {
    snapshot_.reset();
    if (Status s = check_references(scene); !s) {
        return s;
    }
    PhysicsSnapshot snap;
    snap.bodies.reserve(scene.bodies.size());
    for (const doc::BodyModel& b : scene.bodies) {
        BodySnapshot body;
        body.id = b.id;
        body.transform = b.transform;
        body.velocity = b.velocity;
        body.angular_velocity = b.angular_velocity;
        body.is_awake = b.is_awake;
        body.world_center = b.transform.position;
        body.solver_velocity = b.velocity;
        snap.bodies.push_back(std::move(body));
    }
    snap.joints.reserve(scene.joints.size());
    for (const doc::JointModel& j : scene.joints) {
        JointSnapshot joint;
        joint.id = j.id;
        joint.anchor_a = j.anchor_a;
        joint.anchor_b = j.anchor_b;
        snap.joints.push_back(std::move(joint));
    }
    snapshot_ = std::move(snap);
    return {};
}

} // namespace vt
