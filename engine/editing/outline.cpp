/*
 * Converts between bodies and polygon regions in the scene plane. body_outline places the corners
 * of the shape or parts by the body's transform and joins overlapping parts. set_outline goes the
 * other way: it finds the common centroid, moves the origin there, expresses the corners in the
 * body's axes and cuts them into convex parts where needed. Both directions rest on one
 * convention, rotation by the angle followed by translation, so to_scene and to_local must stay
 * inverses.
 */
#include "editing/outline.h"

#include "core/convex_pieces.h"
#include "editing/edit_context.h"

#include <cmath>
#include <numbers>

namespace vt::editing {

namespace {

// A shape's corners in the axes it is given in.
Ring shape_corners(const doc::Shape& shape) {
    Ring ring;
    if (const auto* c = std::get_if<doc::CircleShape>(&shape)) {
        // Starts at (radius, 0) and runs counter-clockwise, so k = 12 lands at (0, radius) up to
        // rounding. The corners lie on the circle, which makes the polygon's area slightly smaller
        // than the circle's.
        for (int k = 0; k < circle_outline_corners; ++k) {
            const double a = 2 * std::numbers::pi * k / circle_outline_corners;
            ring.push_back({c->radius * std::cos(a), c->radius * std::sin(a)});
        }
    } else if (const auto* r = std::get_if<doc::RectangleShape>(&shape)) {
        const double hx = r->width / 2.0;
        const double hy = r->height / 2.0;
        ring = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
    } else {
        for (const doc::Vector2& v : std::get<doc::PolygonShape>(shape).vertices) {
            ring.push_back({v.x, v.y});
        }
    }
    return ring;
}

// Rotates about the origin and then shifts: (1, 0) at angle π/2 and position (2, 3) becomes (2,
// 4).
PlanePoint placed(PlanePoint p, double x, double y, double angle) {
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    return {x + c * p.x - s * p.y, y + s * p.x + c * p.y};
}

std::vector<doc::Vector2> local_corners(const doc::BodyModel& body, const Ring& ring) {
    std::vector<doc::Vector2> corners;
    for (PlanePoint p : ring) {
        corners.push_back(to_local(body, p));
    }
    return corners;
}

} // namespace

std::vector<Region> body_outline(const doc::BodyModel& body) {
    const doc::Transform& t = body.transform;
    std::vector<Region> outline;
    // Once a body has parts, its own shape is left out of the outline.
    if (!body.parts || body.parts->empty()) {
        Ring ring = shape_corners(body.shape);
        for (PlanePoint& p : ring) {
            p = placed(p, t.position.x, t.position.y, t.angle);
        }
        outline.push_back({std::move(ring), {}});
    } else {
        for (const doc::BodyPart& part : *body.parts) {
            Ring ring = shape_corners(part.shape);
            for (PlanePoint& p : ring) {
                // The part's placement comes first, then the body's. With offset (2, 0) and a body
                // turned by π/2 at the origin, (1, 0) goes to (3, 0) and then to (0, 3); the
                // reverse order would give (2, 1).
                p = placed(placed(p, part.offset.x, part.offset.y, part.angle), t.position.x,
                           t.position.y, t.angle);
            }
            outline.push_back({std::move(ring), {}});
        }
    }
    // Tested before the union so that clip_polygons is not given corners out of reach.
    if (!within_clip_reach(outline)) {
        return {};
    }
    if (outline.size() == 1) {
        return outline;
    }
    return clip_polygons(ClipOp::Union, outline, {});
}

PlanePoint to_scene(const doc::BodyModel& body, doc::Vector2 local) {
    const doc::Transform& t = body.transform;
    return placed({local.x, local.y}, t.position.x, t.position.y, t.angle);
}

doc::Vector2 to_local(const doc::BodyModel& body, PlanePoint scene) {
    const doc::Transform& t = body.transform;
    const double c = std::cos(t.angle);
    const double s = std::sin(t.angle);
    const double dx = scene.x - t.position.x;
    const double dy = scene.y - t.position.y;
    // Undoes `placed` by removing the shift and turning by the opposite angle: (2, 4) with
    // position (2, 3) and angle π/2 gives back (1, 0).
    return {static_cast<float>(c * dx + s * dy), static_cast<float>(-s * dx + c * dy)};
}

Status set_outline(doc::BodyModel& body, const std::vector<Region>& regions,
                   std::string_view refusal) {
    double area = 0;
    double mx = 0;
    double my = 0;
    const Region* largest = nullptr;
    for (const Region& region : regions) {
        const double a = area_of(region);
        const PlanePoint c = centroid_of(region);
        // Centroids are weighted by area: regions of area 3 at x = 0 and area 1 at x = 4 give 4 /
        // 4, a centre at x = 1.
        area += a;
        mx += a * c.x;
        my += a * c.y;
        if (largest == nullptr || a > area_of(*largest)) {
            largest = &region;
        }
    }
    // No regions, or a total area that is zero, negative or NaN, ends here before the division.
    if (largest == nullptr || !(area > 0)) {
        return refuse(std::string(refusal));
    }
    const PlanePoint centre{mx / area, my / area};
    const PlanePoint old_origin = to_scene(body, {});
    // All changes are made on a copy, so a refusal further down leaves `body` untouched.
    doc::BodyModel shaped = body;
    // Set before any call to local_corners, which reads this position. The corners are taken
    // relative to the rounded float values, so rounding the centre does not shift the outline in
    // the scene.
    shaped.transform.position = {static_cast<float>(centre.x), static_cast<float>(centre.y)};
    // The velocity of the new centre in the old body's motion: v + ω × r.
    const double rx = centre.x - old_origin.x;
    const double ry = centre.y - old_origin.y;
    // With angular velocity 2 and the new centre one unit to the right of the old, a body at rest
    // otherwise gets velocity (0, 2).
    shaped.velocity = {static_cast<float>(body.velocity.x - body.angular_velocity * ry),
                       static_cast<float>(body.velocity.y + body.angular_velocity * rx)};
    shaped.strip.reset();
    shaped.smooth_foot_radius.reset();
    shaped.custom_inertia.reset();
    shaped.custom_center_of_mass.reset();
    shaped.parts.reset();

    const std::vector<doc::Vector2> outer = local_corners(shaped, largest->outer);
    shaped.shape = doc::PolygonShape{outer};
    if (regions.size() == 1 && largest->holes.empty() && is_strictly_convex(outer)) {
        body = std::move(shaped);
        return {};
    }
    std::vector<doc::BodyPart> parts;
    for (const Ring& simple : without_holes(regions)) {
        auto pieces = convex_pieces(local_corners(shaped, simple));
        if (!pieces) {
            return refuse(std::string(refusal));
        }
        for (ConvexPiece& piece : *pieces) {
            // The pieces are already in the body's axes, so each part has zero offset and angle.
            parts.push_back(doc::BodyPart{doc::PolygonShape{std::move(piece)}, {}, 0});
        }
    }
    if (parts.empty()) {
        return refuse(std::string(refusal));
    }
    shaped.parts = std::move(parts);
    body = std::move(shaped);
    return {};
}

} // namespace vt::editing
