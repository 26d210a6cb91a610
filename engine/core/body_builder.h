#pragma once

#include "base/result.h"
#include "document/scene_model.h"

#include <box2d/box2d.h>

#include <cstddef>

namespace vt {

/// How a body is built beyond what its own record says.
struct BodyBuildOptions {
    bool school_point = false; ///< school physics: fixed rotation and point contact
};

/// What the contact rules need to know of a built body.
struct BuiltBody {
    b2Body* body = nullptr;
    float extent = 0; ///< farthest fixture point from the centre of mass, internal length
};

/// Creates the Box2D body of document body `index` with its fixtures and mass. Fails with
/// "Failed to create Box2D body", "Failed to create Box2D fixture", "Invalid shape
/// configuration" or "Invalid parameter: " and the value; on failure nothing stays in the world.
Result<BuiltBody> build_body(b2World& world, const doc::BodyModel& model, std::size_t index,
                             const doc::WorldSettings& settings, const BodyBuildOptions& options);

/// Friction used for a material's coefficient: a negative or undefined one counts as 0.
float usable_friction(float friction);

/// Restitution used for a material's coefficient: clamped to 0..1 (undefined counts as 0).
float usable_restitution(float restitution);

} // namespace vt
