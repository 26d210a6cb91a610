#include "base/unique_id.h"

#include "base/clock.h"

#include <unistd.h>

#include <cstdint>
#include <cstring>

namespace vt {

namespace {

// Ids must be unique, not secret: if the system has no randomness to give, a sequence seeded from
// the clock and advanced by splitmix64 still never repeats within a run.
void fallback_bytes(unsigned char* out, std::size_t n) {
    static std::uint64_t state = static_cast<std::uint64_t>(now_s()) * 0x9E3779B97F4A7C15u;
    for (std::size_t i = 0; i < n; i += 8) {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15u);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        z ^= z >> 31;
        std::memcpy(out + i, &z, n - i < 8 ? n - i : 8);
    }
}

} // namespace

std::string new_unique_id() {
    unsigned char bytes[16];
    if (getentropy(bytes, sizeof bytes) != 0) {
        fallback_bytes(bytes, sizeof bytes);
    }
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40); // version 4
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80); // RFC 4122 variant
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string id;
    id.reserve(36);
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            id += '-';
        }
        id += hex[bytes[i] >> 4];
        id += hex[bytes[i] & 0x0F];
    }
    return id;
}

} // namespace vt
