#include "editing/connection_payloads.h"

#include <cmath>

namespace vt::editing {} // namespace vt::editing
