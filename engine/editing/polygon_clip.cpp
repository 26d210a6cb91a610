/*
 * Combines polygon regions with the Clipper library and measures them. For clipping, coordinates
 * are rounded to whole steps of clip_grid_m, combined as integers, cleaned of slivers and scaled
 * back, so results can differ from the input by small amounts. Resulting outlines run
 * counter-clockwise and holes clockwise. Opening holes into simple rings uses the same clipping
 * path, one vertical slab at a time. The area, centroid and containment functions work on the
 * doubles directly and accept rings in either direction.
 */
#include "editing/polygon_clip.h"

#include <clipper/clipper.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace vt::editing {

namespace {

namespace cl = ClipperLib;

// Rounds to the nearest step, so corners closer together than a step can land on the same grid
// point. The quotient must fit the integer type, which is why the reach check has to come before
// any conversion.
cl::IntPoint to_grid(PlanePoint p) {
    return {static_cast<cl::cInt>(std::llround(p.x / clip_grid_m)),
            static_cast<cl::cInt>(std::llround(p.y / clip_grid_m))};
}

PlanePoint from_grid(const cl::IntPoint& p) {
    return {static_cast<double>(p.X) * clip_grid_m, static_cast<double>(p.Y) * clip_grid_m};
}

// A region as the clipper takes it: the outline counter-clockwise and the holes clockwise, so
// that the non-zero rule leaves the holes empty.
void add_region_paths(const Region& region, cl::Paths& paths) {
    auto add = [&](const Ring& ring, bool counter_clockwise) {
        cl::Path path;
        for (PlanePoint p : ring) {
            path.push_back(to_grid(p));
        }
        // The direction is measured and corrected here, so callers may give rings either way
        // round.
        if (cl::Orientation(path) != counter_clockwise) {
            std::reverse(path.begin(), path.end());
        }
        paths.push_back(std::move(path));
    };
    add(region.outer, true);
    for (const Ring& hole : region.holes) {
        add(hole, false);
    }
}

cl::Paths paths_of(const std::vector<Region>& regions) {
    cl::Paths paths;
    for (const Region& region : regions) {
        // A region without a real outline is skipped together with its holes. Added alone, a
        // clockwise hole would have winding number -1, which the non-zero rule counts as filled.
        if (region.outer.size() >= 3) {
            add_region_paths(region, paths);
        }
    }
    return paths;
}

// Corners within 1.5 grid steps of a line through their neighbours are dropped, and rings with
// less area than a 10 µm square are slivers of the grid, not pieces.
constexpr double clean_distance_grid = 1.5;
// Measured in squared grid steps, so 100 is a square of 10 by 10 steps.
constexpr double sliver_area_grid = 100.0;

// Returns an empty ring for a piece not worth keeping, which regions_of takes as the sign to drop
// it. The path is taken by value because it is cleaned and possibly reversed in place.
Ring ring_of(cl::Path path, bool counter_clockwise) {
    cl::CleanPolygon(path, clean_distance_grid);
    Ring ring;
    // Tested after cleaning, which can leave fewer than three corners. Clipper's area is negative
    // for a clockwise path, hence the absolute value.
    if (path.size() < 3 || std::fabs(cl::Area(path)) < sliver_area_grid) {
        return ring;
    }
    if (cl::Orientation(path) != counter_clockwise) {
        std::reverse(path.begin(), path.end());
    }
    for (const cl::IntPoint& p : path) {
        ring.push_back(from_grid(p));
    }
    return ring;
}

// GetNext walks the whole tree, nested levels included, so an island inside a hole becomes a
// region of its own. The children of an outline are its holes. When an outline is dropped as a
// sliver its holes go with it.
std::vector<Region> regions_of(const cl::PolyTree& tree) {
    std::vector<Region> regions;
    for (const cl::PolyNode* node = tree.GetFirst(); node != nullptr; node = node->GetNext()) {
        if (node->IsHole()) {
            continue;
        }
        Region region;
        region.outer = ring_of(node->Contour, true);
        if (region.outer.empty()) {
            continue;
        }
        for (const cl::PolyNode* hole : node->Childs) {
            Ring ring = ring_of(hole->Contour, false);
            if (!ring.empty()) {
                region.holes.push_back(std::move(ring));
            }
        }
        regions.push_back(std::move(region));
    }
    return regions;
}

// Both sides use the non-zero rule, so overlapping regions within one side act as their union. An
// empty list means either that nothing is left or that Clipper reported failure.
std::vector<Region> execute(cl::ClipType type, const cl::Paths& subject, const cl::Paths& clip) {
    cl::Clipper clipper;
    clipper.AddPaths(subject, cl::ptSubject, true);
    clipper.AddPaths(clip, cl::ptClip, true);
    cl::PolyTree tree;
    if (!clipper.Execute(type, tree, cl::pftNonZero, cl::pftNonZero)) {
        return {};
    }
    return regions_of(tree);
}

cl::ClipType type_of(ClipOp op) {
    switch (op) {
    case ClipOp::Union:
        return cl::ctUnion;
    case ClipOp::Difference:
        return cl::ctDifference;
    case ClipOp::Intersection:
        return cl::ctIntersection;
    }
    // Reached only by a value outside the enumeration.
    return cl::ctUnion;
}

Ring rectangle(double x0, double y0, double x1, double y1) {
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

// Slices one region along a vertical line through each of its holes (through the middle of the
// hole's extent, which a connected hole always spans), which opens every hole onto a cut.
std::vector<Region> sliced(const Region& region) {
    double lo_x = std::numeric_limits<double>::max();
    double lo_y = lo_x;
    double hi_x = std::numeric_limits<double>::lowest();
    double hi_y = hi_x;
    for (PlanePoint p : region.outer) {
        lo_x = std::min(lo_x, p.x);
        lo_y = std::min(lo_y, p.y);
        hi_x = std::max(hi_x, p.x);
        hi_y = std::max(hi_y, p.y);
    }
    std::vector<double> cuts;
    for (const Ring& hole : region.holes) {
        // Each hole needs at least one corner, because the extremes of an empty ring point at
        // nothing.
        auto [lo, hi] = std::minmax_element(hole.begin(), hole.end(),
                                            [](PlanePoint a, PlanePoint b) { return a.x < b.x; });
        cuts.push_back((lo->x + hi->x) / 2);
    }
    std::sort(cuts.begin(), cuts.end());
    // The outer cuts lie 1 beyond the outline, so the slabs cover it without sharing its edges.
    // With an outline from x = 0 to 10 and a hole from 2 to 4, the cuts are -1, 3 and 11, and each
    // of the two slabs gets half the hole as a notch in its side.
    cuts.insert(cuts.begin(), lo_x - 1);
    cuts.push_back(hi_x + 1);
    std::vector<Region> pieces;
    const cl::Paths paths = paths_of({region});
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
        // Holes with the same middle give the same cut twice; the slab between them would have no
        // width on the grid.
        if (cuts[i + 1] - cuts[i] < clip_grid_m) {
            continue;
        }
        const cl::Paths slab =
            paths_of({Region{rectangle(cuts[i], lo_y - 1, cuts[i + 1], hi_y + 1), {}}});
        for (Region& piece : execute(cl::ctIntersection, paths, slab)) {
            pieces.push_back(std::move(piece));
        }
    }
    return pieces;
}

// Twice the signed area of the triangle o, a, b: positive when it turns counter-clockwise.
double cross(PlanePoint o, PlanePoint a, PlanePoint b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

bool ring_contains(const Ring& ring, PlanePoint p) {
    bool inside = false;
    for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
        const PlanePoint a = ring[i];
        const PlanePoint b = ring[j];
        // Counts the edges crossed by a ray towards larger x; an odd count means inside. Comparing
        // both ends with the same strict test counts a shared corner once and skips horizontal
        // edges, so the division is never by zero.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
            inside = !inside;
        }
    }
    return inside;
}

