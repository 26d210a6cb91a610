/*
 * Works out the endpoint settings in two layers: the JSON text first, then an optional variable
 * that can override it. Bad input at either layer is ignored rather than reported, so the caller
 * gets usable settings whatever it passes.
 */
#include "startup_settings.h"

#include <rapidjson/document.h>

namespace vt::shell {

EndpointSettings read_endpoint_settings(std::optional<std::string_view> file_text) {
    EndpointSettings settings;
    if (!file_text) {
        return settings;
    }
    rapidjson::Document doc;
    doc.Parse(file_text->data(), file_text->size());
    if (doc.HasParseError() || !doc.IsObject()) {
        return settings;
    }
    // Each member is judged alone: {"enabled": true, "port": 80} switches the endpoint on and
    // keeps port 8766.
    if (auto it = doc.FindMember("enabled"); it != doc.MemberEnd() && it->value.IsBool()) {
        settings.enabled = it->value.GetBool();
    }
    // IsUint64 is false for fractions and negative numbers, so 8766.5 and -1 are ignored.
    if (auto it = doc.FindMember("port"); it != doc.MemberEnd() && it->value.IsUint64()) {
        const std::uint64_t port = it->value.GetUint64();
        if (port >= 1024 && port <= 65535) {
            settings.port = static_cast<std::uint16_t>(port);
        }
    }
    return settings;
}

std::optional<std::uint16_t> parse_port_variable(std::string_view value) {
    if (!value.empty() && value.front() == '+') {
        value.remove_prefix(1);
    }
    if (value.empty()) {
        return std::nullopt;
    }
    std::uint32_t number = 0;
    for (char c : value) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        number = number * 10 + static_cast<std::uint32_t>(c - '0');
        // Checking after each digit keeps number at most 65535 before the next multiplication, so
        // a long run of digits cannot overflow 32 bits.
        if (number > 65535) {
            return std::nullopt;
        }
    }
    return static_cast<std::uint16_t>(number);
}

EndpointSettings effective_endpoint_settings(EndpointSettings from_file,
                                             std::optional<std::string_view> variable) {
    if (variable) {
        // "80" parses but is not above 1023, so the file's settings stand; "9000" gives port 9000,
        // enabled even when the file says false.
        if (auto port = parse_port_variable(*variable); port && *port > 1023) {
            return EndpointSettings{.enabled = true, .port = *port};
        }
    }
    return from_file;
}

} // namespace vt::shell
