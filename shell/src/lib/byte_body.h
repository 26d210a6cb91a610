#pragma once

#include "base/result.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vt::shell {

/// The request headers of a command call, names lower-cased.
using Headers = std::vector<std::pair<std::string, std::string>>;

/// A command body as it came over the bridge.
struct CommandBody {
    bool raw = false;  ///< sent as bytes rather than as JSON arguments
    std::string bytes; ///< the raw bytes, or the JSON text of the arguments
};

/// The file's bytes from a body: a raw byte body, a JSON array of integers 0 to 255, or a JSON
/// object of decimal indices below its size mapping to integers 0 to 255 (a typed array in
/// JSON); anything else fails with "expected the file's bytes".
Result<std::string> file_bytes(const CommandBody& body);

/// A header's value: absent, or present and readable. A header is readable when every byte is
/// a tab or visible ASCII; with `percent_encoded` its %XX escapes are then decoded and the
/// result must be UTF-8 without NUL. A header that is present but unreadable fails, naming it.
Result<std::optional<std::string>> read_header(const Headers& headers, std::string_view name,
                                               bool percent_encoded);

} // namespace vt::shell
