#pragma once

#include "document/values.h"

#include <optional>

namespace vt::doc {

/// Contact properties of one unordered pair of bodies; an absent member leaves that property to
/// the two bodies' own materials.
struct ContactPair {
    UniqueID body_a;
    UniqueID body_b;
    std::optional<float> friction;        ///< kinetic coefficient μk
    std::optional<float> static_friction; ///< static coefficient μs
    std::optional<float> restitution;     ///< elasticity, 0..1
    std::optional<bool> collides;         ///< false: the two pass through each other
};

template <class Io>
void describe(Io& io, ContactPair& c) {
    io.member("bodyA", c.body_a);
    io.member("bodyB", c.body_b);
    io.optional("collides", c.collides);
    io.optional("friction", c.friction);
    io.optional("restitution", c.restitution);
    io.optional("staticFriction", c.static_friction);
}

} // namespace vt::doc
