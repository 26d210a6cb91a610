#pragma once

#include "lib/startup_settings.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vt::shell {

/// The largest request head and the largest body the endpoint reads, in bytes (8 MiB); a
/// declared body of one byte more closes the connection without a reply.
inline constexpr std::uint64_t request_size_limit = 8u * 1024 * 1024;

/// Whether an Origin header lets the request through: exactly "null", or an address whose host
/// is localhost, 127.0.0.1 or ::1 (bare or in brackets), on any port.
bool origin_allowed(std::string_view origin);

/// Whether a Host header names this endpoint: 127.0.0.1, localhost or [::1] at `port`. Any
/// other name is refused, so a web page whose name was made to point at the loopback address
/// (DNS rebinding) cannot reach the endpoint.
bool host_allowed(std::string_view host, std::uint16_t port);

/// Whether a Content-Type is JSON: application/json, parameters allowed.
bool json_content_type(std::string_view content_type);

/// The request line and headers that decide a request's fate before the page sees it.
struct RequestHead {
    std::string_view method;
    std::string_view path; ///< without the query
    std::optional<std::string_view> origin;
    std::optional<std::string_view> host;
    std::optional<std::string_view> content_type;
    std::uint16_t port = 0; ///< the endpoint's own port
};

/// An answer the endpoint gives itself. A status of 0 means: hand the message to the page.
struct Verdict {
    int status = 0;
    std::string_view content_type; ///< empty for no body
    std::string_view body;
    bool allow_post = false; ///< the 405's "Allow: POST"
};

/// The rules in order: a foreign Origin 403, a foreign Host 403, a path other than "/" and
/// "/mcp" 404, a method other than POST (compared exactly) 405, a body not declared as JSON 415.
Verdict check_request(const RequestHead& head);

/// The reason phrase sent with a status code.
std::string_view reason_phrase(int status);

/// The answer when the page cannot answer: 202 with no body for a body that is not JSON or has
/// no usable id, else 200 with the not-ready JSON-RPC error carrying the request's id.
struct NotReady {
    int status = 202;
    std::string body; ///< JSON, for 200
};

NotReady not_ready(std::string_view request_body);

/// The settings file's text: {"enabled":...,"port":...}, no spaces, `enabled` first.
std::string settings_file_text(const EndpointSettings& settings);

/// The status message for a port another program holds.
std::string port_in_use_message(std::uint16_t port);

} // namespace vt::shell
