#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vt::doc {

class JsonWriter;
class ValueReader;

/// Raw bytes (a picture), written as standard Base64 text.
struct Bytes {
    std::string data;

    friend bool operator==(const Bytes&, const Bytes&) = default;
};

/// Standard Base64 with padding.
std::string encode_base64(std::string_view bytes);

/// Decodes standard Base64; the padding may be left out. Empty on any other character.
std::optional<std::string> decode_base64(std::string_view text);

bool read_json(ValueReader& in, Bytes& out);
void write_json(JsonWriter& out, const Bytes& bytes);

} // namespace vt::doc
