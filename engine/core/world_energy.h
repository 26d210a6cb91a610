#pragma once

#include "document/scene_model.h"

namespace vt {

struct WorldRecords;

/// The mechanical energy of the running world, internal units.
struct WorldEnergy {
    double kinetic = 0;   ///< ½·m·|v|² + ½·I·ω² over the moving bodies
    double potential = 0; ///< gravitational plus what the engine's springs store

    double total() const { return kinetic + potential; }
};

/// The energy of the world as it stands. Gravitational energy is measured from the world origin:
/// the correction compares totals, so where it is zero does not matter.
WorldEnergy world_energy(const WorldRecords& world);

/// Whether a touching contact between a moving body and another, neither a sensor, rubs
/// (friction above 0) or absorbs (restitution below 1): such contacts lose energy for real.
bool has_lossy_contact(const WorldRecords& world);

/// Whether nothing in `scene` gains or loses mechanical energy, so that what the solver loses
/// over a frame may be given back: no damping of any kind, no drag, ropes, motors, kinematic
/// bodies, fluids, driving or formula forces, and the other sources that add or take energy.
bool is_conservative(const doc::SceneModel& scene);

} // namespace vt
