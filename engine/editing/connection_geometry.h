#pragma once

// Where bodies lie in the scene at the start of the run: the outlines that connections snap to
// and that a drawn end lands on.

#include "document/body_model.h"
#include "document/scene_model.h"
#include "editing/edit_targets.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace vt::editing {

/// A closed polygon in scene coordinates.
using Outline = std::vector<doc::Vector2>;

/// One shape placed by `pose`: a circle as the 48-gon through its radius, a rectangle by its
/// corners, a polygon by its vertices.
Outline outline_of(const doc::Shape& shape, const doc::Transform& pose);

/// The body's outlines in scene coordinates: one per part of a compound body, else one.
std::vector<Outline> outlines_of(const doc::BodyModel& body);

/// Whether `point` lies inside one of the outlines.
bool contains(const std::vector<Outline>& outlines, doc::Vector2 point);

/// The point of the outlines' edges nearest to `point`.
doc::Vector2 nearest_edge_point(const std::vector<Outline>& outlines, doc::Vector2 point);

/// `point` when it lies in the body; the nearest point of its edge when that is within
/// `tolerance`; otherwise `point` unchanged.
doc::Vector2 snap_to_body(const doc::BodyModel& body, doc::Vector2 point, double tolerance);

/// The body at `point` (inside it, or within `tolerance` of its edge): of several, a moving one
/// before a fixed one, and the one drawn last (the topmost) among equals. Nothing when none.
std::optional<std::size_t> body_under(const doc::SceneModel& scene, doc::Vector2 point,
                                      double tolerance);

/// Whether two bodies' outlines overlap or come within `gap` of each other.
bool touching(const doc::BodyModel& a, const doc::BodyModel& b, double gap);

double distance(doc::Vector2 a, doc::Vector2 b);

} // namespace vt::editing
