/*
 * Turns what came over the bridge into plain bytes and text. file_bytes accepts the three body
 * shapes a page may send and checks each number before storing it. read_header tells an absent
 * header (success with no value) from an unreadable one (failure), so callers can supply defaults
 * for the first and refuse the second.
 */
#include "byte_body.h"

#include <glib.h>
#include <rapidjson/document.h>

#include <charconv>

namespace vt::shell {

namespace {

Error not_bytes() {
    return invalid("expected the file's bytes");
}

// IsUint turns away negative numbers, fractions and strings, so only the upper bound is left to
// test.
bool as_byte(const rapidjson::Value& v, char& out) {
    if (!v.IsUint() || v.GetUint() > 255) {
        return false;
    }
    out = static_cast<char>(static_cast<unsigned char>(v.GetUint()));
    return true;
}

int hex_value(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

} // namespace

Result<std::string> file_bytes(const CommandBody& body) {
    if (body.raw) {
        return body.bytes;
    }
    rapidjson::Document doc;
    doc.Parse(body.bytes.data(), body.bytes.size());
    if (doc.HasParseError()) {
        return not_bytes();
    }
    std::string out;
    if (doc.IsArray()) {
        out.resize(doc.Size());
        for (rapidjson::SizeType i = 0; i < doc.Size(); ++i) {
            if (!as_byte(doc[i], out[i])) {
                return not_bytes();
            }
        }
        return out;
    }
    if (!doc.IsObject()) {
        return not_bytes();
    }
    const std::size_t count = doc.MemberCount();
    // The size is the member count, so n distinct indices below n must fill every position.
    // {"1":5,"0":7} gives the bytes 7, 5, while {"0":7,"2":5} fails because 2 is not below 2.
    out.assign(count, '\0');
    std::vector<bool> seen(count, false);
    for (const auto& member : doc.GetObject()) {
        const std::string_view key(member.name.GetString(), member.name.GetStringLength());
        std::size_t index = 0;
        auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), index);
        // "01" or "+1" are not the indices a typed array writes; a duplicate would leave a hole.
        if (ec != std::errc() || end != key.data() + key.size() || key.empty() ||
            (key.size() > 1 && key.front() == '0') || index >= count || seen[index] ||
            !as_byte(member.value, out[index])) {
            return not_bytes();
        }
        seen[index] = true;
    }
    return out;
}

// Names are compared exactly, so `name` must be given in lower case. The first header of that name
// wins.
Result<std::optional<std::string>> read_header(const Headers& headers, std::string_view name,
                                               bool percent_encoded) {
    const std::pair<std::string, std::string>* found = nullptr;
    for (const auto& h : headers) {
        if (h.first == name) {
            found = &h;
            break;
        }
    }
    if (found == nullptr) {
        return std::optional<std::string>();
    }
    const std::string& value = found->second;
    const Error unreadable = invalid("the header " + std::string(name) +
                                     " is not readable text (send it percent-encoded)");
    for (char c : value) {
        // Where char is signed, bytes above 127 would be negative; the cast makes them fail the
        // upper bound.
        const auto u = static_cast<unsigned char>(c);
        if (u != '\t' && (u < 32 || u > 126)) {
            return unreadable;
        }
    }
    if (!percent_encoded) {
        return std::optional<std::string>(value);
    }
    std::string decoded;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '%') {
            decoded += value[i];
            continue;
        }
        // An escape needs two more characters: in "a%4" the sign is at 1 and the size is 3, so 1 +
        // 2 >= 3 fails.
        if (i + 2 >= value.size()) {
            return unreadable;
        }
        const int hi = hex_value(value[i + 1]);
        const int lo = hex_value(value[i + 2]);
        if (hi < 0 || lo < 0) {
            return unreadable;
        }
        // For "%CE" this is 12 * 16 + 14 = 206, the first byte of a two-byte Greek letter.
        decoded += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    // This has to follow the decoding: escapes such as %00 or %FF pass the ASCII check above and
    // only now become the bytes they stand for.
    if (decoded.find('\0') != std::string::npos ||
        !g_utf8_validate(decoded.data(), static_cast<gssize>(decoded.size()), nullptr)) {
        return unreadable;
    }
    return std::optional<std::string>(std::move(decoded));
}

} // namespace vt::shell
