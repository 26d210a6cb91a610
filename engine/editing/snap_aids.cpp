/*
 * Works out where things settle while a scene is being edited: a dragged body, a drawing point,
 * the end of a connection, a wedge's corner, and the bodies that follow a moved one. Shapes are
 * built as points in the body's own frame and then turned and shifted to a placement, and the
 * snapping functions measure distances against those points. The functions share no state and take
 * the scene or body as const, so the caller applies what they return. Angles are in radians,
 * except in slope_angle, ground_angle, the wedge's angle and the angle written by drawn_shape,
 * which are in degrees.
 */
#include "editing/snap_aids.h"

#include "document/json_writer.h"
#include "editing/edit_targets.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <unordered_map>
#include <variant>

namespace vt::editing {

namespace {

constexpr double pi = std::numbers::pi;
// Radians in one degree: multiply by it to get radians, divide by it to get degrees.
constexpr double degree = pi / 180;
constexpr double infinity = std::numeric_limits<double>::infinity();

AidPoint operator+(AidPoint a, AidPoint b) {
    return {a.x + b.x, a.y + b.y};
}

AidPoint operator-(AidPoint a, AidPoint b) {
    return {a.x - b.x, a.y - b.y};
}

AidPoint operator*(double s, AidPoint a) {
    return {s * a.x, s * a.y};
}

double dot(AidPoint a, AidPoint b) {
    return a.x * b.x + a.y * b.y;
}

double length(AidPoint a) {
    return std::hypot(a.x, a.y);
}

Placement placement_of(const doc::BodyModel& body) {
    return {body.transform.position.x, body.transform.position.y, body.transform.angle};
}

// Turns the point about the frame's origin first and shifts it afterwards, so (1, 0) at {5, 2, pi
// / 2} lands on (5, 3).
AidPoint place(AidPoint local, Placement at) {
    const double c = std::cos(at.angle);
    const double s = std::sin(at.angle);
    return {at.x + c * local.x - s * local.y, at.y + s * local.x + c * local.y};
}

// The inverse of place: the shift has to come off before the turn is undone, so (5, 3) at {5, 2,
// pi / 2} gives (1, 0) again.
AidPoint unplace(AidPoint world, Placement at) {
    const double c = std::cos(at.angle);
    const double s = std::sin(at.angle);
    const AidPoint d = world - AidPoint{at.x, at.y};
    return {c * d.x + s * d.y, -s * d.x + c * d.y};
}

/// Whether the body is one plain shape with sides (or a circle): no parts, no strip.
bool plain(const doc::BodyModel& body) {
    return !body.parts && !body.strip;
}

/// Corners of a rectangle or polygon in the body's own frame; empty for circles and bodies of
/// parts or strips.
std::vector<AidPoint> local_corners(const doc::BodyModel& body) {
    std::vector<AidPoint> out;
    if (!plain(body)) {
        return out;
    }
    if (const auto* r = std::get_if<doc::RectangleShape>(&body.shape)) {
        const double w = r->width / 2.0;
        const double h = r->height / 2.0;
        // Counter-clockwise from the lower left, so that neighbours in the list, with the last
        // joined to the first, are the sides.
        out = {{-w, -h}, {w, -h}, {w, h}, {-w, h}};
    } else if (const auto* p = std::get_if<doc::PolygonShape>(&body.shape)) {
        for (const doc::Vector2& v : p->vertices) {
            out.push_back({v.x, v.y});
        }
    }
    return out;
}

// Null also for a body of parts or a strip whose shape field holds a circle, so callers can take
// null to mean "use the corners or the outline". The pointer refers into `body` and must not
// outlive it.
const doc::CircleShape* plain_circle(const doc::BodyModel& body) {
    return plain(body) ? std::get_if<doc::CircleShape>(&body.shape) : nullptr;
}

std::vector<AidPoint> placed(const std::vector<AidPoint>& local, Placement at) {
    std::vector<AidPoint> out;
    out.reserve(local.size());
    for (AidPoint p : local) {
        out.push_back(place(p, at));
    }
    return out;
}

/// Signed area (positive counter-clockwise).
double signed_area(const std::vector<AidPoint>& corners) {
    double a = 0;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const AidPoint p = corners[i];
        const AidPoint q = corners[(i + 1) % corners.size()];
        a += p.x * q.y - q.x * p.y;
    }
    return a / 2;
}

// One side in corner order. The normal has unit length and points outwards, so the dot product of
// (point - p1) with it is the signed distance from the side's line, negative on the body's side.
struct Edge {
    AidPoint p1, p2, normal;
};

/// The sides of the body, at its place, whose outward normal points upwards (more than 10°).
std::vector<Edge> support_edges(const doc::BodyModel& body) {
    constexpr double min_up = 0.17364834; // sin 10°
    std::vector<Edge> out;
    const std::vector<AidPoint> corners = placed(local_corners(body), placement_of(body));
    // Circles, parts and strips give no corners, so they offer nothing to rest on.
    if (corners.size() < 3) {
        return out;
    }
    // Corners may run either way round, and this sign keeps the normal outward in both cases. On a
    // counter-clockwise square the top side from (1, 1) to (-1, 1) gives (0, 2) / 2 = (0, 1),
    // which is upwards.
    const double turn = signed_area(corners) >= 0 ? 1 : -1;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const AidPoint p1 = corners[i];
        const AidPoint p2 = corners[(i + 1) % corners.size()];
        const double len = length(p2 - p1);
        // Drops sides too short to have a direction before the division by len; written as a
        // negation so that NaN is dropped too. snap_body relies on this when it divides by a
        // side's squared length.
        if (!(len >= 0.0001)) {
            continue;
        }
        const AidPoint n = (turn / len) * AidPoint{p2.y - p1.y, p1.x - p2.x};
        if (n.y > min_up) {
            out.push_back({p1, p2, n});
        }
    }
    return out;
}

