/*
 * Works out how liquid regions lift and slow dynamic bodies and hands the result to Box2D.
 * build_fluid_bodies first turns the bodies' fixtures into polygons in metres and stores them in
 * the world records; apply_fluid_forces then reads that list and does nothing while it is empty.
 * For a listed body it converts pose and gravity to SI, lets fluid_load clip the polygons against
 * the regions and sum buoyancy and drag, then converts back to internal units, limits the drag and
 * applies the forces. The clipping depends on region outlines being counter-clockwise, so that
 * inside is to the left of each edge.
 */
#include "core/fluid_forces.h"

#include "core/extra_forces.h"
#include "core/field_regions.h"
#include "core/world_records.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vt {

namespace {

// A submerged area at most this, m², is none.
constexpr double least_area = 1e-12;
// A circle fixture lends the liquid this many corners.
constexpr int circle_corners = 32;

double cross(PlaneVector a, PlaneVector b) {
    return a.x * b.y - a.y * b.x;
}

// Signed area and centroid of a simple polygon.
struct AreaCentroid {
    double area = 0;
    PlaneVector centroid;
};

// Shoelace sum: the area is positive for counter-clockwise points and negative for clockwise ones,
// while the centroid comes out the same either way because the signs cancel. An empty or zero-area
// polygon gives all zeros instead of a division by zero. For the unit square `twice` is 2 and `cx`
// is 3, so the centroid's x is 3 / (3·2) = 0.5.
AreaCentroid area_centroid(const std::vector<PlaneVector>& poly) {
    double twice = 0;
    double cx = 0;
    double cy = 0;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const PlaneVector p = poly[i];
        const PlaneVector q = poly[(i + 1) % poly.size()];
        const double c = cross(p, q);
        twice += c;
        cx += (p.x + q.x) * c;
        cy += (p.y + q.y) * c;
    }
    if (twice == 0) {
        return {};
    }
    return {twice / 2, {cx / (3 * twice), cy / (3 * twice)}};
}

// The part of `subject` on the inner (left) side of every edge of the convex, counter-clockwise
// `clip` (Sutherland and Hodgman).
std::vector<PlaneVector> clip_convex(std::vector<PlaneVector> subject,
                                     const std::vector<PlaneVector>& clip) {
    std::vector<PlaneVector> next;
    // Each pass cuts what the previous one left, so the emptiness test also protects the calls to
    // `back()` below.
    for (std::size_t e = 0; e < clip.size() && !subject.empty(); ++e) {
        const PlaneVector a = clip[e];
        const PlaneVector b = clip[(e + 1) % clip.size()];
        const PlaneVector along{b.x - a.x, b.y - a.y};
        auto side = [&](PlaneVector p) {
            return cross(along, {p.x - a.x, p.y - a.y});
        };
        next.clear();
        // Starting from the last point makes the closing edge of the polygon the first one tested.
        double sp = side(subject.back());
        PlaneVector prev = subject.back();
        for (const PlaneVector& p : subject) {
            const double s = side(p);
            if ((s >= 0) != (sp >= 0)) {
                // The two sides differ in sign here, so the divisor cannot be zero. With sp = 1
                // and s = −3 the crossing lies at t = 0.25 of the way from `prev` to `p`.
                const double t = sp / (sp - s);
                next.push_back({prev.x + t * (p.x - prev.x), prev.y + t * (p.y - prev.y)});
            }
            if (s >= 0) {
                next.push_back(p);
            }
            prev = p;
            sp = s;
        }
        std::swap(subject, next);
    }
    return subject;
}

std::vector<PlaneVector> counter_clockwise(std::vector<PlaneVector> poly) {
    if (area_centroid(poly).area < 0) {
        std::reverse(poly.begin(), poly.end());
    }
    return poly;
}

// Bound for the distance test in fluid_load: no point of the region's outline may lie farther from
// its centre than this. A 3 by 4 rectangle gives hypot(3, 4) / 2 = 2.5.
double region_half_size(const doc::FieldRegion& r) {
    return r.is_circle ? r.width : std::hypot(r.width, r.height) / 2;
}

} // namespace

