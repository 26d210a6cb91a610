#pragma once

// Reading a formula's text as the user sees it: one user-perceived character at a time, so a
// Greek letter, a letter with its accents typed as combining marks, or a symbol such as "≤" each
// count as one character in positions and in the tokens that errors quote.

#include <cstddef>
#include <string_view>

namespace vt::formula {

/// One user-perceived character of a UTF-8 text: its bytes [begin, end) and its first code point.
struct TextChar {
    std::size_t begin = 0;
    std::size_t end = 0; ///< one past the last byte; equals begin only at the end of the text
    char32_t code = 0;   ///< the first code point; U+FFFD for a byte that is not valid UTF-8
    bool valid = true;   ///< false for a byte that does not start a valid UTF-8 sequence
};

/// The character that starts at byte `at` (which must be a character boundary); at the end of the
/// text, a character with begin == end.
TextChar read_char(std::string_view text, std::size_t at);

/// The number of characters in the first `bytes` bytes of `text`.
std::size_t count_chars(std::string_view text, std::size_t bytes);

/// White space between tokens: ASCII spaces, tabs and line ends, and the Unicode space characters.
bool is_space(char32_t c);

/// Letters that start and continue names: Latin, Greek (with its accented and extended forms),
/// Cyrillic and the other alphabets a class might name bodies in.
bool is_letter(char32_t c);

/// "0" to "9".
inline bool is_digit(char32_t c) {
    return c >= U'0' && c <= U'9';
}

/// A character that starts a name: a letter or "_".
inline bool starts_name(char32_t c) {
    return c == U'_' || is_letter(c);
}

/// A character that continues a name or a word: a letter, a digit or "_".
inline bool continues_name(char32_t c) {
    return starts_name(c) || is_digit(c);
}

} // namespace vt::formula