/// The nearest point to `p` on the closed polygon `corners`.
AidPoint nearest_on_sides(const std::vector<AidPoint>& corners, AidPoint p) {
    // Needs at least one corner; both callers check that before calling.
    AidPoint best = corners.front();
    double best_distance = infinity;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const AidPoint a = corners[i];
        const AidPoint b = corners[(i + 1) % corners.size()];
        const AidPoint ab = b - a;
        const double len2 = dot(ab, ab);
        // The clamp keeps the foot of the perpendicular between the side's ends, and a side of no
        // length stands for its start point.
        const double t = len2 > 0 ? std::clamp(dot(p - a, ab) / len2, 0.0, 1.0) : 0.0;
        const AidPoint q = a + t * ab;
        if (length(p - q) < best_distance) {
            best_distance = length(p - q);
            best = q;
        }
    }
    return best;
}

// Counts the sides crossed by a ray going right from p; an odd count means inside. The first test
// puts a corner level with p on one side of the ray only, so the two sides meeting there are not
// miscounted, and it rules out level sides, for which the division would be by zero.
bool inside(const std::vector<AidPoint>& corners, AidPoint p) {
    bool in = false;
    for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
        const AidPoint a = corners[i];
        const AidPoint b = corners[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
            in = !in;
        }
    }
    return in;
}

bool valid_index(const doc::SceneModel& scene, std::int64_t index) {
    // The sign is tested first, because a negative index would turn into a huge unsigned number in
    // the cast.
    return index >= 0 && static_cast<std::uint64_t>(index) < scene.bodies.size();
}

bool static_sensor_circle(const doc::BodyModel& body) {
    return body.type == doc::BodyType::Static && body.is_sensor &&
           std::holds_alternative<doc::CircleShape>(body.shape);
}

} // namespace

// The body's outline as if it stood at `at`, which need not be its present place; this lets
// snap_body and grid_snap test a drag before it is applied. A circle becomes 32 points, 11.25°
// apart, so code that needs the exact radius asks plain_circle instead.
std::vector<AidPoint> aid_outline(const doc::BodyModel& body, Placement at) {
    if (const doc::CircleShape* c = plain_circle(body)) {
        std::vector<AidPoint> local;
        for (int k = 0; k < 32; ++k) {
            const double a = 2 * pi * k / 32;
            local.push_back({c->radius * std::cos(a), c->radius * std::sin(a)});
        }
        return placed(local, at);
    }
    if (plain(body)) {
        return placed(local_corners(body), at);
    }
    // Parts and strips: their outline as the scene has it, moved from the body's own place.
    std::vector<AidPoint> local;
    for (const doc::Vector2& v : outline_points(body)) {
        local.push_back(unplace({v.x, v.y}, placement_of(body)));
    }
    return placed(local, at);
}

