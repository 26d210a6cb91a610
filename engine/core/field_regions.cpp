/*
 * Works out what uniform electric and magnetic field regions do to charges, current-carrying wires
 * and conductors, in double precision and SI units. Point queries turn a position into a region's
 * own axes, test whether it lies inside and add up the fields of the regions that hold it; the
 * force on a charge is built from those sums. For a conductor, the shape is first reduced to a
 * half-length and an outline about its centre of mass, and each motion is then turned into emf,
 * current, force and torque. A rod integrates the field along its length, while a loop measures
 * how its flux changes as its outline moves across region edges. Unusable regions and non-finite
 * input give zeros, so that NaN does not spread into the motion.
 */
#include "core/field_regions.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace vt {

namespace {

// Points on a circle's outline, for drawing and for the flux through it.
constexpr int circle_points = 96;
// A direction component smaller than this leaves a rod wholly inside or outside a slab.
constexpr double parallel_component = 1e-15;

bool finite(double v) {
    return std::isfinite(v);
}

// Cosine and sine of a region's angle; the defaults stand for no rotation.
struct RegionAxes {
    double c = 1;
    double s = 0;
};

RegionAxes axes_of(const doc::FieldRegion& r) {
    const double a = r.angle;
    return {std::cos(a), std::sin(a)};
}

// `p` in the region's own axes, about its centre.
PlaneVector to_region(const doc::FieldRegion& r, PlaneVector p) {
    // The offset is turned by minus the region's angle. With the region at 90° (c = 0, s = 1), a
    // point one metre above its centre has dx = 0, dy = 1 and comes out as (1, 0), on the region's
    // own x axis.
    const RegionAxes ax = axes_of(r);
    const double dx = p.x - r.center.x;
    const double dy = p.y - r.center.y;
    return {dx * ax.c + dy * ax.s, dy * ax.c - dx * ax.s};
}

double cross(PlaneVector a, PlaneVector b) {
    return a.x * b.y - a.y * b.x;
}

double shoelace_area(const std::vector<PlaneVector>& polygon) {
    double twice = 0;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        // The modulo joins the last point back to the first. An empty polygon never enters the
        // loop and has area 0.
        twice += cross(polygon[i], polygon[(i + 1) % polygon.size()]);
    }
    // The sign of the sum only tells which way the outline runs, so it is dropped here; a
    // clockwise loop has the same area.
    return std::fabs(twice) / 2;
}

// The part of `subject` inside the convex, counter-clockwise polygon `clip` (Sutherland and
// Hodgman), left in `subject`; `next` is room to work in. The subject may be any simple polygon:
// where it is not convex the result may hold edges that run there and back, which add nothing
// to its area. Every point of the subject lies within `reach` of `centre`, so an edge whose line
// passes farther from it leaves the subject whole (or, on its outer side, empty) without a look
// at its points.
// One edge of a convex clip outline: its start, direction and inward unit normal.
struct ClipEdge {
    PlaneVector start;
    // Not normalised: its length is that of the edge.
    PlaneVector along;
    // Zero for an edge of no length, which has no direction to be normal to.
    PlaneVector inward;
};

std::vector<ClipEdge> clip_edges(const std::vector<PlaneVector>& outline) {
    std::vector<ClipEdge> edges;
    for (std::size_t e = 0; e < outline.size(); ++e) {
        const PlaneVector a = outline[e];
        const PlaneVector b = outline[(e + 1) % outline.size()];
        const PlaneVector along{b.x - a.x, b.y - a.y};
        const double length = std::hypot(along.x, along.y);
        // The left-hand normal points inwards only because the outline runs counter-clockwise. A
        // bottom edge along (2, 0) gives (0, 1), up into the region.
        const PlaneVector inward =
            length > 0 ? PlaneVector{-along.y / length, along.x / length} : PlaneVector{};
        edges.push_back({a, along, inward});
    }
    return edges;
}

