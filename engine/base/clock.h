#pragma once

#include <cstdint>

namespace vt {

/// The wall clock: whole seconds since 1970-01-01T00:00:00Z (WASI's realtime clock in the
/// module); 0 when the system cannot tell the time.
std::int64_t now_s();

} // namespace vt
