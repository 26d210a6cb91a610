#pragma once

// Strobe images: where a body was at equal intervals of the recorded run.

#include "core/body_trace.h"

#include <optional>
#include <span>
#include <vector>

namespace vt {

/// One image: the body's origin and turn.
struct StrobeImage {
    double x = 0;     ///< m
    double y = 0;     ///< m
    double angle = 0; ///< rad
};

/// The most images a strobe picture keeps: the latest ones.
inline constexpr std::size_t strobe_image_cap = 40;

/// The images of a body whose samples are `samples`, one at the first sample at or after each
/// multiple of `interval` (s, positive), oldest first; samples after `until` (+1e-9) are left
/// out. With `reference` samples each image is moved back by the reference body's displacement
/// since its first sample, so the picture is seen from that body. An image that coincides with
/// the one before (within 1e-4 m and 0.001 rad) is dropped, so a body at rest leaves one; only
/// the last `strobe_image_cap` are kept.
std::vector<StrobeImage> strobe_images(std::span<const BodyTraceSample> samples,
                                       std::span<const BodyTraceSample> reference, double interval,
                                       std::optional<double> until);

/// The interval a strobe asked for `interval` uses: that one when it is a positive finite
/// number, else 0.1 time units (`time_unit_s` seconds each).
double strobe_interval(double interval, double time_unit_s);

} // namespace vt
