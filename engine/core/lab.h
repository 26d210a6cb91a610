#pragma once

#include "base/result.h"
#include "core/body_trace.h"
#include "core/laboratory_run.h"
#include "core/physics_snapshot.h"
#include "core/rigid_body_adapter.h"
#include "core/run_observer.h"
#include "document/scene_model.h"
#include "document/template_graph.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace vt {

/// How much memory a recorded run may hold, bytes. A hundred bodies take some 30 kB a frame in
/// the history and 25 kB in the traces, so without these bounds a long run would outgrow the
/// module's 4 GB address space.
struct RunBudget {
    /// Reaching it drops the oldest half of the history, as the count cap does.
    std::size_t history_bytes = std::size_t{384} << 20;
    /// Samples worth this many bytes halve the resolution of the older half of every trace, so
    /// that graphs keep the whole run. (The traces' reserve can add up to as much again.)
    std::size_t trace_bytes = std::size_t{192} << 20;
    /// Kept runs together may hold this many bytes of samples: keeping one more drops the
    /// oldest until they fit again (the newest always stays).
    std::size_t kept_bytes = std::size_t{384} << 20;
};

/// A run kept for comparison: its label and the samples of every body and marked point, by id.
struct KeptRun {
    std::string label;
    std::unordered_map<doc::UniqueID, std::vector<BodyTraceSample>> traces;
    std::size_t bytes = 0; ///< what its samples take, counted when it is kept
};

/// The one open laboratory: the document as last installed and everything of its current run.
///
/// Every change of scene goes through `install`, which replaces the document, builds a fresh
/// adapter and restarts the run at time 0 with one recorded frame. What higher layers keep of a
/// run (meter latches, the energy reference, later laboratories' simulators) follows it as a
/// `RunObserver`.
class Lab {
public:
    /// The most snapshots kept for review; reaching it drops the oldest half.
    static constexpr std::size_t history_cap = 40000;

    /// An empty laboratory holding `scene`, with an adapter that has loaded nothing.
    explicit Lab(doc::SceneModel scene, RunBudget budget = {});

    // Observers are held by address; a copy would tell them of a run they do not follow. A
    // moved lab takes its observers along.
    Lab(const Lab&) = delete;
    Lab& operator=(const Lab&) = delete;
    Lab(Lab&&) = default;
    Lab& operator=(Lab&&) = default;

    /// Tells `observer` of every later restart and recorded frame, after those attached before
    /// it. It is not told of the run under way: attach before the first install.
    void attach(RunObserver& observer) { observers_.push_back(&observer); }

    /// Gives the lab the run of a special laboratory, replacing any of the same kind (a
    /// laboratory that moves with the world couples into the worlds of later installs). It starts
    /// at once with the stored document and follows every later install and frame: restarted
    /// with each install, advanced to each recorded frame's time before the observers hear of
    /// the frame (so that meters and checks read the laboratory as it stands at that frame).
    void add_laboratory(std::unique_ptr<LaboratoryRun> run);

    /// The run of the laboratory of `kind`; null when the lab was given none.
    LaboratoryRun* laboratory(LaboratoryKind kind);

    const LaboratoryRun* laboratory(LaboratoryKind kind) const;

    /// Every laboratory run the lab was given, in the order given.
    const std::vector<std::unique_ptr<LaboratoryRun>>& laboratories() const {
        return laboratories_;
    }

    /// Puts `scene` into the laboratory and restarts the run. Fails (WorldNotBuilt) when its
    /// world cannot be built; the laboratory then holds the document without a world. `graph` is
    /// the graph the scene opens with (a built-in scene's); any other install drops the old one.
    Status install(doc::SceneModel scene, std::optional<TemplateGraph> graph = std::nullopt);

    /// Installs `scene` as `install` does when its world can be built. When it cannot, fails
    /// (WorldNotBuilt) and leaves the laboratory as it was: its document, world and recorded run.
    Status install_if_built(doc::SceneModel scene,
                            std::optional<TemplateGraph> graph = std::nullopt);

    /// Whether later installs solve the run's first sub-step at once, so that the start frame
    /// shows contact forces (the default), or leave the world itself in its start state until
    /// the first frame, for runs that read the world rather than its frames.
    void set_start_step(StartStep start) { start_step_ = start; }

