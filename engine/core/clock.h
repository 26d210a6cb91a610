#pragma once

#include "document/iso_date.h"

namespace vt {

/// The wall clock, whole seconds (WASI's realtime clock in the module).
doc::Date now();

} // namespace vt
