#pragma once

// The Doppler set-up in closed form: a source moving along a straight track at a steady speed,
// emitting one circular front per period, and two listeners beside the track who hear the
// fronts arrive closer together (approaching) or further apart (receding).

#include "core/plane_vector.h"
#include "document/wave_object.h"

#include <array>
#include <optional>
#include <vector>

namespace vt::labs {

/// A front emitted at some time: its centre (where the source was) and its radius now. The
/// coordinates are the set-up's own: x along the track, the track's middle at 0.
struct DopplerFront {
    PlaneVector center; ///< m
    double radius = 0;  ///< m
};

/// The source's place at `time_s` in the set-up's coordinates: it starts at the track's left
/// end and stops at its right end.
PlaneVector doppler_source(const doc::DopplerSetup& setup, double time_s);

/// The fronts still within reach of the track at `time_s`, oldest first.
std::vector<DopplerFront> doppler_fronts(const doc::DopplerSetup& setup, double time_s);

/// The two listeners' places in the set-up's coordinates.
std::array<PlaneVector, 2> doppler_listeners(const doc::DopplerSetup& setup);

/// The frequency heard at `listener` at `time_s`: one over the gap between the last two fronts
/// that have reached it. Empty before two have arrived, and when the time, the frequency or the
/// wave speed is not positive.
std::optional<double> heard_frequency(const doc::DopplerSetup& setup, PlaneVector listener,
                                      double time_s);

/// `local` (the set-up's coordinates) in the world, by the object's centre and angle.
PlaneVector to_world(const doc::WaveObject& object, PlaneVector local);

} // namespace vt::labs
