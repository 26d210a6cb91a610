/*
 * Exercises a laboratory's run through its public interface: installing, recording, stepping,
 * reviewing, keeping runs and staying within memory bounds. Typically a test makes a lab with an
 * empty scene and installs the scene under test, which records the frame at time 0. Further frames
 * come in one of two ways: `step` simulates them, while `record_frame` is fed copies of the
 * adapter's latest snapshot with a time set by hand, which leaves the adapter's own snapshot where
 * it was. The frame helpers dereference that snapshot, so an install must have succeeded before
 * them; hence the ASSERT around installs. The memory tests pass a small `RunBudget`, so that a
 * bound is reached within few frames.
 */
#include "core/lab.h"

#include "document/scene_io.h"

#include <gtest/gtest.h>

namespace vt {
namespace {

// Sets no transform, so all balls of one scene start at the same default place; tests that need
// them apart use `scene_of_balls`.
doc::BodyModel ball(std::string id) {
    doc::BodyModel b;
    b.id = std::move(id);
    b.name = b.id;
    b.shape = doc::CircleShape{0.5f};
    return b;
}

// Bodies follow the order of `ids`. That order matters: body indices are positions in this list,
// and kept runs are dropped when it changes.
doc::SceneModel scene_with(std::vector<std::string> ids) {
    doc::SceneModel s = doc::new_scene(doc::Date{0});
    for (auto& id : ids) {
        s.bodies.push_back(ball(std::move(id)));
    }
    return s;
}

// Copies the latest frame and changes only its times, so the bodies stay as they were there. Both
// time fields are set because the tests and the lab read one or the other. Needs a lab with a
// world: the snapshot is dereferenced unchecked.
PhysicsSnapshot frame_at(const Lab& lab, double t) {
    PhysicsSnapshot snap = *lab.snapshot();
    snap.timestamp = t;
    snap.physics_time = t;
    return snap;
}

TEST(LabInstall, StartsTheRunWithOneFrameAtTimeZero) {
    Lab lab(scene_with({}));
    EXPECT_FALSE(lab.snapshot());
    EXPECT_EQ(lab.recorded_frames(), 0u);

    ASSERT_TRUE(lab.install(scene_with({"A", "B"})).ok());
    EXPECT_EQ(lab.history().size(), 1u);
    EXPECT_EQ(lab.recorded_frames(), 1u);
    EXPECT_EQ(lab.history()[0].timestamp, 0);
    EXPECT_EQ(lab.body_index("B"), 1u);
    EXPECT_FALSE(lab.body_index("C"));

    // A second frame and a review under way give the reset something to clear; without them the
    // checks after it would hold even if it did nothing.
    lab.record_frame(frame_at(lab, 0.1));
    lab.review(0.05);
    ASSERT_TRUE(lab.reset().ok());
    EXPECT_EQ(lab.history().size(), 1u);
    EXPECT_EQ(lab.recorded_frames(), 1u);
    EXPECT_FALSE(lab.review_time());
}

TEST(LabInstall, FailedLoadKeepsTheDocumentWithoutAnyFrame) {
    Lab lab(scene_with({}));
    ASSERT_TRUE(lab.install(scene_with({"A"})).ok());
    doc::SceneModel broken = scene_with({"A"});
    doc::BodyPoint p;
    p.id = "P";
    // No body has this id, so the world cannot be built, although the document itself can still be
    // stored.
    p.body = "MISSING";
    broken.points.push_back(p);

    Status s = lab.install(broken);
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.error().code, ErrorCode::WorldNotBuilt);
    EXPECT_EQ(s.error().message, "Body not found: MISSING");
    // The point proves that the failed document replaced the old one; the scene installed before
    // had none.
    EXPECT_EQ(lab.scene().points.size(), 1u);
    EXPECT_FALSE(lab.snapshot());
    EXPECT_EQ(lab.shown_snapshot(), nullptr);
    EXPECT_TRUE(lab.history().empty());
    EXPECT_EQ(lab.samples_until(1e9), 0u);
}

// What an observer was told, in order: "restart" or the time of each frame recorded, checked
// against the lab's history as it was told.
struct RunLog final : RunObserver {
    std::vector<std::string> told;

