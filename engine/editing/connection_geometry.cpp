/*
 * Turns bodies into closed polygons in scene coordinates and answers containment, distance and
 * picking questions on them. Shapes are placed by outline_of, gathered per body by outlines_of,
 * and then measured with the segment helpers, which work in double. An outline stores no repeated
 * closing vertex, so loops over edges must wrap from the last vertex to the first. No outline is
 * cached: snap_to_body, body_under and touching build them afresh from the body's current
 * transform.
 */
#include "editing/connection_geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <variant>

namespace vt::editing {

namespace {

// Corners lie on the circle, so the middle of a side falls inside it by radius * (1 - cos(pi /
// 48)), about 0.002 for radius 1.
constexpr int circle_sides = 48;

struct Point {
    double x = 0;
    double y = 0;
};

Point point_of(doc::Vector2 v) {
    return {v.x, v.y};
}

// The point of segment a-b nearest to p.
Point nearest_on_segment(Point a, Point b, Point p) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    // Projects p on the line as a fraction of a-b; a zero-length edge takes t = 0 and yields a
    // instead of dividing by zero. For a = (0,0), b = (4,0), p = (6,3), t is 24 / 16 = 1.5,
    // clamped below to 1, which gives b.
    double t = length2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return {a.x + t * dx, a.y + t * dy};
}

double gap(Point a, Point b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

bool inside(const Outline& outline, Point p) {
    bool in = false;
    const std::size_t n = outline.size();
    // j trails i and starts at the last vertex to cover the closing edge. For an empty outline n -
    // 1 wraps around, but the body never runs.
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const Point a = point_of(outline[i]);
        const Point b = point_of(outline[j]);
        // Counts edges crossed by a ray towards +x; an odd count means inside. The first test
        // skips horizontal edges, so the division is never by zero, and it counts a vertex shared
        // by a rising pair of edges once.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
            in = !in;
        }
    }
    return in;
}

double cross(Point o, Point a, Point b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

bool segments_cross(Point a, Point b, Point c, Point d) {
    const double d1 = cross(c, d, a);
    const double d2 = cross(c, d, b);
    const double d3 = cross(a, b, c);
    const double d4 = cross(a, b, d);
    // Each segment must have its ends on opposite sides of the other's line. Collinear segments
    // give four zeros and so false; segment_gap still finds their overlap through the end
    // distances.
    return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0));
}

double segment_gap(Point a, Point b, Point c, Point d) {
    if (segments_cross(a, b, c, d)) {
        return 0;
    }
    // Segments that don't cross are closest at an end of one of them, so four end-to-segment
    // distances are enough.
    return std::min({gap(nearest_on_segment(c, d, a), a), gap(nearest_on_segment(c, d, b), b),
                     gap(nearest_on_segment(a, b, c), c), gap(nearest_on_segment(a, b, d), d)});
}

double outline_gap(const Outline& p, const Outline& q) {
    // Catches one outline wholly within the other, where no edges meet and the edge distance would
    // be positive. One vertex suffices, since partial overlap shows up as crossing edges below.
    if ((!q.empty() && inside(p, point_of(q[0]))) || (!p.empty() && inside(q, point_of(p[0])))) {
        return 0;
    }
    // Stays infinite when either outline is empty, so no finite allowance is met.
    double best = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Point a = point_of(p[i]);
        const Point b = point_of(p[(i + 1) % p.size()]);
        for (std::size_t j = 0; j < q.size(); ++j) {
            best =
                std::min(best, segment_gap(a, b, point_of(q[j]), point_of(q[(j + 1) % q.size()])));
        }
    }
    return best;
}

} // namespace

double distance(doc::Vector2 a, doc::Vector2 b) {
    return gap(point_of(a), point_of(b));
}

