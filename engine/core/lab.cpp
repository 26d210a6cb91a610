#include "core/lab.h"

#include "core/trace_recording.h"

#include <algorithm>
#include <cmath>

namespace vt {

namespace {

// Kept runs compare frame by frame with the present run, so they stay valid only while the
// bodies are the same ones in the same order.
bool same_bodies(const doc::SceneModel& a, const doc::SceneModel& b) {
    return std::equal(
        a.bodies.begin(), a.bodies.end(), b.bodies.begin(), b.bodies.end(),
        [](const doc::BodyModel& x, const doc::BodyModel& y) { return x.id == y.id; });
}

template <class T>
std::unordered_map<doc::UniqueID, std::size_t> index_by_id(const std::vector<T>& list) {
    std::unordered_map<doc::UniqueID, std::size_t> index;
    index.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        index.emplace(list[i].id, i);
    }
    return index;
}

// Review lookups and sample counts compare times with this slack, so that a time read back from
// a frame finds that very frame.
constexpr double time_slack_s = 1e-9;

} // namespace

Lab::Lab(doc::SceneModel scene, RunBudget budget)
    : adapter_(std::make_unique<RigidBodyAdapter>())
    , scene_(std::move(scene))
    , body_index_(index_by_id(scene_.bodies))
    , joint_index_(index_by_id(scene_.joints))
    , budget_(budget) {}

Status Lab::install(doc::SceneModel scene, std::optional<TemplateGraph> graph) {
    // A fresh adapter holds no frame until its load succeeds: a document whose world cannot be
    // built never shows the previous scene as its first frame.
    std::unique_ptr<RigidBodyAdapter> adapter = new_adapter();
    Status loaded = adapter->load(scene, start_step_);
    worlds_built_ += adapter->worlds_built();
    take_over(std::move(scene), std::move(graph), std::move(adapter));
    return loaded;
}

Status Lab::install_if_built(doc::SceneModel scene, std::optional<TemplateGraph> graph) {
    std::unique_ptr<RigidBodyAdapter> adapter = new_adapter();
    Status loaded = adapter->load(scene, start_step_);
    worlds_built_ += adapter->worlds_built();
    if (loaded) {
        take_over(std::move(scene), std::move(graph), std::move(adapter));
    }
    return loaded;
}

void Lab::take_over(doc::SceneModel scene, std::optional<TemplateGraph> graph,
                    std::unique_ptr<RigidBodyAdapter> adapter) {
    if (!same_bodies(scene, scene_)) {
        clear_kept();
    }
    scene_ = std::move(scene);
    graph_ = std::move(graph);
    body_index_ = index_by_id(scene_.bodies);
    joint_index_ = index_by_id(scene_.joints);
    adapter_ = std::move(adapter);
    start_changes_.clear();
    reset_run();
    for (const auto& run : laboratories_) {
        run->restart(scene_);
    }
    for (RunObserver* observer : observers_) {
        observer->run_restarted(*this);
    }
    if (snapshot()) {
        record_frame(*snapshot());
    }
    lend_laboratories();
}

std::unique_ptr<RigidBodyAdapter> Lab::new_adapter() const {
    auto adapter = std::make_unique<RigidBodyAdapter>();
    std::vector<const WorldCouplingSource*> sources;
    for (const auto& run : laboratories_) {
        if (const WorldCouplingSource* source = run->coupling_source()) {
            sources.push_back(source);
        }
    }
    adapter->lend_coupling_sources(std::move(sources));
    return adapter;
}

void Lab::lend_laboratories() {
    std::vector<const LaboratoryRun*> runs;
    runs.reserve(laboratories_.size());
    for (const auto& run : laboratories_) {
        runs.push_back(run.get());
    }
    adapter_->lend_laboratories(std::move(runs));
}

double Lab::frame_duration_s() const {
    const auto& scale = scene_.world_settings.unit_scale;
    const double time_unit = scale ? scale->time : 1.0;
    return time_unit / (frames_per_tick_ * RigidBodyAdapter::frame_rate);
}

bool Lab::step(int frames) {
    bool stopped = false;
    const double duration = frame_duration_s();
    for (int i = 0; i < frames && !stopped && adapter_->loaded(); ++i) {
        adapter_->step(duration);
        record_frame(*snapshot());
        stopped = adapter_->take_stop_request();
    }
    if (!adapter_->start_solved_ahead()) {
        start_changes_.clear();
    }
    return stopped;
}

Result<bool> Lab::change_values(doc::SceneModel scene) {
    if (adapter_->start_solved_ahead()) {
        return change_values_at_start(std::move(scene));
    }
    if (adapter_->loaded() && adapter_->apply_live(scene)) {
        scene_ = std::move(scene);
        return true;
    }
    // A control's change restarts the same scene, so its opening graph stays.
    if (Status s = install(std::move(scene), graph_); !s) {
        return s.error();
    }
    return false;
}