    // Told between the clearing of the old run and the recording of the start frame, so an
    // observer finds no frame yet and can drop what it held of the old run.
    void run_restarted(const Lab& lab) override {
        EXPECT_TRUE(lab.history().empty());
        EXPECT_EQ(lab.recorded_frames(), 0u);
        told.push_back("restart");
    }

    void frame_recorded(const Lab& lab, const PhysicsSnapshot& frame) override {
        // Compares addresses, not values: observers get the history's own element rather than the
        // caller's argument, so the frame must already be stored when they are told.
        EXPECT_EQ(&frame, &lab.history().back());
        EXPECT_TRUE(lab.trace(frame.bodies.front().id) != nullptr);
        told.push_back(std::to_string(lab.recorded_frames()) + "@" +
                       std::to_string(frame.timestamp));
    }
};

TEST(LabObservers, AreToldOfEveryRestartAndEveryFrameInOrder) {
    Lab lab(scene_with({}));
    RunLog first;
    RunLog second;
    lab.attach(first);
    lab.attach(second);
    ASSERT_TRUE(lab.install(scene_with({"A"})).ok());
    lab.record_frame(frame_at(lab, 0.5));
    ASSERT_TRUE(lab.reset().ok());
    // A document whose world cannot be built still starts a new run, one without frames.
    doc::SceneModel broken = scene_with({"A"});
    doc::BodyPoint p;
    p.id = "P";
    p.body = "MISSING";
    broken.points.push_back(p);
    ASSERT_FALSE(lab.install(broken).ok());
    // Without a world this records nothing, so the expected list ends with the "restart" of the
    // failed install.
    lab.step(3);

    const std::vector<std::string> expected = {"restart", "1@0.000000", "2@0.500000",
                                               "restart", "1@0.000000", "restart"};
    EXPECT_EQ(first.told, expected);
    EXPECT_EQ(second.told, expected);
}

TEST(LabInstall, KeptRunsLastWhileTheBodiesStayTheSame) {
    struct Case {
        std::vector<std::string> next;
        bool discards;
    };

    // The same two ids in the other order count as a change of bodies, just as an added or a
    // removed body does.
    const Case cases[] = {{{"A", "B"}, false},
                          {{"A", "B", "C"}, true},
                          {{"A"}, true},
                          {{"B", "A"}, true},
                          {{}, true}};
    for (const Case& c : cases) {
        Lab lab(scene_with({}));
        ASSERT_TRUE(lab.install(scene_with({"A", "B"})).ok());
        lab.step(12);
        lab.keep_run("first");
        std::uint32_t before = lab.kept_version();
        ASSERT_TRUE(lab.install(scene_with(c.next)).ok());
        // A discard moves the version on by one however many runs it drops; an install that keeps
        // them leaves it alone.
        EXPECT_EQ(lab.kept_version(), before + (c.discards ? 1 : 0)) << c.next.size();
        EXPECT_EQ(lab.kept_runs().size(), c.discards ? 0u : 1u) << c.next.size();
    }
}

TEST(LabKept, AKeptRunIsTheRunAsItWasAndOutlivesAReset) {
    Lab lab(scene_with({}));
    ASSERT_TRUE(lab.install(scene_with({"A", "B"})).ok());
    lab.step(30);
    // A copy, since the reset below starts the traces afresh and the kept samples must be compared
    // with the run before it.
    const std::vector<BodyTraceSample> recorded = *lab.trace("A");
    const std::uint32_t start = lab.kept_version();
    lab.keep_run("run 1");
    ASSERT_TRUE(lab.reset().ok());
    ASSERT_EQ(lab.kept_runs().size(), 1u);
    // This reference and the one to its samples are used only before the loop of further keeps,
    // whose last one drops this run.
    const KeptRun& kept = lab.kept_runs().front();
    EXPECT_EQ(kept.label, "run 1");
    const std::vector<BodyTraceSample>& samples = kept.traces.at("A");
    ASSERT_EQ(samples.size(), recorded.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        EXPECT_EQ(samples[i].t, recorded[i].t);
        EXPECT_EQ(samples[i].position, recorded[i].position);
        EXPECT_EQ(samples[i].velocity, recorded[i].velocity);
    }
    // Thirteen keeps leave the newest twelve; every keep and clear moves the version on.
    for (int i = 2; i <= 13; ++i) {
        lab.keep_run("run " + std::to_string(i));
    }
    // Thirteen keeps make thirteen changes: dropping "run 1" to stay within the cap of twelve
    // belongs to the keep that caused it and is not counted separately.
    EXPECT_EQ(lab.kept_version(), start + 13);
    ASSERT_EQ(lab.kept_runs().size(), Lab::kept_cap);
    EXPECT_EQ(lab.kept_runs().front().label, "run 2");
    EXPECT_EQ(lab.kept_runs().back().label, "run 13");
    lab.clear_kept();
    EXPECT_TRUE(lab.kept_runs().empty());
    EXPECT_EQ(lab.kept_version(), start + 14);
}

TEST(LabKept, KeptRunsStayWithinTheirBytes) {
    // Room for the samples of two runs of 30 frames of two bodies, not three.
    const std::size_t run_bytes = 2 * 31 * sizeof(BodyTraceSample);
    Lab lab(scene_with({}), RunBudget{.kept_bytes = 2 * run_bytes + run_bytes / 2});
    ASSERT_TRUE(lab.install(scene_with({"A", "B"})).ok());
    lab.step(30);
    ASSERT_EQ(lab.trace("A")->size(), 31u);
    for (int i = 1; i <= 4; ++i) {
        lab.keep_run("run " + std::to_string(i));
    }
    ASSERT_EQ(lab.kept_runs().size(), 2u);
    EXPECT_EQ(lab.kept_runs().front().label, "run 3");
    // The newest run stays even when it alone is over the budget.
    Lab small(scene_with({}), RunBudget{.kept_bytes = 1});
    ASSERT_TRUE(small.install(scene_with({"A", "B"})).ok());
    small.step(30);
    small.keep_run("first");
    small.keep_run("second");
    ASSERT_EQ(small.kept_runs().size(), 1u);
    EXPECT_EQ(small.kept_runs().front().label, "second");
}

TEST(LabHistory, CapDropsTheOldestHalf) {
    Lab lab(scene_with({}));
    ASSERT_TRUE(lab.install(scene_with({"A"})).ok());
    // The install recorded the first frame, so 39999 more fill the history exactly to the cap
    // without a drop. One-body frames are small enough that the default byte budget does not act
    // first.
    for (std::size_t i = 1; i < Lab::history_cap; ++i) {
        lab.record_frame(frame_at(lab, static_cast<double>(i) / 960));
    }
    ASSERT_EQ(lab.history().size(), Lab::history_cap);
    // Frame 40001 finds the history full: the oldest 20000 go and the new one is added, leaving
    // 20001. The frames dropped were 0 to 19999, so the front is now frame 20000, at 20000/960 s.
    lab.record_frame(frame_at(lab, static_cast<double>(Lab::history_cap) / 960));
    EXPECT_EQ(lab.history().size(), Lab::history_cap / 2 + 1);
    EXPECT_EQ(lab.recorded_frames(), Lab::history_cap + 1);
    EXPECT_DOUBLE_EQ(lab.history().front().timestamp, (Lab::history_cap / 2) / 960.0);
}

TEST(LabReview, ShowsTheLastFrameNotLaterThanTheReviewTime) {
    Lab lab(scene_with({}));
    ASSERT_TRUE(lab.install(scene_with({"A"})).ok());
    for (int i = 1; i <= 10; ++i) {
        lab.record_frame(frame_at(lab, i * 0.1));
    }

    struct Case {
        double review;
        double shown;
    };

    // The latest frame stays the install's own while no step has run.
    const Case cases[] = {{0, 0}, {0.35, 0.3}, {0.3, 0.3}, {0.3 - 1e-10, 0.3}, {99, 1.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.review);
        lab.review(c.review);
        ASSERT_NE(lab.shown_snapshot(), nullptr);
        EXPECT_NEAR(lab.shown_snapshot()->timestamp, c.shown, 1e-12);
    }
    lab.review(-1);
    // Ending the review shows the adapter's frame, still the one at time 0 here, and not the last
    // recorded one at 1.0 s, which is why the addresses are compared.
    EXPECT_EQ(lab.shown_snapshot(), &*lab.snapshot());
}

TEST(LabSamples, CountsSamplesUpToATime) {
    Lab lab(scene_with({}));
    ASSERT_TRUE(lab.install(scene_with({"A", "B"})).ok());
    for (int i = 1; i <= 4; ++i) {
        lab.record_frame(frame_at(lab, i * 0.25));
    }

    struct Case {
        double t;
        std::size_t count;
    };

    // Samples lie at 0, 0.25, 0.5, 0.75 and 1 s. The count is of one body's trace, so the whole
    // run gives 5 and not 10 for the two bodies.
    const Case cases[] = {{-0.1, 0}, {0, 1}, {0.25, 2}, {0.3, 2}, {1.0, 5}, {7, 5}};
    for (const Case& c : cases) {
        EXPECT_EQ(lab.samples_until(c.t), c.count) << c.t;
    }
}

TEST(LabStep, RecordsEveryFrameAtItsTime) {
    Lab lab(scene_with({}));
    ASSERT_TRUE(lab.install(scene_with({"A"})).ok());
    EXPECT_FALSE(lab.step(3));
    // The start frame and three steps.
    EXPECT_EQ(lab.recorded_frames(), 4u);
    EXPECT_NEAR(lab.history().back().physics_time, 3 / 120.0, 1e-12);
    EXPECT_LT(lab.snapshot()->bodies[0].velocity.y, 0) << "the ball has begun to fall";

    lab.set_frame_divisor(4);
    EXPECT_DOUBLE_EQ(lab.frame_duration_s(), 1 / 480.0);
    EXPECT_FALSE(lab.step(2));
    // The new frame length applies from the next frame on, within the same run: three frames of
    // 1/120 s, then two of 1/480 s, reach about 0.0292 s.
    EXPECT_NEAR(lab.snapshot()->physics_time, 3 / 120.0 + 2 / 480.0, 1e-12);
    lab.set_frame_divisor(2);
    EXPECT_EQ(lab.frames_per_tick(), 1);
    EXPECT_FALSE(lab.step(0));
    EXPECT_EQ(lab.recorded_frames(), 6u);
}

// A laboratory whose one object's quantity 44 is ten times the time it was advanced to.
class RampRun final : public LaboratoryRun {
public:
    LaboratoryKind kind() const override { return LaboratoryKind::Circuit; }