// Points worth snapping to, in scene coordinates: a circle's centre and four quarter points, or
// else a reference point, the corners and the middles of the sides. A body of parts or a strip has
// no corners here and gives just its origin. The order matters for ties: snapped_anchor keeps the
// first of equally near points, drawing_snap the last.
std::vector<AidPoint> snap_points(const doc::BodyModel& body) {
    std::vector<AidPoint> local;
    if (const doc::CircleShape* c = plain_circle(body)) {
        const double r = c->radius;
        local = {{0, 0}, {r, 0}, {0, r}, {-r, 0}, {0, -r}};
    } else {
        const std::vector<AidPoint> corners = local_corners(body);
        AidPoint reference{0, 0};
        // A polygon's origin can lie anywhere relative to its vertices, so their mean is used: (0,
        // 0), (3, 0), (0, 3) gives (1, 1).
        if (std::holds_alternative<doc::PolygonShape>(body.shape) && !corners.empty()) {
            for (AidPoint p : corners) {
                reference = reference + p;
            }
            reference = (1.0 / static_cast<double>(corners.size())) * reference;
        }
        local.push_back(reference);
        local.insert(local.end(), corners.begin(), corners.end());
        for (std::size_t i = 0; i < corners.size(); ++i) {
            local.push_back(0.5 * (corners[i] + corners[(i + 1) % corners.size()]));
        }
    }
    return placed(local, placement_of(body));
}

// Looks for a resting place near the proposed placement `at`. Each possible place is offered with
// a score and the lowest score wins; the result is empty if nothing lies within `distance`. A
// negative or NaN distance is refused at the start.
std::optional<Placement> snap_body(const doc::SceneModel& scene, std::int64_t index, Placement at,
                                   double distance) {
    if (!valid_index(scene, index) || !(distance >= 0)) {
        return std::nullopt;
    }
    const doc::BodyModel& body = scene.bodies[static_cast<std::size_t>(index)];
    std::optional<Placement> best;
    double best_score = infinity;
    // The comparison is strict, so of equal scores the earlier offer stays, and the level y = 0 is
    // offered before any side of another body.
    auto offer = [&](Placement p, double score) {
        if (score < best_score) {
            best_score = score;
            best = p;
        }
    };
    const std::vector<AidPoint> outline = aid_outline(body, at);
    if (outline.empty()) {
        return std::nullopt;
    }
    // A static body can also bring its top or bottom to y = 0, whichever is nearer, with the top
    // preferred on a tie. With low = -0.9, high = 0.1 and distance = 0.2 only the top is in reach,
    // and the body moves down by 0.1.
    if (body.type == doc::BodyType::Static) {
        double low = infinity;
        double high = -infinity;
        for (AidPoint p : outline) {
            low = std::min(low, p.y);
            high = std::max(high, p.y);
        }
        const bool top = std::fabs(high) <= distance;
        const bool bottom = std::fabs(low) <= distance;
        if (top && (!bottom || std::fabs(high) <= std::fabs(low))) {
            offer({at.x, at.y - high, at.angle}, std::fabs(high));
        } else if (bottom) {
            offer({at.x, at.y - low, at.angle}, std::fabs(low));
        }
    }
    const doc::CircleShape* circle = plain_circle(body);
    const bool rectangle = plain(body) && std::holds_alternative<doc::RectangleShape>(body.shape);
    for (std::size_t j = 0; j < scene.bodies.size(); ++j) {
        const doc::BodyModel& other = scene.bodies[j];
        if (j == static_cast<std::size_t>(index) || other.is_sensor) {
            continue;
        }
        for (const Edge& e : support_edges(other)) {
            Placement turned = at;
            double gap = infinity;
            if (circle != nullptr) {
                // Measured from the centre with the true radius, since the 32-point outline would
                // depend on how the circle is turned.
                gap = dot(AidPoint{at.x, at.y} - e.p1, e.normal) - circle->radius;
            } else {
                if (rectangle) {
                    // A rectangle is turned so that one of its sides lies along the edge, using
                    // the quarter turn nearest to its present angle: with the edge at 30° and the
                    // body at 100°, 70 / 90 rounds to 1 and the angle becomes 120°. Other shapes
                    // keep their angle.
                    const double direction = std::atan2(e.p2.y - e.p1.y, e.p2.x - e.p1.x);
                    const double quarters = std::round((at.angle - direction) / (pi / 2));
                    turned.angle = direction + quarters * (pi / 2);
                }
                for (AidPoint c : aid_outline(body, turned)) {
                    // The outline point deepest against the normal decides the gap, which is
                    // negative once the body has sunk past the side.
                    gap = std::min(gap, dot(c - e.p1, e.normal));
                }
            }
            if (!(std::fabs(gap) <= distance)) {
                continue;
            }
            // Moves along the normal and stops 0.0005 short of contact: a gap of 0.02 becomes a
            // move of 0.0195 towards the side.
            const AidPoint moved = AidPoint{turned.x, turned.y} - (gap - 0.0005) * e.normal;
            const AidPoint side = e.p2 - e.p1;
            // Position of the moved origin along the side, 0 at p1 and 1 at p2. The gap was
            // measured to an endless line, so without this test a body would snap to the extension
            // of a side it is not over.
            const double t = dot(moved - e.p1, side) / dot(side, side);
            if (t < 0 || t > 1) {
                continue;
            }
            // Turning costs a tenth of a unit per radian, so a gap of 0.05 without a turn (0.05)
            // beats a gap of 0.02 with a turn of 0.5 rad (0.07).
            offer({moved.x, moved.y, turned.angle},
                  std::fabs(gap) + 0.1 * std::fabs(turned.angle - at.angle));
        }
    }
    return best;
}

