// Turns the web content into the table compiled into the shell: every file brotli-compressed
// into one blob, a table of paths and offsets, and for each HTML page the CSP hashes of its
// inline scripts.
//
//   embed_content --content DIR --bundle FILE --worker FILE --wasm FILE --katex DIR
//                 --self-test DIR --out DIR
//
// The page's script is the bundle built from content/src, and the solution checks' worker a
// second bundle built beside it; the sources themselves are never embedded. The self-test's
// scripts (shell/self_test) go in under "self-test/", which the shell reads in self-test mode
// and never serves.
//
// A few files are served under a content-hashed name ("app.js" as "app.0123456789.js") so that a
// cached page never mixes builds; text files name them with the token "@@app.js@@", which is
// replaced by the hashed name before anything is hashed or compressed.
//
// The step is cheap when nothing changed: it keeps a fingerprint of its inputs (names, sizes,
// modification times) and leaves the outputs alone when the fingerprint matches.

#include <brotli/encode.h>
#include <glib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Options {
    fs::path content;
    fs::path bundle;
    fs::path worker;
    fs::path wasm;
    fs::path katex;
    fs::path self_test;
    fs::path out;
};

struct Source {
    std::string key; // path inside the content root
    fs::path file;
};

struct Entry {
    std::string key;
    std::string data; // after token replacement, before compression
    std::string script_hashes;
};

[[noreturn]] void fail(const std::string& message) {
    std::fprintf(stderr, "embed_content: %s\n", message.c_str());
    std::exit(1);
}

bool read_file(const fs::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    out = buffer.str();
    return !in.bad();
}

bool write_file(const fs::path& path, std::string_view data) {
    fs::path tmp = path;
    tmp += ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) {
            return false;
        }
        out.write(data.data(), static_cast<std::streamsize>(data.size()));
        if (!out) {
            return false;
        }
    }
    std::error_code ec;
    fs::rename(tmp, path, ec);
    return !ec;
}

bool ends_with(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

std::string sha256_hex(std::string_view data) {
    gchar* hex = g_compute_checksum_for_data(
        G_CHECKSUM_SHA256, reinterpret_cast<const guchar*>(data.data()), data.size());
    std::string out = hex;
    g_free(hex);
    return out;
}

std::string sha256_base64(std::string_view data) {
    GChecksum* sum = g_checksum_new(G_CHECKSUM_SHA256);
    g_checksum_update(sum, reinterpret_cast<const guchar*>(data.data()),
                      static_cast<gssize>(data.size()));
    guint8 digest[32];
    gsize len = sizeof digest;
    g_checksum_get_digest(sum, digest, &len);
    g_checksum_free(sum);
    gchar* b64 = g_base64_encode(digest, len);
    std::string out = b64;
    g_free(b64);
    return out;
}

std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return out;
}

// The CSP source expressions of every inline script (a <script> element without "src").
std::string inline_script_hashes(const std::string& html) {
    const std::string text = lower(html);
    std::string hashes;
    std::size_t pos = 0;
    while ((pos = text.find("<script", pos)) != std::string::npos) {
        const std::size_t tag_end = text.find('>', pos);
        if (tag_end == std::string::npos) {
            break;
        }
        const std::string_view tag(text.data() + pos, tag_end - pos);
        const std::size_t close = text.find("</script", tag_end);
        if (close == std::string::npos) {
            break;
        }
        const bool external = tag.find(" src=") != std::string_view::npos ||
                              tag.find("\tsrc=") != std::string_view::npos ||
                              tag.find("\nsrc=") != std::string_view::npos;
        if (!external) {
            // Hash the original bytes: lower-casing was only for finding the tags.
            std::string_view body(html.data() + tag_end + 1, close - tag_end - 1);
            if (!hashes.empty()) {
                hashes += ' ';
            }
            hashes += "'sha256-" + sha256_base64(body) + "'";
        }
        pos = close;
    }
    return hashes;
}

bool is_text(std::string_view key) {
    for (std::string_view ext : {".html", ".js", ".css", ".json", ".svg", ".webmanifest"}) {
        if (ends_with(key, ext)) {
            return true;
        }
    }
    return false;
}

void replace_tokens(std::string& text, const std::map<std::string, std::string>& names) {
    for (const auto& [plain, hashed] : names) {
        const std::string token = "@@" + plain + "@@";
        std::size_t pos = 0;
        while ((pos = text.find(token, pos)) != std::string::npos) {
            text.replace(pos, token.size(), hashed);
            pos += hashed.size();
        }
    }
}

