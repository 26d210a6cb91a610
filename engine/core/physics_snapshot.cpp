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
        bytes += s.liquid->positions.capacity() * sizeof(float);
    }
    return bytes;
}

} // namespace vt