doc::Liquid liquid_of(const doc::FieldRegion& region) {
    return region.liquid.value_or(doc::Liquid{});
}

std::vector<PlaneVector> clip_to_region(const std::vector<PlaneVector>& piece,
                                        const doc::FieldRegion& region) {
    return clip_convex(piece, counter_clockwise(region_outline(region)));
}

// Expects the pieces in the body's own frame about its origin, in metres, and returns SI values.
// Each fluid region is handled separately and added to the totals, so where two liquids overlap
// both count.
FluidLoad fluid_load(const OutlinePieces& pieces, const FluidPose& pose,
                     std::span<const doc::FieldRegion> regions, PlaneVector gravity) {
    FluidLoad load;
    const double c = std::cos(pose.angle);
    const double s = std::sin(pose.angle);
    OutlinePieces placed;
    double body_area = 0;
    double reach = 0;
    for (const auto& piece : pieces) {
        std::vector<PlaneVector> world;
        for (const PlaneVector& p : piece) {
            world.push_back(
                {pose.position.x + c * p.x - s * p.y, pose.position.y + s * p.x + c * p.y});
            // Distance from the body's origin does not change with rotation, so this one radius
            // serves both the distance test and the drag torque.
            reach = std::max(reach, std::hypot(p.x, p.y));
        }
        body_area += std::fabs(area_centroid(world).area);
        placed.push_back(counter_clockwise(std::move(world)));
    }
    // Written as a negated comparison so that a NaN area is turned away too; `body_area` is a
    // divisor further down.
    if (!(body_area > 0) || !std::isfinite(body_area)) {
        return load;
    }
    const double speed = std::hypot(pose.velocity.x, pose.velocity.y);
    const double omega = pose.angular_velocity;
    double weighted_x = 0;
    double weighted_y = 0;
    for (const doc::FieldRegion& region : regions) {
        if (region.kind != doc::FieldRegionKind::Fluid || !is_usable_region(region)) {
            continue;
        }
        if (std::hypot(region.center.x - pose.position.x, region.center.y - pose.position.y) >
            reach + region_half_size(region)) {
            continue;
        }
        const std::vector<PlaneVector> outline = counter_clockwise(region_outline(region));
        double area = 0;
        double cx = 0;
        double cy = 0;
        // The extent of the submerged part across the motion.
        double lo = INFINITY;
        double hi = -INFINITY;
        // Unit vector at right angles to the velocity. For a body moving along x it is (0, ±1), so
        // the width measured below is the height of the wet part. At rest it is zero, which makes
        // the width zero.
        const PlaneVector across =
            speed > 0 ? PlaneVector{-pose.velocity.y / speed, pose.velocity.x / speed}
                      : PlaneVector{};
        for (const auto& piece : placed) {
            const std::vector<PlaneVector> wet = clip_convex(piece, outline);
            const AreaCentroid ac = area_centroid(wet);
            if (!(ac.area > 0)) {
                continue;
            }
            area += ac.area;
            cx += ac.area * ac.centroid.x;
            cy += ac.area * ac.centroid.y;
            for (const PlaneVector& p : wet) {
                const double along = p.x * across.x + p.y * across.y;
                lo = std::min(lo, along);
                hi = std::max(hi, along);
            }
        }
        if (area <= least_area) {
            continue;
        }
        const doc::Liquid liquid = liquid_of(region);
        const double rho = liquid.density;
        const double mu = liquid.viscosity;
        const double quadratic = 0.5 * rho * liquid.drag_coefficient;
        const PlaneVector centroid{cx / area, cy / area};
        // Opposes gravity in whatever direction gravity points: density 1000, area 0.01 and
        // gravity (0, −10) give (0, 100).
        const PlaneVector b{-rho * area * gravity.x, -rho * area * gravity.y};
        load.buoyancy.x += b.x;
        load.buoyancy.y += b.y;
        load.buoyancy_torque +=
            cross({centroid.x - pose.position.x, centroid.y - pose.position.y}, b);
        const double f = area / body_area;
        const double width = hi > lo ? hi - lo : 0.0;
        // Drag per unit of speed: a viscous term plus one that grows with speed, so the force is
        // partly linear and partly quadratic. With no viscosity, quadratic = 500, f = 0.5, width =
        // 0.1 and speed 2, d is 50 and the force is 100.
        const double d = mu * area + speed * f * quadratic * width;
        load.drag.x -= d * pose.velocity.x;
        load.drag.y -= d * pose.velocity.y;
        load.drag_torque -=
            omega * (0.5 * reach * reach * mu * area +
                     0.25 * std::pow(reach, 3) * std::fabs(omega) * reach * quadratic * f);
        load.submerged_area += area;
        weighted_x += area * centroid.x;
        weighted_y += area * centroid.y;
    }
    if (load.submerged_area > 0) {
        load.submerged_fraction = load.submerged_area / body_area;
        load.center_of_buoyancy =
            PlaneVector{weighted_x / load.submerged_area, weighted_y / load.submerged_area};
    }
    return load;
}

