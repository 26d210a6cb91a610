#pragma once

// Bodies as outlines in the scene plane, and outlines made back into bodies.

#include "base/result.h"
#include "document/body_model.h"
#include "editing/polygon_clip.h"

#include <vector>

namespace vt::editing {

/// Corners of the polygon that stands for a circle: 48, at the angles 2πk/48.
inline constexpr int circle_outline_corners = 48;

/// The body's outline in scene coordinates: a circle as its 48-gon, a rectangle its four
/// corners, a polygon its vertices, each placed by the body's transform; a body made of parts
/// has the union of its parts' outlines, which may fall into several regions and have holes.
/// Empty when a corner is not finite or out of reach (`within_clip_reach`).
std::vector<Region> body_outline(const doc::BodyModel& body);

/// A point given in the body's own axes, in scene coordinates.
PlanePoint to_scene(const doc::BodyModel& body, doc::Vector2 local);

/// A scene point in the body's own axes.
doc::Vector2 to_local(const doc::BodyModel& body, PlanePoint scene);

/// Gives `body` the outline `regions` (scene coordinates, one or more): the body's origin moves
/// to their centroid and keeps its angle; one convex outline becomes a polygon shape, a concave,
/// holed or separated one convex `parts` (with the largest outer outline kept as the shape). The
/// density stays, so the mass follows the area; the velocity becomes that of the new centre in the
/// body's motion. What belonged to the old outline (a track's strip, a slope's rounded foot, a
/// hand-set inertia or centre of mass) is dropped. Fails with `refusal` when the outline cannot be
/// made into pieces the world can build.
Status set_outline(doc::BodyModel& body, const std::vector<Region>& regions,
                   std::string_view refusal);

} // namespace vt::editing
