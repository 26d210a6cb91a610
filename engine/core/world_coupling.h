#pragma once

// A simulation that runs inside the rigid-body world's sub-steps and pushes on its bodies (the
// particle liquid): it is made with each world, stepped between the engine's forces and the
// world step, and adds what it shows to every frame read from the world. Laboratories above the
// core make it through a `WorldCouplingSource` the lab lends each new adapter before its load.

#include "core/laboratory_run.h"
#include "core/physics_snapshot.h"
#include "core/unit_conversion.h"

#include <memory>

namespace vt {

struct WorldRecords;

/// One world's share of a laboratory that moves with the rigid bodies; dropped with the world.
class WorldCoupling {
public:
    virtual ~WorldCoupling() = default;

    virtual LaboratoryKind kind() const = 0;

    /// Runs its part of a sub-step whose world step starts at `time` (internal units): it may
    /// read the bodies and apply forces or impulses to them.
    virtual void sub_step(WorldRecords& world, double time) = 0;

    /// Adds its members to the frame `snapshot` just read from the world (document units).
    virtual void read_frame(PhysicsSnapshot& snapshot) const = 0;

protected:
    WorldCoupling() = default;
    WorldCoupling(const WorldCoupling&) = default;
    WorldCoupling& operator=(const WorldCoupling&) = default;
};

/// What makes a world's coupling: asked once for every world built, after its bodies,
/// connections and force sources exist.
class WorldCouplingSource {
public:
    virtual ~WorldCouplingSource() = default;

    /// The coupling of `world` (built in `units`); null when its document needs none.
    virtual std::unique_ptr<WorldCoupling> couple(const WorldRecords& world,
                                                  const InternalUnits& units) const = 0;

protected:
    WorldCouplingSource() = default;
    WorldCouplingSource(const WorldCouplingSource&) = default;
    WorldCouplingSource& operator=(const WorldCouplingSource&) = default;
};

} // namespace vt
