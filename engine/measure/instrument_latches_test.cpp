/*
 * Checks meter readings and condition latches on a ball falling from rest, where the expected
 * numbers follow from free fall. The reading tests build a `MeterReading` and ask for its value
 * live, at a recorded frame or at an earlier time. The latch tests attach `InstrumentLatches` to a
 * lab before stepping it, then compare what was caught with the calculated instant. `RampCircuit`
 * stands in for a circuit run with values simple enough to check by hand.
 */
#include "measure/instrument_latches.h"

#include "measure/instrument_meter.h"
#include "measure/instrument_testing.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vt {
namespace {

using instrument_testing::falling_ball;
using instrument_testing::meter;
using instrument_testing::running;

constexpr double g = 9.81;

// The meter's target is Ball, so bare names in the condition, such as `y`, are the ball's.
doc::MeterModel when(std::string id, std::string quantity, std::string condition) {
    doc::MeterModel m = meter(std::move(id), "Ball", std::move(quantity));
    m.condition = std::move(condition);
    return m;
}

TEST(MeterReading, ReadsBodiesFormulasAndConnections) {
    doc::SceneModel s = falling_ball();
    s.bodies.push_back(world_testing::ground("Hook"));
    s.joints.push_back(
        world_testing::joint("Rope", doc::JointType::Rope, "Ball", "Hook", {0, 10}, {0, 12}));
    // The last two ask for what cannot be read: a body quantity on a rope, and a name that is no
    // quantity at all.
    s.meters = {meter("speed", "Ball", "Speed"), meter("formula", "Ball", "Formula"),
                meter("rope", "Rope", "Length"), meter("wrong", "Rope", "Speed"),
                meter("none", "Ball", "Sparkle")};
    // The zero term leaves the value alone but makes the formula read `Ball.x` by name next to the
    // bare `vy`. An unreadable `Ball.x` would turn the sum into NaN.
    s.meters[1].formula = "-vy + 0*Ball.x";
    s.joints[0].rest_length = 5; // slack: the ball falls freely for 3 m
    Lab lab = running(s, 0.5);
    const InstrumentMoment live = shown_moment(lab, std::nullopt);
    auto read = [&](std::size_t i, const InstrumentMoment& at) {
        return MeterReading(lab.scene(), lab.scene().meters[i]).value(lab, at);
    };
    // Free fall from rest: v = g·t, the fall g·t²/2 (0.1 % off at 1/960 s sub-steps).
    EXPECT_NEAR(*read(0, live), g * 0.5, 0.01 * g * 0.5);
    EXPECT_NEAR(*read(1, live), g * 0.5, 0.01 * g * 0.5);
    // The anchors start 2 m apart and the ball falls 0.5 · 9.81 · 0.25 = 1.226 m, so the length is
    // about 3.226 m, still short of the 5 m at which the rope would pull.
    EXPECT_NEAR(*read(2, live), 2 + 0.5 * g * 0.25, 0.01);
    EXPECT_FALSE(read(3, live)) << "a connection has no speed";
    EXPECT_FALSE(read(4, live));

    // In review the samples and frame of that time are read.
    const InstrumentMoment earlier = shown_moment(lab, 0.25);
    EXPECT_NEAR(*read(0, earlier), g * 0.25, 0.01 * g * 0.25);
    // At 0.25 s the fall is 0.307 m, so the same meter reads about 2.307 m.
    EXPECT_NEAR(*read(2, earlier), 2 + 0.5 * g * 0.0625, 0.01);
}

// A circuit whose one part has V = 10·t and I = 2·t, at the latest frame and at any earlier time.
class RampCircuit final : public LaboratoryRun {
public:
    LaboratoryKind kind() const override { return LaboratoryKind::Circuit; }

    void restart(const doc::SceneModel&) override { time_s_ = 0; }

    // Only the time is kept, as both values are computed from it on request.
    void advance(const doc::SceneModel&, double time_s) override { time_s_ = time_s; }

    void write_frame(doc::JsonWriter&, std::optional<double>) const override {}

    void write_description(doc::JsonWriter&) const override {}

    double object_value(std::size_t index, std::uint32_t quantity) const override {
        // The live value is the past value at the last advanced time, so live and review readings
        // follow one law.
        return object_value_at(index, quantity, time_s_);
    }

