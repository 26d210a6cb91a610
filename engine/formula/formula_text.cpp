#include "formula/formula_text.h"

#include <cstdint>

namespace vt::formula {

namespace {

struct Decoded {
    char32_t code;
    std::size_t length; ///< 0 when the bytes are not valid UTF-8
};

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
Decoded decode(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) {
        return static_cast<std::uint8_t>(text[i]);
    };
    const std::uint8_t b0 = byte(at);
    if (b0 < 0x80) {
        return {b0, 1};
    }
    std::size_t length = 0;
    char32_t code = 0;
    char32_t least = 0;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2;
        code = b0 & 0x1F;
        least = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3;
        code = b0 & 0x0F;
        least = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4;
        code = b0 & 0x07;
        least = 0x10000;
    } else {
        return {0xFFFD, 0};
    }
    if (text.size() - at < length) {
        return {0xFFFD, 0};
    }
    for (std::size_t i = 1; i < length; ++i) {
        const std::uint8_t b = byte(at + i);
        if ((b & 0xC0) != 0x80) {
            return {0xFFFD, 0};
        }
        code = (code << 6) | (b & 0x3F);
    }
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return {0xFFFD, 0};
    }
    return {code, length};
}

// Code points that attach to the character before them: combining marks (Greek accents typed
// separately among them), variation selectors and emoji skin tones.
bool extends(char32_t c) {
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x0483 && c <= 0x0489) ||
           (c >= 0x0591 && c <= 0x05BD) || (c >= 0x064B && c <= 0x065F) ||
           (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x1DC0 && c <= 0x1DFF) ||
           (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE00 && c <= 0xFE0F) ||
           (c >= 0xFE20 && c <= 0xFE2F) || (c >= 0x1F3FB && c <= 0x1F3FF) ||
           (c >= 0xE0100 && c <= 0xE01EF);
}

constexpr char32_t zero_width_joiner = 0x200D;

} // namespace

TextChar read_char(std::string_view text, std::size_t at) {
    if (at >= text.size()) {
        return {text.size(), text.size(), 0, true};
    }
    const Decoded first = decode(text, at);
    if (first.length == 0) {
        return {at, at + 1, 0xFFFD, false};
    }
    std::size_t end = at + first.length;
    if (first.code == U'\r' && end < text.size() && text[end] == '\n') {
        return {at, end + 1, first.code, true};
    }
    // A joiner glues the next code point on as well (emoji sequences); anything invalid after
    // the base is left for the next character, which reports it.
    bool joined = false;
    while (end < text.size()) {
        const Decoded next = decode(text, end);
        if (next.length == 0) {
            break;
        }
        if (extends(next.code) || next.code == zero_width_joiner || joined) {
            joined = next.code == zero_width_joiner;
            end += next.length;
            continue;
        }
        break;
    }
    return {at, end, first.code, true};
}

std::size_t count_chars(std::string_view text, std::size_t bytes) {
    if (bytes > text.size()) {
        bytes = text.size();
    }
    std::size_t count = 0;
    for (std::size_t at = 0; at < bytes; at = read_char(text, at).end) {
        ++count;
    }
    return count;
}

bool is_space(char32_t c) {
    return c == U' ' || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

bool is_letter(char32_t c) {
    if (c < 0x80) {
        return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
    }
    if (c < 0x100) {
        // Latin-1: the letters, but not "×" (U+00D7), "÷" (U+00F7) or "·" (U+00B7).
        return c == 0xAA || c == 0xB5 || c == 0xBA || (c >= 0xC0 && c != 0xD7 && c != 0xF7);
    }
    if (c <= 0x02AF) { // Latin Extended-A and -B, IPA
        return true;
    }
    if (c >= 0x0370 && c <= 0x03FF) {
        // Greek and Coptic, without its signs: numeral signs, the question mark, the accents
        // written alone and the ano teleia.
        return c != 0x0374 && c != 0x0375 && c != 0x037E && c != 0x0384 && c != 0x0385 &&
               c != 0x0387 && c != 0x03F6;
    }
    if (c >= 0x1F00 && c <= 0x1FFF) {
        // Greek Extended, without the accents written alone.
        return !(c == 0x1FBD || (c >= 0x1FBF && c <= 0x1FC1) || (c >= 0x1FCD && c <= 0x1FCF) ||
                 (c >= 0x1FDD && c <= 0x1FDF) || (c >= 0x1FED && c <= 0x1FEF) || c >= 0x1FFD);
    }
    return (c >= 0x0400 && c <= 0x0481) || (c >= 0x048A && c <= 0x052F) || // Cyrillic
           (c >= 0x0531 && c <= 0x0556) || (c >= 0x0561 && c <= 0x0587) || // Armenian
           (c >= 0x05D0 && c <= 0x05EA) ||                                 // Hebrew
           (c >= 0x0620 && c <= 0x064A) ||                                 // Arabic
           (c >= 0x10A0 && c <= 0x10FF) ||                                 // Georgian
           (c >= 0x1E00 && c <= 0x1EFF) ||                                 // Latin Additional
           (c >= 0x3041 && c <= 0x3096) || (c >= 0x30A1 && c <= 0x30FA) || // kana
           (c >= 0x4E00 && c <= 0x9FFF) ||                                 // CJK ideographs
           (c >= 0xAC00 && c <= 0xD7A3);                                   // Hangul
}

} // namespace vt::formula