double distance_to_ring(const Ring& ring, PlanePoint p) {
    double best = std::numeric_limits<double>::max();
    for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
        const PlanePoint a = ring[j];
        const PlanePoint b = ring[i];
        const double dx = b.x - a.x;
        const double dy = b.y - a.y;
        const double length2 = dx * dx + dy * dy;
        // `t` is the position along the edge of the point nearest to `p`, with 0 for an edge of no
        // length. Clamping keeps it on the edge: from (0, 0) to (4, 0) with p at (6, 0), 1.5
        // becomes 1 and the distance is 2.
        double t = length2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0;
        t = std::clamp(t, 0.0, 1.0);
        best = std::min(best, std::hypot(a.x + t * dx - p.x, a.y + t * dy - p.y));
    }
    return best;
}

} // namespace

bool within_clip_reach(const std::vector<Region>& regions) {
    auto near = [](const Ring& ring) {
        for (PlanePoint p : ring) {
            // Written as a negated "within" so that a NaN coordinate, for which every comparison
            // is false, counts as out of reach.
            if (!(std::fabs(p.x) <= clip_reach_m && std::fabs(p.y) <= clip_reach_m)) {
                return false;
            }
        }
        return true;
    };
    for (const Region& region : regions) {
        if (!near(region.outer)) {
            return false;
        }
        for (const Ring& hole : region.holes) {
            if (!near(hole)) {
                return false;
            }
        }
    }
    return true;
}

