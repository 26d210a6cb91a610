#include "core/accurate_group.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace vt {
namespace {

constexpr double pi = std::numbers::pi;

// Advances the group's state from t0 over `duration` in sub-steps of h with the step size
// carried between them, as the sub-step loop does; the last sub-step covers what is left.
void integrate(const AccurateGroupModel& model, std::vector<double>& state, double t0,
               double duration, double h) {
    DormandPrinceWorkspace workspace;
    double carried = 0;
    double done = 0;
    while (duration - done > 1e-15) {
        const double step = std::min(h, duration - done);
        const AccurateStepResult r =
            advance_accurate_group(model, t0 + done, step, state, carried, workspace);
        ASSERT_TRUE(r.integration.completed);
        carried = r.integration.next_step;
        done += step;
    }
}

std::vector<double> body_state(PlaneVector center, double angle, PlaneVector velocity,
                               double angular_velocity) {
    return {center.x, center.y, angle, velocity.x, velocity.y, angular_velocity};
}

std::vector<double> derivative_of(const AccurateGroupModel& model, double t,
                                  const std::vector<double>& state) {
    std::vector<double> d(state.size());
    accurate_derivative(model, t, state, d);
    return d;
}

TEST(AccurateGroup, TwoBodySpringOscillatesWithTheReducedMassPeriod) {
    // m₁ = 1, m₂ = 3 on a spring of k = 50: μ = 3/4 and T = 2π√(μ/k). The centres of mass sit
    // off the bodies' origins to exercise the frame conversion; the anchors are at the centres.
    const double m1 = 1.0;
    const double m2 = 3.0;
    const double k = 50.0;
    const double mu = m1 * m2 / (m1 + m2);
    const double omega = std::sqrt(k / mu);
    const double period = 2.0 * pi / omega;

    AccurateGroupModel model;
    model.bodies.resize(2);
    model.bodies[0].mass = m1;
    model.bodies[0].inertia = 0.1;
    model.bodies[0].local_center = {0.1, -0.05};
    model.bodies[1].mass = m2;
    model.bodies[1].inertia = 0.3;
    model.bodies[1].local_center = {-0.2, 0.0};
    AccurateSpring spring;
    spring.body_a = 0;
    spring.body_b = 1;
    spring.local_anchor_a = model.bodies[0].local_center;
    spring.local_anchor_b = model.bodies[1].local_center;
    spring.stiffness = k;
    spring.rest_length = 1.0;
    model.springs.push_back(spring);

    // Start at the rest length, stretching at 0.4 m/s, the pair drifting at (0.25, 0.1) m/s.
    const PlaneVector drift{0.25, 0.1};
    const double stretch_rate = 0.4;
    std::vector<double> state =
        body_state({0.0, 0.0}, 0.0, {drift.x - m2 / (m1 + m2) * stretch_rate, drift.y}, 0.0);
    const std::vector<double> b =
        body_state({1.0, 0.0}, 0.0, {drift.x + m1 / (m1 + m2) * stretch_rate, drift.y}, 0.0);
    state.insert(state.end(), b.begin(), b.end());

    const int periods = 5;
    integrate(model, state, 0.0, periods * period, 1.0 / 960.0);

    const double dx = state[6] - state[0];
    const double dy = state[7] - state[1];
    const double length = std::sqrt(dx * dx + dy * dy);
    const double extension = length - 1.0;
    const double extension_rate =
        ((state[9] - state[3]) * dx + (state[10] - state[4]) * dy) / length;
    // After whole periods the phase is back at 0; its offset over 2πN is the period's error.
    const double phase = std::atan2(omega * extension, extension_rate);
    EXPECT_LT(std::abs(phase) / (2.0 * pi * periods), 1e-6);
    EXPECT_NEAR(extension_rate, stretch_rate, 1e-6 * stretch_rate);

    const double px = m1 * state[3] + m2 * state[9];
    const double py = m1 * state[4] + m2 * state[10];
    EXPECT_NEAR(px, (m1 + m2) * drift.x, 1e-12);
    EXPECT_NEAR(py, (m1 + m2) * drift.y, 1e-12);
}

TEST(AccurateGroup, KeplerOrbitKeepsEnergyAndAngularMomentum) {
    // A planet of 1 kg round a sun of 1000 kg with G = 1, eccentricity 0.5 from perihelion at
    // r = 1, the centre of mass at rest. The potential of the softened force is
    // −G·M·m/√(r² + ε), so the energy it keeps is exactly that one.
    const double big = 1000.0;
    const double small = 1.0;
    const double g = 1.0;
    const double eccentricity = 0.5;
    const double perihelion = 1.0;
    const double total = big + small;
    const double relative_speed = std::sqrt(g * total * (1 + eccentricity) / perihelion);
    const double semi_major = perihelion / (1 - eccentricity);
    const double period = 2.0 * pi * std::sqrt(semi_major * semi_major * semi_major / (g * total));

    AccurateGroupModel model;
    model.fields.gravitational_constant = g;
    model.bodies.resize(2);
    model.bodies[0].mass = big;
    model.bodies[0].gravitational_mass = big;
    model.bodies[0].inertia = 1.0;
    model.bodies[1].mass = small;
    model.bodies[1].gravitational_mass = small;
    model.bodies[1].inertia = 1.0;

    std::vector<double> state = body_state({-perihelion * small / total, 0.0}, 0.0,
                                           {0.0, -relative_speed * small / total}, 0.0);
    const std::vector<double> planet =
        body_state({perihelion * big / total, 0.0}, 0.0, {0.0, relative_speed * big / total}, 0.0);
    state.insert(state.end(), planet.begin(), planet.end());
    const std::vector<double> start = state;

    auto energy = [&](const std::vector<double>& s) {
        const double dx = s[6] - s[0];
        const double dy = s[7] - s[1];
        const double kinetic =
            0.5 * big * (s[3] * s[3] + s[4] * s[4]) + 0.5 * small * (s[9] * s[9] + s[10] * s[10]);
        return kinetic - g * big * small / std::sqrt(dx * dx + dy * dy + 1e-6);
    };
    auto angular_momentum = [&](const std::vector<double>& s) {
        return big * (s[0] * s[4] - s[1] * s[3]) + small * (s[6] * s[10] - s[7] * s[9]);
    };

    const int orbits = 5;
    integrate(model, state, 0.0, orbits * period, 1.0 / 960.0);

    EXPECT_NEAR(energy(state) / energy(start), 1.0, 1e-9);
    EXPECT_NEAR(angular_momentum(state) / angular_momentum(start), 1.0, 1e-9);
    // Back at perihelion after whole Kepler periods; the softening shifts the period by ~1e-6.
    EXPECT_NEAR(state[6], start[6], 1e-3);
    EXPECT_NEAR(state[7], start[7], 1e-3);
}

TEST(AccurateDerivative, SumsTheForcesOnABody) {
    // Mass 2, inertia 0.5, moving at (3, 4) (speed 5) and turning at 0.7.
    struct Case {
        const char* name;
        bool fixed_rotation;
        std::optional<PlaneVector> guide_axis;
        double ax, ay, angle_rate, alpha;
    };

    // Without guide: other (1, 2) + drag −(0.2 + 0.1·5)·(3, 4) + driving (0, 4), over mass 2,
    // plus gravity (0, −4.905); torque 0.3 over inertia 0.5.
    const double ax = (1.0 - 2.1) / 2.0;
    const double ay = (2.0 - 2.8 + 4.0) / 2.0 - 4.905;
    const double s = std::sqrt(0.5);
    const double along = (ax + ay) * s;
    const Case cases[] = {
        {"free", false, std::nullopt, ax, ay, 0.7, 0.6},
        {"fixed rotation", true, std::nullopt, ax, ay, 0.0, 0.0},
        {"on a guide", false, PlaneVector{s, s}, along * s, along * s, 0.7, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AccurateGroupModel model;
        AccurateBody body;
        body.mass = 2.0;
        body.inertia = 0.5;
        body.fixed_rotation = c.fixed_rotation;
        body.gravity = {0.0, -4.905};
        body.other_force = {1.0, 2.0};
        body.other_torque = 0.3;
        body.drag_linear = 0.2;
        body.drag_quadratic = 0.1;
        // Frequency 0 and phase π/2: a constant force of the amplitude along the angle.
        body.driving =
            AccurateDriving{.amplitude = 4.0, .frequency = 0.0, .angle = pi / 2, .phase = pi / 2};
        body.guide_axis = c.guide_axis;
        model.bodies.push_back(body);
        const std::vector<double> d =
            derivative_of(model, 7.0, body_state({1.0, 2.0}, 0.4, {3.0, 4.0}, 0.7));
        EXPECT_DOUBLE_EQ(d[0], 3.0);
        EXPECT_DOUBLE_EQ(d[1], 4.0);
        EXPECT_DOUBLE_EQ(d[2], c.angle_rate);
        EXPECT_NEAR(d[3], c.ax, 1e-12);
        EXPECT_NEAR(d[4], c.ay, 1e-12);
        EXPECT_NEAR(d[5], c.alpha, 1e-12);
    }
}

TEST(AccurateDerivative, DrivingForceFollowsTheStageTimeAndNegativeDragCountsAsZero) {
    AccurateGroupModel model;
    AccurateBody body;
    body.mass = 0.5;
    body.drag_linear = -3.0;
    body.drag_quadratic = -1.0;
    body.driving = AccurateDriving{.amplitude = 2.0, .frequency = 0.25, .angle = 0.0, .phase = 0.0};
    model.bodies.push_back(body);
    const std::vector<double> state = body_state({0.0, 0.0}, 0.0, {5.0, 0.0}, 0.0);

    struct Case {
        double t;
        double ax;
    };

    // F = 2·sin(2π·0.25·t) along x, over a mass of 0.5.
    const Case cases[] = {
        {0.0, 0.0}, {1.0, 4.0}, {2.0, 0.0}, {3.0, -4.0}, {0.5, 4.0 * std::sqrt(0.5)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        const std::vector<double> d = derivative_of(model, c.t, state);
        EXPECT_NEAR(d[3], c.ax, 1e-12);
        EXPECT_NEAR(d[4], 0.0, 1e-12);
    }
}

TEST(AccurateDerivative, SpringActsAlongTheLineAtItsAnchors) {
    // A at the origin; B at (2, 0) turned by π/2. A's anchor (0, 0.5) and B's local (0.5, 0),
    // which turns to (0, 0.5): the anchors are 2 apart along x, arms (0, 0.5) on both.
    struct Case {
        const char* name;
        double rest_length;
        double damping;
        bool push_only;
        double force_on_a; // along +x
    };

    const Case cases[] = {
        {"stretched", 1.5, 0.0, false, 10.0 * 0.5},
        // Anchor velocities: A's is ω × r = 2 × (0, 0.5) = (−1, 0), B's (1, 0): closing at 2.
        {"damped", 1.5, 0.5, false, 10.0 * 0.5 + 0.5 * 2.0},
        {"separator stretched", 1.5, 0.0, true, 0.0},
        {"separator compressed", 3.0, 0.0, true, 10.0 * (2.0 - 3.0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AccurateGroupModel model;
        model.bodies.resize(2);
        model.bodies[0].mass = 2.0;
        model.bodies[0].inertia = 0.25;
        model.bodies[1].mass = 4.0;
        model.bodies[1].inertia = 0.5;
        AccurateSpring spring;
        spring.body_a = 0;
        spring.body_b = 1;
        spring.local_anchor_a = {0.0, 0.5};
        spring.local_anchor_b = {0.5, 0.0};
        spring.stiffness = 10.0;
        spring.damping = c.damping;
        spring.rest_length = c.rest_length;
        spring.push_only = c.push_only;
        model.springs.push_back(spring);
        std::vector<double> state = body_state({0.0, 0.0}, 0.0, {0.0, 0.0}, 2.0);
        const std::vector<double> b = body_state({2.0, 0.0}, pi / 2, {1.0, 0.0}, 0.0);
        state.insert(state.end(), b.begin(), b.end());
        const std::vector<double> d = derivative_of(model, 0.0, state);
        const double f = c.force_on_a;
        EXPECT_NEAR(d[3], f / 2.0, 1e-12);
        EXPECT_NEAR(d[4], 0.0, 1e-12);
        EXPECT_NEAR(d[5], -0.5 * f / 0.25, 1e-12); // arm (0, 0.5) × (f, 0)
        EXPECT_NEAR(d[9], -f / 4.0, 1e-12);
        EXPECT_NEAR(d[10], 0.0, 1e-12);
        EXPECT_NEAR(d[11], 0.5 * f / 0.5, 1e-12); // arm (0, 0.5) × (−f, 0)
    }
}

TEST(AccurateDerivative, FieldForcesFollowTheSiLawsInAnyUnits) {
    // Two charges of 1 µC, 1 m apart, masses 1: each feels k·10⁻¹²/(1 + 10⁻⁶)^(3/2) N away from
    // the other. In units of a millimetre and a kilonewton the same pair is 1000 units apart,
    // the softening of 10⁻⁶ square units is 10⁻¹² m², and the force is a thousandth.
    const double coulomb = 8987551792.3 * 1e-12 / std::pow(1.0 + 1e-6, 1.5);
    const double coulomb_mm = 8987551792.3 * 1e-12 / std::pow(1.0 + 1e-12, 1.5);

    struct Case {
        const char* name;
        double length_unit_m;
        double force_unit_n;
        double charge_b;
        double force_on_a_x; // internal units
    };

    const Case cases[] = {
        {"SI", 1.0, 1.0, 1e-6, -coulomb},
        {"millimetres and kilonewtons", 1e-3, 1e3, 1e-6, -coulomb_mm / 1e3},
        {"opposite charges attract", 1.0, 1.0, -1e-6, coulomb},
        {"uncharged", 1.0, 1.0, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AccurateGroupModel model;
        model.fields.coulomb = true;
        model.fields.length_unit_m = c.length_unit_m;
        model.fields.force_unit_n = c.force_unit_n;
        model.bodies.resize(2);
        model.bodies[0].mass = 1.0;
        model.bodies[0].charge = 1e-6;
        model.bodies[1].mass = 1.0;
        model.bodies[1].charge = c.charge_b;
        std::vector<double> state = body_state({0.0, 0.0}, 0.0, {0.0, 0.0}, 0.0);
        const std::vector<double> b = body_state({1.0 / c.length_unit_m, 0.0}, 0.0, {}, 0.0);
        state.insert(state.end(), b.begin(), b.end());
        const std::vector<double> d = derivative_of(model, 0.0, state);
        EXPECT_NEAR(d[3], c.force_on_a_x, 1e-12 * coulomb);
        EXPECT_NEAR(d[9], -c.force_on_a_x, 1e-12 * coulomb);
        EXPECT_EQ(d[4], 0.0);
    }
}

TEST(AccurateDerivative, ProbesFeelFieldsButMakeNone) {
    // Body 0 a probe, body 1 an ordinary charge, and a fixed source of gravitation at (0, 3).
    AccurateGroupModel model;
    model.fields.coulomb = true;
    model.fields.gravitational_constant = 6.674e-11;
    model.bodies.resize(2);
    model.bodies[0].mass = 1.0;
    model.bodies[0].charge = 1e-6;
    model.bodies[0].is_probe = true;
    model.bodies[1].mass = 1.0;
    model.bodies[1].charge = 1e-6;
    model.bodies[1].gravitational_mass = 2.0;
    model.field_sources.push_back(
        {.position = {2.0, 3.0}, .charge = 0.0, .gravitational_mass = 5e10});
    std::vector<double> state = body_state({0.0, 0.0}, 0.0, {}, 0.0);
    const std::vector<double> b = body_state({2.0, 0.0}, 0.0, {}, 0.0);
    state.insert(state.end(), b.begin(), b.end());
    const std::vector<double> d = derivative_of(model, 0.0, state);
    const double coulomb = 8987551792.3 * 1e-12 / std::pow(4.0 + 1e-6, 1.5) * 2.0;
    EXPECT_NEAR(d[3], -coulomb, 1e-15);
    EXPECT_EQ(d[4], 0.0);
    // Body 1 feels no charge force from the probe, only the source 3 m above it.
    const double pull = 6.674e-11 * 2.0 * 5e10 / std::pow(9.0 + 1e-6, 1.5) * 3.0;
    EXPECT_EQ(d[9], 0.0);
    EXPECT_NEAR(d[10], pull, 1e-12 * pull);
}

TEST(AccurateDerivative, TouchingMassesFeelAFiniteForce) {
    AccurateGroupModel model;
    model.fields.gravitational_constant = 6.674e-11;
    model.bodies.resize(2);
    for (AccurateBody& body : model.bodies) {
        body.mass = 1e3;
        body.gravitational_mass = 1e3;
    }

    struct Case {
        double distance;
    };

    const Case cases[] = {{0.0}, {1e-9}, {1e-4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        std::vector<double> state = body_state({0.0, 0.0}, 0.0, {}, 0.0);
        const std::vector<double> b = body_state({c.distance, 0.0}, 0.0, {}, 0.0);
        state.insert(state.end(), b.begin(), b.end());
        const std::vector<double> d = derivative_of(model, 0.0, state);
        // Softened: F = G·m²·r/(r² + 10⁻⁶)^(3/2) towards the other, over the mass.
        const double expected =
            6.674e-11 * 1e3 * c.distance / std::pow(c.distance * c.distance + 1e-6, 1.5);
        EXPECT_TRUE(std::isfinite(d[3]));
        EXPECT_NEAR(d[3], expected, 1e-12 * (expected + 1e-30));
    }
}

TEST(AccurateGroup, ConstantForceStepMatchesTheWorldStep) {
    // Under a constant force the world's semi-implicit step is exact for the half-step-behind
    // velocity: v₁ = v₀ + h·a, c₁ = c₀ + h·v₁, θ₁ = θ₀ + h·ω. Prepare, integrate and write back
    // must land on the same values.
    AccurateGroupModel model;
    AccurateBody body;
    body.mass = 2.0;
    body.inertia = 0.8;
    body.local_center = {0.2, 0.1};
    body.gravity = {0.0, -9.81};
    body.other_force = {3.0, 1.0};
    body.other_torque = 0.4;
    model.bodies.push_back(body);
    const double h = 1.0 / 960.0;
    const WorldBodyState world{
        .center = {1.0, 2.0}, .angle = 0.3, .velocity = {0.5, -1.5}, .angular_velocity = 0.7};
    std::vector<double> state(accurate_state_size);
    prepare_accurate_state(model, 0.0, h, std::span(&world, 1), state);

    DormandPrinceWorkspace workspace;
    const AccurateStepResult r = advance_accurate_group(model, 0.0, h, state, 0.0, workspace);
    ASSERT_TRUE(r.integration.completed);
    const WorldBodyWrite out = accurate_write_back(model, 0, h, state, r.final_derivative);

    const double ax = 3.0 / 2.0;
    const double ay = 1.0 / 2.0 - 9.81;
    const double alpha = 0.4 / 0.8;
    const double vx = 0.5 + h * ax;
    const double vy = -1.5 + h * ay;
    const double omega = 0.7 + h * alpha;
    const double angle = 0.3 + h * omega;
    const double cx = 1.0 + h * vx;
    const double cy = 2.0 + h * vy;
    EXPECT_NEAR(out.velocity.x, vx, 1e-12);
    EXPECT_NEAR(out.velocity.y, vy, 1e-12);
    EXPECT_NEAR(out.angular_velocity, omega, 1e-12);
    EXPECT_NEAR(out.angle, angle, 1e-12);
    // The origin sits the turned local centre away from the centre of mass.
    EXPECT_NEAR(out.origin.x, cx - (std::cos(angle) * 0.2 - std::sin(angle) * 0.1), 1e-12);
    EXPECT_NEAR(out.origin.y, cy - (std::sin(angle) * 0.2 + std::cos(angle) * 0.1), 1e-12);
}

TEST(AccurateGroup, PreparedVelocityOfAGuidedBodyLiesOnItsAxis) {
    // Velocity (1, 2) plus half a step of gravity, projected on an axis at 30°.
    AccurateGroupModel model;
    AccurateBody body;
    body.mass = 1.0;
    body.inertia = 1.0;
    body.gravity = {0.0, -10.0};
    const PlaneVector axis{std::cos(pi / 6), std::sin(pi / 6)};
    body.guide_axis = axis;
    model.bodies.push_back(body);
    const double h = 0.01;
    const WorldBodyState world{
        .center = {0.0, 0.0}, .angle = 0.2, .velocity = {1.0, 2.0}, .angular_velocity = 0.0};
    std::vector<double> state(accurate_state_size);
    prepare_accurate_state(model, 0.0, h, std::span(&world, 1), state);
    const double along = axis.x * 1.0 + axis.y * (2.0 - 0.5 * h * 10.0);
    EXPECT_NEAR(state[3], along * axis.x, 1e-12);
    EXPECT_NEAR(state[4], along * axis.y, 1e-12);
    EXPECT_EQ(state[2], 0.2);
}

} // namespace
} // namespace vt
