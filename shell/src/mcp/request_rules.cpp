/*
 * Decides, without touching the network, whether a request may reach the page, and builds the
 * texts the endpoint produces itself. `check_request` combines the origin, host and content-type
 * tests into a verdict, while `not_ready` composes the fallback from the request's own body. The
 * functions keep no state between calls.
 */
#include "request_rules.h"

#include <glib.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace vt::shell {

namespace {

std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        c = g_ascii_tolower(c);
    }
    return out;
}

std::string_view trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

constexpr const char* not_ready_message =
    "Vortana is not ready (its window is loading, or closed); try again in a moment.";

} // namespace

bool origin_allowed(std::string_view origin) {
    if (origin == "null") {
        return true;
    }
    const std::string text(origin);
    GUri* uri = g_uri_parse(text.c_str(), G_URI_FLAGS_NONE, nullptr);
    // Text that does not parse as an absolute URI is refused.
    if (uri == nullptr) {
        return false;
    }
    const char* raw_host = g_uri_get_host(uri);
    const std::string host = raw_host != nullptr ? lower(raw_host) : "";
    g_uri_unref(uri);
    return host == "localhost" || host == "127.0.0.1" || host == "::1" || host == "[::1]";
}

bool host_allowed(std::string_view host, std::uint16_t port) {
    const std::string value = lower(host);
    // The last colon separates the port even for IPv6: "[::1]:8080" splits into "[::1]" and
    // "8080". A host without a port is refused, and the port is compared as text, so
    // "localhost:08080" does not match 8080.
    const std::size_t colon = value.rfind(':');
    if (colon == std::string::npos || value.substr(colon + 1) != std::to_string(port)) {
        return false;
    }
    const std::string_view name = std::string_view(value).substr(0, colon);
    return name == "127.0.0.1" || name == "localhost" || name == "[::1]";
}

bool json_content_type(std::string_view content_type) {
    const std::size_t semicolon = content_type.find(';');
    // Without a semicolon the whole value is used. "Application/JSON ; charset=utf-8" is cut,
    // trimmed and lowered to "application/json".
    return lower(trim(content_type.substr(0, semicolon))) == "application/json";
}

Verdict check_request(const RequestHead& head) {
    // Origin may be absent, as with clients that are not browsers, whereas a missing Host is
    // refused below.
    if (head.origin && !origin_allowed(*head.origin)) {
        return {403, "text/plain", "Forbidden origin"};
    }
    if (!head.host || !host_allowed(*head.host, head.port)) {
        return {403, "text/plain", "Forbidden host"};
    }
    if (head.path != "/" && head.path != "/mcp") {
        return {404, "text/plain", "Not found"};
    }
    if (head.method != "POST") {
        return {405, "", "", true};
    }
    if (!head.content_type || !json_content_type(*head.content_type)) {
        return {415, "text/plain", "Expected a JSON body (Content-Type: application/json)"};
    }
    return {};
}

std::string_view reason_phrase(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 202:
        return "Accepted";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    default:
        return "Error";
    }
}

// Returns the default 202 for unparsable text, for a JSON array and for an object whose id is
// absent or null.
NotReady not_ready(std::string_view request_body) {
    rapidjson::Document request;
    request.Parse(request_body.data(), request_body.size());
    if (request.HasParseError() || !request.IsObject()) {
        return {};
    }
    auto id = request.FindMember("id");
    if (id == request.MemberEnd() || id->value.IsNull()) {
        return {}; // a notification needs no answer
    }
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("jsonrpc");
    writer.String("2.0");
    writer.Key("id");
    // Writes the id back with its JSON type intact: 7 stays a number and "7" stays a string, so
    // the client can match the error to its request.
    id->value.Accept(writer);
    writer.Key("error");
    writer.StartObject();
    writer.Key("code");
    writer.Int(-32000);
    writer.Key("message");
    writer.String(not_ready_message);
    writer.EndObject();
    writer.EndObject();
    return {200, buffer.GetString()};
}

std::string settings_file_text(const EndpointSettings& settings) {
    return std::string("{\"enabled\":") + (settings.enabled ? "true" : "false") +
           ",\"port\":" + std::to_string(settings.port) + "}";
}

std::string port_in_use_message(std::uint16_t port) {
    return "Η θύρα " + std::to_string(port) + " χρησιμοποιείται ήδη (από άλλη εφαρμογή;)";
}

} // namespace vt::shell
