#pragma once

#include "base/result.h"
#include "exports/export.h"

#include <string>

namespace vt::wire {

/// Copies the caller's (address, length) text into an engine-owned string. A null address or a
/// length of 0 or less is the empty text; a range outside the module's memory fails.
Result<std::string> input_text(Address address, std::int32_t length);

} // namespace vt::wire
