#pragma once

// Where a dragged or drawn thing would land: bodies on supports, the ground line and the grid,
// points on bodies' snap points and outlines. Answers only; the document is never changed.

#include "document/body_model.h"
#include "document/scene_model.h"

#include <array>
#include <optional>
#include <vector>

namespace vt::editing {

/// A point in the scene, m.
struct AidPoint {
    double x = 0;
    double y = 0;
};

/// Where a body stands: its origin (m) and angle (rad).
struct Placement {
    double x = 0;
    double y = 0;
    double angle = 0;
};

/// A body that a move carries along, and where it then stands.
struct CarriedBody {
    std::size_t index = 0; ///< in the document's bodies
    Placement at;
};

/// The other bodies that go along when body `index` is placed at `at`: the moving bodies held to
/// it, directly or through one another, by connections that keep their bodies' relative places
/// (welds, pins, motors, torsion springs, slots, rods), each turned and shifted as the moved body
/// is, so a cart's wheels stay under its bed. Springs, ropes, pulleys, dampers and gears stretch
/// or couple rather than hold, and fixed bodies stay where they are. Empty for an invalid index.
std::vector<CarriedBody> carried_links(const doc::SceneModel& scene, std::int64_t index,
                                       Placement at);

/// The body's outline points at `at`: a circle at 32 points from angle 0, a rectangle's 4
/// corners, a polygon's corners; a body of parts or a strip its outline's corners.
std::vector<AidPoint> aid_outline(const doc::BodyModel& body, Placement at);

/// The body's snap points at its own place: its reference point (the mean of the corners for a
/// polygon), then a circle's 4 points on its axes, a rectangle's or polygon's corners and the
/// midpoints of its sides.
std::vector<AidPoint> snap_points(const doc::BodyModel& body);

/// Body `index` placed at `at` moved onto the ground line (static bodies) or to rest 0.0005 above
/// the upward-facing side of another body, when one lies within `distance`; the best candidate
/// (least movement and turning). Nothing for an invalid index or when nothing is near.
std::optional<Placement> snap_body(const doc::SceneModel& scene, std::int64_t index, Placement at,
                                   double distance);

/// Body `index` at `at` with each coordinate snapped to the grid of `step_x`, `step_y` (a step
/// that is not positive leaves its coordinate): the body's centre or its lowest or highest edge
/// on a grid line, as the view's `gridSnap` allows. Nothing for an invalid index.
std::optional<AidPoint> grid_snap(const doc::SceneModel& scene, std::int64_t index, Placement at,
                                  double step_x, double step_y);

/// The snap point of any body (static sensor circles excepted) nearest to `p` within `radius`;
/// the later one on equal distances.
std::optional<AidPoint> drawing_snap(const doc::SceneModel& scene, AidPoint p, double radius);

/// Where a connection end put at `p` attaches on `body`: a snap point within `distance`, else
/// the nearest outline point within it, else `p` itself when inside the body, else the nearest
/// outline point (the body's position for a body without one).
AidPoint snapped_anchor(const doc::BodyModel& body, AidPoint p, double distance);

/// How far `p` lies from the body's outline (0 inside it), m.
double outline_distance(const doc::BodyModel& body, AidPoint p);

/// Where a connection end lands and on which body (none: a fixed point).
struct EndLanding {
    AidPoint at;
    std::optional<std::size_t> body;
};

/// Where an end put at `p` lands: on `keep` when `p` is within `distance` of its outline, else
/// on the last body within `distance` other than `other` and static sensor circles, attached as
/// `snapped_anchor` says; at `p` on no body otherwise. A landing on a static sensor circle (a
/// fixed point) names no body.
EndLanding land_end(const doc::SceneModel& scene, AidPoint p, double distance,
                    std::optional<std::size_t> keep, std::optional<std::size_t> other);

/// A right-triangle wedge in its own frame: low corner, right-angle corner, high corner.
struct Wedge {
    std::array<AidPoint, 3> corners;
    double angle_deg = 0;
    double length = 0; ///< m, of the sloping side
};

/// The wedge of `body` (a three-corner polygon without a rounded foot, right-angled with one
/// horizontal and one vertical side) with corner `corner` (its index in the polygon) dragged to
/// `p` (scene coordinates). Nothing when the body is not such a wedge or the drag is refused.
std::optional<Wedge> wedge_corner(const doc::BodyModel& body, std::int64_t corner, AidPoint p);

/// The snapped angle of a slope (degrees): 30, 37, 45, 53 or 60 within 1.5°, otherwise the
/// nearest whole degree, of the direction reduced into (−90, 90].
double slope_angle(double degrees);

/// The snapped angle of ground (degrees): 0 below 4, 90 above 86, otherwise the nearest whole
/// degree, of the direction reduced into (−90, 90].
double ground_angle(double degrees);

/// What the drawing tools draw with: corners of regular polygons (3..12) and turns of a spiral
/// (0.25..12).
struct DrawingOptions {
    int corners = 6;
    double size = 3;
};

/// `options` with the corners and size kept within their limits.
DrawingOptions limited(double corners, double size);

/// The shape drawing tool `tool` (0 circle … 6 spiral) draws when dragged from `from` to `to`, as
/// the JSON object of `points`, `circle`, `angle`, `length` and `size` it has; "{}" for an unknown
/// tool.
std::string drawn_shape(int tool, AidPoint from, AidPoint to, const DrawingOptions& options);

} // namespace vt::editing
