#include "measure/strobe.h"

#include <algorithm>
#include <cmath>

namespace vt {

namespace {

constexpr double time_slack_s = 1e-9;
// Images closer than these show the same pose.
constexpr double same_place_m = 1e-4;
constexpr double same_turn_rad = 0.001;

// The last sample of `trace` not later than `t` (+ slack), or null.
const BodyTraceSample* sample_at(std::span<const BodyTraceSample> trace, double t) {
    auto after = std::upper_bound(trace.begin(), trace.end(), t + time_slack_s,
                                  [](double time, const BodyTraceSample& s) { return time < s.t; });
    return after == trace.begin() ? nullptr : &*(after - 1);
}

using Samples = std::span<const BodyTraceSample>;

// The first sample of [from, end) at or after `time`: a galloping search, whose steps grow
// from `from`, since the next image is a few samples on.
Samples::iterator first_from(Samples::iterator from, Samples::iterator end, double time) {
    auto before = [](const BodyTraceSample& s, double t) {
        return s.t < t;
    };
    std::ptrdiff_t step = 1;
    auto low = from;
    while (low != end && before(*low, time)) {
        const auto high = end - low > step ? low + step : end;
        if (high == end || !before(*high, time)) {
            return std::lower_bound(low + 1, high, time, before);
        }
        low = high;
        step *= 2;
    }
    return low;
}

} // namespace

double strobe_interval(double interval, double time_unit_s) {
    if (interval > 0 && std::isfinite(interval)) {
        return interval;
    }
    const double unit = time_unit_s > 0 && std::isfinite(time_unit_s) ? time_unit_s : 1.0;
    return 0.1 * unit;
}

std::vector<StrobeImage> strobe_images(std::span<const BodyTraceSample> samples,
                                       std::span<const BodyTraceSample> reference, double interval,
                                       std::optional<double> until) {
    std::vector<StrobeImage> images;
    if (samples.empty() || !(interval > 0)) {
        return images;
    }
    // Samples after the reviewed time are left out.
    auto end = samples.end();
    if (until) {
        end = std::upper_bound(samples.begin(), samples.end(), *until + time_slack_s,
                               [](double time, const BodyTraceSample& s) { return time < s.t; });
    }
    // Each image is the first sample at or after the next threshold, found by a search rather
    // than a pass over every sample.
    double threshold = interval * std::ceil(samples.front().t / interval);
    for (auto it = samples.begin(); it != end; ++it) {
        it = first_from(it, end, threshold - time_slack_s);
        if (it == end) {
            break;
        }
        const BodyTraceSample& s = *it;
        threshold = interval * (std::floor((s.t + time_slack_s) / interval) + 1);
        StrobeImage image{s.position.x, s.position.y, s.angle};
        if (!reference.empty()) {
            if (const BodyTraceSample* r = sample_at(reference, s.t)) {
                image.x -= double{r->position.x} - reference.front().position.x;
                image.y -= double{r->position.y} - reference.front().position.y;
            }
        }
        if (!images.empty()) {
            const StrobeImage& last = images.back();
            if (std::hypot(image.x - last.x, image.y - last.y) <= same_place_m &&
                std::abs(image.angle - last.angle) < same_turn_rad) {
                continue;
            }
        }
        images.push_back(image);
    }
    if (images.size() > strobe_image_cap) {
        images.erase(images.begin(), images.end() - static_cast<std::ptrdiff_t>(strobe_image_cap));
    }
    return images;
}

} // namespace vt
