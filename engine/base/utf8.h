#pragma once

#include <string_view>

namespace vt {

/// True when `text` is well-formed UTF-8: no stray or missing continuation bytes, no overlong
/// forms, no encoded UTF-16 surrogates (U+D800 to U+DFFF) and nothing above U+10FFFF.
bool valid_utf8(std::string_view text);

/// True when `text` holds the three-byte form of a UTF-16 surrogate (ED A0..BF xx). A JSON
/// decoder that validates its input makes such bytes only from a `\uD800`..`\uDFFF` escape
/// without its pair, so for decoded text this is the one way it can fail to be UTF-8.
bool holds_encoded_surrogate(std::string_view text);

} // namespace vt