    /// Puts `scene`, which differs from the stored document only in values a control sets,
    /// into the laboratory while the run goes on. When the running world cannot take the
    /// change, the run starts over with it, as `install` does. True when the run went on.
    /// Before the first frame of a start solved ahead, the start world is built again with
    /// every change so far and its first sub-step solved again.
    Result<bool> change_values(doc::SceneModel scene);

    /// Gives the stored document new view settings and title in place: the world and the
    /// recorded run are untouched (nothing the world is built from is in either).
    void change_view(doc::ViewSettings view, std::string title) {
        scene_.view_settings = std::move(view);
        scene_.metadata.title = std::move(title);
    }

    /// Gives circuit part `index` of the stored document new values in place (a switch the user
    /// flips while the run goes on): the world, the recorded run and the laboratory runs are
    /// untouched, since the rigid bodies never see the circuit; the caller brings the circuit's
    /// run along. False, changing nothing, when the document has no such part.
    bool change_circuit_part(std::size_t index, doc::CircuitComponent part) {
        if (index >= scene_.circuit.size()) {
            return false;
        }
        scene_.circuit[index] = std::move(part);
        return true;
    }

    /// Gives wave object `index` of the stored document new values in place (a photocell's
    /// voltage the user turns while the run goes on): the world and the recorded run are
    /// untouched; the caller brings the waves' run along. False, changing nothing, when the
    /// document has no such object.
    bool change_wave_object(std::size_t index, doc::WaveObject object) {
        if (index >= scene_.waves.size()) {
            return false;
        }
        scene_.waves[index] = std::move(object);
        return true;
    }

    /// Gives the stored document new rulers and protractors in place: they measure the world
    /// without acting on it, so the world and the recorded run are untouched.
    void change_measuring_tools(std::vector<doc::RulerMeasurement> rulers,
                                std::vector<doc::ProtractorMeasurement> protractors) {
        scene_.rulers = std::move(rulers);
        scene_.protractors = std::move(protractors);
    }

    /// The run time (s) at which the hand first took a body in this run; empty until then.
    const std::optional<double>& hand_time() const { return hand_time_; }

    /// Notes that the hand acted: the first time in a run, the time of the latest frame (0
    /// without one) becomes the hand time.
    void note_hand() {
        if (!hand_time_) {
            hand_time_ = snapshot() ? snapshot()->physics_time : 0.0;
        }
    }

    /// Installs the stored document again: the run starts over.
    Status reset();

    const doc::SceneModel& scene() const { return scene_; }

    /// The graph the open scene was opened with; starting its run over keeps it.
    const std::optional<TemplateGraph>& graph() const { return graph_; }

    /// Position of a body in the document's `bodies` list, or empty.
    std::optional<std::size_t> body_index(const doc::UniqueID& id) const;

    /// Position of a connection in the document's `joints` list, or empty.
    std::optional<std::size_t> joint_index(const doc::UniqueID& id) const;

    const RigidBodyAdapter& adapter() const { return *adapter_; }

    RigidBodyAdapter& adapter() { return *adapter_; }

    /// Runs up to `frames` display frames, recording each one; returns true when the run reached
    /// its stop condition (the remaining frames are skipped). Without a world nothing runs.
    bool step(int frames);

    /// Shows 4 frames per tick after 4, 1 after any other value; a frame then lasts
    /// 1/(120 × frames per tick) of the document's time unit.
    void set_frame_divisor(int divisor) { frames_per_tick_ = divisor == 4 ? 4 : 1; }

    int frames_per_tick() const { return frames_per_tick_; }

    /// Document seconds one frame owes the world.
    double frame_duration_s() const;

    /// The latest frame read from the adapter; empty until a load succeeds.
    const std::optional<PhysicsSnapshot>& snapshot() const { return adapter_->snapshot(); }

    /// The frame readers show: while reviewing, the last recorded frame not later than the
    /// review time; otherwise (or when there is none) the latest frame. Null without a frame.
    const PhysicsSnapshot* shown_snapshot() const;

    /// Appends a frame to the run: traces, then history (bounded by `history_cap` frames and by
    /// the budget's bytes), then tells the observers.
    void record_frame(const PhysicsSnapshot& snapshot);

    const std::deque<PhysicsSnapshot>& history() const { return history_; }

    /// Frames recorded since the last install, including frames the cap dropped since.
    std::size_t recorded_frames() const { return recorded_frames_; }

    /// Shows the run as it was at `time_s`; a negative time ends the review.
    void review(double time_s);

