#pragma once

#include "base/result.h"

#include <string>
#include <string_view>

namespace vt::shell {

/// The parts of an absolute address that the page rule reads.
struct ParsedAddress {
    std::string scheme; ///< lower case
    std::string host;   ///< lower case, empty when the address has none
    int port = -1;      ///< -1 when the address names none
    std::string path;   ///< for blob: the address it wraps
};

/// Parses an absolute address; the failure carries the parser's message.
Result<ParsedAddress> parse_address(std::string_view url);

/// Whether an address is one of the laboratory's own pages: the schemes ipc, data, about,
/// asset and the content scheme; blob: only when the address it wraps has the content origin;
/// http and https only at exactly the content host or the bridge host, on the default port.
bool is_app_page(std::string_view url);

/// Whether an address is a page of the embedded content itself (the content origin). The
/// shell's hooks run only in such pages: a web page shown in a window must not receive them.
bool shows_content(std::string_view url);

/// Whether a command may go on: the calling web view's current address is an app page and the
/// frame that sent the command (its Origin) is the content origin itself. A frame from the web
/// inside an app page, and any frame of a web page, is refused.
bool caller_allowed(std::string_view view_address, std::string_view sender_origin);

} // namespace vt::shell
