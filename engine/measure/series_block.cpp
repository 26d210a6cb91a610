/*
 * Flattens recorded samples into a vector of doubles: the count of all samples, then pairs from a
 * start index on. Both block functions clamp that index and refill the caller's vector, so its old
 * content is lost. For a series, each sample first gets the reference body's motion at its own
 * time, if there is one, and then goes through quantity_value. The lookup is a binary search, so
 * reference samples must be sorted by time.
 */
#include "measure/series_block.h"

#include <algorithm>
#include <cmath>

namespace vt {

namespace {

// The reference lookup compares times with this slack, so that a sample taken at the same frame
// as the reference sample finds it.
constexpr double time_slack_s = 1e-9;

// The sign is tested before the cast: −5 as an unsigned number would be huge and clamp to the end,
// giving no pairs instead of all.
std::size_t clamped_start(std::size_t count, std::int64_t from) {
    if (from <= 0) {
        return 0;
    }
    return std::min(count, static_cast<std::size_t>(from));
}

// The members the reference body changes: positions, velocities and accelerations.
bool relative_to_reference(GraphQuantity q) {
    // Relies on the numeric order of GraphQuantity: 1 to 8 must stay the relative members. The
    // same range is tested in theory.cpp.
    const auto i = static_cast<int>(q);
    return i >= 1 && i <= 8;
}

// Before the reference's first sample reference_motion is empty, and the plain value results.
double value(const BodyTraceSample& sample, GraphQuantity q, const SeriesView& view) {
    if (!view.reference.empty() && relative_to_reference(q)) {
        return quantity_value(sample, q, view.axes, reference_motion(view.reference, sample.t));
    }
    return quantity_value(sample, q, view.axes);
}

} // namespace

std::optional<ReferenceMotion> reference_motion(std::span<const BodyTraceSample> reference,
                                                double t) {
    // Finds the first sample later than t; the one before it is the answer. With samples at 0.15
    // and 0.25, t = 0.2 takes the one at 0.15.
    auto after = std::upper_bound(reference.begin(), reference.end(), t + time_slack_s,
                                  [](double time, const BodyTraceSample& s) { return time < s.t; });
    if (after == reference.begin()) {
        return std::nullopt;
    }
    const BodyTraceSample& r = *(after - 1);
    const BodyTraceSample& first = reference.front();
    // Only the position is taken relative to the first sample; velocity and acceleration are the
    // sample's own.
    return ReferenceMotion{
        .dx = static_cast<double>(r.position.x) - first.position.x,
        .dy = static_cast<double>(r.position.y) - first.position.y,
        .vx = r.velocity.x,
        .vy = r.velocity.y,
        .ax = r.acceleration.x,
        .ay = r.acceleration.y,
    };
}

std::int32_t series_block(std::span<const BodyTraceSample> samples, GraphQuantity x,
                          GraphQuantity y, std::int64_t from, const SeriesView& view,
                          std::vector<double>& out) {
    const std::size_t start = clamped_start(samples.size(), from);
    out.clear();
    out.reserve(1 + 2 * (samples.size() - start));
    // The header counts the whole history and not the pairs that follow, so it can serve as `from`
    // of the next call.
    out.push_back(static_cast<double>(samples.size()));
    for (std::size_t i = start; i < samples.size(); ++i) {
        out.push_back(value(samples[i], x, view));
        out.push_back(value(samples[i], y, view));
    }
    return static_cast<std::int32_t>(samples.size() - start);
}

std::int32_t path_block(std::span<const BodyTraceSample> samples, doc::Vector2 center,
                        std::int64_t from, std::vector<double>& out) {
    const std::size_t start = clamped_start(samples.size(), from);
    out.clear();
    out.reserve(1 + 2 * (samples.size() - start));
    out.push_back(static_cast<double>(samples.size()));
    for (std::size_t i = start; i < samples.size(); ++i) {
        const BodyTraceSample& s = samples[i];
        const double c = std::cos(s.angle);
        const double sn = std::sin(s.angle);
        // The centre turns with the body before the position is added.
        out.push_back(s.position.x + (center.x * c - center.y * sn));
        out.push_back(s.position.y + (center.x * sn + center.y * c));
    }
    return static_cast<std::int32_t>(samples.size() - start);
}

} // namespace vt
