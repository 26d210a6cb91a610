#include "teaching/exercise_measure.h"

#include "core/lab.h"
#include "measure/graph_quantity.h"
#include "measure/quantity_value.h"
#include "teaching/run_statistics.h"

#include <limits>
#include <vector>

namespace vt::teaching {

double measure_exercise(const Lab& lab, const doc::Exercise& exercise) {
    if (!exercise.body_id) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    GraphQuantity quantity = quantity_named(exercise.quantity);
    if (quantity == GraphQuantity::None) {
        quantity = GraphQuantity::Time;
    }
    std::vector<SeriesPoint> series;
    if (const std::vector<BodyTraceSample>* trace = lab.trace(*exercise.body_id)) {
        const auto& axes = lab.scene().view_settings.measuring_axes;
        series.reserve(trace->size());
        for (const BodyTraceSample& sample : *trace) {
            series.push_back({sample.t, quantity_value(sample, quantity, axes)});
        }
    }
    return measure_statistic(exercise.statistic, series, exercise.time,
                             lab.first_contact(*exercise.body_id));
}

} // namespace vt::teaching