    void restart(const doc::SceneModel&) override { time_s_ = 0; }

    // Takes the time reached, not a step, so being advanced twice to the same time changes
    // nothing.
    void advance(const doc::SceneModel&, double time_s) override { time_s_ = time_s; }

    void write_frame(doc::JsonWriter&, std::optional<double>) const override {}

    void write_description(doc::JsonWriter&) const override {}

    double object_value(std::size_t index, std::uint32_t quantity) const override {
        // Comparisons such as >= and > with NaN are false, so a condition on anything but this one
        // quantity does not hold.
        return index == 0 && quantity == 44 ? 10 * time_s_ : std::nan("");
    }

private:
    double time_s_ = 0;
};

// The step's conditions read a laboratory's objects as they stood at the last frame: a stop on
// "[C].V >= 5" comes within the frame after the ramp reaches 5 V at 0.5 s, and one that holds at
// the start waits until it has been false, as one on bodies does.
TEST(LabStep, ConditionsReadTheLaboratoriesAtTheLastFrame) {
    struct Case {
        std::string_view condition;
        // Empty when the run must go through all its frames without stopping.
        std::optional<double> stop_s;
        bool laboratory_first; // given before the first install, or after it
    };

    // The ramp is 10 times the time. It reaches 5 at 0.5 s; "< 1" holds from the start until 0.1 s
    // and is false from then on, so it never turns true again and does not stop the run.
    const Case cases[] = {
        {"[C].V >= 5", 0.5, true},
        {"[C].V >= 5", 0.5, false},
        {"[C].V < 1", std::nullopt, true},
        {"[C].I >= 5 or [D].V > 0", std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.condition);
        doc::SceneModel scene = scene_with({"A"});
        doc::CircuitComponent part;
        part.id = "c1";
        part.name = "C";
        part.kind = doc::CapacitorPart{};
        part.b = {1, 0};
        scene.circuit.push_back(part);
        scene.world_settings.stop_condition = std::string(c.condition);
        Lab lab(scene_with({}));
        if (c.laboratory_first) {
            lab.add_laboratory(std::make_unique<RampRun>());
        }
        ASSERT_TRUE(lab.install(scene).ok());
        // Here the adapter already exists when the laboratory arrives, so adding it must also make
        // its values readable to the running world's conditions.
        if (!c.laboratory_first) {
            lab.add_laboratory(std::make_unique<RampRun>());
        }
        // 120 frames make one second, twice the time the ramp needs to reach 5.
        const bool stopped = lab.step(120);
        EXPECT_EQ(stopped, c.stop_s.has_value());
        if (c.stop_s) {
            EXPECT_GE(lab.snapshot()->physics_time, *c.stop_s);
            // The ramp stands at 5 once frame 60 is recorded, and a step reads the laboratory as
            // of the frame before it, so the stop comes late; two frames of margin allow for that.
            EXPECT_LE(lab.snapshot()->physics_time, *c.stop_s + 2 / 120.0 + 1e-9);
        }
    }
}

TEST(LabStep, DoesNothingWithoutAWorld) {
    Lab lab(scene_with({}));
    doc::SceneModel broken = scene_with({"A"});
    // A second way to an unbuildable world, by a shape without size rather than a missing body.
    broken.bodies[0].shape = doc::CircleShape{0};
    EXPECT_FALSE(lab.install(broken).ok());
    // False means that no stop condition was reached; it does not tell whether any frame ran.
    EXPECT_FALSE(lab.step(5));
    EXPECT_EQ(lab.recorded_frames(), 0u);
    EXPECT_FALSE(lab.snapshot());
}

TEST(LabMade, SkipsBodiesThatAreGone) {
    Lab lab(scene_with({}));
    ASSERT_TRUE(lab.install(scene_with({"A", "B", "C"})).ok());
    lab.set_made({"C", "X", "A"});
    // The order is that of `set_made`, not of the document: C is at position 2, X is skipped and A
    // is at position 0.
    EXPECT_EQ(lab.made(), (std::vector<std::size_t>{2, 0}));
}

} // namespace
} // namespace vt