// The world has already run its first sub-step with the values it was built with. It is built
// again, takes every change since the install in order and the new one, and solves its first
// sub-step once more: the run then goes on exactly as if the changes had come before any
// sub-step, and the start frame recorded stays.
Result<bool> Lab::change_values_at_start(doc::SceneModel scene) {
    if (start_changes_.empty()) {
        start_changes_.push_back(scene_);
    }
    std::unique_ptr<RigidBodyAdapter> again = new_adapter();
    bool taken = again->load(start_changes_.front(), StartStep::Deferred).ok();
    worlds_built_ += again->worlds_built();
    for (std::size_t i = 1; taken && i < start_changes_.size(); ++i) {
        taken = again->apply_live(start_changes_[i]);
    }
    if (!taken || !again->apply_live(scene)) {
        if (Status s = install(std::move(scene), graph_); !s) {
            return s.error();
        }
        return false;
    }
    again->solve_start();
    adapter_ = std::move(again);
    lend_laboratories();
    start_changes_.push_back(scene);
    scene_ = std::move(scene);
    return true;
}

Status Lab::reset() {
    doc::SceneModel scene = scene_;
    return install(std::move(scene), graph_);
}

void Lab::reset_run() {
    traces_.clear();
    first_contacts_.clear();
    history_.clear();
    history_bytes_ = 0;
    trace_bytes_ = 0;
    recorded_frames_ = 0;
    review_time_.reset();
    hand_time_.reset();
}

std::optional<std::size_t> Lab::body_index(const doc::UniqueID& id) const {
    auto it = body_index_.find(id);
    if (it == body_index_.end()) {
        return std::nullopt;
    }
    return it->second;
}

std::optional<std::size_t> Lab::joint_index(const doc::UniqueID& id) const {
    auto it = joint_index_.find(id);
    if (it == joint_index_.end()) {
        return std::nullopt;
    }
    return it->second;
}

void Lab::rebuild_traces(const PhysicsSnapshot& snapshot) {
    auto latest = [this](const doc::UniqueID& id) -> const BodyTraceSample* {
        auto it = traces_.find(id);
        return it == traces_.end() || it->second.empty() ? nullptr : &it->second.back();
    };
    for (auto& [id, sample] : frame_samples(scene_, snapshot, latest)) {
        traces_[*id].push_back(sample);
        trace_bytes_ += sizeof(BodyTraceSample);
    }
    if (trace_bytes_ > budget_.trace_bytes) {
        thin_traces();
    }
}

void Lab::record_frame(const PhysicsSnapshot& snapshot) {
    rebuild_traces(snapshot);
    // A body's first contact is the time of its first impact, or else the first frame in which
    // something holds it up; it never changes afterwards within the run.
    for (const BodySnapshot& body : snapshot.bodies) {
        if (first_contacts_.contains(body.id)) {
            continue;
        }
        if (body.last_impact) {
            first_contacts_.emplace(body.id, body.last_impact->time);
        } else if (std::hypot(body.support_normal_force.x, body.support_normal_force.y) > 1e-6) {
            first_contacts_.emplace(body.id, snapshot.timestamp);
        }
    }
    if (history_.size() >= history_cap) {
        drop_oldest_history();
    }
    // The history holds tens of thousands of frames: each body's list of contacts stays with
    // the latest frame only, and the recorded ones keep the summed support forces.
    PhysicsSnapshot recorded = recorded_copy(snapshot);
    const std::size_t bytes = approximate_bytes(recorded);
    while (!history_.empty() && history_bytes_ + bytes > budget_.history_bytes) {
        drop_oldest_history();
    }
    history_bytes_ += bytes;
    history_.push_back(std::move(recorded));
    ++recorded_frames_;
    for (const auto& run : laboratories_) {
        run->take_frame(snapshot);
        run->advance(scene_, snapshot.physics_time);
    }
    for (RunObserver* observer : observers_) {
        observer->frame_recorded(*this, history_.back());
    }
}

void Lab::add_laboratory(std::unique_ptr<LaboratoryRun> run) {
    std::erase_if(laboratories_, [&](const auto& held) { return held->kind() == run->kind(); });
    run->restart(scene_);
    if (snapshot()) {
        run->advance(scene_, snapshot()->physics_time);
    }
    laboratories_.push_back(std::move(run));
    lend_laboratories();
}

LaboratoryRun* Lab::laboratory(LaboratoryKind kind) {
    for (const auto& run : laboratories_) {
        if (run->kind() == kind) {
            return run.get();
        }
    }
    return nullptr;
}