void clip_to_convex(std::vector<PlaneVector>& subject, std::vector<PlaneVector>& next,
                    const std::vector<ClipEdge>& clip, PlaneVector centre, double reach) {
    for (const ClipEdge& edge : clip) {
        // An earlier edge may have cut everything away, and front() below needs at least one
        // point.
        if (subject.empty()) {
            return;
        }
        const PlaneVector a = edge.start;
        // An edge of no length has no normal to measure with. It falls through to the clipping,
        // where side() is 0 for every finite point and so keeps them all.
        if (edge.inward.x != 0 || edge.inward.y != 0) {
            // Signed distance of the centre from the edge's line, positive on the inner side; it
            // is in metres because the normal has unit length.
            const double distance =
                edge.inward.x * (centre.x - a.x) + edge.inward.y * (centre.y - a.y);
            if (distance >= reach) {
                continue;
            }
            if (distance <= -reach) {
                subject.clear();
                return;
            }
        }
        auto side = [&](PlaneVector p) {
            // Positive on the inner side and scaled by the edge's length. The scale does no harm,
            // as only the sign and the ratio t below are used.
            return cross(edge.along, {p.x - a.x, p.y - a.y});
        };
        next.clear();
        double sp = side(subject.front());
        for (std::size_t i = 0; i < subject.size(); ++i) {
            const PlaneVector p = subject[i];
            const PlaneVector q = subject[(i + 1) % subject.size()];
            const double sq = side(q);
            // A point exactly on the line counts as inside, here and in the crossing test, so the
            // two agree on every point.
            if (sp >= 0) {
                next.push_back(p);
            }
            if ((sp >= 0) != (sq >= 0)) {
                // The two sides differ here, so sp − sq cannot be 0. With sp = 3 and sq = −1, t =
                // 0.75: the crossing lies three quarters of the way from p to q.
                const double t = sp / (sp - sq);
                next.push_back({p.x + t * (q.x - p.x), p.y + t * (q.y - p.y)});
            }
            sp = sq;
        }
        // The result becomes the subject for the next edge, and the old buffer is reused with its
        // memory.
        std::swap(subject, next);
    }
}

// A magnetic region as the flux through a loop reads it, made once for all the poses the
// derivatives try.
struct FluxRegion {
    double field = 0;            ///< T
    std::vector<ClipEdge> edges; ///< of its outline, counter-clockwise
    PlaneVector centre;
    double reach = 0; ///< m, the farthest the region reaches from its centre
};

// Declared ahead because FluxMeter's constructor calls it, while its body relies on helpers
// defined further down.
std::vector<FluxRegion> flux_regions(std::span<const doc::FieldRegion> regions);

// Σ B × the area the loop at (centre, angle) shares with each region.
class FluxMeter {
public:
    // The outline is held as a span, not copied, so its points must outlive the meter. They are
    // relative to the centre of mass, and as turning does not change their distance from it, one
    // reach serves every pose.
    FluxMeter(std::span<const PlaneVector> outline, std::span<const doc::FieldRegion> regions)
        : outline_(outline), regions_(flux_regions(regions)) {
        for (const PlaneVector& p : outline) {
            reach_ = std::max(reach_, std::hypot(p.x, p.y));
        }
    }

    double operator()(PlaneVector centre, double angle) {
        const double c = std::cos(angle);
        const double s = std::sin(angle);
        double flux = 0;
        for (const FluxRegion& r : regions_) {
            // A region out of the loop's reach shares no area with it.
            if (std::hypot(centre.x - r.centre.x, centre.y - r.centre.y) > reach_ + r.reach) {
                continue;
            }
            // Clipping consumes the placed outline, so it is laid out afresh for each region.
            placed_.clear();
            for (const PlaneVector& p : outline_) {
                placed_.push_back({centre.x + c * p.x - s * p.y, centre.y + s * p.x + c * p.y});
            }
            clip_to_convex(placed_, scratch_, r.edges, centre, reach_);
            // The field keeps its sign, and overlapping regions each add their own share.
            flux += r.field * shoelace_area(placed_);
        }
        return flux;
    }

