/*
 * Finds embedded entries, names their content type and decompresses them. A request path goes
 * through resolve_content_path, which tries several keys with find_entry and falls back to the
 * index page, so an unknown address gets that page and not an error. The entry found is then
 * passed to unpack_entry with the same table, because its offset counts from that table's blob.
 */
#include "content_table.h"

#include "self_test_script.h"

#include <brotli/decode.h>

#include <algorithm>

namespace vt::shell {

const ContentEntry* find_entry(const ContentTable& table, std::string_view key) {
    // The binary search needs the entries in the byte order of string_view's `<`. It stops at the
    // first path not below the key, which may be a different one, hence the equality test.
    auto it =
        std::lower_bound(table.entries.begin(), table.entries.end(), key,
                         [](const ContentEntry& e, std::string_view k) { return e.path < k; });
    if (it == table.entries.end() || it->path != key) {
        return nullptr;
    }
    return &*it;
}

const ContentEntry* resolve_content_path(const ContentTable& table, std::string_view path) {
    while (!path.empty() && path.front() == '/') {
        path.remove_prefix(1);
    }
    if (path.empty()) {
        return find_entry(table, "index.html");
    }
    const std::string key(path);
    // The exact key wins: "help" tries "help", then "help.html", then "help/index.html".
    for (const std::string& candidate : {key, key + ".html", key + "/index.html"}) {
        if (is_self_test_key(candidate)) {
            continue; // embedded for self-test mode, never served to a page
        }
        if (const ContentEntry* entry = find_entry(table, candidate)) {
            return entry;
        }
    }
    return find_entry(table, "index.html");
}

std::string_view content_type_for(std::string_view key) {
    struct Type {
        std::string_view extension;
        std::string_view type;
    };

    static constexpr Type types[] = {
        {"html", "text/html"},
        {"js", "text/javascript"},
        {"mjs", "text/javascript"},
        {"css", "text/css"},
        {"json", "application/json"},
        {"psim", "application/json"},
        {"wasm", "application/wasm"},
        {"svg", "image/svg+xml"},
        {"png", "image/png"},
        {"jpg", "image/jpeg"},
        {"jpeg", "image/jpeg"},
        {"webp", "image/webp"},
        {"ico", "image/x-icon"},
        {"woff2", "font/woff2"},
        {"woff", "font/woff"},
        {"ttf", "font/ttf"},
        {"webmanifest", "application/manifest+json"},
        {"txt", "text/plain"},
        {"pdf", "application/pdf"},
    };
    // Only the last path component is searched, so "v1.2/readme" has no extension. The comparison
    // is case-sensitive: "a.PNG" gets the default type.
    const std::size_t slash = key.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? key : key.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) {
        return "application/octet-stream";
    }
    const std::string_view extension = name.substr(dot + 1);
    for (const Type& t : types) {
        if (t.extension == extension) {
            return t.type;
        }
    }
    return "application/octet-stream";
}

Result<std::string> unpack_entry(const ContentTable& table, const ContentEntry& entry) {
    std::string out(entry.size, '\0');
    // Passes in the room available and comes back as the bytes written. Data that decodes to fewer
    // bytes than the entry states is refused as well.
    std::size_t size = out.size();
    const BrotliDecoderResult r =
        BrotliDecoderDecompress(entry.packed_size, table.blob + entry.offset, &size,
                                reinterpret_cast<uint8_t*>(out.data()));
    if (r != BROTLI_DECODER_RESULT_SUCCESS || size != entry.size) {
        return invalid("the embedded entry " + std::string(entry.path) + " does not decode");
    }
    return out;
}

} // namespace vt::shell