// Gives the position with each axis snapped on its own and the angle untouched. It is empty just
// for a bad index; an axis whose step is zero, negative or not finite keeps its value.
std::optional<AidPoint> grid_snap(const doc::SceneModel& scene, std::int64_t index, Placement at,
                                  double step_x, double step_y) {
    if (!valid_index(scene, index)) {
        return std::nullopt;
    }
    const std::vector<AidPoint> outline =
        aid_outline(scene.bodies[static_cast<std::size_t>(index)], at);
    const doc::GridSnap mode = scene.view_settings.grid_snap.value_or(doc::GridSnap::Both);
    auto snap_axis = [&](double value, double step, double low, double high) {
        if (!(step > 0) || !std::isfinite(step)) {
            return value;
        }
        double best = value;
        double best_distance = infinity;
        auto offer = [&](double candidate) {
            if (std::fabs(candidate - value) < best_distance) {
                best_distance = std::fabs(candidate - value);
                best = candidate;
            }
        };
        if (mode != doc::GridSnap::Edges) {
            offer(std::round(value / step) * step);
        }
        // The edge candidates shift the position by whatever brings the low or high edge onto a
        // grid line. With step 0.5, value 1.2 and edges 0.95 and 1.45, the centre would go to 1.0,
        // a move of 0.2, but both edges ask for 1.25, a move of 0.05, which wins when both kinds
        // are allowed. An empty outline leaves low infinite and is skipped here.
        if (mode != doc::GridSnap::Centre && std::isfinite(low)) {
            offer(value + std::round(low / step) * step - low);
            offer(value + std::round(high / step) * step - high);
        }
        return best;
    };
    double low_x = infinity, high_x = -infinity, low_y = infinity, high_y = -infinity;
    for (AidPoint p : outline) {
        low_x = std::min(low_x, p.x);
        high_x = std::max(high_x, p.x);
        low_y = std::min(low_y, p.y);
        high_y = std::max(high_y, p.y);
    }
    return AidPoint{snap_axis(at.x, step_x, low_x, high_x), snap_axis(at.y, step_y, low_y, high_y)};
}

// The snap point nearest to p within `radius`, the limit included, or empty. Because of the `<=`
// on best_distance, the later body in the list wins when points coincide.
std::optional<AidPoint> drawing_snap(const doc::SceneModel& scene, AidPoint p, double radius) {
    std::optional<AidPoint> best;
    double best_distance = infinity;
    for (const doc::BodyModel& body : scene.bodies) {
        if (static_sensor_circle(body)) {
            continue;
        }
        for (AidPoint s : snap_points(body)) {
            const double d = length(s - p);
            if (d <= radius && d <= best_distance) {
                best_distance = d;
                best = s;
            }
        }
    }
    return best;
}

// Finds where on the body an anchor near p belongs, trying in turn: a snap point within
// `distance`, the outline within `distance`, p itself if it is inside, and last the nearest
// outline point however far away. Some point is returned in every case, so the caller has to
// decide beforehand whether the body is near enough; land_end does so with outline_distance.
AidPoint snapped_anchor(const doc::BodyModel& body, AidPoint p, double distance) {
    const std::vector<AidPoint> points = snap_points(body);
    std::optional<AidPoint> nearest_snap;
    double snap_distance = infinity;
    for (AidPoint s : points) {
        if (length(s - p) < snap_distance) {
            snap_distance = length(s - p);
            nearest_snap = s;
        }
    }
    if (nearest_snap && snap_distance <= distance) {
        return *nearest_snap;
    }
    const Placement at = placement_of(body);
    const AidPoint centre{at.x, at.y};
    std::optional<AidPoint> on_outline;
    bool is_inside = false;
    if (const doc::CircleShape* c = plain_circle(body)) {
        const AidPoint d = p - centre;
        const double len = length(d);
        // Close to the centre there is no usable direction to p, so the body's own x axis is
        // taken, which also avoids dividing by zero.
        const AidPoint direction =
            len > 0.000001 ? (1 / len) * d : AidPoint{std::cos(at.angle), std::sin(at.angle)};
        on_outline = centre + static_cast<double>(c->radius) * direction;
        is_inside = len <= c->radius;
    } else if (const std::vector<AidPoint> corners = placed(local_corners(body), at);
               corners.size() >= 2) {
        on_outline = nearest_on_sides(corners, p);
        is_inside = corners.size() >= 3 && inside(corners, p);
    }
    if (on_outline && length(*on_outline - p) <= distance) {
        return *on_outline;
    }
    if (is_inside) {
        return p;
    }
    if (on_outline) {
        return *on_outline;
    }
    // A body without sides: the nearest of its outline's points, or its position.
    std::optional<AidPoint> nearest;
    double nearest_distance = infinity;
    for (AidPoint q : aid_outline(body, at)) {
        if (length(q - p) < nearest_distance) {
            nearest_distance = length(q - p);
            nearest = q;
        }
    }
    // A body whose outline is empty has nothing nearer to offer than its position.
    return nearest.value_or(centre);
}

