/*
 * Packs small pages with Brotli into a table in memory and follows requests through it: a path
 * resolves to an entry, the entry is unpacked, and an HTML page gets fresh nonces and a policy
 * that names them. The fixture collects files with add and turns them into a table with table, in
 * that order. The shell's self-test scripts are read from the same table by a separate route.
 * Content types and policy text are checked on their own, without a table.
 */
#include "lib/content_policy.h"
#include "lib/content_server.h"
#include "lib/content_table.h"
#include "lib/self_test_script.h"

#include <brotli/encode.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vt::shell {
namespace {

// A small table built the way the build step builds the real one.
class EmbeddedContent : public ::testing::Test {
protected:
    // Appends a file to the blob and its figures to parallel vectors, where one index means the
    // same file throughout. On failure ASSERT_TRUE leaves this helper before anything is appended,
    // so the vectors stay equally long.
    void add(std::string path, const std::string& data, std::string hashes = "") {
        std::string packed(BrotliEncoderMaxCompressedSize(data.size()) + 16, '\0');
        // Goes in as the buffer's capacity and comes out as the packed length. The buffer itself
        // stays longer, so only its first size bytes are copied to the blob.
        std::size_t size = packed.size();
        ASSERT_TRUE(BrotliEncoderCompress(5, 22, BROTLI_MODE_GENERIC, data.size(),
                                          reinterpret_cast<const uint8_t*>(data.data()), &size,
                                          reinterpret_cast<uint8_t*>(packed.data())));
        paths_.push_back(std::move(path));
        hashes_.push_back(std::move(hashes));
        // Must be taken before the append below, while the blob's length is still this file's
        // start: after a first file of 20 packed bytes, the second starts at 20.
        offsets_.push_back(blob_.size());
        packed_.push_back(size);
        sizes_.push_back(data.size());
        blob_.append(packed, 0, size);
    }

    // Starts from an empty list, so a repeated call does not double the entries. The table points
    // into the blob's memory, which a later add may move, so add all files first.
    ContentTable table() {
        entries_.clear();
        for (std::size_t i = 0; i < paths_.size(); ++i) {
            entries_.push_back({paths_[i], offsets_[i], packed_[i], sizes_[i], hashes_[i]});
        }
        // Sorts by path bytes, whatever order the files were added in: help-en.html precedes
        // help.html because '-' comes before '.'.
        std::sort(entries_.begin(), entries_.end(),
                  [](const ContentEntry& a, const ContentEntry& b) { return a.path < b.path; });
        return ContentTable{entries_, reinterpret_cast<const unsigned char*>(blob_.data())};
    }

    void add_site() {
        // The script placeholder stands here twice, around the style one, to show that each
        // occurrence is replaced. This is also the one page of the site with a script hash.
        add("index.html",
            "<script nonce=\"__VT_SCRIPT_NONCE__\">a</script><style "
            "nonce=\"__VT_STYLE_NONCE__\"></style><p nonce=\"__VT_SCRIPT_NONCE__\">",
            "'sha256-abc='");
        add("help.html", "<title>Help</title>");
        add("help-en.html", "<title>Help (English)</title>");
        add("guide.html", "<title>Guide</title>");
        add("katex/katex.min.css", ".katex{}");
        add("katex/fonts/KaTeX_Main-Regular.woff2", "wOF2");
        add("trapeza/13588.psim", "{\"version\":1}");
        add("docs/index.html", "<title>Docs</title>");
        // The explicit length keeps the NUL at the front, which would otherwise end the string at
        // once.
        add("physics.0123456789.wasm", std::string("\0asm", 4));
    }

