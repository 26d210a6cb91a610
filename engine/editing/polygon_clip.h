#pragma once

// Union, difference and intersection of polygons, on a fixed-point grid in exact integer
// arithmetic.

#include <vector>

namespace vt::editing {

/// A point of the scene plane, m.
struct PlanePoint {
    double x = 0;
    double y = 0;
};

/// A closed polygon, either winding; the last corner joins the first.
using Ring = std::vector<PlanePoint>;

/// One connected piece of a result: its outer outline (counter-clockwise) and the holes in it
/// (clockwise).
struct Region {
    Ring outer;
    std::vector<Ring> holes;
};

enum class ClipOp { Union, Difference, Intersection };

/// The grid the operations work on: 1 µm. Corners closer than this become one.
inline constexpr double clip_grid_m = 1e-6;

/// Farthest a corner may lie from the origin (m): within it every product of two coordinates on
/// the grid is exact in the clipper's 128-bit arithmetic.
inline constexpr double clip_reach_m = 1e9;

/// Whether every corner of `regions` lies within `clip_reach_m` and is finite.
bool within_clip_reach(const std::vector<Region>& regions);

/// `op` applied to the area covered by `subject` (the union of its regions, each its outline
/// less its holes, whichever way its rings wind) and that covered by `clip`: for a difference,
/// subject minus clip. The result falls into separate regions, each with its holes; slivers
/// thinner than the grid vanish. Empty when a corner is out of reach (`within_clip_reach`).
std::vector<Region> clip_polygons(ClipOp op, const std::vector<Region>& subject,
                                  const std::vector<Region>& clip);

/// The regions of `regions` with their holes opened: each region that has holes is sliced along
/// vertical lines through its holes, so that every piece returned is a simple outline without
/// holes (counter-clockwise).
std::vector<Ring> without_holes(const std::vector<Region>& regions);

/// Signed area of a ring (m², positive counter-clockwise).
double signed_area(const Ring& ring);

/// Area of a region: its outline less its holes, m².
double area_of(const Region& region);

/// Centroid of a region, holes taken out.
PlanePoint centroid_of(const Region& region);

/// Whether `p` lies inside the region (on its outline counts as inside).
bool region_contains(const Region& region, PlanePoint p);

/// Distance from `p` to the nearest outline of the region (its outer one or a hole's), m.
double distance_to(const Region& region, PlanePoint p);

} // namespace vt::editing
