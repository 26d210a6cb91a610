#pragma once

// The fields of the document's field regions and what they do to charges, wires and conductors,
// all in SI units (metres, seconds, newtons, tesla): the forces of capacitor plates and magnetic
// regions on a moving charge, the force between current-carrying wires, and the induction in a
// conducting rod or loop moving through magnetic regions.

#include "core/plane_vector.h"
#include "document/body_model.h"
#include "document/field_region.h"

#include <optional>
#include <span>
#include <vector>

namespace vt {

/// μ₀, T·m/A.
inline constexpr double magnetic_constant = 1.2566370614359173e-6;

/// Whether the region's numbers can make a field at all: centre, angle and sizes finite and
/// the sizes positive (a circle needs only its width). A region that fails this makes nothing.
bool is_usable_region(const doc::FieldRegion& region);

/// Whether point `p` (m) lies in the region; its boundary counts as inside. An unusable region
/// holds no point.
bool region_contains(const doc::FieldRegion& region, PlaneVector p);

/// The electric field inside a capacitor region, V/m: (V/h)·(sin a, −cos a), from the + plate to
/// the − plate; zero for a gap of 0 or less, another kind or numbers that are not finite.
PlaneVector capacitor_field(const doc::FieldRegion& region);

/// The magnetic field of a magnetic region, T, positive out of the page: μ₀·turns·current/length
/// with a coil (0 for a coil length of 0 or less), else its `magneticField`; 0 for another kind
/// or a value that is not finite.
double magnetic_field_of(const doc::FieldRegion& region);

/// The outline of a region in the plane, m: a rectangle's four corners counter-clockwise from
/// its own (−w/2, −h/2), or a circle as 96 points.
std::vector<PlaneVector> region_outline(const doc::FieldRegion& region);

/// The electric field of every capacitor region containing `p`, summed, V/m.
PlaneVector regions_electric_field(std::span<const doc::FieldRegion> regions, PlaneVector p);

/// The magnetic field of every magnetic region containing `p`, summed, T.
double regions_magnetic_field(std::span<const doc::FieldRegion> regions, PlaneVector p);

/// The force of the regions on charge `q` (C) at `p` moving with `v` (m/s), N:
/// Σ q·(E_x + v_y·B, E_y − v_x·B) over the regions containing `p`.
PlaneVector region_force_on_charge(std::span<const doc::FieldRegion> regions, double q,
                                   PlaneVector p, PlaneVector v);

/// A wire at right angles to the page as the force law reads it.
struct WireAt {
    PlaneVector position; ///< m
    double current = 0;   ///< A, positive out of the page
    double length = 1;    ///< m, the length that feels the force
};

/// The force on wire `on` from the wires `others` (which must not hold `on` itself), N:
/// −μ₀·I·I'·l·d / (2π·(|d|² + ε²)) for each, d = r − r'; `softening` is ε in metres. Parallel
/// currents attract.
PlaneVector wire_force(const WireAt& on, std::span<const WireAt> others, double softening);

/// How a conductor takes part in induction, in the body's own frame about its centre of mass.
struct InductionGeometry {
    doc::ConductorKind kind = doc::ConductorKind::Rod;
    double half_length = 0;           ///< m, a rod along the body's own x axis
    std::vector<PlaneVector> outline; ///< m, a loop's outline less the centre of mass
};

/// The geometry of a body of shape `shape` whose centre of mass is `center` in its own frame
/// (both m): a rod's half length (radius, half width, or half the spread of a polygon's x), a
/// loop's outline (96 points round a circle, a rectangle's corners, a polygon's vertices).
InductionGeometry induction_geometry(doc::ConductorKind kind, const doc::Shape& shape,
                                     PlaneVector center);

/// The induction in a conductor at one instant.
struct InductionState {
    double emf = 0;             ///< V
    double current = 0;         ///< A
    std::optional<double> flux; ///< Wb, loops only
    PlaneVector force;          ///< N, on the conductor
    double torque = 0;          ///< N·m
};

/// The conductor's pose and motion, SI.
struct ConductorMotion {
    PlaneVector center;          ///< m, centre of mass
    double angle = 0;            ///< rad
    PlaneVector velocity;        ///< m/s
    double angular_velocity = 0; ///< rad/s
};

/// The induction of a rod or a loop of `resistance` (Ω) moving through the magnetic regions.
/// Everything is 0 (and the flux absent) without a resistance above 0, without a magnetic
/// region of non-zero field, or for a loop of fewer than three points.
InductionState conductor_induction(const InductionGeometry& geometry, double resistance,
                                   const ConductorMotion& motion,
                                   std::span<const doc::FieldRegion> regions);

/// The magnetic flux through a loop `outline` (body frame about the centre of mass, m) placed at
/// `center` turned by `angle`: Σ B × the area it shares with each magnetic region, Wb.
double loop_flux(std::span<const PlaneVector> outline, PlaneVector center, double angle,
                 std::span<const doc::FieldRegion> regions);

} // namespace vt