    /// How fast the flux changes as the loop at (centre, angle) moves along x, along y and
    /// turns about its centre of mass: B times the integral of the motion's normal part over
    /// the stretch of the loop's outline inside each region (the flux gained where the outline
    /// crosses into a region), exact where differences of the flux would only estimate it.
    struct Rates {
        double x = 0;    ///< Wb/m
        double y = 0;    ///< Wb/m
        double turn = 0; ///< Wb/rad
    };

    // Cuts each edge of the loop to its stretch inside a region, without building the shared
    // polygon. A stretch of region outline inside the loop does not move with it, so only the
    // loop's own edges add to the rates.
    Rates rates(PlaneVector centre, double angle) {
        Rates out;
        const double c = std::cos(angle);
        const double s = std::sin(angle);
        placed_.clear();
        for (const PlaneVector& p : outline_) {
            placed_.push_back({centre.x + c * p.x - s * p.y, centre.y + s * p.x + c * p.y});
        }
        double twice_area = 0;
        for (std::size_t i = 0; i < placed_.size(); ++i) {
            twice_area += cross(placed_[i], placed_[(i + 1) % placed_.size()]);
        }
        // Going round counter-clockwise, an edge e faces outwards along (e_y, −e_x).
        const double outward = twice_area >= 0 ? 1.0 : -1.0;
        for (const FluxRegion& r : regions_) {
            if (std::hypot(centre.x - r.centre.x, centre.y - r.centre.y) > reach_ + r.reach) {
                continue;
            }
            // Folding the orientation into the field lets a clockwise outline give the same rates
            // as a counter-clockwise one.
            const double b = r.field * outward;
            for (std::size_t i = 0; i < placed_.size(); ++i) {
                const PlaneVector p = placed_[i];
                const PlaneVector q = placed_[(i + 1) % placed_.size()];
                const PlaneVector e{q.x - p.x, q.y - p.y};
                // The part [t0, t1] of p + t·e inside the region (Cyrus and Beck).
                double t0 = 0;
                double t1 = 1;
                for (const ClipEdge& edge : r.edges) {
                    // Distance of p inside this region edge; `along` is how much that distance
                    // changes from p to q.
                    const double at =
                        edge.inward.x * (p.x - edge.start.x) + edge.inward.y * (p.y - edge.start.y);
                    const double along = edge.inward.x * e.x + edge.inward.y * e.y;
                    // Parallel to the region's edge, the whole stretch lies on one side. If that
                    // is the outer side, t1 = −1 empties the interval.
                    if (along == 0) {
                        if (at < 0) {
                            t1 = -1;
                        }
                    } else if (along > 0) {
                        // Moving inwards, the loop's edge enters the region at this t, and below,
                        // moving outwards, it leaves. With at = −1 and along = 4 it enters at t =
                        // 0.25.
                        t0 = std::max(t0, -at / along);
                    } else {
                        t1 = std::min(t1, -at / along);
                    }
                    if (t0 >= t1) {
                        break;
                    }
                }
                if (t0 >= t1) {
                    continue;
                }
                const double span = t1 - t0;
                // Moving along x sweeps area in proportion to the edge's height, and along y to
                // its width. If only the right edge (0, 1) of a counter-clockwise unit square lies
                // in 1 T, x gains 1 Wb/m and y nothing.
                out.x += b * e.y * span;
                out.y -= b * e.x * span;
                // A turn moves the point d = p + t·e − centre along (−d_y, d_x).
                const double de = (p.x - centre.x) * e.x + (p.y - centre.y) * e.y;
                // The normal part of the turning motion at t is −(de + t·ee), so its integral from
                // t0 to t1 needs the t² term as well as the span.
                const double ee = e.x * e.x + e.y * e.y;
                out.turn -= b * (de * span + ee * (t1 * t1 - t0 * t0) / 2);
            }
        }
        return out;
    }

private:
    std::span<const PlaneVector> outline_;
    std::vector<FluxRegion> regions_;
    double reach_ = 0;
    // Working buffers shared by both measurements and kept between calls to save allocations; a
    // single meter must therefore not be used from two threads at once.
    std::vector<PlaneVector> placed_;
    std::vector<PlaneVector> scratch_;
};