    double object_value_at(std::size_t index, std::uint32_t quantity,
                           double time_s) const override {
        // Only part 0 has values, and only for these two ordinals; the rest read NaN. At 0.5 s
        // ordinal 44 gives 5 and ordinal 45 gives 1.
        if (index != 0 || (quantity != 44 && quantity != 45)) {
            return std::nan("");
        }
        return (quantity == 44 ? 10 : 2) * time_s;
    }

private:
    double time_s_ = 0;
};

TEST(MeterReading, FormulasReadCircuitPartsLiveAndInReview) {
    doc::SceneModel s = falling_ball();
    doc::CircuitComponent part;
    part.id = "r1";
    // Formulas find the part by this name, not by its id "r1".
    part.name = "R";
    part.b = {1, 0};
    s.circuit.push_back(part);
    s.meters = {meter("power", std::nullopt, "Formula"), meter("missing", std::nullopt, "Formula"),
                meter("own", "Ball", "Formula")};
    // The bracketed and the plain spelling must both reach the same part.
    s.meters[0].formula = "[R].V * R.I";
    s.meters[1].formula = "[R].P";
    // A bare name of the target and a circuit part meet in one formula, and the zero factor still
    // requires the part to be readable.
    s.meters[2].formula = "vy + 0*R.V";
    Lab lab(s);
    lab.add_laboratory(std::make_unique<RampCircuit>());
    ASSERT_TRUE(lab.install(s).ok());
    // Sixty steps make 0.5 s, since the lab takes 120 steps a second.
    lab.step(60);
    auto read = [&](std::size_t i, const InstrumentMoment& at) {
        return MeterReading(lab.scene(), lab.scene().meters[i]).value(lab, at);
    };
    // V = 10 · 0.5 = 5 and I = 2 · 0.5 = 1, so the product is 5.
    EXPECT_NEAR(*read(0, shown_moment(lab, std::nullopt)), 5 * 1.0, 1e-9);
    EXPECT_NEAR(*read(0, frame_moment(*lab.snapshot())), 5 * 1.0, 1e-9) << "a latch's frame";
    // A time before the latest frame goes through `object_value_at`: V = 2.5 and I = 0.5, so the
    // product is 1.25.
    EXPECT_NEAR(*read(0, shown_moment(lab, 0.25)), 2.5 * 0.5, 1e-9) << "in review";
    EXPECT_FALSE(read(1, shown_moment(lab, std::nullopt))) << "the run has no such value";
    EXPECT_NEAR(*read(2, shown_moment(lab, std::nullopt)), -g * 0.5, 0.01 * g * 0.5);

    // This lab gets no laboratory, so the formula still binds the part's name but finds no run to
    // read.
    Lab without(s);
    ASSERT_TRUE(without.install(s).ok());
    EXPECT_FALSE(MeterReading(s, s.meters[0]).value(without, shown_moment(without, std::nullopt)))
        << "a lab without the circuit's run reads no part";
}

TEST(MeterReading, ChoicesFollowTheTargetAndTheScene) {
    doc::SceneModel s = falling_ball();
    s.bodies.push_back(world_testing::ground("Hook"));
    s.joints.push_back(
        world_testing::joint("Spring", doc::JointType::Spring, "Ball", "Hook", {0, 10}, {0, 12}));
    const auto plain = meter_choices(s, find_target(s, "Ball"));
    EXPECT_EQ(plain.front(), "Pos X");
    EXPECT_EQ(std::count(plain.begin(), plain.end(), "Period T"), 1) << "it hangs on a spring";
    EXPECT_EQ(std::count(plain.begin(), plain.end(), "Scene KE"), 0);
    EXPECT_EQ(std::count(plain.begin(), plain.end(), "EMF"), 0);
    EXPECT_EQ(std::count(plain.begin(), plain.end(), "Distance r"), 0);
    EXPECT_EQ(std::count(plain.begin(), plain.end(), "Voltage V"), 0);
    EXPECT_EQ(plain.back(), "Angular Momentum About O");

    // Without the spring the period must disappear from the choices. The gravitation and conductor
    // settings must in turn bring in EMF and Areal Velocity.
    s.joints.clear();
    s.world_settings.universal_gravitation = true;
    s.bodies[1].conductor = doc::Conductor{};
    const auto wide = meter_choices(s, find_target(s, "Ball"));
    EXPECT_EQ(std::count(wide.begin(), wide.end(), "Period T"), 0);
    EXPECT_EQ(std::count(wide.begin(), wide.end(), "EMF"), 1);
    EXPECT_EQ(std::count(wide.begin(), wide.end(), "Areal Velocity"), 1);

    s.joints.push_back(
        world_testing::joint("Pin", doc::JointType::Motor, "Ball", "Hook", {0, 10}, {0, 10}));
    // The whole list is compared, so its order counts too: it is the catalogue order of what a
    // motor offers.
    EXPECT_EQ(meter_choices(s, find_target(s, "Pin")),
              (std::vector<std::string_view>{"Force", "Angle Turned", "Motor Torque", "Motor Power",
                                             "Torque"}));
    EXPECT_TRUE(meter_choices(s, find_target(s, std::nullopt)).empty());
}

TEST(InstrumentLatches, CatchTheMomentBetweenFrames) {
    doc::SceneModel s = falling_ball();
    // 1 m of fall takes √(2/g) s, and then the speed is √(2g).
    s.meters = {when("fall", "Speed", "y < 9"), when("start", "Pos Y", "vy < 0.01"),
                when("never", "Speed", "y > 20"), meter("plain", "Ball", "Speed")};
    // Declared before the lab, so it is destroyed after the lab it is attached to.
    InstrumentLatches latches;
    Lab lab = running(s, 1, &latches);

    const formula::MeterLatch* fall = latches.latch("fall");
    ASSERT_TRUE(fall && fall->caught);
    // Step 55 ends at 55 / 120 = 0.4583 s, 6.8 ms late, and step 54 at 0.45 s, 1.5 ms early. A
    // tolerance of 1 ms therefore needs the catch to be placed between the two.
    EXPECT_NEAR(fall->caught->time, std::sqrt(2 / g), 1e-3);
    EXPECT_NEAR(*fall->caught->value, std::sqrt(2 * g), 0.01 * std::sqrt(2 * g));

    const formula::MeterLatch* start = latches.latch("start");
    ASSERT_TRUE(start && start->caught);
    // The ball starts at rest, so `vy < 0.01` is true from the outset and the catch has time 0 and
    // the starting height of 10 m.
    EXPECT_EQ(start->caught->time, 0) << "it holds at the first frame";
    EXPECT_NEAR(*start->caught->value, 10, 1e-6);

    // An uncaught condition still has a latch, while a meter without a condition has none. The two
    // lines keep these cases apart.
    EXPECT_FALSE(latches.latch("never")->caught);
    EXPECT_EQ(latches.latch("plain"), nullptr);
}

TEST(InstrumentLatches, FollowEveryRecordedFrameAndStartOverWithEachInstall) {
    doc::SceneModel s = falling_ball();
    s.meters = {when("fall", "Speed", "y < 9")};
    InstrumentLatches latches;
    // A lab whose history holds only its latest frame: the latch still sees every frame.
    Lab lab(s, RunBudget{.history_bytes = 1, .trace_bytes = RunBudget{}.trace_bytes});
    lab.attach(latches);
    ASSERT_TRUE(lab.install(s).ok());
    lab.step(120);
    // Confirms that the earlier frames really were dropped; otherwise the comparison below would
    // prove nothing.
    ASSERT_EQ(lab.history().size(), 1u);
    ASSERT_TRUE(latches.latch("fall")->caught);
    InstrumentLatches whole;
    running(s, 1, &whole);
    // The times must be exactly equal, because both latches were fed the same frames as they were
    // recorded, whatever the history kept.
    EXPECT_EQ(latches.latch("fall")->caught->time, whole.latch("fall")->caught->time);

    // A reset starts a new run: at 0.2 s nothing is caught yet.
    ASSERT_TRUE(lab.reset().ok());
    // Twenty-four steps are 0.2 s, in which the ball falls 0.196 m to about 9.80 m, still above
    // the 9 m of the condition.
    lab.step(24);
    EXPECT_FALSE(latches.latch("fall")->caught);

    // So does another document, with the meters it has: a new condition latches anew, and a
    // meter that lost its condition has no latch.
    s.meters = {when("fall", "Speed", "y < 9.9"), when("high", "Speed", "y > 20")};
    ASSERT_TRUE(lab.install(s).ok());
    lab.step(60);
    ASSERT_TRUE(latches.latch("fall")->caught);
    // The new condition needs a fall of only 0.1 m, which takes √(0.2 / 9.81) = 0.143 s, well
    // inside the 0.5 s stepped.
    EXPECT_NEAR(latches.latch("fall")->caught->time, std::sqrt(0.2 / g), 1e-3);
    EXPECT_FALSE(latches.latch("high")->caught);
    s.meters = {meter("fall", "Ball", "Speed")};
    ASSERT_TRUE(lab.install(s).ok());
    // The id is the same as before, so a latch left over from the last install would show up here.
    EXPECT_EQ(latches.latch("fall"), nullptr);
}

} // namespace
} // namespace vt
