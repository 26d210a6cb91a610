#pragma once

#include <vector>

namespace vt {

class Lab;

/// Fills `state` with the shown frame, as 64-bit floats: run time, scene kinetic, potential and
/// total energy, the body and connection counts, then x, y, angle, vx, vy, ω of every document
/// body and the world anchors (A x, y, B x, y) of every connection. NaN is "no value": a body
/// removed from the run, a broken connection, or every value when there is no frame at all (the
/// two counts are always set).
void fill_frame_state(const Lab& lab, std::vector<double>& state);

} // namespace vt
