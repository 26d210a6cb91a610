#pragma once

// What the page reads of one circuit part beside the canvas: the graph series of its samples
// and the readings panel (present and effective values, stored energy, the oscilloscope trace).

#include "document/json_writer.h"
#include "labs/circuit/circuit_run.h"
#include "labs/readings/reading_rows.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace vt::labs {

/// The series block of `samples` (a part's graph samples): N as a double, then one (x, y) pair
/// per sample from `from` on (`from` clamped to 0 … N). Quantity 0 is the time, 44 to 46 the
/// part's voltage, current and power, other catalogue ordinals NaN. An ordinal outside the
/// catalogue (0 … 54) gives the block [0] and no pairs. Answers the number of pairs.
std::int32_t circuit_series_block(std::span<const CircuitSample> samples, std::int32_t x,
                                  std::int32_t y, std::int64_t from, std::vector<double>& out);

/// Writes the readings of part `part` of `run` as one object: `rows` (name, value, unit, digits)
/// and `scope`, the part's recent samples thinned to some 600 as flat (t, V, I) triples. A part
/// that does not exist, or no run, gives the empty reading {"rows":[]}.
void write_part_readings(doc::JsonWriter& out, const CircuitRun* run, std::int64_t part);

} // namespace vt::labs
