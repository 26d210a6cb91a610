/*
 * Settles which recorded frame and which time the instruments read. shown_moment searches the
 * lab's history for them and frame_moment takes them from a given frame; sample_at then uses the
 * time to pick from a body's trace. The frame is held by pointer, so a moment must not outlive the
 * snapshot it points to.
 */
#include "measure/instrument_moment.h"

#include "core/lab.h"

#include <algorithm>
#include <cmath>

namespace vt {

namespace {

// A time read back from a frame finds that very frame.
constexpr double time_slack_s = 1e-9;

} // namespace

// For frames at 0.1 and 0.2 s and a shown time of 0.15 s this gives 0.1, the time of the frame in
// view.
double InstrumentMoment::clock() const {
    if (frame != nullptr) {
        return frame->timestamp;
    }
    return time.value_or(0.0);
}

InstrumentMoment shown_moment(const Lab& lab, std::optional<double> time_s) {
    // NaN is no time: the lab's own state is shown, as for a negative one.
    if (!time_s || !(*time_s >= 0)) {
        time_s = lab.review_time();
    }
    InstrumentMoment moment;
    moment.time = time_s;
    // Stays in use for a live moment, and when every recorded frame is later than the time asked
    // for.
    moment.frame = lab.snapshot() ? &*lab.snapshot() : nullptr;
    if (!time_s) {
        return moment;
    }
    const auto& history = lab.history();
    // Going from the newest back, the first match is the latest one only because the history is in
    // order of time.
    for (auto it = history.rbegin(); it != history.rend(); ++it) {
        if (it->timestamp <= *time_s + time_slack_s) {
            moment.frame = &*it;
            break;
        }
    }
    return moment;
}

InstrumentMoment frame_moment(const PhysicsSnapshot& frame) {
    return InstrumentMoment{.frame = &frame, .time = frame.timestamp};
}

const BodyTraceSample* sample_at(const Lab& lab, const doc::UniqueID& id,
                                 const InstrumentMoment& moment) {
    const std::vector<BodyTraceSample>* trace = lab.trace(id);
    if (trace == nullptr || trace->empty()) {
        return nullptr;
    }
    if (!moment.time) {
        return &trace->back();
    }
    auto after = std::upper_bound(trace->begin(), trace->end(), *moment.time + time_slack_s,
                                  [](double t, const BodyTraceSample& s) { return t < s.t; });
    // Every sample is later than the moment. Otherwise the one before `after` is wanted: with
    // samples at 0, 0.1 and 0.2 s and a time of 0.1, `after` is the third and the second is
    // returned.
    if (after == trace->begin()) {
        return nullptr;
    }
    return &*(after - 1);
}

} // namespace vt
