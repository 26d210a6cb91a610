#pragma once

#include "base/result.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace vt::shell {

/// One embedded file: its brotli-compressed bytes are `packed_size` bytes at `offset` of the blob.
struct ContentEntry {
    std::string_view path;          ///< key relative to the content root, "help/a.jpg"
    std::size_t offset;             ///< start of the compressed bytes in the blob
    std::size_t packed_size;        ///< compressed length in bytes
    std::size_t size;               ///< decompressed length in bytes
    std::string_view script_hashes; ///< CSP sources of an HTML page's inline scripts, or empty
};

/// A read-only table of entries sorted by path, and the blob they point into.
struct ContentTable {
    std::span<const ContentEntry> entries;
    const unsigned char* blob = nullptr;
};

/// The table compiled into this executable (generated from the content folder at build time).
const ContentTable& embedded_content();

/// The entry stored under exactly `key`, or null.
const ContentEntry* find_entry(const ContentTable& table, std::string_view key);

/// The entry a request path serves: leading "/" removed ("" means "index.html"), then the key,
/// the key + ".html", the key + "/index.html" and finally "index.html"; null only when the table
/// has no "index.html". The self-test's scripts are never served (see self_test_script.h).
const ContentEntry* resolve_content_path(const ContentTable& table, std::string_view path);

/// The Content-Type of an entry, from its key's extension; application/octet-stream when unknown.
std::string_view content_type_for(std::string_view key);

/// The entry's decompressed bytes, or an error naming the entry when its data does not decode.
Result<std::string> unpack_entry(const ContentTable& table, const ContentEntry& entry);

} // namespace vt::shell
