/*
 * Reduces a time-ordered series of samples to one number, then grades a prediction against that
 * number and puts it into a sentence. `measure_statistic` picks the reduction and hands the harder
 * ones to `value_at` and `period_of`. NaN means "no number" throughout: grading turns it into an
 * empty result and the sentence into "does not show the answer yet". Nothing is kept between
 * calls.
 */
#include "teaching/run_statistics.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace vt::teaching {

namespace {

constexpr double no_value = std::numeric_limits<double>::quiet_NaN();

// Up to four significant figures, without trailing zeros: 2.5, 6.261, 10, 0.0001234.
std::string significant(double value) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.4g", value);
    return buf;
}

} // namespace

double value_at(std::span<const SeriesPoint> series, double time) {
    // Written as a negated `>=` so that a NaN time is turned away too. Past this line `time` is at
    // most the last sample's, so the search below cannot come back with `end()`.
    if (series.empty() || !(time >= series.front().t) || time > series.back().t) {
        return no_value;
    }
    // The first sample at or after `time`; the one before it is the last sample before `time`.
    auto after = std::lower_bound(series.begin(), series.end(), time,
                                  [](const SeriesPoint& p, double t) { return p.t < t; });
    // Settling an exact hit here also means that a sample exists before `after` when it is read
    // below.
    if (after == series.begin() || after->t == time) {
        return after->value;
    }
    const SeriesPoint& a = *(after - 1);
    const SeriesPoint& b = *after;
    if (b.t == a.t) {
        return b.value;
    }
    // Between (0 s, 1) and (1/120 s, 3), a time of 0.005 s lies 0.6 of the way along and gives 1 +
    // 2 · 0.6 = 2.2.
    return a.value + (b.value - a.value) * (time - a.t) / (b.t - a.t);
}

double period_of(std::span<const SeriesPoint> series) {
    const std::size_t n = series.size();
    // Two peaks with a dip between them, neither at an end of the series, take at least five
    // samples.
    if (n < 5) {
        return no_value;
    }
    auto [lo, hi] = std::minmax_element(
        series.begin(), series.end(),
        [](const SeriesPoint& a, const SeriesPoint& b) { return a.value < b.value; });
    const double range = hi->value - lo->value;
    if (!(range > 0)) {
        return no_value;
    }
    double first_peak = 0;
    double last_peak = 0;
    std::size_t peaks = 0;
    std::size_t last_index = 0;
    for (std::size_t i = 1; i + 1 < n; ++i) {
        const double before = series[i - 1].value;
        const double v = series[i].value;
        const double after = series[i + 1].value;
        // Strict on the left but not on the right, so a flat top such as 1, 2, 2, 1 counts once,
        // at its first sample. The 1e-9 of the range keeps rounding noise on a level stretch from
        // passing as a peak.
        if (!(before < v && after <= v && v - std::min(before, after) > 1e-9 * range)) {
            continue;
        }
        // The signal must have come down by a fifth of its range since the last peak, so that
        // the wiggles of one crest do not count as crests of their own.
        if (peaks > 0) {
            double lowest = v;
            for (std::size_t k = last_index; k <= i; ++k) {
                lowest = std::min(lowest, series[k].value);
            }
            // With a range of 0.6, a candidate at 0.3 needs a sample below 0.18 since the last
            // counted peak. A rejected candidate leaves `last_index` alone, so the search still
            // starts from the counted one.
            if (!(lowest < v - 0.2 * range)) {
                continue;
            }
        }
        const double h = (series[i + 1].t - series[i - 1].t) / 2;
        const double d = before - 2 * v + after;
        // The vertex of the parabola through the three samples, relative to the middle one. For 1,
        // 3, 2 it is h · (−0.5) / (−3), a sixth of a spacing towards the higher neighbour.
        double offset = d != 0 ? h * ((before - after) / 2) / d : 0;
        offset = std::clamp(offset, -h, h);
        const double peak_time = series[i].t + offset;
        if (peaks == 0) {
            first_peak = peak_time;
        }
        last_peak = peak_time;
        last_index = i;
        ++peaks;
    }
    if (peaks < 2) {
        return no_value;
    }
    // Peaks at 1.7, 3.4 and 5.1 s enclose two periods: 3.4 / 2 = 1.7 s.
    return (last_peak - first_peak) / static_cast<double>(peaks - 1);
}

double measure_statistic(doc::Statistic statistic, std::span<const SeriesPoint> series,
                         std::optional<double> time, std::optional<double> first_contact) {
    using doc::Statistic;
    switch (statistic) {
    case Statistic::Maximum:
    case Statistic::Minimum: {
        if (series.empty()) {
            return no_value;
        }
        // Starting from a sample rather than 0 keeps the maximum of an all-negative series right.
        double best = series.front().value;
        for (const SeriesPoint& p : series) {
            best =
                statistic == Statistic::Maximum ? std::max(best, p.value) : std::min(best, p.value);
        }
        return best;
    }
    case Statistic::ValueAtTime:
        return time ? value_at(series, *time) : no_value;
    case Statistic::AtFirstContact:
        return first_contact ? value_at(series, *first_contact) : no_value;
    case Statistic::FirstContactTime:
        return first_contact.value_or(no_value);
    case Statistic::Period:
        return period_of(series);
    case Statistic::Final:
        return series.empty() ? no_value : series.back().value;
    }
    return no_value;
}

std::optional<Grade> grade_prediction(double prediction, double measured, double tolerance) {
    // A NaN error would compare as false and look like a wrong answer; the empty result keeps
    // "cannot be graded" apart from "wrong".
    if (std::isnan(measured) || std::isnan(prediction)) {
        return std::nullopt;
    }
    Grade g;
    // The absolute value below the line lets negative measurements grade alike: −9.6 for −10 is
    // off by 0.04.
    g.relative_error = measured == 0 ? std::fabs(prediction)
                                     : std::fabs(prediction - measured) / std::fabs(measured);
    g.is_right = g.relative_error <= tolerance;
    return g;
}

std::string describe_measurement(double duration_s, double measured, std::string_view unit,
                                 double tolerance) {
    std::string text = "A run of " + significant(duration_s) + " s ";
    if (!std::isfinite(measured)) {
        return text + "does not show the answer yet (no contact, or not enough motion).";
    }
    text += "measures " + significant(measured);
    if (!unit.empty()) {
        text += ' ';
        text += unit;
    }
    // Rounding to four figures also hides binary remainders: 0.07 · 100 is slightly more than 7
    // but prints as 7.
    text += "; predictions within " + significant(tolerance * 100) + " % count as right.";
    return text;
}

} // namespace vt::teaching
