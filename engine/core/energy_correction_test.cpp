#include "core/energy_correction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace vt {
namespace {

double kinetic_of(const std::vector<CorrectionBody>& bodies, const std::vector<double>& inertia) {
    double k = 0;
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        const CorrectionBody& b = bodies[i];
        k += 0.5 * b.mass * (b.vx * b.vx + b.vy * b.vy) +
             0.5 * inertia[i] * b.angular_velocity * b.angular_velocity;
    }
    return k;
}

TEST(EnergyGroups, JoinsLinkedBodiesAndMarksTheHeldOnes) {
    // 0–1 by a connection, 1–2 by a spring, 3 alone, 4 on a fixed pivot, 5–6 with 6 on a wall;
    // a link to a body out of range joins nothing.
    const EnergyLink links[] = {{0, 1}, {1, 2}, {4, std::nullopt}, {5, 6}, {6, std::nullopt},
                                {3, 99}};
    const EnergyGroups groups = form_energy_groups(7, links);
    ASSERT_EQ(groups.count(), 4u);
    const std::vector<std::size_t>& g = groups.group_of;
    EXPECT_EQ(g[0], g[1]);
    EXPECT_EQ(g[1], g[2]);
    EXPECT_NE(g[3], g[0]);
    EXPECT_NE(g[4], g[0]);
    EXPECT_NE(g[4], g[3]);
    EXPECT_EQ(g[5], g[6]);
    EXPECT_FALSE(groups.held[g[0]]);
    EXPECT_FALSE(groups.held[g[3]]);
    EXPECT_TRUE(groups.held[g[4]]);
    EXPECT_TRUE(groups.held[g[5]]);
}

TEST(EnergyCorrection, AppliesOnlyWithinTheWindow) {
    // One free body of K = 4 J with a spin; E = K + 10 J of potential energy.
    const double kinetic = 4.0;
    const double energy = kinetic + 10.0;
    const double nan = std::numeric_limits<double>::quiet_NaN();

    struct Case {
        const char* name;
        double reference;
        double kinetic;
        EnergyCorrectionOutcome outcome;
    };

    auto reference_for = [&](double s) {
        return energy + kinetic * (s * s - 1.0);
    };
    const Case cases[] = {
        {"no drift", energy, kinetic, EnergyCorrectionOutcome::Applied},
        {"gain just inside", reference_for(1.0019), kinetic, EnergyCorrectionOutcome::Applied},
        {"loss just inside", reference_for(0.9981), kinetic, EnergyCorrectionOutcome::Applied},
        {"gain just outside", reference_for(1.0021), kinetic,
         EnergyCorrectionOutcome::OutsideWindow},
        {"loss just outside", reference_for(0.9979), kinetic,
         EnergyCorrectionOutcome::OutsideWindow},
        {"all kinetic energy lost", energy - kinetic, kinetic,
         EnergyCorrectionOutcome::NoKineticEnergy},
        {"at rest", energy, 1e-9, EnergyCorrectionOutcome::NoKineticEnergy},
        // K just above the floor but K' just below it, although s would be within the window.
        {"corrected below the floor", energy + 1.001e-9 * (0.999 * 0.999 - 1.0), 1.001e-9,
         EnergyCorrectionOutcome::NoKineticEnergy},
        {"reference not a number", nan, kinetic, EnergyCorrectionOutcome::NoKineticEnergy},
    };
    const std::vector<CorrectionBody> bodies{
        {.mass = 2.0, .vx = 2.0, .vy = 0.0, .angular_velocity = 1.5}};
    const EnergyGroups groups = form_energy_groups(1, {});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const EnergyCorrection r = correct_energy(bodies, groups, energy, c.kinetic, c.reference);
        EXPECT_EQ(r.outcome, c.outcome);
        ASSERT_EQ(r.bodies.size(), 1u);
        if (c.outcome != EnergyCorrectionOutcome::Applied) {
            EXPECT_EQ(r.factor, 1.0);
            EXPECT_EQ(r.bodies[0].vx, 2.0);
            EXPECT_EQ(r.bodies[0].angular_velocity, 1.5);
            EXPECT_TRUE(r.groups.empty());
        }
    }
}