Outline outline_of(const doc::Shape& shape, const doc::Transform& pose) {
    Outline local;
    if (const auto* circle = std::get_if<doc::CircleShape>(&shape)) {
        for (int k = 0; k < circle_sides; ++k) {
            const double a = 2 * std::numbers::pi * k / circle_sides;
            local.push_back({static_cast<float>(circle->radius * std::cos(a)),
                             static_cast<float>(circle->radius * std::sin(a))});
        }
    } else if (const auto* box = std::get_if<doc::RectangleShape>(&shape)) {
        const float w = box->width / 2;
        const float h = box->height / 2;
        local = {{-w, -h}, {w, -h}, {w, h}, {-w, h}};
    } else {
        // Copies the vertices, so the placing below leaves the document's shape untouched.
        local = std::get<doc::PolygonShape>(shape).vertices;
    }
    for (doc::Vector2& v : local) {
        v = to_scene(pose, v);
    }
    return local;
}

std::vector<Outline> outlines_of(const doc::BodyModel& body) {
    if (!body.parts || body.parts->empty()) {
        return {outline_of(body.shape, body.transform)};
    }
    std::vector<Outline> outlines;
    for (const doc::BodyPart& part : *body.parts) {
        // The part's offset is carried through the body's transform while the angles add: a body
        // at 0.5 rad with a part at 0.25 places the part at 0.75.
        const doc::Transform placed{to_scene(body.transform, part.offset),
                                    body.transform.angle + part.angle};
        outlines.push_back(outline_of(part.shape, placed));
    }
    return outlines;
}

bool contains(const std::vector<Outline>& outlines, doc::Vector2 point) {
    return std::any_of(outlines.begin(), outlines.end(),
                       [&](const Outline& o) { return inside(o, point_of(point)); });
}

doc::Vector2 nearest_edge_point(const std::vector<Outline>& outlines, doc::Vector2 point) {
    const Point p = point_of(point);
    Point best = p;
    double best_gap = std::numeric_limits<double>::infinity();
    for (const Outline& o : outlines) {
        for (std::size_t i = 0; i < o.size(); ++i) {
            Point q = nearest_on_segment(point_of(o[i]), point_of(o[(i + 1) % o.size()]), p);
            // The strict comparison keeps the first edge found when several are equally near.
            if (double g = gap(p, q); g < best_gap) {
                best_gap = g;
                best = q;
            }
        }
    }
    return {static_cast<float>(best.x), static_cast<float>(best.y)};
}

doc::Vector2 snap_to_body(const doc::BodyModel& body, doc::Vector2 point, double tolerance) {
    const std::vector<Outline> outlines = outlines_of(body);
    // Must come before the edge search, or an inside point close to the border would be pulled
    // onto it.
    if (contains(outlines, point)) {
        return point;
    }
    const doc::Vector2 edge = nearest_edge_point(outlines, point);
    return distance(edge, point) <= tolerance ? edge : point;
}

std::optional<std::size_t> body_under(const doc::SceneModel& scene, doc::Vector2 point,
                                      double tolerance) {
    std::optional<std::size_t> found;
    for (std::size_t i = 0; i < scene.bodies.size(); ++i) {
        const doc::BodyModel& body = scene.bodies[i];
        const std::vector<Outline> outlines = outlines_of(body);
        // Containment is needed besides the distance, because a point deep inside a large body can
        // be farther than the tolerance from its edge.
        const bool hit = contains(outlines, point) ||
                         distance(nearest_edge_point(outlines, point), point) <= tolerance;
        if (!hit) {
            continue;
        }
        const bool moving = body.type == doc::BodyType::Dynamic;
        // A later hit replaces the earlier one unless that would trade a Dynamic body for another
        // type. With hits Dynamic, Static, Dynamic at 0, 1, 2, found goes 0, 0, 2.
        if (!found || moving || scene.bodies[*found].type != doc::BodyType::Dynamic) {
            found = i;
        }
    }
    return found;
}

bool touching(const doc::BodyModel& a, const doc::BodyModel& b, double gap_allowed) {
    for (const Outline& p : outlines_of(a)) {
        for (const Outline& q : outlines_of(b)) {
            // Overlap measures 0, so an allowance of 0 still accepts overlapping or just touching
            // bodies; the first close pair ends the search.
            if (outline_gap(p, q) <= gap_allowed) {
                return true;
            }
        }
    }
    return false;
}

} // namespace vt::editing
