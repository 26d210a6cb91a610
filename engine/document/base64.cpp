/*
 * Converts raw bytes to Base64 text and back, and carries `Bytes` through JSON as a string in that
 * form. Encoding packs three bytes into four characters of six bits each; decoding feeds the
 * six-bit values into a bit accumulator and takes a byte out whenever eight bits are there.
 * Malformed text gives an empty optional, which the JSON reader turns into an error.
 */
#include "document/base64.h"

#include "document/json_reader.h"
#include "document/json_writer.h"

#include <cstdint>

namespace vt::doc {

namespace {

constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int decode_char(char c) {
    if (c >= 'A' && c <= 'Z') {
        return c - 'A';
    }
    if (c >= 'a' && c <= 'z') {
        return c - 'a' + 26;
    }
    if (c >= '0' && c <= '9') {
        return c - '0' + 52;
    }
    if (c == '+') {
        return 62;
    }
    if (c == '/') {
        return 63;
    }
    return -1;
}

} // namespace

std::string encode_base64(std::string_view bytes) {
    std::string out;
    // Rounds up to whole groups of four: 4 bytes need (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        std::uint32_t n = static_cast<std::uint8_t>(bytes[i]) << 16 |
                          static_cast<std::uint8_t>(bytes[i + 1]) << 8 |
                          static_cast<std::uint8_t>(bytes[i + 2]);
        out += alphabet[n >> 18 & 63];
        out += alphabet[n >> 12 & 63];
        out += alphabet[n >> 6 & 63];
        out += alphabet[n & 63];
    }
    std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        std::uint32_t n = static_cast<std::uint8_t>(bytes[i]) << 16;
        if (rest == 2) {
            n |= static_cast<std::uint8_t>(bytes[i + 1]) << 8;
        }
        // A lone byte 77 gives 19 and 16, so "TQ" and two padding signs.
        out += alphabet[n >> 18 & 63];
        out += alphabet[n >> 12 & 63];
        out += rest == 2 ? alphabet[n >> 6 & 63] : '=';
        out += '=';
    }
    return out;
}

std::optional<std::string> decode_base64(std::string_view text) {
    std::size_t end = text.size();
    // Padding counts only when it completes a group of four; elsewhere '=' is refused like other
    // foreign characters.
    if (end % 4 == 0) {
        for (int pad = 0; pad < 2 && end > 0 && text[end - 1] == '='; ++pad) {
            --end;
        }
    }
    // One leftover character holds six bits, too few for a byte.
    if (end % 4 == 1) {
        return std::nullopt;
    }
    std::string out;
    out.reserve(end / 4 * 3 + 2);
    std::uint32_t acc = 0;
    int bits = 0;
    for (std::size_t i = 0; i < end; ++i) {
        int v = decode_char(text[i]);
        if (v < 0) {
            return std::nullopt;
        }
        // Old bits shifted off the top were already output.
        acc = (acc << 6) | static_cast<std::uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((acc >> bits) & 0xFF);
        }
    }
    return out;
}

bool read_json(ValueReader& in, Bytes& out) {
    std::string text;
    if (!read_string(in, text)) {
        return false;
    }
    auto bytes = decode_base64(text);
    if (!bytes) {
        return in.fail("expected Base64 data");
    }
    out.data = std::move(*bytes);
    return true;
}

void write_json(JsonWriter& out, const Bytes& bytes) {
    out.string(encode_base64(bytes.data));
}

} // namespace vt::doc
