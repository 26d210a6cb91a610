#pragma once

#include "document/exercise.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vt::teaching {

/// One recorded value of a quantity: its time and its value.
struct SeriesPoint {
    double t = 0;     ///< s
    double value = 0; ///< in the quantity's unit
};

/// The number `statistic` makes of a recorded series (time-ordered), NaN when there is none:
/// "valueAtTime" at `time` and "atFirstContact" at `first_contact` interpolate linearly
/// between the samples around that moment; "firstContactTime" is `first_contact` itself.
double measure_statistic(doc::Statistic statistic, std::span<const SeriesPoint> series,
                         std::optional<double> time, std::optional<double> first_contact);

/// The value at `time`, interpolated between the last sample before it and the first at or after
/// it; NaN before the first sample, after the last or in an empty series.
double value_at(std::span<const SeriesPoint> series, double time);

/// The period of the oscillation in `series`, s: the mean spacing of its peaks, each refined by a
/// parabola through its three samples, a peak counting only when the values came down by a fifth
/// of their range since the one before. NaN with fewer than two such peaks.
double period_of(std::span<const SeriesPoint> series);

/// The outcome of grading one prediction.
struct Grade {
    double relative_error = 0;
    bool is_right = false;
};

/// Grades `prediction` against `measured`: right when |p − m|/|m| is at most `tolerance`. When the
/// measured value is exactly 0 the tolerance is read in the answer's own unit (a prediction of
/// 0.03 with tolerance 0.05 is right), since no prediction can be within a fraction of zero.
/// Empty when the measured value is NaN: such a prediction cannot be graded.
std::optional<Grade> grade_prediction(double prediction, double measured, double tolerance);

/// The assistant's report of what a run of `duration_s` measures: "A run of 2.5 s measures
/// 6.261 m/s; predictions within 5 % count as right.", or, with no measurement, "A run of 10 s
/// does not show the answer yet (no contact, or not enough motion)."
std::string describe_measurement(double duration_s, double measured, std::string_view unit,
                                 double tolerance);

} // namespace vt::teaching