// Zero anywhere inside the body, otherwise the distance to its outline. The outline points of
// parts and strips are treated as one closed polygon. A body without an outline is infinitely far
// away, so it fails a test against a finite distance.
double outline_distance(const doc::BodyModel& body, AidPoint p) {
    const Placement at = placement_of(body);
    if (const doc::CircleShape* c = plain_circle(body)) {
        return std::max(0.0, length(p - AidPoint{at.x, at.y}) - c->radius);
    }
    const std::vector<AidPoint> corners = aid_outline(body, at);
    if (corners.empty()) {
        return infinity;
    }
    if (corners.size() >= 3 && inside(corners, p)) {
        return 0;
    }
    return length(nearest_on_sides(corners, p) - p);
}

// Decides which body a dragged connection end attaches to and where. The body in `keep` wins as
// long as it is still in reach, which stops the end from jumping between overlapping bodies;
// otherwise the last body in the list within reach is taken, not the nearest.
EndLanding land_end(const doc::SceneModel& scene, AidPoint p, double distance,
                    std::optional<std::size_t> keep, std::optional<std::size_t> other) {
    std::optional<std::size_t> target;
    if (keep && *keep < scene.bodies.size() &&
        outline_distance(scene.bodies[*keep], p) <= distance) {
        target = keep;
    } else {
        for (std::size_t k = 0; k < scene.bodies.size(); ++k) {
            // An empty `other` compares unequal to every index, so it excludes nothing.
            if (k != other && !static_sensor_circle(scene.bodies[k]) &&
                outline_distance(scene.bodies[k], p) <= distance) {
                target = k;
            }
        }
    }
    if (!target) {
        return {p, std::nullopt};
    }
    const doc::BodyModel& body = scene.bodies[*target];
    const AidPoint at = snapped_anchor(body, p, distance);
    // Such a circle can get here only through `keep`, as the search above skips it. The end takes
    // the snapped point but reports no body.
    if (static_sensor_circle(body)) {
        return {at, std::nullopt};
    }
    return {at, target};
}

namespace {

/// The direction in degrees reduced into (−90, 90].
double reduced(double degrees) {
    // The remainder lies in [-90, 90], and -90 is then moved to 90 so that each line has one
    // angle: 135 gives -45 and 270 gives 90.
    double a = std::remainder(degrees, 180.0);
    if (a <= -90) {
        a += 180;
    }
    return a;
}

} // namespace

// Rounds a line's angle to whole degrees, but within 1.5° of a listed angle takes that one,
// keeping the sign: 38.4 gives 37, 39 stays 39 and -44 gives -45. The listed angles are at least
// 7° apart, so no more than one can match.
double slope_angle(double degrees) {
    const double a = reduced(degrees);
    const double m = std::fabs(a);
    double snapped = std::round(m);
    for (double special : {30.0, 37.0, 45.0, 53.0, 60.0}) {
        if (std::fabs(m - special) <= 1.5) {
            snapped = special;
            break;
        }
    }
    return a < 0 ? -snapped : snapped;
}

// Rounds to whole degrees with wider catches at both ends: below 4° is level and above 86° is
// upright. Upright is returned as +90 whatever the sign, so -88 gives 90.
double ground_angle(double degrees) {
    const double a = reduced(degrees);
    const double m = std::fabs(a);
    double snapped = m < 4 ? 0 : m > 86 ? 90 : std::round(m);
    if (snapped == 90) {
        return 90;
    }
    return a < 0 ? -snapped : snapped;
}

