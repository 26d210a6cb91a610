#pragma once

// Still liquids of the fluid regions: the buoyancy and drag on a body from the part of its
// outline under each region's surface, worked out in SI units, and their application to the
// moving bodies of a world in every sub-step.

#include "core/plane_vector.h"
#include "core/unit_conversion.h"
#include "document/field_region.h"

#include <optional>
#include <span>
#include <vector>

namespace vt {

struct WorldRecords;

/// A body's outline as convex pieces (counter-clockwise points), in its own frame, m.
using OutlinePieces = std::vector<std::vector<PlaneVector>>;

/// Where a body is and how it moves, SI.
struct FluidPose {
    PlaneVector position;        ///< m, the origin of the body's own frame
    double angle = 0;            ///< rad
    PlaneVector velocity;        ///< m/s
    double angular_velocity = 0; ///< rad/s
};

/// What the fluid regions do to a body, SI.
struct FluidLoad {
    PlaneVector buoyancy;                          ///< N, −ρ·A·g summed over the regions
    PlaneVector drag;                              ///< N, against the velocity
    double buoyancy_torque = 0;                    ///< N·m about the body position
    double drag_torque = 0;                        ///< N·m, against the turn
    double submerged_area = 0;                     ///< m²
    double submerged_fraction = 0;                 ///< of the body's area
    std::optional<PlaneVector> center_of_buoyancy; ///< m, area-weighted over the regions
};

/// The liquid of a fluid region, with the defaults (density 1, drag coefficient 1, viscosity
/// 0.5) for a region that names none.
doc::Liquid liquid_of(const doc::FieldRegion& region);

/// The load of the fluid regions among `regions` (others are skipped) on a body of outline
/// `pieces` at `pose` under `gravity` (m/s²). Densities are in the bodies' own unit (kg/m²).
/// A region whose centre is farther than the body's reach plus half the region's size is not
/// looked at; a submerged area of 1e-12 m² or less counts as none.
FluidLoad fluid_load(const OutlinePieces& pieces, const FluidPose& pose,
                     std::span<const doc::FieldRegion> regions, PlaneVector gravity);

/// The part of a convex piece `piece` (counter-clockwise) inside region `region`, m.
std::vector<PlaneVector> clip_to_region(const std::vector<PlaneVector>& piece,
                                        const doc::FieldRegion& region);

/// Records the moving bodies of a freshly built world that the fluid regions can reach: every
/// dynamic body, with its fixtures' outline in metres, when the scene has a usable fluid region.
void build_fluid_bodies(WorldRecords& world, const InternalUnits& units);

/// Applies the fluid regions' buoyancy (at the centre of buoyancy), drag (at the centre of mass,
/// limited so that it cannot turn the motion round within one step) and drag torque to every
/// fluid body, from its mid-step velocity; records the force as its last fluid force and the
/// buoyancy apart.
void apply_fluid_forces(WorldRecords& world, const InternalUnits& units);

} // namespace vt
