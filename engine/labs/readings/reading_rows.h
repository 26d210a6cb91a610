#pragma once

// The pieces every readings panel is written with: a named row of a value with its unit and
// the decimals the page shows, numbers that stay finite, and the thinning of a long plot.

#include "document/json_writer.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace vt::labs {

/// Writes one row {"name", "value", "unit", "digits"}; a value that is not finite is written
/// as 0.
void write_row(doc::JsonWriter& out, std::string_view name, double value, std::string_view unit,
               int digits);

/// Writes `value`, or 0 when it is not finite.
void write_finite(doc::JsonWriter& out, double value);

/// Writes the empty reading {"rows":[]}.
void write_empty_readings(doc::JsonWriter& out);

/// The indices kept of a list of `n` samples: every s-th from the first, s = max(1, ⌊n / 600⌋);
/// none when `n` < 3.
std::vector<std::size_t> thinned(std::size_t n);

} // namespace vt::labs