std::string hashed_name(const std::string& key, std::string_view data) {
    const std::size_t dot = key.rfind('.');
    return key.substr(0, dot) + "." + sha256_hex(data).substr(0, 10) + key.substr(dot);
}

std::string compress(std::string_view data) {
    // Small text compresses best at the top quality; the engine module is large enough that the
    // top quality costs minutes for a few per cent.
    const int quality = data.size() > (1u << 20) ? 9 : BROTLI_MAX_QUALITY;
    std::string out(BrotliEncoderMaxCompressedSize(data.size()), '\0');
    std::size_t size = out.size();
    if (!BrotliEncoderCompress(quality, BROTLI_MAX_WINDOW_BITS, BROTLI_MODE_GENERIC, data.size(),
                               reinterpret_cast<const uint8_t*>(data.data()), &size,
                               reinterpret_cast<uint8_t*>(out.data()))) {
        fail("brotli could not compress an entry");
    }
    out.resize(size);
    return out;
}

std::string c_string(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
        }
        out += c;
    }
    return out + "\"";
}

// The operand of ".incbin" as it stands inside a C string literal of an asm statement.
std::string incbin_operand(const std::string& path) {
    const std::string quoted = c_string(c_string(path));
    return quoted.substr(1, quoted.size() - 2);
}

std::vector<Source> collect(const Options& options) {
    std::vector<Source> sources;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(options.content, ec), end; !ec && it != end;
         it.increment(ec)) {
        if (!it->is_regular_file()) {
            continue;
        }
        const std::string key = fs::relative(it->path(), options.content).generic_string();
        if (key.rfind("katex/", 0) == 0 || key.rfind("src/", 0) == 0 || key == "physics.wasm" ||
            key == "app.js" || key == "check_worker.js") {
            continue; // these come from their own inputs below
        }
        sources.push_back({key, it->path()});
    }
    if (ec) {
        fail("cannot list " + options.content.string() + ": " + ec.message());
    }
    if (!fs::is_regular_file(options.wasm)) {
        fail("the engine module " + options.wasm.string() +
             " does not exist: build it first (make build builds it before the shell)");
    }
    sources.push_back({"physics.wasm", options.wasm});
    if (options.bundle.empty()) {
        fail("no page bundle given: pass --bundle FILE");
    }
    if (!fs::is_regular_file(options.bundle)) {
        fail("the page bundle " + options.bundle.string() +
             " does not exist: it is built from content/src by esbuild (run scripts/setup)");
    }
    sources.push_back({"app.js", options.bundle});
    if (options.worker.empty()) {
        fail("no checks worker given: pass --worker FILE");
    }
    if (!fs::is_regular_file(options.worker)) {
        fail("the checks worker " + options.worker.string() +
             " does not exist: it is bundled from content/src with the page's script");
    }
    sources.push_back({"check_worker.js", options.worker});
    const fs::path css = options.katex / "katex.min.css";
    if (!fs::is_regular_file(css)) {
        fail("KaTeX is missing at " + options.katex.string() + ": run scripts/setup");
    }
    sources.push_back({"katex/katex.min.css", css});
    // Every browser engine we serve reads woff2, the first source in KaTeX's stylesheet; the
    // woff and ttf copies would only add weight.
    for (const auto& font : fs::directory_iterator(options.katex / "fonts", ec)) {
        if (ends_with(font.path().string(), ".woff2")) {
            sources.push_back({"katex/fonts/" + font.path().filename().string(), font.path()});
        }
    }
    if (options.self_test.empty()) {
        fail("no self-test folder given: pass --self-test DIR");
    }
    for (const char* name : {"self_test.js", "page_errors.js"}) {
        const fs::path script = options.self_test / name;
        if (!fs::is_regular_file(script)) {
            fail("the self-test script " + script.string() + " does not exist");
        }
        sources.push_back({"self-test/" + std::string(name), script});
    }
    std::sort(sources.begin(), sources.end(),
              [](const Source& a, const Source& b) { return a.key < b.key; });
    return sources;
}

std::string fingerprint(const std::vector<Source>& sources) {
    std::string text = "embed-1\n";
    for (const Source& s : sources) {
        std::error_code ec;
        const auto size = fs::file_size(s.file, ec);
        const auto time = fs::last_write_time(s.file, ec).time_since_epoch().count();
        text += s.key + " " + std::to_string(size) + " " + std::to_string(time) + "\n";
    }
    return sha256_hex(text);
}