// Reshapes a right-angled triangle when one corner is dragged to p, keeping one side level and one
// upright in the body's frame. The resulting corners are in that frame too, in the order L, C, H,
// whatever the order of the polygon's vertices. It is empty for other shapes, an unknown corner,
// or a drag that would make the base too short.
std::optional<Wedge> wedge_corner(const doc::BodyModel& body, std::int64_t corner, AidPoint p) {
    constexpr double tolerance = 0.0001;
    const auto* polygon = std::get_if<doc::PolygonShape>(&body.shape);
    if (polygon == nullptr || polygon->vertices.size() != 3 || !plain(body) ||
        (body.smooth_foot_radius && *body.smooth_foot_radius > 0)) {
        return std::nullopt;
    }
    // Name the corners: C shares its x with one corner (H, above) and its y with the other (L).
    std::optional<std::array<std::size_t, 3>> named; // L, C, H
    const auto& v = polygon->vertices;
    for (std::size_t c = 0; c < 3 && !named; ++c) {
        for (std::size_t a = 0; a < 3; ++a) {
            // The index left over from 0, 1, 2. When a equals c it can wrap round, so the test
            // below must come before it is used.
            const std::size_t b = 3 - c - a;
            if (a == c || b == c || a == b) {
                continue;
            }
            const bool level = std::fabs(v[a].y - v[c].y) <= tolerance;
            const bool upright = std::fabs(v[b].x - v[c].x) <= tolerance;
            if (level && upright && v[b].y > v[c].y + tolerance &&
                std::fabs(v[a].x - v[c].x) > tolerance) {
                named = std::array<std::size_t, 3>{a, c, b};
                break;
            }
        }
    }
    if (!named) {
        return std::nullopt;
    }
    AidPoint low{v[(*named)[0]].x, v[(*named)[0]].y};
    AidPoint right{v[(*named)[1]].x, v[(*named)[1]].y};
    AidPoint high{v[(*named)[2]].x, v[(*named)[2]].y};
    // The level and upright sides are so only in the body's own frame, so the pointer is brought
    // there first.
    const AidPoint q = unplace(p, placement_of(body));
    const double side = right.x > low.x ? 1 : -1; // where C lies from L
    // Dragging H changes the angle and keeps the base. With a base of 4 and the pointer 3 above L,
    // 36.87° snaps to 37°, the slope becomes 4 / cos 37° = 5.009 and H ends up 3.014 high. A
    // pointer below L counts as height zero and gives the least angle, 5°.
    if (corner == static_cast<std::int64_t>((*named)[2])) {
        const double base = std::fabs(right.x - low.x);
        const double angle = std::clamp(
            std::fabs(slope_angle(std::atan2(std::max(q.y - low.y, 0.0), base) / degree)), 5.0,
            80.0);
        const double placing = std::clamp(angle, 1.0, 89.0) * degree;
        const double slope_length = std::max(base / std::cos(angle * degree), 0.05);
        right = {low.x + side * slope_length * std::cos(placing), low.y};
        high = {right.x, low.y + slope_length * std::sin(placing)};
    } else if (corner == static_cast<std::int64_t>((*named)[0])) {
        if (!((right.x - q.x) * side > 0.05)) {
            return std::nullopt;
        }
        low.x = q.x;
    } else if (corner == static_cast<std::int64_t>((*named)[1])) {
        if (!((q.x - low.x) * side > 0.05)) {
            return std::nullopt;
        }
        right.x = q.x;
        high.x = q.x;
    } else {
        return std::nullopt;
    }
    Wedge w;
    w.corners = {low, right, high};
    w.angle_deg = std::atan2(high.y - right.y, std::fabs(right.x - low.x)) / degree;
    w.length = length(high - low);
    return w;
}

// Brings typed or stored values into range, while values that are not finite leave the defaults.
// Clamping before the cast keeps the number within int: 4.6 gives 5 and 100 gives 12.
DrawingOptions limited(double corners, double size) {
    DrawingOptions o;
    o.corners = std::isfinite(corners)
                    ? static_cast<int>(std::clamp(std::round(corners), 3.0, 12.0))
                    : o.corners;
    o.size = std::isfinite(size) ? std::clamp(size, 0.25, 12.0) : o.size;
    return o;
}