// The interval [s0, s1] of the segment c + s·d, s in [lo, hi], that lies in the region; empty
// when s0 > s1.
std::pair<double, double> segment_in_region(const doc::FieldRegion& r, PlaneVector c, PlaneVector d,
                                            double lo, double hi) {
    if (r.is_circle) {
        const double radius = r.width / 2.0;
        const PlaneVector m{c.x - r.center.x, c.y - r.center.y};
        // The quadratic for the crossings takes its leading coefficient as 1, so d must be a unit
        // vector. A line along x passing 0.6 m from the centre of a circle of radius 1 has disc =
        // 0.64 and crosses at 0.8 m either side.
        const double b = d.x * m.x + d.y * m.y;
        const double disc = b * b - (m.x * m.x + m.y * m.y - radius * radius);
        if (disc < 0) {
            return {1, 0};
        }
        const double root = std::sqrt(disc);
        // Where the circle lies beyond the segment's ends, the limits cross over and s0 > s1 marks
        // the interval as empty.
        return {std::max(lo, -b - root), std::min(hi, -b + root)};
    }
    const PlaneVector c_own = to_region(r, c);
    const RegionAxes ax = axes_of(r);
    const PlaneVector d_own{d.x * ax.c + d.y * ax.s, d.y * ax.c - d.x * ax.s};
    double s0 = lo;
    double s1 = hi;
    // Narrows [s0, s1] to the stretch between two parallel sides. It only raises s0 and lowers s1,
    // or sets them to 1 and 0, so an interval emptied by the first pair of sides stays empty after
    // the second.
    auto slab = [&](double start, double along, double half) {
        if (std::fabs(along) < parallel_component) {
            if (std::fabs(start) > half) {
                s0 = 1;
                s1 = 0;
            }
            return;
        }
        double a = (-half - start) / along;
        double b = (half - start) / along;
        // A segment running towards the negative side meets the far side first.
        if (a > b) {
            std::swap(a, b);
        }
        s0 = std::max(s0, a);
        s1 = std::min(s1, b);
    };
    slab(c_own.x, d_own.x, r.width / 2.0);
    slab(c_own.y, d_own.y, r.height / 2.0);
    return {s0, s1};
}

// Also decides whether a conductor has any induction to work out, so a magnet with zero field is
// treated like no magnet.
bool counts_for_induction(const doc::FieldRegion& r) {
    return r.kind == doc::FieldRegionKind::Magnetic && is_usable_region(r) &&
           magnetic_field_of(r) != 0;
}

// A point at s along the rod moves across it at v·n + ω·s. The emf is the integral of B times that
// speed, so two sums over the regions are enough: ∫B ds and ∫B·s ds.
InductionState rod_induction(double half_length, double resistance, const ConductorMotion& m,
                             std::span<const doc::FieldRegion> regions) {
    InductionState out;
    const PlaneVector d{std::cos(m.angle), std::sin(m.angle)};
    double effective_length = 0; // T·m
    double moment = 0;           // T·m²
    for (const doc::FieldRegion& r : regions) {
        if (!counts_for_induction(r)) {
            continue;
        }
        const auto [s0, s1] = segment_in_region(r, m.center, d, -half_length, half_length);
        if (s0 < s1) {
            const double b = magnetic_field_of(r);
            effective_length += b * (s1 - s0);
            // A rod with only s from 0 to 0.5 m in 1 T gets 0.5 T·m and a moment of 0.125 T·m².
            // Wholly inside a uniform field, the two halves cancel and turning alone induces
            // nothing.
            moment += b * 0.5 * (s1 * s1 - s0 * s0);
        }
    }
    const PlaneVector n{-d.y, d.x};
    out.emf =
        (m.velocity.x * n.x + m.velocity.y * n.y) * effective_length + m.angular_velocity * moment;
    out.current = out.emf / resistance;
    // The signs make force·v + torque·ω equal −emf·current, so the power taken from the motion is
    // the Joule heat. With 1 T·m, 2 m/s across the rod and 0.5 Ω, the emf is 2 V, the current 4 A
    // and the force 4 N against the motion.
    out.force = {-out.current * effective_length * n.x, -out.current * effective_length * n.y};
    out.torque = -out.current * moment;
    return out;
}