Options parse_options(int argc, char** argv) {
    Options options;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view flag = argv[i];
        if (flag == "--content") {
            options.content = argv[i + 1];
        } else if (flag == "--bundle") {
            options.bundle = argv[i + 1];
        } else if (flag == "--worker") {
            options.worker = argv[i + 1];
        } else if (flag == "--wasm") {
            options.wasm = argv[i + 1];
        } else if (flag == "--katex") {
            options.katex = argv[i + 1];
        } else if (flag == "--self-test") {
            options.self_test = argv[i + 1];
        } else if (flag == "--out") {
            options.out = argv[i + 1];
        } else {
            fail("unknown option " + std::string(flag));
        }
    }
    // The bundles are checked with the other inputs, after the engine module.
    if (options.content.empty() || options.wasm.empty() || options.katex.empty() ||
        options.out.empty()) {
        fail("usage: embed_content --content DIR --bundle FILE --worker FILE --wasm FILE "
             "--katex DIR --self-test DIR --out DIR");
    }
    return options;
}

} // namespace

int main(int argc, char** argv) {
    const Options options = parse_options(argc, argv);
    const std::vector<Source> sources = collect(options);

    std::error_code ec;
    fs::create_directories(options.out, ec);
    const fs::path stamp = options.out / "content.stamp";
    const fs::path blob_path = options.out / "content.bin";
    const fs::path table_path = options.out / "content_table.cpp";
    const std::string print = fingerprint(sources);
    std::string old_print;
    if (read_file(stamp, old_print) && old_print == print && fs::exists(blob_path) &&
        fs::exists(table_path)) {
        return 0;
    }

    std::map<std::string, std::string> data;
    for (const Source& s : sources) {
        if (!read_file(s.file, data[s.key])) {
            fail("cannot read " + s.file.string());
        }
    }

    // Hashed names, each file after the tokens of the ones before it are replaced: the interface
    // script names the engine module and the checks' worker, so its own hash must cover their
    // names.
    std::map<std::string, std::string> names;
    std::map<std::string, std::string> served_key;
    for (const char* key : {"physics.wasm", "el.json", "styles.css", "check_worker.js", "app.js"}) {
        auto it = data.find(key);
        if (it == data.end()) {
            continue;
        }
        if (is_text(key)) {
            replace_tokens(it->second, names);
        }
        names[key] = hashed_name(key, it->second);
        served_key[key] = names[key];
    }

    std::vector<Entry> entries;
    for (auto& [key, bytes] : data) {
        if (is_text(key) && !served_key.count(key)) {
            replace_tokens(bytes, names);
        }
        Entry entry;
        entry.key = served_key.count(key) ? served_key[key] : key;
        entry.data = std::move(bytes);
        if (ends_with(entry.key, ".html")) {
            entry.script_hashes = inline_script_hashes(entry.data);
        }
        entries.push_back(std::move(entry));
    }
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.key < b.key; });

    std::string blob;
    std::string table = "// Generated by embed_content from the content folder; do not edit.\n"
                        "#include \"content_table.h\"\n\n"
                        "// content.bin fingerprint " +
                        print +
                        "\n"
                        "asm(\".section .rodata\\n\"\n"
                        "    \".balign 16\\n\"\n"
                        "    \"vt_embedded_blob:\\n\"\n"
                        "    \".incbin " +
                        incbin_operand(blob_path.string()) +
                        "\\n\"\n"
                        "    \".byte 0\\n\"\n"
                        "    \".previous\\n\");\n"
                        "extern \"C\" const unsigned char vt_embedded_blob[];\n\n"
                        "namespace vt::shell {\n\n"
                        "namespace {\n\n"
                        "const ContentEntry entries[] = {\n";
    for (const Entry& e : entries) {
        const std::string packed = compress(e.data);
        table += "    {" + c_string(e.key) + ", " + std::to_string(blob.size()) + ", " +
                 std::to_string(packed.size()) + ", " + std::to_string(e.data.size()) + ", " +
                 c_string(e.script_hashes) + "},\n";
        blob += packed;
    }
    table += "};\n\n"
             "} // namespace\n\n"
             "const ContentTable& embedded_content() {\n"
             "    static const ContentTable table{entries, vt_embedded_blob};\n"
             "    return table;\n"
             "}\n\n"
             "} // namespace vt::shell\n";

    if (!write_file(blob_path, blob) || !write_file(table_path, table) ||
        !write_file(stamp, print)) {
        fail("cannot write the outputs in " + options.out.string());
    }
    std::printf("embed_content: %zu entries, %zu bytes stored\n", entries.size(), blob.size());
    return 0;
}
