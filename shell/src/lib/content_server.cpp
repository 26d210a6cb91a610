/*
 * Turns a request path into a finished response by finding the entry, unpacking it and, for HTML,
 * filling in nonces and the policy that names them. The outcome stays NotFound until an entry is
 * found, and Served is set only after unpacking succeeds.
 */
#include "content_server.h"

#include "content_policy.h"

namespace vt::shell {

ContentResponse serve_content(const ContentTable& table, std::string_view path) {
    ContentResponse response;
    const ContentEntry* entry = resolve_content_path(table, path);
    if (entry == nullptr) {
        response.message = "no embedded entry for " + std::string(path);
        return response;
    }
    response.key = std::string(entry->path);
    auto bytes = unpack_entry(table, *entry);
    if (!bytes) {
        response.outcome = ContentResponse::Outcome::Broken;
        response.message = bytes.error().message;
        return response;
    }
    response.outcome = ContentResponse::Outcome::Served;
    response.body = std::move(*bytes);
    response.content_type = std::string(content_type_for(response.key));
    // Goes by the entry's key, not the request, so "help" served from "help.html" counts as a
    // page. The length test keeps size() - 5 from wrapping.
    if (response.key.size() >= 5 &&
        response.key.compare(response.key.size() - 5, 5, ".html") == 0) {
        const std::string script_nonce = make_nonce();
        const std::string style_nonce = make_nonce();
        fill_nonces(response.body, script_nonce, style_nonce);
        response.policy = page_policy(entry->script_hashes, script_nonce, style_nonce);
    }
    return response;
}

} // namespace vt::shell
