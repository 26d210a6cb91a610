/*
 * Computes area, centroid and mass from a body's outline. mass_of relies on the body overload of
 * area_of, which adds up the shape overload over the parts, and that one passes polygons to
 * polygon_area. Sums are kept in double and only the finished centroid is narrowed to float.
 */
#include "core/shape_geometry.h"

#include <cmath>
#include <numbers>

namespace vt {

namespace {

AreaProperties polygon_area(const std::vector<doc::Vector2>& v) {
    // Shoelace formula, in double precision about the first vertex to keep the sums small.
    AreaProperties p;
    if (v.size() < 3) {
        return p;
    }
    double area2 = 0;
    double cx = 0;
    double cy = 0;
    const double ox = v[0].x;
    const double oy = v[0].y;
    // Each pass adds one triangle of a fan from vertex 0. A unit square gives crosses 1 and 1, so
    // area2 = 2, cx = 3 and the centroid's x is 3 / (3 * 2) = 0.5.
    for (std::size_t i = 1; i + 1 < v.size(); ++i) {
        double ax = v[i].x - ox;
        double ay = v[i].y - oy;
        double bx = v[i + 1].x - ox;
        double by = v[i + 1].y - oy;
        double cross = ax * by - ay * bx;
        area2 += cross;
        cx += cross * (ax + bx);
        cy += cross * (ay + by);
    }
    if (area2 == 0) {
        return p;
    }
    // A clockwise outline makes area2 negative; the centroid needs no fabs because cx and cy
    // change sign with it.
    p.area = std::fabs(area2) / 2;
    p.centroid = {static_cast<float>(ox + cx / (3 * area2)),
                  static_cast<float>(oy + cy / (3 * area2))};
    return p;
}

} // namespace

AreaProperties area_of(const doc::Shape& shape) {
    if (const auto* c = std::get_if<doc::CircleShape>(&shape)) {
        return {std::numbers::pi * c->radius * c->radius, {}};
    }
    if (const auto* r = std::get_if<doc::RectangleShape>(&shape)) {
        return {std::fabs(static_cast<double>(r->width) * r->height), {}};
    }
    return polygon_area(std::get<doc::PolygonShape>(shape).vertices);
}

AreaProperties area_of(const doc::BodyModel& body) {
    if (!body.parts || body.parts->empty()) {
        return area_of(body.shape);
    }
    AreaProperties total;
    double mx = 0;
    double my = 0;
    for (const doc::BodyPart& part : *body.parts) {
        AreaProperties p = area_of(part.shape);
        double c = std::cos(part.angle);
        double s = std::sin(part.angle);
        // The part's centroid is turned by the part's angle before its offset is added.
        double x = part.offset.x + c * p.centroid.x - s * p.centroid.y;
        double y = part.offset.y + s * p.centroid.x + c * p.centroid.y;
        total.area += p.area;
        mx += p.area * x;
        my += p.area * y;
    }
    if (total.area > 0) {
        total.centroid = {static_cast<float>(mx / total.area), static_cast<float>(my / total.area)};
    }
    return total;
}

double mass_of(const doc::BodyModel& body) {
    return body.material.density * area_of(body).area;
}

} // namespace vt
