#pragma once

#include "content_table.h"

#include <string>
#include <string_view>

namespace vt::shell {

/// What the content scheme answers for one request.
struct ContentResponse {
    enum class Outcome { Served, NotFound, Broken };
    Outcome outcome = Outcome::NotFound;
    std::string key;          ///< the entry served
    std::string body;         ///< decompressed bytes, nonces filled in for pages
    std::string content_type; ///< from the served key's extension
    std::string policy;       ///< Content-Security-Policy for pages, else empty
    std::string message;      ///< why the request failed
};

/// Serves the path part of a content address; a page gets fresh nonces on every call.
ContentResponse serve_content(const ContentTable& table, std::string_view path);

} // namespace vt::shell
