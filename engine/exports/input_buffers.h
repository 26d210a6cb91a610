#pragma once

#include "base/result.h"
#include "exports/export.h"

#include <string>
#include <vector>

namespace vt::wire {

/// Copies the caller's (address, length) text into an engine-owned string. A null address or a
/// length of 0 or less is the empty text; a range outside the module's memory fails.
Result<std::string> input_text(Address address, std::int32_t length);

/// Copies `count` little-endian doubles from the caller's `address`. A null address or a count
/// of 0 or less is no numbers; a range outside the module's memory fails.
Result<std::vector<double>> input_doubles(Address address, std::int64_t count);

} // namespace vt::wire