    std::vector<std::string> paths_, hashes_;
    std::vector<std::size_t> offsets_, packed_, sizes_;
    std::string blob_;
    std::vector<ContentEntry> entries_;
};

TEST_F(EmbeddedContent, ResolvesPaths) {
    add_site();
    const ContentTable t = table();

    struct Case {
        std::string_view path;
        std::string_view key;
    };

    // Leading slashes are dropped, even two of them. A path without an extension can find its
    // page: /help gives help.html and /docs gives docs/index.html. Whatever matches nothing falls
    // back to the index: /katex/ has no page of its own, and /../help is not simplified to /help.
    const Case cases[] = {
        {"/", "index.html"},
        {"", "index.html"},
        {"//index.html", "index.html"},
        {"/help", "help.html"},
        {"help-en", "help-en.html"},
        {"guide", "guide.html"},
        {"/help.html", "help.html"},
        {"/docs", "docs/index.html"},
        {"/katex/", "index.html"},
        {"/katex/katex.min.css", "katex/katex.min.css"},
        {"/api/config", "index.html"},
        {"/trapeza/13588.psim", "trapeza/13588.psim"},
        {"/../help", "index.html"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const ContentEntry* e = resolve_content_path(t, c.path);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->path, c.key);
    }
}

TEST_F(EmbeddedContent, WithoutIndexNothingIsFound) {
    add("help.html", "x");
    const ContentTable t = table();
    // The fallback is itself a lookup. Without an index page an unknown path gives null, which
    // serve_content reports as NotFound, while /help still finds its own page.
    EXPECT_EQ(resolve_content_path(t, "/"), nullptr);
    EXPECT_EQ(resolve_content_path(t, "/nothing"), nullptr);
    EXPECT_EQ(serve_content(t, "/nothing").outcome, ContentResponse::Outcome::NotFound);
    EXPECT_EQ(serve_content(t, "/help").outcome, ContentResponse::Outcome::Served);
}

// The self-test's scripts ride in the table, but only the shell reads them: a page asking for
// one gets the laboratory page, as for any unknown path.
TEST_F(EmbeddedContent, SelfTestScriptsAreForTheShellOnly) {
    add_site();
    add("self-test/self_test.js", "((s) => s.tour)(globalThis.__vortanaSelfTest);\n// the end");
    add("self-test/page_errors.js", "(() => {})();");
    const ContentTable t = table();
    // The first two paths name entries that do exist in the table, so an ordinary lookup would
    // return them; the folder has to be excluded explicitly.
    for (std::string_view path :
         {"/self-test/self_test.js", "self-test/page_errors.js", "/self-test/", "//self-test/x"}) {
        SCOPED_TRACE(path);
        const ContentEntry* e = resolve_content_path(t, path);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->path, "index.html");
    }

    auto tour = self_test_script(t, true);
    ASSERT_TRUE(tour) << tour.error().message;
    // The settings line has to come first, because the script passes that global to its function
    // as soon as it runs.
    EXPECT_EQ(*tour, "globalThis.__vortanaSelfTest = { tour: true, walk: null };\n"
                     "((s) => s.tour)(globalThis.__vortanaSelfTest);\n// the end");
    auto plain = self_test_script(t, false);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->find("globalThis.__vortanaSelfTest = { tour: false, walk: null };\n"), 0u)
        << *plain;
    // A walk is named by a plain word; anything that could leave its quotes takes none.
    for (auto [walk, line] :
         {std::pair{"editor", "walk: \"editor\" }"}, std::pair{"Editor", "walk: null }"},
          std::pair{"a\";alert(1)//", "walk: null }"}, std::pair{"", "walk: null }"}}) {
        SCOPED_TRACE(walk);
        // An unsuitable name is not an error: the script still comes back, with walk set to null.
        // The capital in "Editor" is enough to cause that.
        auto walked = self_test_script(t, true, walk);
        ASSERT_TRUE(walked);
        EXPECT_NE(walked->find(line), std::string::npos) << *walked;
    }
    auto errors = self_test_page_errors(t);
    ASSERT_TRUE(errors);
    // This script comes back exactly as embedded, without a settings line in front.
    EXPECT_EQ(*errors, "(() => {})();");
}

TEST_F(EmbeddedContent, MissingSelfTestScriptIsNamed) {
    add_site();
    // The site has no self-test files, so both readers fail, and the error gives the missing key.
    const ContentTable t = table();
    auto script = self_test_script(t, false);
    ASSERT_FALSE(script);
    EXPECT_EQ(script.error().message,
              "the self-test script self-test/self_test.js is not embedded in this build");
    EXPECT_FALSE(self_test_page_errors(t));
}