namespace vt {
namespace {

doc::SceneModel scene_of_balls(int count) {
    doc::SceneModel s = doc::new_scene(doc::Date{0});
    for (int i = 0; i < count; ++i) {
        doc::BodyModel b;
        // At 27 characters or more, the id exceeds the small-string buffer of the common standard
        // libraries, so each copy in a frame takes heap memory of its own.
        b.id = "BALL-" + std::to_string(i) + "-WITH-A-LONG-IDENTITY";
        b.shape = doc::CircleShape{0.1f};
        // One unit apart along x, so that these small balls do not start on top of each other.
        b.transform.position = {static_cast<float>(i), 1};
        s.bodies.push_back(std::move(b));
    }
    return s;
}

// A frame of moving balls: bodies at rest are sampled more sparsely, which is not what these
// tests are about.
PhysicsSnapshot later_frame(const Lab& lab, int frame) {
    PhysicsSnapshot snap = *lab.snapshot();
    snap.timestamp = snap.physics_time = frame / 120.0;
    for (BodySnapshot& body : snap.bodies) {
        body.velocity = {1, 0};
    }
    return snap;
}

TEST(LabMemory, HistoryStaysWithinItsBudget) {
    Lab probe(scene_of_balls(10));
    ASSERT_TRUE(probe.install(scene_of_balls(10)).ok());
    // Measured on a lab with the same ten balls, so the budget below can be given in frames and
    // does not depend on the size of a snapshot.
    const std::size_t frame_bytes = approximate_bytes(probe.history().front());
    // Room for 20 frames; the trace budget is far out of reach, so that only the history's bound
    // acts.
    Lab lab(scene_of_balls(0),
            {.history_bytes = 20 * frame_bytes, .trace_bytes = std::size_t{1} << 30});
    ASSERT_TRUE(lab.install(scene_of_balls(10)).ok());
    for (int frame = 1; frame <= 100; ++frame) {
        lab.record_frame(later_frame(lab, frame));
        ASSERT_LE(lab.history().size(), 20u) << frame;
    }
    // The newest frame is always kept, and the history is still in time order.
    EXPECT_DOUBLE_EQ(lab.history().back().timestamp, 100 / 120.0);
    // Dropping half of about 20 frames leaves about 10, to which the new one is added, so the
    // length moves between these bounds.
    EXPECT_GE(lab.history().size(), 10u);
    for (std::size_t i = 1; i < lab.history().size(); ++i) {
        EXPECT_LT(lab.history()[i - 1].timestamp, lab.history()[i].timestamp);
    }
    EXPECT_EQ(lab.recorded_frames(), 101u);
}

TEST(LabMemory, TracesKeepTheWholeRunAtLowerResolution) {
    // 200 samples for each of the three bodies, against the 2001 frames each is given, so the
    // traces must be thinned several times.
    const std::size_t budget = 200 * sizeof(BodyTraceSample) * 3;
    Lab lab(scene_of_balls(0), {.history_bytes = std::size_t{1} << 30, .trace_bytes = budget});
    ASSERT_TRUE(lab.install(scene_of_balls(3)).ok());
    for (int frame = 1; frame <= 2000; ++frame) {
        lab.record_frame(later_frame(lab, frame));
    }
    const std::vector<BodyTraceSample>* trace = lab.trace(lab.scene().bodies[1].id);
    ASSERT_NE(trace, nullptr);
    EXPECT_LE(trace->size() * sizeof(BodyTraceSample) * 3, budget);
    // Thinning touches only the older half of a trace, so it must leave well over half the budget
    // in use; less would mean that resolution was thrown away needlessly.
    EXPECT_GT(trace->size() * sizeof(BodyTraceSample) * 3, budget / 2);
    EXPECT_EQ(trace->front().t, 0);
    EXPECT_DOUBLE_EQ(trace->back().t, 2000 / 120.0);
    for (std::size_t i = 1; i < trace->size(); ++i) {
        ASSERT_LT((*trace)[i - 1].t, (*trace)[i].t) << i;
    }
    // The latest stretch keeps every frame.
    EXPECT_DOUBLE_EQ((*trace)[trace->size() - 2].t, 1999 / 120.0);
}

} // namespace
} // namespace vt