// Call before apply_fluid_forces. It appends without clearing the list, so a second call on the
// same records would enter the bodies twice and double their forces. The pieces are a snapshot of
// the fixtures as they are now.
void build_fluid_bodies(WorldRecords& w, const InternalUnits& units) {
    const bool any = std::any_of(
        w.scene.field_regions.begin(), w.scene.field_regions.end(), [](const doc::FieldRegion& r) {
            return r.kind == doc::FieldRegionKind::Fluid && is_usable_region(r);
        });
    if (!any) {
        return;
    }
    const double metres = units.length_m;
    for (std::size_t i = 0; i < w.bodies.size(); ++i) {
        b2Body* body = w.bodies[i];
        if (body->GetType() != b2_dynamicBody) {
            continue;
        }
        FluidBody f{i, body, {}};
        for (const b2Fixture* fixture = body->GetFixtureList(); fixture;
             fixture = fixture->GetNext()) {
            std::vector<PlaneVector> piece;
            const b2Shape* shape = fixture->GetShape();
            if (shape->GetType() == b2Shape::e_circle) {
                const auto* circle = static_cast<const b2CircleShape*>(shape);
                for (int k = 0; k < circle_corners; ++k) {
                    // The corners lie on the circle, so the polygon has about 0.6 % less area than
                    // the circle: 3.121·r² against 3.142·r².
                    const double a = 2 * std::numbers::pi * k / circle_corners;
                    piece.push_back({(circle->m_p.x + circle->m_radius * std::cos(a)) * metres,
                                     (circle->m_p.y + circle->m_radius * std::sin(a)) * metres});
                }
            } else if (shape->GetType() == b2Shape::e_polygon) {
                const auto* polygon = static_cast<const b2PolygonShape*>(shape);
                for (int k = 0; k < polygon->m_count; ++k) {
                    piece.push_back(
                        {polygon->m_vertices[k].x * metres, polygon->m_vertices[k].y * metres});
                }
            }
            // Shapes other than circles and polygons leave the piece empty and are dropped here.
            if (piece.size() >= 3) {
                f.pieces.push_back(std::move(piece));
            }
        }
        if (!f.pieces.empty()) {
            w.fluid_bodies.push_back(std::move(f));
        }
    }
}

