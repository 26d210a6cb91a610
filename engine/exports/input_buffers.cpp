#include "exports/input_buffers.h"

#include <cstdlib>
#include <cstring>
#include <unordered_set>

namespace vt::wire {

namespace {

// Blocks handed out by lab_alloc. lab_free gives back only these, so a wrong address from the
// page is ignored instead of corrupting the allocator.
std::unordered_set<Address>& live_blocks() {
    static std::unordered_set<Address> blocks;
    return blocks;
}

bool inside_memory(Address address, std::uint64_t length) {
#if defined(__wasm__)
    std::uint64_t memory_bytes = static_cast<std::uint64_t>(__builtin_wasm_memory_size(0)) * 65536u;
    return address <= memory_bytes && length <= memory_bytes - address;
#else
    (void)address;
    (void)length;
    return true;
#endif
}

} // namespace

Result<std::string> input_text(Address address, std::int32_t length) {
    if (address == 0 || length <= 0) {
        return std::string();
    }
    if (!inside_memory(address, static_cast<std::uint64_t>(length))) {
        return Error{ErrorCode::Unreadable, "The text lies outside the engine's memory"};
    }
    return std::string(reinterpret_cast<const char*>(address), static_cast<std::size_t>(length));
}

Result<std::vector<double>> input_doubles(Address address, std::int64_t count) {
    if (address == 0 || count <= 0) {
        return std::vector<double>();
    }
    const auto n = static_cast<std::uint64_t>(count);
    if (n > (std::uint64_t{1} << 32) / sizeof(double) ||
        !inside_memory(address, n * sizeof(double))) {
        return Error{ErrorCode::Unreadable, "The numbers lie outside the engine's memory"};
    }
    std::vector<double> values(static_cast<std::size_t>(n));
    std::memcpy(values.data(), reinterpret_cast<const void*>(address),
                values.size() * sizeof(double));
    return values;
}

} // namespace vt::wire

using vt::wire::Address;

// The largest block handed out. Nothing the page passes comes near it (a scene with its pictures
// is a few megabytes), and above it whether the allocator can grow the 4 GB memory depends on
// what the heap already holds, so a request this large is refused the same way every time.
constexpr std::size_t largest_block = std::size_t{1} << 30;

VT_EXPORT(lab_alloc) Address lab_alloc(std::int32_t size) {
    std::size_t bytes = size > 1 ? static_cast<std::size_t>(size) : 1;
    if (bytes > largest_block) {
        return 0;
    }
    void* block = std::malloc(bytes);
    if (block == nullptr) {
        return 0;
    }
    auto address = reinterpret_cast<Address>(block);
    vt::wire::live_blocks().insert(address);
    return address;
}

VT_EXPORT(lab_free) void lab_free(Address address) {
    if (address == 0 || vt::wire::live_blocks().erase(address) == 0) {
        return;
    }
    std::free(reinterpret_cast<void*>(address));
}
