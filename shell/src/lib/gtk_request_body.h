#pragma once

#include <string>

typedef struct _WebKitURISchemeRequest WebKitURISchemeRequest;

namespace vt::shell {

/// The body of a bridge request, read whole; empty when it has none.
///
/// Workaround: WebKitGTK 2.50's webkit_uri_scheme_request_get_http_body (added in 2.40,
/// https://bugs.webkit.org/show_bug.cgi?id=252564) crashes the UI process, and with it the
/// whole shell, when the request body is a Blob: fetch(url, {method: 'POST', body: new Blob([])}).
/// So the bridge reads a body only after the caller has passed the app page rule (a web page
/// can never bring the shell down this way), and the laboratory page sends ArrayBuffers, never
/// Blobs. Delete the caution once the packaged WebKitGTK reads such a body: the window test
/// "ShellWindows" posts a Blob from an outside page and through the page's own `invoke`.
std::string read_request_body(WebKitURISchemeRequest* request);

} // namespace vt::shell