std::vector<Region> clip_polygons(ClipOp op, const std::vector<Region>& subject,
                                  const std::vector<Region>& clip) {
    // Out of reach the clipper would abort on its range check; callers check first, and this
    // keeps a missed check from reaching it.
    if (!within_clip_reach(subject) || !within_clip_reach(clip)) {
        return {};
    }
    return execute(type_of(op), paths_of(subject), paths_of(clip));
}

// Regions without holes go straight to the result and the others are sliced for the next round, so
// the rings do not keep the order of `regions`.
std::vector<Ring> without_holes(const std::vector<Region>& regions) {
    std::vector<Ring> simple;
    std::vector<Region> pending = regions;
    // A slice of a holed region has no holes left; the bound only guards against a degenerate
    // result of the grid, whose holes are then dropped rather than sliced for ever.
    for (int round = 0; round < 4 && !pending.empty(); ++round) {
        std::vector<Region> next;
        for (Region& region : pending) {
            if (region.holes.empty()) {
                simple.push_back(std::move(region.outer));
                continue;
            }
            for (Region& piece : sliced(region)) {
                next.push_back(std::move(piece));
            }
        }
        pending = std::move(next);
    }
    for (Region& region : pending) {
        simple.push_back(std::move(region.outer));
    }
    return simple;
}

// Sums a fan of triangles from the first corner; the parts of a concave ring counted outside it
// cancel by sign. A counter-clockwise unit square gives 1 + 1, halved to 1, and the clockwise one
// gives -1.
double signed_area(const Ring& ring) {
    if (ring.size() < 3) {
        return 0;
    }
    double area2 = 0;
    for (std::size_t i = 1; i + 1 < ring.size(); ++i) {
        area2 += cross(ring[0], ring[i], ring[i + 1]);
    }
    return area2 / 2;
}

// Absolute values make the ring directions irrelevant. The result is right only when the holes lie
// inside the outline and do not overlap each other.
double area_of(const Region& region) {
    double area = std::fabs(signed_area(region.outer));
    for (const Ring& hole : region.holes) {
        area -= std::fabs(signed_area(hole));
    }
    return area;
}

PlanePoint centroid_of(const Region& region) {
    // Each ring's centroid weighted by its area, holes counted negative.
    double area = 0;
    double mx = 0;
    double my = 0;
    auto add = [&](const Ring& ring, double sign) {
        if (ring.size() < 3) {
            return;
        }
        // Working relative to a corner of the ring keeps the products small, and so more exact,
        // when the ring is far from the origin.
        const PlanePoint o = ring[0];
        double a2 = 0;
        double cx = 0;
        double cy = 0;
        for (std::size_t i = 1; i + 1 < ring.size(); ++i) {
            const double c = cross(o, ring[i], ring[i + 1]);
            a2 += c;
            // A triangle's centroid lies a third of this sum away from `o`; the third is applied
            // once, in the 3 * a2 below. For (0, 0), (3, 0), (0, 3), c is 9 and cx is 27, so x =
            // 27 / 27 = 1. A clockwise ring flips both signs, which cancel.
            cx += c * (ring[i].x + ring[i + 1].x - 2 * o.x);
            cy += c * (ring[i].y + ring[i + 1].y - 2 * o.y);
        }
        if (a2 == 0) {
            return;
        }
        const double a = std::fabs(a2) / 2 * sign;
        area += a;
        mx += a * (o.x + cx / (3 * a2));
        my += a * (o.y + cy / (3 * a2));
    };
    add(region.outer, 1);
    for (const Ring& hole : region.holes) {
        add(hole, -1);
    }
    // With no area to divide by, the first corner stands in, or a default point when there is no
    // outline.
    if (area <= 0) {
        return region.outer.empty() ? PlanePoint{} : region.outer[0];
    }
    return {mx / area, my / area};
}

bool region_contains(const Region& region, PlanePoint p) {
    // Points within one grid step of an edge, a hole's edge included, count as contained. This
    // comes first because the crossing test can fall either way for a point on an edge.
    if (distance_to(region, p) <= clip_grid_m) {
        return true;
    }
    if (!ring_contains(region.outer, p)) {
        return false;
    }
    for (const Ring& hole : region.holes) {
        if (ring_contains(hole, p)) {
            return false;
        }
    }
    return true;
}

// The distance to the nearest edge, not to the filled area, so a point well inside the region also
// gets a positive value. Without an outline the result is the largest double, which
// region_contains reads as not near.
double distance_to(const Region& region, PlanePoint p) {
    if (region.outer.empty()) {
        return std::numeric_limits<double>::max();
    }
    double best = distance_to_ring(region.outer, p);
    for (const Ring& hole : region.holes) {
        best = std::min(best, distance_to_ring(hole, p));
    }
    return best;
}

} // namespace vt::editing