    const std::optional<double>& review_time() const { return review_time_; }

    /// Recorded samples with a time not later than `time_s` (+1e-9), counted in the trace of the
    /// first body, in document order, whose trace is not empty; 0 when every trace is empty.
    std::size_t samples_until(double time_s) const;

    /// The run time of a body's first contact with anything, if it has touched something.
    std::optional<double> first_contact(const doc::UniqueID& id) const;

    /// Samples recorded for one body (or point) id; null when it has none.
    const std::vector<BodyTraceSample>* trace(const doc::UniqueID& id) const;

    /// Moves meter (kind 0) or control (kind 1) `index` to (x, y), fractions of the canvas, each
    /// clamped to 0..1, in the document itself (the run goes on). Other kinds, indices out of
    /// range and coordinates that are not numbers change nothing.
    void move_instrument(int kind, int index, float x, float y);

    /// Records the ids of the bodies the last edit created.
    void set_made(std::vector<doc::UniqueID> ids) { made_ = std::move(ids); }

    /// Document positions of the bodies the last edit created, in the order recorded; ids no
    /// longer present are skipped.
    std::vector<std::size_t> made() const;

    /// The most runs kept; keeping one more drops the oldest, as going over the budget's
    /// `kept_bytes` does.
    static constexpr std::size_t kept_cap = 12;

    /// Keeps the present run's samples under `label`.
    void keep_run(std::string label);

    /// Keeps `run` (a run made elsewhere, of this lab's bodies) after the others.
    void keep(KeptRun run);

    /// Drops every kept run.
    void clear_kept();

    /// The kept runs, oldest first. They outlive resets and edits that keep the bodies as they
    /// are (the same ids in the same order); any other install drops them.
    const std::deque<KeptRun>& kept_runs() const { return kept_runs_; }

    /// Changes whenever the kept runs change: a keep, a clear, or a discard when the bodies
    /// change.
    std::uint32_t kept_version() const { return kept_version_; }

    /// Rigid-body worlds built since the lab was made: what opening or resetting a scene costs,
    /// for tests to count.
    std::size_t worlds_built() const { return worlds_built_; }

private:
    void take_over(doc::SceneModel scene, std::optional<TemplateGraph> graph,
                   std::unique_ptr<RigidBodyAdapter> adapter);
    Result<bool> change_values_at_start(doc::SceneModel scene);
    void reset_run();
    /// Lets the adapter's formulas (stop, break, remove and freeze conditions, force formulas)
    /// read the laboratories' values: after every new adapter and every new laboratory.
    void lend_laboratories();
    /// A fresh adapter that couples the laboratories moving with the world into its loads.
    std::unique_ptr<RigidBodyAdapter> new_adapter() const;
    void rebuild_traces(const PhysicsSnapshot& snapshot);
    void drop_oldest_history();
    void thin_traces();

    std::unique_ptr<RigidBodyAdapter> adapter_;
    doc::SceneModel scene_;
    std::optional<TemplateGraph> graph_;
    std::unordered_map<doc::UniqueID, std::size_t> body_index_;
    std::unordered_map<doc::UniqueID, std::size_t> joint_index_;
    std::unordered_map<doc::UniqueID, std::vector<BodyTraceSample>> traces_;
    std::unordered_map<doc::UniqueID, double> first_contacts_;
    // A deque, so that dropping the oldest half frees it without moving the newer half.
    std::deque<PhysicsSnapshot> history_;
    RunBudget budget_;
    std::size_t history_bytes_ = 0;
    std::size_t trace_bytes_ = 0;
    std::size_t recorded_frames_ = 0;
    std::optional<double> review_time_;
    std::optional<double> hand_time_;
    std::vector<doc::UniqueID> made_;
    std::deque<KeptRun> kept_runs_;
    std::size_t kept_bytes_ = 0;
    std::uint32_t kept_version_ = 0;
    int frames_per_tick_ = 1;
    StartStep start_step_ = StartStep::Solved;
    // While the start is solved ahead: the document as installed, then every document whose
    // values the start world took since, in order, so that it can be built again with them.
    std::vector<doc::SceneModel> start_changes_;
    std::size_t worlds_built_ = 0;
    std::vector<RunObserver*> observers_;
    std::vector<std::unique_ptr<LaboratoryRun>> laboratories_;
};

} // namespace vt
