/*
 * Works out the Doppler picture at a given moment from the set-up and the time alone, with no
 * stored state. Emission k leaves at k / f from wherever doppler_source puts the source then;
 * doppler_fronts turns emissions into circles, and heard_frequency turns them into arrival times
 * at one point. Both count back from the newest emission, so that their caps drop the oldest.
 * Positions are in the track's own coordinates until to_world turns and shifts them.
 */
#include "labs/waves/doppler.h"

#include <algorithm>
#include <cmath>

namespace vt::labs {

namespace {

// A listener hears the fronts of at most this many latest emissions.
constexpr double heard_emissions = 2000;
// At most this many fronts are drawn, the newest.
constexpr double max_fronts = 20000;
// Fronts are drawn until they are this many wave-speed seconds past the track's length.
constexpr double front_reach_s = 2;

bool finite_setup(const doc::DopplerSetup& d) {
    return std::isfinite(d.wave_speed) && std::isfinite(d.frequency) &&
           std::isfinite(d.source_speed) && std::isfinite(d.length) &&
           std::isfinite(d.listener_offset);
}

} // namespace

// A time before 0, or NaN, leaves the source at the left end. On a 12 m track at 1.2 m/s, 2.5 s
// gives s = 3 and x = 3 − 6 = −3.
PlaneVector doppler_source(const doc::DopplerSetup& d, double time_s) {
    double s = 0;
    if (time_s >= 0 && d.source_speed > 0) {
        s = std::min(d.source_speed * time_s, d.length);
    }
    return {s - d.length / 2, 0};
}

std::vector<DopplerFront> doppler_fronts(const doc::DopplerSetup& d, double time_s) {
    std::vector<DopplerFront> fronts;
    if (!finite_setup(d) || !std::isfinite(time_s) || !(d.frequency > 0) || !(d.wave_speed > 0) ||
        time_s < 0) {
        return fronts;
    }
    const double f = d.frequency;
    const double last = std::floor(f * time_s);
    // A front is kept for (length + 2 s of wave travel) / wave speed: 12 m at 3 m/s gives 6 s, so
    // at 20 s and 2 Hz emissions 28 to 40 remain, 13 fronts.
    const double first = std::max(
        0.0, std::ceil(f * (time_s - (d.length + front_reach_s * d.wave_speed) / d.wave_speed)));
    if (!std::isfinite(last) || !(last >= first)) {
        return fronts;
    }
    // A set-up whose fronts would run into the millions is drawn with its newest ones only. The
    // count is an integer: past 2^53 adding one to an emission's number would not move it on.
    const auto count = static_cast<std::size_t>(std::min(last - first + 1, max_fronts));
    for (std::size_t i = 0; i < count; ++i) {
        const double emitted = (last - static_cast<double>(count - 1 - i)) / f;
        fronts.push_back({doppler_source(d, emitted), d.wave_speed * (time_s - emitted)});
    }
    return fronts;
}

std::array<PlaneVector, 2> doppler_listeners(const doc::DopplerSetup& d) {
    if (d.listeners_from_start && d.listeners_from_start->size() == 2) {
        const auto& l = *d.listeners_from_start;
        return {PlaneVector{l[0].along - d.length / 2, l[0].across},
                PlaneVector{l[1].along - d.length / 2, l[1].across}};
    }
    return {PlaneVector{0.75 * d.length - d.length / 2, d.listener_offset},
            PlaneVector{0.25 * d.length - d.length / 2, d.listener_offset}};
}

std::optional<double> heard_frequency(const doc::DopplerSetup& d, PlaneVector p, double time_s) {
    if (!finite_setup(d) || !std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(time_s) ||
        !(time_s > 0) || !(d.frequency > 0) || !(d.wave_speed > 0)) {
        return std::nullopt;
    }
    const double f = d.frequency;
    const double last = std::floor(f * time_s);
    if (!std::isfinite(last)) {
        return std::nullopt;
    }
    std::vector<double> arrivals;
    const auto count = static_cast<std::size_t>(std::min(last + 1, heard_emissions));
    for (std::size_t i = 0; i < count; ++i) {
        const double emitted = (last - static_cast<double>(count - 1 - i)) / f;
        const PlaneVector s = doppler_source(d, emitted);
        const double arrival = emitted + std::hypot(p.x - s.x, p.y - s.y) / d.wave_speed;
        if (arrival <= time_s) {
            arrivals.push_back(arrival);
        }
    }
    if (arrivals.size() < 2) {
        return std::nullopt;
    }
    // Arrivals need not follow emission order: a source approaching faster than its waves is heard
    // newest emission first. Sorting the two latest arrivals to the front gives the gap between
    // them.
    std::partial_sort(arrivals.begin(), arrivals.begin() + 2, arrivals.end(), std::greater<>());
    const double gap = arrivals[0] - arrivals[1];
    // Fronts that arrive together, as from a source coming straight on at wave speed, would give a
    // huge or infinite frequency.
    if (!(gap > 1e-9)) {
        return std::nullopt;
    }
    return 1 / gap;
}

PlaneVector to_world(const doc::WaveObject& object, PlaneVector local) {
    const double c = std::cos(object.angle);
    const double s = std::sin(object.angle);
    return {object.center.x + c * local.x - s * local.y,
            object.center.y + s * local.x + c * local.y};
}

} // namespace vt::labs