// The emf is minus the rate of change of flux, from the flux's slopes along x, y and the angle.
// The same slopes times the current give force and torque, so the mechanical power is again
// −emf·current.
InductionState loop_induction(std::span<const PlaneVector> outline, double resistance,
                              const ConductorMotion& m, std::span<const doc::FieldRegion> regions) {
    InductionState out;
    double rho = 0;
    double largest_field = 0;
    for (const PlaneVector& p : outline) {
        rho = std::max(rho, std::hypot(p.x, p.y));
    }
    for (const doc::FieldRegion& r : regions) {
        if (counts_for_induction(r)) {
            largest_field = std::max(largest_field, std::fabs(magnetic_field_of(r)));
        }
    }
    FluxMeter meter(outline, regions);
    const FluxMeter::Rates rates = meter.rates(m.center, m.angle);
    double dx = rates.x;
    double dy = rates.y;
    double da = rates.turn;
    // Sums round a closed outline leave rounding noise where the flux does not change.
    const double floor = rho * largest_field * 1e-9;
    if (std::fabs(dx) < floor) {
        dx = 0;
    }
    if (std::fabs(dy) < floor) {
        dy = 0;
    }
    // This slope is per radian and so carries one length more than the other two; its threshold is
    // scaled by rho once more.
    if (std::fabs(da) < rho * floor) {
        da = 0;
    }
    out.emf = -(m.velocity.x * dx + m.velocity.y * dy + m.angular_velocity * da);
    out.current = out.emf / resistance;
    out.force = {out.current * dx, out.current * dy};
    out.torque = out.current * da;
    // Measured at the same pose as the slopes, by clipping; it is reported and takes no part in
    // the force.
    out.flux = meter(m.center, m.angle);
    return out;
}

bool finite_motion(const ConductorMotion& m) {
    return finite(m.center.x) && finite(m.center.y) && finite(m.angle) && finite(m.velocity.x) &&
           finite(m.velocity.y) && finite(m.angular_velocity);
}

// Finite input can still overflow in the products, or in a division by a tiny resistance, so the
// result is checked as well.
bool finite_state(const InductionState& s) {
    return finite(s.emf) && finite(s.current) && finite(s.force.x) && finite(s.force.y) &&
           finite(s.torque) && (!s.flux || finite(*s.flux));
}

std::vector<FluxRegion> flux_regions(std::span<const doc::FieldRegion> regions) {
    std::vector<FluxRegion> out;
    for (const doc::FieldRegion& r : regions) {
        if (!counts_for_induction(r)) {
            continue;
        }
        // Half the diagonal for a rectangle: 3 m by 4 m reaches 2.5 m. FluxMeter uses it to skip
        // regions too far from the loop.
        const double reach = r.is_circle ? r.width / 2.0 : std::hypot(r.width, r.height) / 2;
        out.push_back(
            {magnetic_field_of(r), clip_edges(region_outline(r)), {r.center.x, r.center.y}, reach});
    }
    return out;
}

} // namespace

// A circle takes its diameter from the width, and its height is not looked at.
bool is_usable_region(const doc::FieldRegion& r) {
    if (!finite(r.center.x) || !finite(r.center.y) || !finite(r.angle) || !finite(r.width) ||
        !(r.width > 0)) {
        return false;
    }
    return r.is_circle || (finite(r.height) && r.height > 0);
}

// The border counts as inside, so a point on an edge shared by two regions feels both. The circle
// is tested exactly here, whereas the flux uses its many-sided outline.
bool region_contains(const doc::FieldRegion& r, PlaneVector p) {
    if (!is_usable_region(r)) {
        return false;
    }
    const PlaneVector own = to_region(r, p);
    if (r.is_circle) {
        return std::hypot(own.x, own.y) <= r.width / 2.0;
    }
    return std::fabs(own.x) <= r.width / 2.0 && std::fabs(own.y) <= r.height / 2.0;
}

