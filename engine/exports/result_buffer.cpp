/*
 * Keeps one string as the outgoing buffer: each setter replaces it whole, and the two exports hand
 * out its address and its length in bytes. An address holds only until the next result is set, so
 * the caller asks for both again after each call that answers through the buffer.
 */
#include "exports/result_buffer.h"

#include "exports/export.h"

#include <cstring>

namespace vt::wire {

namespace {

std::string& buffer() {
    static std::string bytes;
    return bytes;
}

} // namespace

void set_result(std::string bytes) {
    buffer() = std::move(bytes);
}

void set_result(std::span<const float> values) {
    std::string bytes(values.size() * sizeof(float), '\0');
    // An empty span may carry a null pointer, which memcpy must not be given even for zero bytes.
    if (!values.empty()) {
        std::memcpy(bytes.data(), values.data(), bytes.size());
    }
    buffer() = std::move(bytes);
}

void set_result(std::span<const double> values) {
    // Both targets are little-endian, so the doubles' own bytes are the wire form.
    std::string bytes(values.size() * sizeof(double), '\0');
    if (!values.empty()) {
        std::memcpy(bytes.data(), values.data(), bytes.size());
    }
    buffer() = std::move(bytes);
}

std::string_view result() {
    return buffer();
}

std::int32_t status_of(const Error& error) {
    switch (error.code) {
    case ErrorCode::Refused:
    case ErrorCode::Invalid:
        return status_refused;
    case ErrorCode::Unreadable:
        return status_unreadable;
    case ErrorCode::WorldNotBuilt:
        return status_not_built;
    }
    // A code that no case names still answers as a refusal.
    return status_refused;
}

std::int32_t report(const Error& error) {
    set_result(error.message);
    return status_of(error);
}

} // namespace vt::wire

using vt::wire::Address;

VT_EXPORT(lab_result_ptr) Address lab_result_ptr() {
    return reinterpret_cast<Address>(vt::wire::buffer().data());
}

VT_EXPORT(lab_result_len) std::int32_t lab_result_len() {
    return static_cast<std::int32_t>(vt::wire::buffer().size());
}