namespace {

void write_points(doc::JsonWriter& out, const std::vector<AidPoint>& points) {
    out.key("points");
    out.begin_array();
    for (AidPoint p : points) {
        out.begin_array();
        out.number(p.x);
        out.number(p.y);
        out.end_array();
    }
    out.end_array();
}

void write_pair(doc::JsonWriter& out, std::string_view key, double a, double b) {
    out.key(key);
    out.begin_array();
    out.number(a);
    out.number(b);
    out.end_array();
}

/// The drag's direction: along the snapped angle, pointing the way the drag went.
AidPoint along(double snapped_deg, AidPoint d) {
    // A snapped angle describes a line and has lost which way the drag went; a negative cosine
    // between the two means it went the other way. A drag by (-3, 0.1) snaps to 0° as ground and
    // gives (-1, 0).
    const double sign = std::cos(std::atan2(d.y, d.x) - snapped_deg * degree) < 0 ? -1 : 1;
    return {sign * std::cos(snapped_deg * degree), sign * std::sin(snapped_deg * degree)};
}

} // namespace

// Turns a drag into the JSON text of the shape drawn by `tool`. The sizes have lower limits, so
// even a click without movement gives a usable shape; an unknown tool gives an empty object.
std::string drawn_shape(int tool, AidPoint from, AidPoint to, const DrawingOptions& options) {
    const AidPoint d = to - from;
    const double drag = length(d);
    const double drag_deg = std::atan2(d.y, d.x) / degree;
    doc::JsonWriter out;
    out.begin_object();
    switch (tool) {
    case 0: { // circle
        out.key("circle");
        out.begin_array();
        out.number(from.x);
        out.number(from.y);
        out.number(std::max(drag, 0.05));
        out.end_array();
        break;
    }
    case 1: { // box
        const double w = std::max(std::fabs(d.x), 0.1);
        const double h = std::max(std::fabs(d.y), 0.1);
        // The centre is set half a size from `from` in the direction of the drag, so `from`
        // remains a corner even when a side is raised to 0.1.
        const AidPoint c = from + AidPoint{(d.x < 0 ? -w : w) / 2, (d.y < 0 ? -h : h) / 2};
        write_points(out, {c + AidPoint{-w / 2, -h / 2}, c + AidPoint{w / 2, -h / 2},
                           c + AidPoint{w / 2, h / 2}, c + AidPoint{-w / 2, h / 2}});
        write_pair(out, "size", w, h);
        break;
    }
    case 2: { // slope
        const double snapped = slope_angle(drag_deg);
        const double angle = std::clamp(std::fabs(snapped), 5.0, 80.0) * (snapped < 0 ? -1 : 1);
        const double l = std::max(drag, 0.3);
        // The drag's length is kept and its end is moved onto the snapped angle: a drag by (4, 3)
        // at 37° ends at about (3.99, 3.01).
        const AidPoint end = from + l * along(angle, d);
        const AidPoint low = from.y <= end.y ? from : end;
        const AidPoint high = from.y <= end.y ? end : from;
        // The right angle goes below the higher end, giving the level and upright sides that
        // wedge_corner looks for.
        write_points(out, {low, {high.x, low.y}, high});
        out.key("angle");
        out.number(angle);
        out.key("length");
        out.number(l);
        break;
    }
    case 3: { // ground
        const double angle = ground_angle(drag_deg);
        const double l = std::max(drag, 0.3);
        const AidPoint u = along(angle, d);
        // The drawn line is the top; the thickness lies below it (on its right for a wall).
        AidPoint n{-u.y, u.x};
        if (n.y < 0 || (n.y == 0 && n.x < 0)) {
            n = -1.0 * n;
        }
        const AidPoint end = from + l * u;
        write_points(out, {from - 0.4 * n, end - 0.4 * n, end, from});
        write_pair(out, "size", l, 0.4);
        break;
    }
    case 4: { // regular polygon
        const int n = std::clamp(options.corners, 3, 12);
        const double r = std::max(drag, 0.1);
        std::vector<AidPoint> corners;
        for (int k = 0; k < n; ++k) {
            // Starts half a step before straight down, so the first two corners are level with
            // each other and the shape stands on a side: n = 4 starts at -135° and -45°. The drag
            // sets the distance to the corners; its direction has no effect.
            const double a = -pi / n - pi / 2 + 2 * pi * k / n;
            corners.push_back(from + AidPoint{r * std::cos(a), r * std::sin(a)});
        }
        write_points(out, corners);
        break;
    }
    case 5: { // capsule
        const double l = std::max(drag, 0.6);
        const double t = std::min(l / 1.5, 0.4);
        const AidPoint u = drag <= 0.0001 ? AidPoint{1, 0} : (1 / drag) * d;
        // Each point is drawn in by t / 2, leaving room for round ends within the length l: l = 2
        // and t = 0.4 put the points 0.2 and 1.8 along u.
        write_points(out, {from + (t / 2) * u, from + (l - t / 2) * u});
        break;
    }
    case 6: { // spiral: its centre line from the middle out to the drag's end
        const double r = std::max(drag, 0.4);
        const double turns = std::clamp(options.size, 0.25, 12.0);
        const double end_angle = drag > 0.0001 ? std::atan2(d.y, d.x) : 0.0;
        const double sweep = 2 * pi * turns;
        // 24 steps per turn with at least 8, so 3 turns give 72 steps and 73 points, while a
        // quarter turn is raised from 6 to 8.
        const int samples = std::max(8, static_cast<int>(std::ceil(turns * 24)));
        std::vector<AidPoint> points;
        for (int k = 0; k <= samples; ++k) {
            const double f = static_cast<double>(k) / samples;
            // Counted back from the drag's direction, so that at f = 1 the angle is end_angle and
            // the radius r, however many turns there are.
            const double a = end_angle - sweep * (1 - f);
            points.push_back(from + AidPoint{r * f * std::cos(a), r * f * std::sin(a)});
        }
        write_points(out, points);
        break;
    }
    default:
        return "{}";
    }
    out.end_object();
    return out.take();
}