const LaboratoryRun* Lab::laboratory(LaboratoryKind kind) const {
    for (const auto& run : laboratories_) {
        if (run->kind() == kind) {
            return run.get();
        }
    }
    return nullptr;
}

void Lab::drop_oldest_history() {
    // Half, rounded down, as the count cap says; a history of one frame gives that one up.
    std::size_t drop = std::max<std::size_t>(history_.size() / 2, 1);
    for (std::size_t i = 0; i < drop; ++i) {
        history_bytes_ -= std::min(history_bytes_, approximate_bytes(history_[i]));
    }
    history_.erase(history_.begin(), history_.begin() + static_cast<std::ptrdiff_t>(drop));
}

void Lab::thin_traces() {
    trace_bytes_ = 0;
    for (auto& [id, samples] : traces_) {
        // The newer half stays as recorded; of the older half every second sample is kept.
        const std::size_t older = samples.size() / 2;
        std::size_t kept = 0;
        for (std::size_t i = 0; i < older; i += 2) {
            samples[kept++] = samples[i];
        }
        for (std::size_t i = older; i < samples.size(); ++i) {
            samples[kept++] = samples[i];
        }
        // The capacity stays: the trace grows back into it instead of reallocating.
        samples.resize(kept);
        trace_bytes_ += samples.size() * sizeof(BodyTraceSample);
    }
}

const PhysicsSnapshot* Lab::shown_snapshot() const {
    if (review_time_) {
        for (auto it = history_.rbegin(); it != history_.rend(); ++it) {
            if (it->timestamp <= *review_time_ + time_slack_s) {
                return &*it;
            }
        }
    }
    return snapshot() ? &*snapshot() : nullptr;
}

void Lab::review(double time_s) {
    // NaN is no time at all; it ends the review like a negative one.
    if (time_s >= 0) {
        review_time_ = time_s;
    } else {
        review_time_.reset();
    }
}

std::size_t Lab::samples_until(double time_s) const {
    if (std::isnan(time_s)) {
        return 0;
    }
    for (const doc::BodyModel& body : scene_.bodies) {
        auto it = traces_.find(body.id);
        if (it == traces_.end() || it->second.empty()) {
            continue;
        }
        const auto& samples = it->second;
        auto end = std::upper_bound(samples.begin(), samples.end(), time_s + time_slack_s,
                                    [](double t, const BodyTraceSample& s) { return t < s.t; });
        return static_cast<std::size_t>(end - samples.begin());
    }
    return 0;
}

void Lab::move_instrument(int kind, int index, float x, float y) {
    // A NaN would make the document unwritable; such a move is no move at all.
    if (std::isnan(x) || std::isnan(y) || index < 0) {
        return;
    }
    const doc::Vector2 position{std::clamp(x, 0.0f, 1.0f), std::clamp(y, 0.0f, 1.0f)};
    const auto i = static_cast<std::size_t>(index);
    if (kind == 0 && i < scene_.meters.size()) {
        scene_.meters[i].position = position;
    } else if (kind == 1 && i < scene_.controls.size()) {
        scene_.controls[i].position = position;
    }
}

std::optional<double> Lab::first_contact(const doc::UniqueID& id) const {
    auto it = first_contacts_.find(id);
    if (it == first_contacts_.end()) {
        return std::nullopt;
    }
    return it->second;
}

const std::vector<BodyTraceSample>* Lab::trace(const doc::UniqueID& id) const {
    auto it = traces_.find(id);
    return it == traces_.end() ? nullptr : &it->second;
}

void Lab::keep_run(std::string label) {
    keep(KeptRun{.label = std::move(label), .traces = traces_});
}

void Lab::keep(KeptRun run) {
    run.bytes = 0;
    for (const auto& [id, samples] : run.traces) {
        run.bytes += samples.size() * sizeof(BodyTraceSample);
    }
    kept_bytes_ += run.bytes;
    kept_runs_.push_back(std::move(run));
    while (kept_runs_.size() > kept_cap ||
           (kept_runs_.size() > 1 && kept_bytes_ > budget_.kept_bytes)) {
        kept_bytes_ -= kept_runs_.front().bytes;
        kept_runs_.pop_front();
    }
    ++kept_version_;
}

void Lab::clear_kept() {
    kept_runs_.clear();
    kept_bytes_ = 0;
    ++kept_version_;
}

std::vector<std::size_t> Lab::made() const {
    std::vector<std::size_t> indices;
    for (const doc::UniqueID& id : made_) {
        if (auto i = body_index(id)) {
            indices.push_back(*i);
        }
    }
    return indices;
}

} // namespace vt