TEST(EmbeddedContentType, FollowsTheExtension) {
    struct Case {
        std::string_view key;
        std::string_view type;
    };

    // The text after the last dot decides, so the digits in app.0123456789.js do not matter. A dot
    // in a folder name does not count: folder.v2/file has no extension and gets the general binary
    // type.
    const Case cases[] = {
        {"index.html", "text/html"},
        {"app.0123456789.js", "text/javascript"},
        {"styles.0123456789.css", "text/css"},
        {"el.0123456789.json", "application/json"},
        {"physics.0123456789.wasm", "application/wasm"},
        {"icons/favicon.svg", "image/svg+xml"},
        {"icons/icon-192.png", "image/png"},
        {"help/strobe.4b9e640639.jpg", "image/jpeg"},
        {"katex/fonts/KaTeX_Main-Regular.woff2", "font/woff2"},
        {"manifest.webmanifest", "application/manifest+json"},
        {"_headers", "application/octet-stream"},
        {".well-known/apple-app-site-association", "application/octet-stream"},
        {"folder.v2/file", "application/octet-stream"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(content_type_for(c.key), c.type);
    }
}

TEST_F(EmbeddedContent, PagesGetFreshNoncesAndTheirPolicy) {
    add_site();
    const ContentTable t = table();
    const ContentResponse first = serve_content(t, "/");
    const ContentResponse second = serve_content(t, "/index.html");
    ASSERT_EQ(first.outcome, ContentResponse::Outcome::Served);
    EXPECT_EQ(first.content_type, "text/html");
    EXPECT_EQ(first.body.find("__VT_"), std::string::npos) << first.body;

    // The nonces in the body are the ones the policy names, and differ between responses.
    auto nonce_in = [](const std::string& body, std::size_t which) {
        // Each round moves just past the next opening quote, as the text searched for is 7
        // characters long; which counts from 0. The value then runs to the closing quote.
        std::size_t pos = 0;
        for (std::size_t i = 0; i <= which; ++i) {
            pos = body.find("nonce=\"", pos) + 7;
        }
        return body.substr(pos, body.find('"', pos) - pos);
    };
    const std::string script = nonce_in(first.body, 0);
    const std::string style = nonce_in(first.body, 1);
    // Both script placeholders must get the same value within a response, since the policy names a
    // single script nonce.
    EXPECT_EQ(nonce_in(first.body, 2), script);
    EXPECT_NE(script, style);
    EXPECT_GE(script.size(), 22u);
    EXPECT_NE(nonce_in(second.body, 0), script);
    // Rebuilding the policy from the nonces found in the body ties the two together: a page whose
    // nonces differed from its policy would have its marked scripts blocked by the browser.
    EXPECT_EQ(first.policy, page_policy("'sha256-abc='", script, style));
    EXPECT_NE(first.policy.find("script-src 'self' 'wasm-unsafe-eval' 'sha256-abc=' 'nonce-" +
                                script + "';"),
              std::string::npos)
        << first.policy;
    EXPECT_NE(first.policy.find("style-src 'self' 'unsafe-inline' 'nonce-" + style + "';"),
              std::string::npos);

    const ContentResponse css = serve_content(t, "/katex/katex.min.css");
    EXPECT_EQ(css.body, ".katex{}");
    // Only the HTML page is expected to carry a policy here; the stylesheet is served unchanged
    // and without one.
    EXPECT_TRUE(css.policy.empty());
    const ContentResponse wasm = serve_content(t, "/physics.0123456789.wasm");
    EXPECT_EQ(wasm.content_type, "application/wasm");
    EXPECT_EQ(wasm.body, std::string("\0asm", 4));
}

TEST_F(EmbeddedContent, BrokenEntryFailsOnlyItself) {
    add_site();
    ContentTable t = table();
    // Point the help page's bytes at garbage.
    std::vector<ContentEntry> broken(t.entries.begin(), t.entries.end());
    const std::string garbage = "not brotli at all";
    for (ContentEntry& e : broken) {
        if (e.path == "help.html") {
            // The index was added first, so offset 0 is the start of its packed data. Three bytes
            // are an incomplete stream, and unpacking the help page fails, while the other entries
            // keep their own ranges.
            e.offset = 0;
            e.packed_size = 3;
        }
    }
    t.entries = broken;
    // The entry is found but cannot be unpacked, which is reported as Broken and not as NotFound,
    // and the index does not take its place.
    EXPECT_EQ(serve_content(t, "/help").outcome, ContentResponse::Outcome::Broken);
    EXPECT_EQ(serve_content(t, "/guide").outcome, ContentResponse::Outcome::Served);
}

TEST(ContentPolicy, IsTheFixedText) {
    // The whole text is compared, so a changed source, order or space in the policy must be
    // repeated here.
    EXPECT_EQ(base_policy(),
              "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self' "
              "'unsafe-inline'; img-src 'self' data: blob:; font-src 'self' data:; connect-src "
              "'self' ipc: http://ipc.localhost https://vortana.gr; frame-src 'self' "
              "https://vortana.gr https://challenges.cloudflare.com; media-src 'self' blob:; "
              "worker-src 'self'; manifest-src 'self'; object-src 'none'; base-uri 'self'; "
              "form-action 'self'");
}

TEST(ContentPolicy, PageWithoutInlineScriptsGetsOnlyNonces) {
    // With no hashes the nonce follows the fixed sources after a single space, with no gap where
    // the hashes would stand.
    const std::string policy = page_policy("", "S", "T");
    EXPECT_NE(policy.find("script-src 'self' 'wasm-unsafe-eval' 'nonce-S'; style-src 'self' "
                          "'unsafe-inline' 'nonce-T'; img-src"),
              std::string::npos)
        << policy;
}

} // namespace
} // namespace vt::shell
