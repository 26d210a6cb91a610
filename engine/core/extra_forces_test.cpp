#include "core/extra_forces.h"

#include "core/world_testing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>

namespace vt {
namespace {

using namespace world_testing;
using doc::JointType;

constexpr double pi = std::numbers::pi;

doc::SceneModel weightless(std::vector<doc::BodyModel> bodies,
                           std::vector<doc::JointModel> joints = {}) {
    doc::SceneModel s = scene(std::move(bodies), std::move(joints));
    s.world_settings.gravity = {0, 0};
    return s;
}

double mass_of_body(RigidBodyAdapter& adapter, std::size_t i) {
    return world_body(adapter, i)->GetMass();
}

TEST(DrivingForce, WithoutFrequencyAndAQuarterTurnOfPhaseIsConstant) {
    doc::DrivingForce d{.amplitude = 3, .frequency = 0, .angle = 0.5f, .phase = pi / 2};
    for (double t : {0.0, 0.37, 12.5}) {
        SCOPED_TRACE(t);
        const b2Vec2 f = driving_force_at(d, t);
        EXPECT_NEAR(f.x, 3 * std::cos(0.5), 1e-6);
        EXPECT_NEAR(f.y, 3 * std::sin(0.5), 1e-6);
    }
    doc::BodyModel b = ball("B");
    b.driving_force = d;
    RigidBodyAdapter adapter;
    ASSERT_TRUE(adapter.load(weightless({b})).ok());
    run(adapter, 1);
    // A constant force gains m·v = F·t exactly, sub-step by sub-step.
    const double m = mass_of_body(adapter, 0);
    const Vector2 v = adapter.snapshot()->bodies[0].velocity;
    EXPECT_NEAR(v.x * m, 3 * std::cos(0.5), 1e-4);
    EXPECT_NEAR(v.y * m, 3 * std::sin(0.5), 1e-4);
}

TEST(FormulaForce, MovesItsOwnBodyAsFOverM) {
    // "2*m" reads the body's own mass: every body accelerates at 2 m/s² whatever its size.
    doc::BodyModel small = ball("Small", 0, 0, 0.1f);
    doc::BodyModel large = ball("Large", 0, 5, 0.7f);
    for (doc::BodyModel* b : {&small, &large}) {
        b->formula_force = doc::FormulaForce{.x = "2*m", .y = "", .torque = ""};
    }
    RigidBodyAdapter adapter;
    ASSERT_TRUE(adapter.load(weightless({small, large})).ok());
    run(adapter, 1);
    for (std::size_t i = 0; i < 2; ++i) {
        const BodySnapshot& b = adapter.snapshot()->bodies[i];
        SCOPED_TRACE(b.id);
        EXPECT_NEAR(b.velocity.x, 2, 1e-4);
        EXPECT_NEAR(b.velocity.y, 0, 1e-9);
        const AppliedPointForce& f = adapter.snapshot()->forces.at(b.id);
        EXPECT_NEAR(f.force.x, 2 * mass_of_body(adapter, i), 1e-5);
        EXPECT_NEAR(f.point.x, b.world_center.x, 1e-6);
        EXPECT_NEAR(f.point.y, b.world_center.y, 1e-6);
    }
}

TEST(FormulaForce, ComponentsThatGiveNoNumberActAsZero) {
    struct Case {
        const char* what;
        doc::FormulaForce formulas;
        Vector2 force; // N
    };

    const Case cases[] = {
        {"division by zero", {.x = "1/0", .y = "0/0", .torque = "-1/0"}, {0, 0}},
        {"only one component divides by zero", {.x = "5/(t - t)", .y = "3", .torque = ""}, {0, 3}},
        {"unreadable text", {.x = "2 *", .y = "4", .torque = "(("}, {0, 4}},
        {"a name the scene lacks", {.x = "Nobody.x + 1", .y = "speed", .torque = ""}, {0, 0}},
        {"blank", {.x = " ", .y = "", .torque = ""}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        doc::BodyModel b = ball("B");
        b.formula_force = c.formulas;
        RigidBodyAdapter adapter;
        ASSERT_TRUE(adapter.load(weightless({b})).ok());
        run(adapter, 0.5);
        const double m = mass_of_body(adapter, 0);
        const BodySnapshot& s = adapter.snapshot()->bodies[0];
        EXPECT_NEAR(s.velocity.x, c.force.x / m * 0.5, 1e-3);
        EXPECT_NEAR(s.velocity.y, c.force.y / m * 0.5, 1e-3);
        EXPECT_EQ(s.angular_velocity, 0);
        EXPECT_TRUE(std::isfinite(s.transform.position.x) && std::isfinite(s.transform.position.y));
    }
}

TEST(PointForce, TurnsWithItsBodyWhenAskedTo) {
    struct Case {
        bool turns;
        Vector2 force; // N, scene axes
    };

    // A body turned a quarter turn: its own x axis is the scene's y axis.
    const Case cases[] = {{true, {0, 2}}, {false, {2, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.turns);
        doc::BodyModel box = body("Box", doc::RectangleShape{1, 0.5f});
        box.transform.angle = pi / 2;
        doc::SceneModel s = weightless({box});
        doc::ForceModel f;
        f.id = "F1";
        f.name = "F1";
        f.body = "Box";
        f.point = {0, 0};
        f.x = "2";
        f.y = "0";
        f.turns_with_body = c.turns;
        s.forces = {f};
        RigidBodyAdapter adapter;
        ASSERT_TRUE(adapter.load(s).ok());
        run(adapter, 0.5);
        const AppliedPointForce& applied = adapter.snapshot()->forces.at("F1");
        EXPECT_NEAR(applied.force.x, c.force.x, 1e-5);
        EXPECT_NEAR(applied.force.y, c.force.y, 1e-5);
        const double m = mass_of_body(adapter, 0);
        const BodySnapshot& b = adapter.snapshot()->bodies[0];
        EXPECT_NEAR(b.velocity.x, c.force.x / m * 0.5, 1e-3);
        EXPECT_NEAR(b.velocity.y, c.force.y / m * 0.5, 1e-3);
        EXPECT_NEAR(b.angular_velocity, 0, 1e-5);
    }
}

TEST(PointForce, OffCentreTurnsTheBodyAndItsPointStaysOnIt) {
    doc::BodyModel box = body("Box", doc::RectangleShape{1, 1});
    doc::SceneModel s = weightless({box});
    doc::ForceModel f;
    f.id = "F";
    f.body = "Box";
    f.point = {0, 0.5f}; // the top edge
    f.x = "1";
    f.y = "0";
    s.forces = {f};
    RigidBodyAdapter adapter;
    ASSERT_TRUE(adapter.load(s).ok());
    adapter.step(1.0 / 960);
    // A push to the right above the centre turns the box clockwise with τ = −0.5 N·m.
    const b2Body* b = world_body(adapter, 0);
    const double inertia = b->GetInertia();
    EXPECT_NEAR(b->GetAngularVelocity(), -0.5 / inertia / 960, 1e-6);
    run(adapter, 1);
    const AppliedPointForce& applied = adapter.snapshot()->forces.at("F");
    const b2Vec2 top = b->GetWorldPoint(b2Vec2(0, 0.5f));
    EXPECT_NEAR(applied.point.x, top.x, 1e-5);
    EXPECT_NEAR(applied.point.y, top.y, 1e-5);
}

// A wheel on a fixed axle, turned by a motor whose formula gives its speed or torque.
doc::SceneModel motor_scene(const char* formula, doc::MotorMode mode) {
    doc::BodyModel axle = body("Axle", doc::CircleShape{0.05f}, 0, 0, doc::BodyType::Static);
    doc::BodyModel wheel = ball("Wheel", 0, 0, 0.5f);
    doc::JointModel motor = joint("M", JointType::Motor, "Wheel", "Axle", {0, 0}, {0, 0});
    motor.motor_formula = formula;
    motor.motor_mode = mode;
    // A pin keeps the bodies it joins from colliding.
    return scene({axle, wheel}, {motor});
}

TEST(FormulaMotor, SpeedModeTurnsTheWheelAtTheFormulasSpeed) {
    struct Case {
        const char* formula;
        double speed; // rad/s after 1 s
    };

    const Case cases[] = {{"2", 2}, {"-1.5", -1.5}, {"if(t < 0.5, 1, 3)", 3}, {"1/0", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formula);
        RigidBodyAdapter adapter;
        ASSERT_TRUE(adapter.load(motor_scene(c.formula, doc::MotorMode::Speed)).ok());
        run(adapter, 1);
        EXPECT_NEAR(adapter.snapshot()->bodies[1].angular_velocity, c.speed, 1e-4);
    }
}

TEST(FormulaMotor, TorqueModeTurnsTheWheelWithTheFormulasTorque) {
    RigidBodyAdapter adapter;
    ASSERT_TRUE(adapter.load(motor_scene("-0.5", doc::MotorMode::Torque)).ok());
    run(adapter, 0.5);
    // A uniform disc of radius 0.5 m and 1 kg/m²: I = m·r²/2.
    const double m = pi * 0.25;
    const double inertia = m * 0.25 / 2;
    EXPECT_NEAR(adapter.snapshot()->bodies[1].angular_velocity, -0.5 / inertia * 0.5, 1e-3);
}

TEST(FormulaMotor, LinearMotorTakesItsSpeedOrForceAlongTheSlot) {
    // The cart's speed after 0.5 s from rest, weightless.
    struct Case {
        const char* what;
        doc::MotorMode mode;
        std::optional<float> slot_radius; // m
        double speed;                     // m/s; 0: pushed by F = 3 N
    };

    const Case cases[] = {
        {"straight, torque mode", doc::MotorMode::Torque, std::nullopt, 0},
        {"straight, speed mode", doc::MotorMode::Speed, std::nullopt, 3},
        // On an arc of 2 m the motor turns the cart about the arc's centre at 1.5 rad/s.
        {"arc, speed mode", doc::MotorMode::Speed, 2.0f, 3},
        {"arc, torque mode", doc::MotorMode::Torque, 2.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        doc::BodyModel rail =
            body("Rail", doc::RectangleShape{10, 0.1f}, 0, 0, doc::BodyType::Static);
        doc::BodyModel cart = ball("Cart", 0, 0, 0.2f);
        cart.material.density = 10;
        doc::JointModel motor = joint("M", JointType::Actuator, "Cart", "Rail", {0, 0}, {0, 0});
        motor.motor_formula = "3";
        motor.motor_mode = c.mode;
        motor.slot_radius = c.slot_radius;
        RigidBodyAdapter adapter;
        ASSERT_TRUE(adapter.load(weightless({rail, cart}, {motor})).ok());
        run(adapter, 0.5);
        const double m = mass_of_body(adapter, 1);
        const Vector2 v = adapter.snapshot()->bodies[1].velocity;
        // On the arc the cart also turns about the centre: the torque F·r works against the
        // inertia m·r² + I of a disc of 0.2 m.
        const double r = c.slot_radius.value_or(0.0f);
        const double pushed = 3 * 0.5 * r * r / (m * r * r + m * 0.04 / 2);
        const double expected = c.speed > 0 ? c.speed : (r > 0 ? pushed : 3 / m * 0.5);
        EXPECT_NEAR(std::hypot(v.x, v.y), expected, 2e-3 * expected);
    }
}

TEST(LengthActuator, FormulaSetsTheRodsLength) {
    struct Case {
        const char* formula;
        double length; // m after 1 s
    };

    // The formula is read at the start of each sub-step, a sub-step before the time shown.
    const double last = 1 - 1.0 / 960;
    const Case cases[] = {
        {"1 + 0.5*t", 1 + 0.5 * last},
        {"0", 0.01},             // never shorter than 1 cm
        {"2 *", 1 + 0.2},        // unreadable: the default rate of 0.2 m/s drives it
        {"Nobody.x", 1 + 0.2},   // a name the scene lacks gives no number: ignored as well
        {"3 - Ball.x", 3 - 0.5}, // reads the world as it runs
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formula);
        doc::BodyModel post = body("Post", doc::CircleShape{0.05f}, 0, 0, doc::BodyType::Static);
        doc::BodyModel end = ball("Ball", 1, 0);
        doc::JointModel act = joint("A", JointType::LengthActuator, "Ball", "Post", {1, 0}, {0, 0});
        act.motor_formula = c.formula;
        doc::BodyModel marker = ball("Ball", 0.5f, 3);
        marker.id = "Marker";
        marker.type = doc::BodyType::Static;
        // Names need not be unique: the first body named "Ball" is the one formulas read.
        RigidBodyAdapter adapter;
        ASSERT_TRUE(adapter.load(weightless({marker, post, end}, {act})).ok());
        run(adapter, 1);
        const b2Vec2 d =
            world_body(adapter, 2)->GetPosition() - world_body(adapter, 1)->GetPosition();
        EXPECT_NEAR(adapter.records()->length_actuators[0].length, c.length, 1e-4);
        EXPECT_NEAR(d.Length(), c.length, 2e-3);
    }
}

TEST(AirDrag, SlowsABodyByItsMidStepVelocity) {
    // Linear drag alone: v(t) = v₀·e^(−b·t/m).
    doc::BodyModel b = ball("B", 0, 0, 0.5f);
    b.velocity = {4, 0};
    b.air_drag = doc::AirDrag{.linear = 0.3f, .quadratic = 0};
    RigidBodyAdapter adapter;
    ASSERT_TRUE(adapter.load(weightless({b})).ok());
    run(adapter, 1);
    const double m = mass_of_body(adapter, 0);
    const BodySnapshot& s = adapter.snapshot()->bodies[0];
    const double expected = 4 * std::exp(-0.3 / m);
    EXPECT_NEAR(s.velocity.x, expected, expected * 1e-4);
    // The reading is the force of the last sub-step, on the velocity half a step on.
    EXPECT_NEAR(s.drag_force.x, -0.3 * s.velocity.x, 1e-3 * 0.3 * s.velocity.x);
    EXPECT_LT(s.drag_force.x, 0);
}

TEST(AirDrag, FallingBodyApproachesItsTerminalVelocity) {
    // From rest under gravity: v(t) = −(g·m/b)·(1 − e^(−b·t/m)), y(t) = y₀ − (g·m/b)·(t −
    // (m/b)·(1 − e^(−b·t/m))).
    doc::BodyModel b = ball("B", 0, 100, 0.25f);
    b.air_drag = doc::AirDrag{.linear = 0.1f, .quadratic = 0};
    RigidBodyAdapter adapter;
    ASSERT_TRUE(adapter.load(scene({b})).ok());
    run(adapter, 1);
    const double g = 9.81;
    const double tau = mass_of_body(adapter, 0) / 0.1; // m/b, s
    const double decay = 1 - std::exp(-1 / tau);
    const BodySnapshot& s = adapter.snapshot()->bodies[0];
    EXPECT_NEAR(s.velocity.y, -g * tau * decay, 1e-3 * g * tau * decay);
    const double fall = g * tau * (1 - tau * decay);
    // Box2D's positions run a sub-step ahead of the exact fall: 1/960 of it after 1 s.
    EXPECT_NEAR(100 - s.transform.position.y, fall, 2e-3 * fall);
}

TEST(AirDrag, QuadraticDragFollowsTheClosedForm) {
    // Quadratic drag alone: v(t) = v₀ / (1 + c·v₀·t/m).
    doc::BodyModel b = ball("B", 0, 0, 0.5f);
    b.velocity = {0, -6};
    b.air_drag = doc::AirDrag{.linear = -1, .quadratic = 0.2f}; // a negative part counts as 0
    RigidBodyAdapter adapter;
    ASSERT_TRUE(adapter.load(weightless({b})).ok());
    run(adapter, 1);
    const double m = mass_of_body(adapter, 0);
    const double expected = -6 / (1 + 0.2 * 6 / m);
    EXPECT_NEAR(adapter.snapshot()->bodies[0].velocity.y, expected, -expected * 1e-3);
}

TEST(KnownEngineForce, SumsTheForcesAtTheCentreOfMass) {
    doc::BodyModel b = ball("B");
    b.driving_force =
        doc::DrivingForce{.amplitude = 2, .frequency = 0, .angle = 0, .phase = pi / 2};
    b.formula_force = doc::FormulaForce{.x = "", .y = "1.5", .torque = "3"};
    b.air_drag = doc::AirDrag{.linear = 0.1f, .quadratic = 0};
    b.velocity = {1, 0};
    b.charge = 1e-6f;
    doc::BodyModel other = ball("Other", 0, 1);
    other.charge = 1e-6f;
    other.type = doc::BodyType::Static;
    doc::SceneModel s = weightless({b, other});
    doc::ForceModel f;
    f.id = "F";
    f.body = "B";
    f.point = {0, 0};
    f.x = "100";
    f.y = "0";
    s.forces = {f};
    // The world itself before its first sub-step.
    RigidBodyAdapter adapter;
    ASSERT_TRUE(adapter.load(s, StartStep::Deferred).ok());
    EXPECT_EQ(known_engine_force(*adapter.records(), 0).x, 0);
    adapter.step(1.0 / 960);
    const WorldRecords& w = *adapter.records();
    const b2Vec2 known = known_engine_force(w, 0);
    // Driving 2 N along x, the formula's 1.5 N up, drag against the motion, the other charge's
    // push down; the force object acts at a point and is left out.
    // The drag reads the velocity half a step on under the driving force alone, as the formula
    // and the drag had applied nothing before.
    const double m = w.bodies[0]->GetMass();
    const double mid_velocity = 1 + 2 / m / (2 * 960);
    const double coulomb = 8987551792.3 * 1e-6f * 1e-6f / std::pow(1 + 1e-6, 1.5);
    EXPECT_NEAR(known.x, 2 - 0.1 * mid_velocity, 1e-5);
    EXPECT_NEAR(known.y, 1.5 - coulomb, 1e-5);
    EXPECT_EQ(known_engine_force(w, 1).x, 0); // the fixed charge feels nothing
    EXPECT_EQ(known_engine_force(w, 7).x, 0); // no such body
}

} // namespace
} // namespace vt