namespace {

// Connections that hold their two bodies' relative places while the scene is built: moving one
// body moves the other with it.
bool holds_place(doc::JointType type) {
    switch (type) {
    case doc::JointType::Weld:
    case doc::JointType::Revolute:
    case doc::JointType::Motor:
    case doc::JointType::TorsionSpring:
    case doc::JointType::Slot:
    case doc::JointType::Prismatic:
    case doc::JointType::Actuator:
    case doc::JointType::Distance:
    case doc::JointType::LengthActuator:
        return true;
    // Any type not listed above leaves the other body where it is, so a new joint type carries
    // nothing until it is added.
    default:
        return false;
    }
}

} // namespace

// Gives the new placements of the bodies that must follow when body `index` goes to `at`. The
// moved body itself is not in the result, and a bad index gives an empty list.
std::vector<CarriedBody> carried_links(const doc::SceneModel& scene, std::int64_t index,
                                       Placement at) {
    if (index < 0 || static_cast<std::size_t>(index) >= scene.bodies.size()) {
        return {};
    }
    const auto moved = static_cast<std::size_t>(index);
    std::unordered_map<doc::UniqueID, std::size_t> position;
    for (std::size_t i = 0; i < scene.bodies.size(); ++i) {
        position.emplace(scene.bodies[i].id, i);
    }
    // The bodies reached from the moved one through holding connections, in the order reached.
    std::vector<bool> reached(scene.bodies.size(), false);
    reached[moved] = true;
    std::vector<std::size_t> order{moved};
    // `order` grows while it is walked, which makes this a breadth-first search; an index is used
    // because push_back may move the elements.
    for (std::size_t next = 0; next < order.size(); ++next) {
        const doc::UniqueID& id = scene.bodies[order[next]].id;
        for (const doc::JointModel& joint : scene.joints) {
            if (!holds_place(joint.type) || (joint.body_a != id && joint.body_b != id)) {
                continue;
            }
            auto other = position.find(joint.body_a == id ? joint.body_b : joint.body_a);
            // Skips joints whose other body is not in the scene and bodies already reached, which
            // ends loops of joints. A body that is not dynamic stays put and also stops the chain,
            // as nothing is searched from it.
            if (other == position.end() || reached[other->second] ||
                scene.bodies[other->second].type != doc::BodyType::Dynamic) {
                continue;
            }
            reached[other->second] = true;
            order.push_back(other->second);
        }
    }
    // The move as one turn about the moved body's old origin followed by a shift to its new one.
    const doc::Transform& from = scene.bodies[moved].transform;
    const double turn = at.angle - from.angle;
    const double c = std::cos(turn);
    const double s = std::sin(turn);
    std::vector<CarriedBody> carried;
    for (std::size_t k = 1; k < order.size(); ++k) {
        const doc::Transform& t = scene.bodies[order[k]].transform;
        // Offsets are taken from the moved body's old origin. If it goes from (0, 0) to (2, 1)
        // with a quarter turn, a body at (1, 0) goes to (2, 2) and turns by the same quarter, so
        // their relative place is unchanged.
        const double dx = static_cast<double>(t.position.x) - from.position.x;
        const double dy = static_cast<double>(t.position.y) - from.position.y;
        carried.push_back(
            {order[k], {at.x + c * dx - s * dy, at.y + s * dx + c * dy, t.angle + turn}});
    }
    return carried;
}

} // namespace vt::editing
