#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace vt::shell {

/// The application identifier; it names the per-user configuration folder.
inline constexpr std::string_view application_id = "gr.vortana.lab.desktop";

/// The assistant endpoint's settings as start-up reads them.
struct EndpointSettings {
    bool enabled = false;
    std::uint16_t port = 8766;
};

/// Settings from the text of "mcp.json": `port` only as a JSON integer from 1024 to 65535,
/// `enabled` only as a JSON boolean; anything else (no file, not JSON) leaves the defaults.
EndpointSettings read_endpoint_settings(std::optional<std::string_view> file_text);

/// VORTANA_MCP as an unsigned 16-bit decimal: an optional "+", then digits only, at most 65535.
std::optional<std::uint16_t> parse_port_variable(std::string_view value);

/// The settings in force: a variable above 1023 switches the endpoint on at that port,
/// overriding the file; otherwise the file's settings stand.
EndpointSettings effective_endpoint_settings(EndpointSettings from_file,
                                             std::optional<std::string_view> variable);

} // namespace vt::shell
