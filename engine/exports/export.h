#pragma once

// The flat calls the page makes. In the module each is exported under its own name; natively
// they are plain C functions, so tools and benchmarks call exactly what the page calls.

#include <cstdint>

#if defined(__wasm__)
#define VT_EXPORT(name) extern "C" __attribute__((export_name(#name)))
#else
#define VT_EXPORT(name) extern "C"
#endif

namespace vt::wire {

/// An address in the module's linear memory (an i32 in the module).
using Address = std::uintptr_t;

} // namespace vt::wire
