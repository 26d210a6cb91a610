#include "core/physics_snapshot.h"

namespace vt {

namespace {

// A string's own heap block, when it is too long to live inside the string object.
std::size_t heap_bytes(const std::string& s) {
    return s.capacity() >= sizeof(std::string) ? s.capacity() + 1 : 0;
}

// A node of a std::set or std::map: the value plus the tree's links and colour.
template <class Value>
constexpr std::size_t node_bytes = sizeof(Value) + 4 * sizeof(void*);

} // namespace

// Member by member, so that the contact lists (most of a frame's heap blocks) are never copied
// only to be dropped; a field added to either struct must be added here.
PhysicsSnapshot recorded_copy(const PhysicsSnapshot& s) {
    PhysicsSnapshot copy;
    copy.timestamp = s.timestamp;
    copy.physics_time = s.physics_time;
    copy.bodies.reserve(s.bodies.size());
    for (const BodySnapshot& b : s.bodies) {
        BodySnapshot& c = copy.bodies.emplace_back();
        c.id = b.id;
        c.transform = b.transform;
        c.velocity = b.velocity;
        c.angular_velocity = b.angular_velocity;
        c.is_awake = b.is_awake;
        c.inertia = b.inertia;
        c.support_normal_force = b.support_normal_force;
        c.support_traction_force = b.support_traction_force;
        c.acceleration = b.acceleration;
        c.world_center = b.world_center;
        c.solver_velocity = b.solver_velocity;
        c.applied_force = b.applied_force;
        c.last_impact = b.last_impact;
        c.drag_force = b.drag_force;
        c.field_force = b.field_force;
        c.induction = b.induction;
        c.buoyancy = b.buoyancy;
    }
    copy.joints = s.joints;
    copy.forces = s.forces;
    copy.broken_joints = s.broken_joints;
    copy.removed_bodies = s.removed_bodies;
    copy.hand = s.hand;
    return copy;
}

std::size_t approximate_bytes(const PhysicsSnapshot& s) {
    std::size_t bytes = sizeof(PhysicsSnapshot);
    bytes += s.bodies.capacity() * sizeof(BodySnapshot);
    for (const BodySnapshot& b : s.bodies) {
        bytes += heap_bytes(b.id) + b.contacts.capacity() * sizeof(ContactForce);
        for (const ContactForce& c : b.contacts) {
            bytes += heap_bytes(c.other);
        }
        if (b.last_impact) {
            bytes += heap_bytes(b.last_impact->other_body);
        }
    }
    bytes += s.joints.capacity() * sizeof(JointSnapshot);
    for (const JointSnapshot& j : s.joints) {
        bytes += heap_bytes(j.id);
    }
    for (const auto& [id, force] : s.forces) {
        bytes += node_bytes<std::pair<const UniqueID, AppliedPointForce>> + heap_bytes(id);
    }
    for (const UniqueID& id : s.broken_joints) {
        bytes += node_bytes<UniqueID> + heap_bytes(id);
    }
    for (const UniqueID& id : s.removed_bodies) {
        bytes += node_bytes<UniqueID> + heap_bytes(id);
    }
    if (s.liquid) {
        bytes += s.liquid->positions.capacity() * sizeof(float) + s.liquid->kinds.capacity();
    }
    return bytes;
}

} // namespace vt
