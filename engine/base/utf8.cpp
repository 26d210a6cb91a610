/*
 * Scans whole texts for UTF-8 faults: one function walks sequence by sequence with a shortcut for
 * ASCII, the other jumps between ED bytes.
 */
#include "base/utf8.h"

#include <cstdint>
#include <cstring>

namespace vt {

bool valid_utf8(std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        // Most text is ASCII: skip it eight bytes at a time.
        if (i + 8 <= n) {
            std::uint64_t w;
            std::memcpy(&w, p + i, 8);
            // The mask picks the top bit of each byte, so the test does not depend on byte order.
            if ((w & 0x8080808080808080u) == 0) {
                i += 8;
                continue;
            }
        }
        const std::size_t length = utf8_sequence_length(text.substr(i));
        if (length == 0) {
            return false;
        }
        i += length;
    }
    return true;
}

bool holds_encoded_surrogate(std::string_view text) {
    const char* p = text.data();
    const char* end = p + text.size();
    while (const void* hit = std::memchr(p, 0xED, static_cast<std::size_t>(end - p))) {
        // Resuming right after the ED lets a harmless ED 9F BF be followed by a later hit; a final
        // ED has no second byte to read.
        p = static_cast<const char*>(hit) + 1;
        if (p < end && static_cast<unsigned char>(*p) >= 0xA0) {
            return true;
        }
    }
    return false;
}

} // namespace vt
