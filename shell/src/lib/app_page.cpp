/*
 * Splits addresses with GLib's URI parser and decides from the parts whether a page belongs to the
 * application. The page tests go through parse_address, so they compare lower-cased schemes and
 * hosts, and an address that does not parse counts as foreign. caller_allowed combines the page
 * test with the origin of the sending frame.
 */
#include "app_page.h"

#include "content_policy.h"

#include <glib.h>

namespace vt::shell {

namespace {

// A null pointer becomes an empty string, which is how an address without a host gets an empty
// one.
std::string ascii_lower(const char* text) {
    std::string out = text != nullptr ? text : "";
    for (char& c : out) {
        c = g_ascii_tolower(c);
    }
    return out;
}

} // namespace

Result<ParsedAddress> parse_address(std::string_view url) {
    const std::string text(url);
    GError* error = nullptr;
    GUri* uri = g_uri_parse(text.c_str(), G_URI_FLAGS_NONE, &error);
    if (uri == nullptr) {
        std::string message = error != nullptr ? error->message : "the address cannot be read";
        g_clear_error(&error);
        return invalid(std::move(message));
    }
    ParsedAddress parsed;
    parsed.scheme = ascii_lower(g_uri_get_scheme(uri));
    parsed.host = ascii_lower(g_uri_get_host(uri));
    parsed.port = g_uri_get_port(uri);
    parsed.path = g_uri_get_path(uri);
    g_uri_unref(uri);
    return parsed;
}

bool is_app_page(std::string_view url) {
    auto parsed = parse_address(url);
    if (!parsed) {
        return false;
    }
    const std::string& scheme = parsed->scheme;
    if (scheme == content_scheme || scheme == bridge_scheme || scheme == "data" ||
        scheme == "about" || scheme == "asset") {
        return true;
    }
    if (scheme == "blob") {
        // A blob address inherits the origin of the page that made it; one made by a web page
        // must not pass for ours.
        auto inner = parse_address(parsed->path);
        return inner && inner->scheme == content_scheme && inner->host == "localhost" &&
               inner->port == -1;
    }
    if (scheme == "http" || scheme == "https") {
        // Any local server could answer at these names on another port.
        return parsed->port == -1 && (parsed->host == content_host || parsed->host == bridge_host);
    }
    return false;
}

bool shows_content(std::string_view url) {
    auto parsed = parse_address(url);
    return parsed && parsed->scheme == content_scheme && parsed->host == "localhost" &&
           parsed->port == -1;
}

// The origin is compared byte for byte, with no parsing or lower-casing.
bool caller_allowed(std::string_view view_address, std::string_view sender_origin) {
    return sender_origin == content_origin && is_app_page(view_address);
}

} // namespace vt::shell
