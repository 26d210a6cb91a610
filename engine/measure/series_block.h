#pragma once

#include "core/body_trace.h"
#include "document/view_settings.h"
#include "measure/graph_quantity.h"
#include "measure/quantity_value.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace vt {

/// How the samples of a series are seen: through the measuring axes, and relative to the
/// samples of a reference body when graphs are drawn from one.
struct SeriesView {
    std::optional<doc::MeasuringAxes> axes;
    std::span<const BodyTraceSample> reference; ///< empty: no reference body
};

/// The series block of `samples`: N (the count of samples, as a double), then one (x, y) pair per
/// sample from `from` on; `from` is clamped to 0 … N, so a caller that holds every sample gets the
/// header alone. Answers the number of pairs.
std::int32_t series_block(std::span<const BodyTraceSample> samples, GraphQuantity x,
                          GraphQuantity y, std::int64_t from, const SeriesView& view,
                          std::vector<double>& out);

/// The block of a body's path: the world position of its centre of mass, `center` being the
/// centre in the body's own axes; neither axes nor reference apply. Answers the number of pairs.
std::int32_t path_block(std::span<const BodyTraceSample> samples, doc::Vector2 center,
                        std::int64_t from, std::vector<double>& out);

/// The reference body's motion at `t`: from its last sample not later than t + 1e-9, or empty
/// when its first sample is later (or it has none).
std::optional<ReferenceMotion> reference_motion(std::span<const BodyTraceSample> reference,
                                                double t);

} // namespace vt
