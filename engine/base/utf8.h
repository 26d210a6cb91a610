#pragma once

#include <cstddef>
#include <string_view>

namespace vt {

/// The length of the well-formed UTF-8 sequence at the start of `text` (1 to 4), or 0 when it
/// does not start with one.
inline std::size_t utf8_sequence_length(std::string_view text) {
    if (text.empty()) {
        return 0;
    }
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const unsigned char c = p[0];
    if (c < 0x80) {
        return 1;
    }
    // The lead byte gives the length and the range the second byte must lie in; the narrowed
    // ranges after E0, ED, F0 and F4 shut out overlong forms, surrogates and values above
    // U+10FFFF (RFC 3629, section 4).
    std::size_t length = 0;
    unsigned char lo = 0x80;
    unsigned char hi = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
        length = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        length = 3;
        lo = c == 0xE0 ? 0xA0 : 0x80;
        hi = c == 0xED ? 0x9F : 0xBF;
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4;
        lo = c == 0xF0 ? 0x90 : 0x80;
        hi = c == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (text.size() < length || p[1] < lo || p[1] > hi) {
        return 0;
    }
    for (std::size_t k = 2; k < length; ++k) {
        if (p[k] < 0x80 || p[k] > 0xBF) {
            return 0;
        }
    }
    return length;
}

/// True when `text` is well-formed UTF-8: no stray or missing continuation bytes, no overlong
/// forms, no encoded UTF-16 surrogates (U+D800 to U+DFFF) and nothing above U+10FFFF.
bool valid_utf8(std::string_view text);

/// True when `text` holds the three-byte form of a UTF-16 surrogate (ED A0..BF xx). A JSON
/// decoder that validates its input makes such bytes only from a `\uD800`..`\uDFFF` escape
/// without its pair, so for decoded text this is the one way it can fail to be UTF-8.
bool holds_encoded_surrogate(std::string_view text);

} // namespace vt
