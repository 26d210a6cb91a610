#pragma once

// The accurate integrator in the world: which bodies it takes from Box2D, when a group takes part
// in a sub-step, and how its result replaces Box2D's.

#include "core/accurate_group.h"
#include "core/dormand_prince.h"
#include "core/unit_conversion.h"

#include <cstddef>
#include <vector>

namespace vt {

struct WorldRecords;

/// Bodies integrated together instead of by Box2D: free bodies joined by explicit springs, or
/// every body of the body-to-body fields.
struct AccurateGroupRecord {
    std::vector<std::size_t> bodies;  ///< document indices
    std::vector<std::size_t> springs; ///< indices into the world's springs acting inside the group
    std::vector<double> state;        ///< six values per body; empty until the group takes part
    double step_size = 0;             ///< carried to the next sub-step; 0 for none
    bool prepared = false;            ///< takes part in the present sub-step
    AccurateGroupModel model;         ///< rebuilt each sub-step in place, to keep its memory
};

/// Everything the accurate integrator keeps between sub-steps.
struct AccurateIntegration {
    std::vector<AccurateGroupRecord> groups;
    DormandPrinceWorkspace workspace;
};

/// Forms the groups of a freshly built world: none unless the scene asks for accurate mode and
/// has no liquid, no world damping and no impact mode. A moving body stays with Box2D when a
/// Box2D joint holds it (an axis guide to a fixed body excepted), when it has damping, a driving
/// or formula force, a force object, a wire with a current or a torsion spring, or when a spring
/// joins it to a body Box2D moves.
std::vector<AccurateGroupRecord> form_accurate_groups(const WorldRecords& w,
                                                      const InternalUnits& units);

/// Decides which groups take part in the sub-step that starts at `t` and makes the state of
/// those that have none; a group sits out when one of its bodies sleeps, was kicked or touches
/// something, and its state is then dropped. Clears the kicked bodies.
void prepare_accurate_groups(WorldRecords& w, const InternalUnits& units, double t);

/// Replaces Box2D's result for the prepared groups by the integrator's over the sub-step of h that
/// started at `t0`. A group that began touching something during the sub-step, or whose bodies
/// were moved, stopped, fixed or taken out meanwhile, keeps Box2D's result and drops its state.
void integrate_accurate_groups(WorldRecords& w, const InternalUnits& units, double t0);

/// Forgets every accurate state: the motion restarts from the world in the next sub-step.
void forget_accurate_states(WorldRecords& w);

} // namespace vt