TEST(EnergyCorrection, FreeGroupKeepsItsMomentum) {
    // Two bodies on a spring drifting together, plus a lone body: the drift of 0.1 % of K is
    // taken from the motion about each group's centre of mass, which leaves a lone body as is.
    std::vector<CorrectionBody> bodies{
        {.mass = 1.0, .vx = 3.0, .vy = 1.0, .angular_velocity = 2.0},
        {.mass = 3.0, .vx = -1.0, .vy = 1.0, .angular_velocity = -1.0},
        {.mass = 2.0, .vx = 0.5, .vy = 0.0, .angular_velocity = 4.0},
    };
    const std::vector<double> inertia{0.1, 0.3, 0.2};
    const EnergyLink links[] = {{0, 1}};
    const EnergyGroups groups = form_energy_groups(3, links);
    const double kinetic = kinetic_of(bodies, inertia);
    const double energy = kinetic - 7.0;
    const double reference = energy - 0.001 * kinetic;
    const EnergyCorrection r = correct_energy(bodies, groups, energy, kinetic, reference);
    ASSERT_EQ(r.outcome, EnergyCorrectionOutcome::Applied);
    const double s = std::sqrt(0.999);
    EXPECT_NEAR(r.factor, s, 1e-15);
    EXPECT_EQ(r.groups[groups.group_of[0]], GroupScaling::AboutCenterOfMass);
    // Centre of mass of the pair: (0, 1); the motion about it shrinks by s.
    EXPECT_NEAR(r.bodies[0].vx, 3.0 * s, 1e-15);
    EXPECT_NEAR(r.bodies[0].vy, 1.0, 1e-15);
    EXPECT_NEAR(r.bodies[1].vx, -1.0 * s, 1e-15);
    EXPECT_NEAR(r.bodies[1].vy, 1.0, 1e-15);
    EXPECT_NEAR(r.bodies[0].angular_velocity, 2.0 * s, 1e-15);
    EXPECT_NEAR(1.0 * r.bodies[0].vx + 3.0 * r.bodies[1].vx, 0.0, 1e-14);
    // The lone body's velocity is its own centre-of-mass velocity; only its spin is scaled.
    EXPECT_NEAR(r.bodies[2].vx, 0.5, 1e-15);
    EXPECT_NEAR(r.bodies[2].angular_velocity, 4.0 * s, 1e-15);
}

TEST(EnergyCorrection, PendulumHeldByAFixedPivotGetsItsEnergyBack) {
    // A pendulum bob on a pin to a fixed body has no momentum to keep: scaled about its own
    // velocity it would not change at all. Scaled directly, its kinetic energy becomes K'.
    std::vector<CorrectionBody> bodies{
        {.mass = 0.5, .vx = 1.2, .vy = -0.4, .angular_velocity = 3.0}};
    const std::vector<double> inertia{0.02};
    const EnergyLink links[] = {{0, std::nullopt}};
    const EnergyGroups groups = form_energy_groups(1, links);
    const double kinetic = kinetic_of(bodies, inertia);
    const double potential = -2.5;
    // Since the reference was taken the bob has lost 0.15 % of its kinetic energy's worth.
    const double energy = kinetic + potential;
    const double reference = energy + 0.0015 * kinetic;
    const EnergyCorrection r = correct_energy(bodies, groups, energy, kinetic, reference);
    ASSERT_EQ(r.outcome, EnergyCorrectionOutcome::Applied);
    EXPECT_EQ(r.groups[0], GroupScaling::Direct);
    EXPECT_GT(r.bodies[0].vx, 1.2);
    EXPECT_NEAR(r.bodies[0].vy / r.bodies[0].vx, -0.4 / 1.2, 1e-15);
    EXPECT_NEAR(kinetic_of(r.bodies, inertia) + potential, reference, 1e-14);
}

TEST(EnergyCorrection, MixedSceneScalesEachGroupByItsOwnRule) {
    // A held pendulum (body 0) beside a free pair (1–2): the same factor, each group its rule.
    std::vector<CorrectionBody> bodies{
        {.mass = 1.0, .vx = 2.0, .vy = 0.0, .angular_velocity = 0.0},
        {.mass = 1.0, .vx = 1.0, .vy = 0.0, .angular_velocity = 0.0},
        {.mass = 1.0, .vx = -1.0, .vy = 0.0, .angular_velocity = 0.0},
    };
    const EnergyLink links[] = {{0, std::nullopt}, {2, 1}};
    const EnergyGroups groups = form_energy_groups(3, links);
    const double kinetic = 3.0;
    const EnergyCorrection r = correct_energy(bodies, groups, 10.0, kinetic, 10.0 + 0.003);
    ASSERT_EQ(r.outcome, EnergyCorrectionOutcome::Applied);
    const double s = std::sqrt(1.001);
    EXPECT_EQ(r.groups[groups.group_of[0]], GroupScaling::Direct);
    EXPECT_EQ(r.groups[groups.group_of[1]], GroupScaling::AboutCenterOfMass);
    EXPECT_NEAR(r.bodies[0].vx, 2.0 * s, 1e-15);
    EXPECT_NEAR(r.bodies[1].vx, s, 1e-15);
    EXPECT_NEAR(r.bodies[2].vx, -s, 1e-15);
}

} // namespace
} // namespace vt
