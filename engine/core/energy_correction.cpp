/*
 * Pulls a frame's mechanical energy back towards a reference by scaling body velocities with one
 * factor close to 1. form_energy_groups first turns the links into group numbers and held flags;
 * correct_energy then takes those groups with a body list in the same order, since both are
 * indexed by body. It works on a copy and hands that back with the outcome, so the caller's bodies
 * stay as they were.
 */
#include "core/energy_correction.h"

#include "core/disjoint_sets.h"

#include <cassert>
#include <cmath>

namespace vt {

namespace {

// Only kinetic energies above this are scaled: below it the factor is all rounding.
constexpr double min_kinetic = 1e-9;
// Drifts of the integrator stay well inside 0.2 % per frame; a larger gap is a real change.
constexpr double max_factor_change = 0.002;

} // namespace

EnergyGroups form_energy_groups(std::size_t body_count, std::span<const EnergyLink> links) {
    DisjointSets sets(body_count);
    for (const EnergyLink& link : links) {
        if (link.body_a >= body_count || !link.body_b || *link.body_b >= body_count) {
            continue;
        }
        sets.join(link.body_a, *link.body_b);
    }

    EnergyGroups groups;
    groups.group_of.resize(body_count);
    // `body_count` marks a root with no group yet; with at most `body_count` groups, no real index
    // reaches it. Groups are numbered by their lowest body: four bodies with one link 1–3 get 0,
    // 1, 2, 1.
    std::vector<std::size_t> group_of_root(body_count, body_count);
    for (std::size_t i = 0; i < body_count; ++i) {
        const std::size_t root = sets.root(i);
        if (group_of_root[root] == body_count) {
            group_of_root[root] = groups.held.size();
            groups.held.push_back(false);
        }
        groups.group_of[i] = group_of_root[root];
    }
    for (const EnergyLink& link : links) {
        if (link.body_a < body_count && !link.body_b) {
            groups.held[groups.group_of[link.body_a]] = true;
        }
    }
    return groups;
}

EnergyCorrection correct_energy(std::span<const CorrectionBody> bodies, const EnergyGroups& groups,
                                double energy, double kinetic, double reference) {
    assert(groups.group_of.size() == bodies.size());
    EnergyCorrection result;
    result.bodies.assign(bodies.begin(), bodies.end());

    const double corrected = kinetic + (reference - energy);
    // Negated comparisons, so that a NaN energy or reference ends here too, before the division
    // and the root. K = 4, E = 14 and a reference of 14.004 give K' = 4.004 and s ≈ 1.0005, which
    // goes on to be applied.
    if (!(kinetic > min_kinetic) || !(corrected > min_kinetic)) {
        result.outcome = EnergyCorrectionOutcome::NoKineticEnergy;
        return result;
    }
    const double s = std::sqrt(corrected / kinetic);
    if (!(std::abs(s - 1.0) < max_factor_change)) {
        result.outcome = EnergyCorrectionOutcome::OutsideWindow;
        return result;
    }

    // Each free group's centre-of-mass velocity: Σ m·v / Σ m.
    const std::size_t count = groups.count();
    std::vector<double> mass(count, 0.0);
    std::vector<double> px(count, 0.0);
    std::vector<double> py(count, 0.0);
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        const std::size_t g = groups.group_of[i];
        mass[g] += bodies[i].mass;
        px[g] += bodies[i].mass * bodies[i].vx;
        py[g] += bodies[i].mass * bodies[i].vy;
    }

    result.groups.resize(count);
    for (std::size_t g = 0; g < count; ++g) {
        result.groups[g] = groups.held[g] ? GroupScaling::Direct : GroupScaling::AboutCenterOfMass;
    }
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        const std::size_t g = groups.group_of[i];
        CorrectionBody& body = result.bodies[i];
        // A centre velocity left at zero turns the formula below into plain v·s, the rule for held
        // groups. A free group without mass takes it too, which avoids 0/0.
        double cx = 0;
        double cy = 0;
        if (result.groups[g] == GroupScaling::AboutCenterOfMass && mass[g] > 0) {
            cx = px[g] / mass[g];
            cy = py[g] / mass[g];
        }
        body.vx = cx + (body.vx - cx) * s;
        body.vy = cy + (body.vy - cy) * s;
        body.angular_velocity *= s;
    }
    result.outcome = EnergyCorrectionOutcome::Applied;
    result.factor = s;
    return result;
}

} // namespace vt
