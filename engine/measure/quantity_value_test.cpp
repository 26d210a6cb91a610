/*
 * Checks quantity_value against numbers worked out by hand, with one test per situation: plain
 * reads, measuring axes, a reference motion, a body at rest, and oscillators with and without
 * damping. Small builders fill a BodyTraceSample, and expect_values runs a list of members with
 * their expected values through the function. The tests differ in the sample, axes and reference
 * they pass and share no mutable state, so their order does not matter.
 */
#include "measure/quantity_value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace vt {
namespace {

constexpr double pi = std::numbers::pi;

// A 2 kg body at (3, 4) moving at (3, 4) m/s and accelerating at (0, −10) m/s².
BodyTraceSample moving() {
    // The fields fit 2 kg: force 2·(0, −10), kinetic energy ½·2·5² = 25, momentum 2·(3, 4). Torque
    // and angular momentum do not follow from the rest (r × F would be −60), so reading back 7
    // shows that the stored torque was used.
    BodyTraceSample s;
    s.t = 1.5;
    s.position = {3, 4};
    s.velocity = {3, 4};
    s.acceleration = {0, -10};
    s.force = {0, -20};
    s.kinetic_energy = 25;
    s.potential_energy = -7;
    s.total_energy = 18;
    s.scene_kinetic_energy = 40;
    s.scene_potential_energy = -12;
    s.scene_momentum = {6, -2};
    s.torque_at_origin = 7;
    s.angular_momentum_at_origin = 5;
    s.linear_momentum = {6, 8};
    return s;
}

// One member and the value it must have for the sample, axes and reference of the surrounding
// call.
struct Case {
    GraphQuantity q;
    double expected;
};

void expect_values(const BodyTraceSample& s, const std::optional<doc::MeasuringAxes>& axes,
                   std::initializer_list<Case> cases,
                   const std::optional<ReferenceMotion>& reference = std::nullopt) {
    for (const Case& c : cases) {
        // All cases share one EXPECT line, so the member's name is what tells a failing case
        // apart.
        SCOPED_TRACE(info_of(c.q).name);
        // The axes' angle is single precision: a quarter turn is off by some 4e-8 rad.
        EXPECT_NEAR(quantity_value(s, c.q, axes, reference), c.expected, 1e-6);
    }
}

// The scene's total is the sum of its two parts, 40 − 12 = 28. The members at the end have no data
// in this sample and must read 0.
TEST(QuantityValue, ReadsAndDerivesWithoutAxes) {
    using Q = GraphQuantity;
    // |v × a| = |3·(−10) − 4·0| = 30 and a·v = −40, each over |v| = 5; |v × F| = 60.
    expect_values(moving(), std::nullopt,
                  {{Q::Time, 1.5},
                   {Q::PositionX, 3},
                   {Q::PositionY, 4},
                   {Q::Speed, 5},
                   {Q::Acceleration, 10},
                   {Q::Force, 20},
                   {Q::NetForceY, -20},
                   {Q::SceneTotalEnergy, 28},
                   {Q::SceneMomentumX, 6},
                   {Q::SceneMomentumY, -2},
                   {Q::CentripetalAcceleration, 6},
                   {Q::CentripetalForce, 12},
                   {Q::TangentialAcceleration, -8},
                   {Q::TorqueAboutO, 7},
                   {Q::AngularMomentumAboutO, 5},
                   {Q::OscillationPeriod, 0},
                   {Q::PartVoltage, 0},
                   {Q::GasRmsSpeed, 0},
                   {Q::None, 0}});
}

TEST(QuantityValue, MeasuringAxesTurnAndShift) {
    using Q = GraphQuantity;
    // Axes at (1, 1) turned by 90°: the offset (2, 3) reads (3, −2), the velocity (4, −3).
    const doc::MeasuringAxes axes{.origin = {1, 1}, .angle = static_cast<float>(pi / 2)};
    // A quarter turn makes the new x read the old y and the new y the negated old x, so the force
    // (0, −20) becomes (−20, 0). Vectors turn without shifting; speed and kinetic energy stay as
    // they were.
    expect_values(moving(), axes,
                  {{Q::PositionX, 3},
                   {Q::PositionY, -2},
                   {Q::VelocityX, 4},
                   {Q::VelocityY, -3},
                   {Q::AccelerationX, -10},
                   {Q::AccelerationY, 0},
                   {Q::NetForceX, -20},
                   {Q::Speed, 5},
                   {Q::KineticEnergy, 25},
                   // 7 − (1·(−20) − 1·0) and 5 − (1·8 − 1·6): only the origin counts.
                   {Q::TorqueAboutO, 27},
                   {Q::AngularMomentumAboutO, 3}});
}

// The position becomes (3, 4) − (1, 2) = (2, 2). Velocity and acceleration equal the reference's,
// so both differences are 0, while the stored kinetic energy of 25 is left alone.
TEST(QuantityValue, ReferenceMotionMakesMotionRelative) {
    using Q = GraphQuantity;
    const ReferenceMotion reference{.dx = 1, .dy = 2, .vx = 3, .vy = 4, .ax = 0, .ay = -10};
    expect_values(moving(), std::nullopt,
                  {{Q::PositionX, 2},
                   {Q::PositionY, 2},
                   {Q::Speed, 0},
                   {Q::Acceleration, 0},
                   // The body's own path still curves.
                   {Q::CentripetalAcceleration, 6},
                   {Q::KineticEnergy, 25}},
                  reference);
}

// The velocity is zero, so dividing |v × a| or a·v by |v| would be 0/0. The result must be exactly
// 0 and not NaN, although acceleration and force are not zero.
TEST(QuantityValue, AtRestHasNoCentripetalOrTangentialPart) {
    BodyTraceSample s;
    s.acceleration = {0, -9.81f};
    s.force = {0, -9.81f};
    for (GraphQuantity q : {GraphQuantity::CentripetalAcceleration, GraphQuantity::CentripetalForce,
                            GraphQuantity::TangentialAcceleration}) {
        SCOPED_TRACE(info_of(q).name);
        EXPECT_EQ(quantity_value(s, q, std::nullopt), 0.0);
    }
}

// Stiffness and mass are fixed so that √(50/0.5) = 10 rad/s in every test; just the state and the
// damping vary.
BodyTraceSample oscillating(double x, double v, double damping) {
    BodyTraceSample s;
    s.oscillation =
        OscillationState{.x = x, .v = v, .stiffness = 50, .mass = 0.5, .damping = damping};
    return s;
}

// The expected phase follows x = A·sin φ and v = A·ω·cos φ, so φ = atan2(ω·x, v). At x = 0.1 and v
// = 0 that is π/2; at x = 0 and v = −1 it is π, with A = 1/10.
TEST(QuantityValue, UndampedOscillator) {
    using Q = GraphQuantity;
    // D = 50 N/m on 0.5 kg: ω = 10 rad/s.
    expect_values(oscillating(0.1, 0, 0), std::nullopt,
                  {{Q::OscillationDisplacement, 0.1},
                   {Q::RestoringForce, -5},
                   {Q::OscillationPotentialEnergy, 0.25},
                   {Q::OscillationEnergy, 0.25},
                   {Q::OscillationAmplitude, 0.1},
                   {Q::OscillationPhase, pi / 2},
                   {Q::OscillationPeriod, 2 * pi / 10},
                   {Q::RestoringConstant, 50},
                   {Q::DampingConstant, 0}});
    // Through the middle moving down, and at the lowest point: the phase stays in [0, 2π).
    expect_values(
        oscillating(0, -1, 0), std::nullopt,
        {{Q::OscillationAmplitude, 0.1}, {Q::OscillationPhase, pi}, {Q::OscillationEnergy, 0.25}});
    // Here atan2 alone gives −π/2, which must come out as 1.5π.
    expect_values(oscillating(-0.1, 0, 0), std::nullopt, {{Q::OscillationPhase, 1.5 * pi}});
    // Without displacement or speed there is no direction to take a phase from, and 0 is expected.
    expect_values(oscillating(0, 0, 0), std::nullopt, {{Q::OscillationPhase, 0}});
}

// With damping the phase is atan2(ω·x, v + γ·x), here atan2(ω·0.1, 0.4). Once overdamped there is
// no oscillation: period and phase are 0, and the amplitude is the displacement itself, 0.1,
// whatever the velocity.
TEST(QuantityValue, DampedOscillator) {
    using Q = GraphQuantity;
    // b = 4 kg/s: γ = 4 s⁻¹, ω = √(100 − 16); x = 0.1, v = 0 gives A = 0.1·√(1 + (γ/ω)²).
    const double omega = std::sqrt(84.0);
    expect_values(oscillating(0.1, 0, 4), std::nullopt,
                  {{Q::DampingConstant, 4},
                   {Q::OscillationPeriod, 2 * pi / omega},
                   {Q::OscillationAmplitude, 0.1 * std::sqrt(1 + 16 / 84.0)},
                   {Q::OscillationPhase, std::atan2(omega * 0.1, 0.4)}});
    // b = 20 kg/s: γ = 20 s⁻¹ > 10 s⁻¹, overdamped.
    expect_values(oscillating(0.1, 0.3, 20), std::nullopt,
                  {{Q::OscillationPeriod, 0},
                   {Q::OscillationAmplitude, 0.1},
                   {Q::OscillationPhase, 0},
                   {Q::DampingConstant, 20}});
}

} // namespace
} // namespace vt
