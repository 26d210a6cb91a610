#include "measure/instrument_latches.h"

#include "core/lab.h"

#include <algorithm>

namespace vt {

std::vector<InstrumentLatches::MeterKey> InstrumentLatches::keys_of(const doc::SceneModel& scene) {
    std::vector<MeterKey> keys;
    keys.reserve(scene.meters.size());
    for (const doc::MeterModel& m : scene.meters) {
        keys.push_back({m.id, m.target, m.quantity, m.formula, m.condition});
    }
    return keys;
}

InstrumentLatches::FrameMark InstrumentLatches::mark_of(const PhysicsSnapshot& frame) {
    FrameMark mark;
    mark.timestamp = frame.timestamp;
    mark.positions.reserve(frame.bodies.size());
    for (const BodySnapshot& b : frame.bodies) {
        mark.positions.push_back(b.transform.position);
    }
    return mark;
}

bool InstrumentLatches::same_run(const Lab& lab) const {
    // Every install makes a new adapter while the old one still lives, so the address changes;
    // the frame count and the last frame seen catch an address used again.
    if (adapter_ != &lab.adapter() || lab.recorded_frames() < frames_seen_) {
        return false;
    }
    if (keys_ != keys_of(lab.scene())) {
        return false;
    }
    const auto& history = lab.history();
    const std::size_t first_held = lab.recorded_frames() - history.size();
    if (last_frame_ && frames_seen_ > first_held) {
        return mark_of(history[frames_seen_ - 1 - first_held]) == *last_frame_;
    }
    return true;
}

void InstrumentLatches::start(const Lab& lab) {
    adapter_ = &lab.adapter();
    frames_seen_ = 0;
    last_frame_.reset();
    keys_ = keys_of(lab.scene());
    meters_.clear();
    for (const doc::MeterModel& m : lab.scene().meters) {
        MeterReading reading(lab.scene(), m);
        if (reading.has_condition()) {
            meters_.push_back({m.id, std::move(reading), {}});
        }
    }
}

void InstrumentLatches::follow(const Lab& lab) {
    if (!same_run(lab)) {
        start(lab);
    }
    const auto& history = lab.history();
    const std::size_t recorded = lab.recorded_frames();
    const std::size_t first_held = recorded - history.size();
    for (std::size_t k = std::max(frames_seen_, first_held); k < recorded; ++k) {
        latch_frame(lab, history[k - first_held]);
    }
    frames_seen_ = recorded;
    if (!history.empty()) {
        last_frame_ = mark_of(history.back());
    }
}

void InstrumentLatches::latch_frame(const Lab& lab, const PhysicsSnapshot& frame) {
    const InstrumentMoment moment = frame_moment(frame);
    for (Latched& m : meters_) {
        if (m.latch.caught) {
            continue;
        }
        formula::latch_step(m.latch, frame.timestamp, m.reading.value(lab, moment),
                            m.reading.condition(lab, moment));
    }
}

void InstrumentLatches::clear() {
    adapter_ = nullptr;
    frames_seen_ = 0;
    last_frame_.reset();
    keys_.clear();
    meters_.clear();
}

const formula::MeterLatch* InstrumentLatches::latch(const doc::UniqueID& id) const {
    for (const Latched& m : meters_) {
        if (m.id == id) {
            return &m.latch;
        }
    }
    return nullptr;
}

} // namespace vt