// Positive voltage points the field along the region's own −y. 100 V over a height of 0.5 m gives
// 200 V/m: (0, −200) at angle 0, and (200, 0) at 90°.
PlaneVector capacitor_field(const doc::FieldRegion& r) {
    const double h = r.height;
    const double v = r.voltage;
    if (r.kind != doc::FieldRegionKind::Capacitor || !finite(h) || !(h > 0) || !finite(v) ||
        !finite(r.angle)) {
        return {};
    }
    const double e = v / h;
    return {e * std::sin(double(r.angle)), -e * std::cos(double(r.angle))};
}

double magnetic_field_of(const doc::FieldRegion& r) {
    if (r.kind != doc::FieldRegionKind::Magnetic) {
        return 0;
    }
    double b = r.magnetic_field;
    // A coil replaces the stored field altogether by μ0·N·I/length. One with no positive length
    // gives 0 instead of a division by zero.
    if (r.coil) {
        const doc::Coil& coil = *r.coil;
        b = coil.length > 0 ? magnetic_constant * coil.turns * coil.current / coil.length : 0;
    }
    return finite(b) ? b : 0;
}

// Points run counter-clockwise, which clip_edges needs for its normals to face inwards. Sizes are
// not checked here; flux_regions passes only usable regions.
std::vector<PlaneVector> region_outline(const doc::FieldRegion& r) {
    std::vector<PlaneVector> out;
    const RegionAxes ax = axes_of(r);
    auto place = [&](double u, double w) {
        out.push_back({r.center.x + u * ax.c - w * ax.s, r.center.y + u * ax.s + w * ax.c});
    };
    if (r.is_circle) {
        const double radius = r.width / 2.0;
        for (int k = 0; k < circle_points; ++k) {
            const double t = 2 * std::numbers::pi * k / circle_points;
            place(radius * std::cos(t), radius * std::sin(t));
        }
        return out;
    }
    const double hw = r.width / 2.0;
    const double hh = r.height / 2.0;
    place(-hw, -hh);
    place(hw, -hh);
    place(hw, hh);
    place(-hw, hh);
    return out;
}

PlaneVector regions_electric_field(std::span<const doc::FieldRegion> regions, PlaneVector p) {
    PlaneVector e;
    for (const doc::FieldRegion& r : regions) {
        if (r.kind == doc::FieldRegionKind::Capacitor && region_contains(r, p)) {
            const PlaneVector f = capacitor_field(r);
            e.x += f.x;
            e.y += f.y;
        }
    }
    return e;
}

double regions_magnetic_field(std::span<const doc::FieldRegion> regions, PlaneVector p) {
    double b = 0;
    for (const doc::FieldRegion& r : regions) {
        if (r.kind == doc::FieldRegionKind::Magnetic && region_contains(r, p)) {
            b += magnetic_field_of(r);
        }
    }
    return b;
}

// Positive B points out of the plane, so q·v×B is q·(v_y·B, −v_x·B). A charge of 1 C moving at (1,
// 0) in 0.5 T feels (0, −0.5) N and circles clockwise. A NaN position lies in no region and gives
// no force.
PlaneVector region_force_on_charge(std::span<const doc::FieldRegion> regions, double q,
                                   PlaneVector p, PlaneVector v) {
    if (q == 0 || !finite(q) || !finite(v.x) || !finite(v.y)) {
        return {};
    }
    const PlaneVector e = regions_electric_field(regions, p);
    const double b = regions_magnetic_field(regions, p);
    return {q * (e.x + v.y * b), q * (e.y - v.x * b)};
}

