#pragma once

#include <string>

namespace vt {

/// A new identity for a scene object: an upper-case UUID (version 4, 8-4-4-4-12 hexadecimal),
/// from the system's randomness (WASI's random_get in the module).
std::string new_unique_id();

} // namespace vt
