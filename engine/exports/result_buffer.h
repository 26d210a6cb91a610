#pragma once

#include "base/result.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vt::wire {

/// Wire statuses of the scene calls.
enum WireStatus : std::int32_t {
    status_ok = 0,
    status_refused = 1,
    status_unreadable = 2,
    status_not_built = 3,
};

/// Replaces the whole result buffer; the previous contents are released.
void set_result(std::string bytes);

/// Replaces the result buffer with the little-endian bytes of `values`.
void set_result(std::span<const double> values);

/// Replaces the result buffer with the little-endian bytes of `values`, four bytes each.
void set_result(std::span<const float> values);

/// Reads the result buffer (for native callers and tests).
std::string_view result();

/// The status an error maps to on the wire.
std::int32_t status_of(const Error& error);

/// Puts the error's message in the result buffer and answers its wire status.
std::int32_t report(const Error& error);

} // namespace vt::wire
