/*
 * Feeds the address checks with tables of literal inputs and expected verdicts; no window or
 * server is involved. One check judges a single address, another judges a view's address together
 * with the origin a call came from, and a third decides whether a page shows content. The parser
 * is tested apart, because its error text is passed on to callers. The tests share no state, so
 * they can run in any order.
 */
#include "lib/app_page.h"

#include <gtest/gtest.h>

namespace vt::shell {
namespace {

TEST(AppPage, JudgesAddresses) {
    struct Case {
        std::string_view url;
        bool app;
    };

    // Hosts compare without regard to case but must match in full: adding port 8080, or continuing
    // an accepted host name with more labels, turns the answer to false. A blob address is judged
    // by the address inside it.
    const Case cases[] = {
        {"vortana://localhost/index.html", true},
        {"vortana://localhost/help.html?x=1#top", true},
        {"VORTANA://localhost/", true},
        {"ipc://localhost/status_bar", true},
        {"about:blank", true},
        {"data:text/html,<p>hi</p>", true},
        {"asset://localhost/file", true},
        {"http://vortana.localhost/index.html", true},
        {"https://ipc.localhost/status_bar", true},
        {"https://Vortana.Localhost/", true},
        {"http://vortana.localhost:8080/", false},
        {"https://ipc.localhost.example.com/", false},
        {"https://example.com/", false},
        {"http://localhost/", false},
        {"file:///etc/passwd", false},
        {"blob:vortana://localhost/8c5f7f6e-9a0d-4b4e-8f7d-2f1c1d4f7a11", true},
        {"blob:https://example.com/8c5f7f6e-9a0d-4b4e-8f7d-2f1c1d4f7a11", false},
        {"blob:null/8c5f7f6e", false},
        {"help.html", false},
        {"", false},
        {"not a url", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(is_app_page(c.url), c.app);
    }
}

TEST(AppPage, CallerNeedsAppViewAndContentOrigin) {
    struct Case {
        std::string_view view;
        std::string_view origin;
        bool allowed;
    };

    // View and origin must both pass. A row with one good half, such as our page as the view and
    // "null" as the origin, is still refused.
    const Case cases[] = {
        {"vortana://localhost/index.html", "vortana://localhost", true},
        {"vortana://localhost/help.html", "vortana://localhost", true},
        // A web frame inside the laboratory page.
        {"vortana://localhost/index.html", "https://vortana.gr", false},
        // Our page framed inside a web page, or a web page in a page window.
        {"https://example.com/", "vortana://localhost", false},
        {"https://example.com/", "https://example.com", false},
        // Opaque origins (data: documents, sandboxed frames) and no origin at all.
        {"data:text/html,x", "null", false},
        {"vortana://localhost/index.html", "null", false},
        {"vortana://localhost/index.html", "", false},
        {"", "vortana://localhost", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.view) + " from " + std::string(c.origin));
        EXPECT_EQ(caller_allowed(c.view, c.origin), c.allowed);
    }
}

TEST(AppPage, HooksGoOnlyToContentPages) {
    EXPECT_TRUE(shows_content("vortana://localhost/index.html?template=x"));
    EXPECT_FALSE(shows_content("vortana://elsewhere/index.html"));
    EXPECT_FALSE(shows_content("https://example.com/"));
    // This address and about:blank count as app pages in the first test, so the two checks are not
    // interchangeable.
    EXPECT_FALSE(shows_content("data:text/html,x"));
    EXPECT_FALSE(shows_content("about:blank"));
}

TEST(AppPage, ParseFailureCarriesTheParsersMessage) {
    auto r = parse_address("help.html");
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().message, "URI is not absolute, and no base URI was provided");
    // Parsing judges form alone: an address outside the app still succeeds.
    auto ok = parse_address("mailto:teacher@example.com");
    ASSERT_TRUE(ok.ok());
    EXPECT_EQ(ok->scheme, "mailto");
}

} // namespace
} // namespace vt::shell