namespace vt {
namespace {

TEST(LabInstruments, MoveWithinTheCanvasOnly) {
    doc::SceneModel s = doc::new_scene(doc::Date{0});
    s.meters.resize(1);
    s.meters[0].id = std::string("M");
    s.controls.resize(1);
    s.controls[0].id = std::string("C");
    Lab lab(doc::new_scene(doc::Date{0}));
    ASSERT_TRUE(lab.install(s).ok());
    // Each coordinate is clamped on its own: 1.5 becomes 1 and -2 becomes 0.
    lab.move_instrument(0, 0, 1.5f, -2);
    EXPECT_EQ(lab.scene().meters[0].position, (doc::Vector2{1, 0}));
    lab.move_instrument(1, 0, 0.25f, 0.75f);
    EXPECT_EQ(lab.scene().controls[0].position, (doc::Vector2{0.25f, 0.75f}));
    // Nothing else moves: other kinds, other indices, coordinates that are not numbers.
    lab.move_instrument(2, 0, 0.5f, 0.5f);
    lab.move_instrument(0, 1, 0.5f, 0.5f);
    lab.move_instrument(0, -1, 0.5f, 0.5f);
    // Clamping would not catch NaN, since its comparisons are false, so the move must be refused
    // as a whole, the valid y included.
    lab.move_instrument(0, 0, std::nanf(""), 0.5f);
    EXPECT_EQ(lab.scene().meters[0].position, (doc::Vector2{1, 0}));
    EXPECT_EQ(lab.scene().controls[0].position, (doc::Vector2{0.25f, 0.75f}));
}

} // namespace
} // namespace vt
