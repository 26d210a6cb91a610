#pragma once

// The marks drawn over a wave object: the nodes and antinodes of a standing wave on a string,
// and the nodal and maximum lines of two coherent sources in a ripple tank.

#include "core/plane_vector.h"
#include "document/wave_object.h"

#include <optional>
#include <vector>

namespace vt::labs {

/// Places along a string, m from its left end.
struct StringMarks {
    std::vector<double> nodes;
    std::vector<double> antinodes;
};

/// The standing wave's marks of a string whose `marksNodes` is set, driven by an oscillator
/// and reflected at its right end; empty otherwise.
std::optional<StringMarks> string_marks(const doc::WaveString& setup);

/// The lines of equal path difference Δ = k·λ/2 from two coherent points, in tank coordinates.
struct InterferenceLine {
    std::vector<PlaneVector> points;
    bool maximum = false; ///< k even: the waves arrive in step
};

/// The interference lines of a tank whose `marksInterference` is set and which has two
/// coherent points; empty otherwise. Each line is cut to the part of the tank the waves of the
/// two points cross (beyond the wall for slits).
std::optional<std::vector<InterferenceLine>> tank_marks(const doc::RippleTank& setup);

} // namespace vt::labs
