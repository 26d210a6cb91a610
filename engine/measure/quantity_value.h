#pragma once

#include "core/body_trace.h"
#include "document/view_settings.h"
#include "measure/graph_quantity.h"

#include <optional>

namespace vt {

/// The motion of the reference body ("View from this body") at one sample's time: how far it has
/// moved since its first sample, and its velocity and acceleration.
struct ReferenceMotion {
    double dx = 0, dy = 0; ///< m
    double vx = 0, vy = 0; ///< m/s
    double ax = 0, ay = 0; ///< m/s²
};

/// The value of `q` for one body or point sample. Measuring axes, when given, turn and shift the
/// members that follow them; a reference motion makes positions, velocities and accelerations
/// relative to it. Circuit and gas members, and `None`, are 0 on a body sample; the oscillation
/// members are 0 without an oscillation state.
double quantity_value(const BodyTraceSample& sample, GraphQuantity q,
                      const std::optional<doc::MeasuringAxes>& axes,
                      const std::optional<ReferenceMotion>& reference = std::nullopt);

} // namespace vt
