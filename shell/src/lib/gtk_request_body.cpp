/*
 * Gathers a custom-scheme request's HTTP body stream into one string, blocking until the stream
 * ends or fails.
 */
#include "gtk_request_body.h"

#include <webkit2/webkit2.h>

namespace vt::shell {

std::string read_request_body(WebKitURISchemeRequest* request) {
    std::string body;
    GInputStream* stream = webkit_uri_scheme_request_get_http_body(request);
    if (stream == nullptr) {
        return body;
    }
    char buffer[65536];
    for (;;) {
        const gssize n = g_input_stream_read(stream, buffer, sizeof buffer, nullptr, nullptr);
        // A read error also ends the loop, keeping what was read so far.
        if (n <= 0) {
            break;
        }
        body.append(buffer, static_cast<std::size_t>(n));
    }
    g_object_unref(stream);
    return body;
}

} // namespace vt::shell