PlaneVector wire_force(const WireAt& on, std::span<const WireAt> others, double softening) {
    PlaneVector f;
    if (on.current == 0 || !finite(on.current) || !finite(on.length)) {
        return f;
    }
    // A negative length counts as none, which keeps it from reversing the force.
    const double length = std::max(on.length, 0.0);
    for (const WireAt& other : others) {
        if (other.current == 0 || !finite(other.current)) {
            continue;
        }
        const double dx = on.position.x - other.position.x;
        const double dy = on.position.y - other.position.y;
        // The minus sign pulls currents of the same direction together and pushes opposite ones
        // apart. Two 50 A wires, 2 m long and 0.1 m apart, pull with about 0.01 N. The softening
        // is a length, squared here; being positive, it keeps the divisor above 0 for wires in the
        // same place.
        const double strength =
            -magnetic_constant * on.current * other.current * length /
            (2 * std::numbers::pi * (dx * dx + dy * dy + softening * softening));
        f.x += strength * dx;
        f.y += strength * dy;
    }
    return f;
}

// Points are stored relative to `center`, so that turning the outline later turns it about that
// point. Both the rod's half-length and the loop's outline are filled in, whatever the kind.
InductionGeometry induction_geometry(doc::ConductorKind kind, const doc::Shape& shape,
                                     PlaneVector center) {
    InductionGeometry g;
    g.kind = kind;
    if (const auto* circle = std::get_if<doc::CircleShape>(&shape)) {
        g.half_length = circle->radius;
        for (int k = 0; k < circle_points; ++k) {
            const double t = 2 * std::numbers::pi * k / circle_points;
            g.outline.push_back(
                {circle->radius * std::cos(t) - center.x, circle->radius * std::sin(t) - center.y});
        }
    } else if (const auto* box = std::get_if<doc::RectangleShape>(&shape)) {
        const double hw = box->width / 2.0;
        const double hh = box->height / 2.0;
        g.half_length = hw;
        for (const PlaneVector corner : {PlaneVector{-hw, -hh}, PlaneVector{hw, -hh},
                                         PlaneVector{hw, hh}, PlaneVector{-hw, hh}}) {
            g.outline.push_back({corner.x - center.x, corner.y - center.y});
        }
    } else {
        // Any shape but a circle or rectangle must be a polygon here; std::get throws otherwise.
        const auto& vertices = std::get<doc::PolygonShape>(shape).vertices;
        double lo = 0;
        double hi = 0;
        for (std::size_t i = 0; i < vertices.size(); ++i) {
            const double vx = vertices[i].x;
            // The first vertex seeds both limits, so a polygon lying away from x = 0 is not
            // stretched to reach it: x from 2 to 5 gives a half-length of 1.5.
            lo = i == 0 ? vx : std::min(lo, vx);
            hi = i == 0 ? vx : std::max(hi, vx);
            g.outline.push_back({vx - center.x, vertices[i].y - center.y});
        }
        g.half_length = (hi - lo) / 2;
    }
    // A rod of zero half-length crosses no stretch of field, so a bad size ends in no emf.
    if (!finite(g.half_length) || g.half_length < 0) {
        g.half_length = 0;
    }
    return g;
}

double loop_flux(std::span<const PlaneVector> outline, PlaneVector center, double angle,
                 std::span<const doc::FieldRegion> regions) {
    return FluxMeter(outline, regions)(center, angle);
}

InductionState conductor_induction(const InductionGeometry& geometry, double resistance,
                                   const ConductorMotion& motion,
                                   std::span<const doc::FieldRegion> regions) {
    // Checked first so that a scene without a working magnet skips the geometry altogether.
    const bool counted = std::any_of(regions.begin(), regions.end(), counts_for_induction);
    // Written as a negated comparison so that NaN is turned away too. Zero resistance means no
    // current here, not an unlimited one, and it keeps the divisions by resistance defined.
    if (!(resistance > 0) || !finite(resistance) || !counted || !finite_motion(motion)) {
        return {};
    }
    InductionState state;
    if (geometry.kind == doc::ConductorKind::Rod) {
        state = rod_induction(geometry.half_length, resistance, motion, regions);
    } else {
        // Fewer than three points enclose no area and so hold no flux.
        if (geometry.outline.size() < 3) {
            return {};
        }
        state = loop_induction(geometry.outline, resistance, motion, regions);
    }
    // A pose or field too large for doubles makes no current rather than a force of NaN.
    return finite_state(state) ? state : InductionState{};
}

} // namespace vt