void apply_fluid_forces(WorldRecords& w, const InternalUnits& units) {
    if (w.fluid_bodies.empty()) {
        return;
    }
    const double L = units.length_m;
    const double T = units.time_s;
    const double M = units.mass_kg;
    // Factors from SI to internal units; torque has one more length in it than force, hence the
    // further division by L.
    const double to_force = T * T / (M * L);
    const double to_torque = to_force / L;
    const b2Vec2 g = w.world->GetGravity();
    const PlaneVector gravity{g.x * L / (T * T), g.y * L / (T * T)};
    const double h = w.step;
    for (const FluidBody& f : w.fluid_bodies) {
        // Cleared before the checks below, so that a body skipped this step does not keep showing
        // its previous forces.
        w.last_forces.fluid[f.body].SetZero();
        w.last_forces.buoyancy[f.body].SetZero();
        b2Body* body = f.handle;
        const float m = body->GetMass();
        if (!body->IsEnabled() || body->GetType() != b2_dynamicBody || !(m > 0)) {
            continue;
        }
        const b2Vec2 v = mid_step_velocity(w, f.body, true);
        const b2Vec2 p = body->GetPosition();
        const float omega = body->GetAngularVelocity();
        const FluidPose pose{
            {p.x * L, p.y * L}, body->GetAngle(), {v.x * L / T, v.y * L / T}, omega / T};
        const FluidLoad load = fluid_load(f.pieces, pose, w.scene.field_regions, gravity);
        if (!(load.submerged_fraction > 0)) {
            continue;
        }
        b2Vec2 buoyancy(static_cast<float>(load.buoyancy.x * to_force),
                        static_cast<float>(load.buoyancy.y * to_force));
        b2Vec2 drag(static_cast<float>(load.drag.x * to_force),
                    static_cast<float>(load.drag.y * to_force));
        auto torque = static_cast<float>(load.drag_torque * to_torque);
        // Strong drag would turn the motion round within one step: it is limited to what
        // slows the body to rest along e^(−x).
        const float speed = v.Length();
        if (speed > 1e-12f) {
            // The share of the speed that the unlimited drag would remove in this step; above 1
            // the body would reverse. At x = 2 the factor is about 0.43, so some 86 % of the speed
            // goes instead of 200 %.
            const double x = (drag.Length() / speed) * h / m;
            if (x > 0.5) {
                drag *= static_cast<float>((1 - std::exp(-x)) / x);
            }
        }
        // Box2D gives the inertia about the body's origin; taking off m·|c|² moves it to the
        // centre of mass, about which the body turns.
        const float inertia = body->GetInertia() - m * body->GetLocalCenter().LengthSquared();
        if (inertia > 0 && std::fabs(omega) > 1e-12f) {
            const double x = std::fabs(torque / omega) * h / inertia;
            if (x > 0.5) {
                torque *= static_cast<float>((1 - std::exp(-x)) / x);
            }
        }
        // One value that is not finite drops the body's whole fluid load for the step, and its
        // records stay zero.
        if (!std::isfinite(buoyancy.x) || !std::isfinite(buoyancy.y) || !std::isfinite(drag.x) ||
            !std::isfinite(drag.y) || !std::isfinite(torque)) {
            continue;
        }
        const b2Vec2 centre = body->GetWorldCenter();
        if (load.center_of_buoyancy) {
            const b2Vec2 at(static_cast<float>(load.center_of_buoyancy->x / L),
                            static_cast<float>(load.center_of_buoyancy->y / L));
            // Applying the force at the centre of buoyancy already produces its turning effect, so
            // adding `load.buoyancy_torque` as well would count it twice.
            body->ApplyForce(buoyancy, at, true);
        } else {
            body->ApplyForceToCenter(buoyancy, true);
        }
        body->ApplyForceToCenter(drag, true);
        if (torque != 0) {
            // Two opposite forces one unit either side of the centre of mass: they cancel as a
            // push, and their moments of torque / 2 each add up to `torque`.
            body->ApplyForce(b2Vec2(0, torque / 2), centre + b2Vec2(1, 0), true);
            body->ApplyForce(b2Vec2(0, -torque / 2), centre - b2Vec2(1, 0), true);
        }
        // This record includes the buoyancy, so adding the two records together would count it
        // twice. The drag stored is the limited one, in internal units.
        w.last_forces.fluid[f.body] = buoyancy + drag;
        w.last_forces.buoyancy[f.body] = buoyancy;
    }
}

} // namespace vt
