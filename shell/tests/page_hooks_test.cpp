/*
 * Compares the JavaScript that two script builders return with the exact text expected, so a
 * change of a single character in either one fails here.
 */
#include "lib/page_hooks.h"

#include <gtest/gtest.h>

namespace vt::shell {
namespace {

TEST(PageHooks, UpdateProgressNamesTheTotalOrNull) {
    EXPECT_EQ(update_progress_script(1024, 4096),
              "window.__vtDesktop && window.__vtDesktop.updateProgress(1024, 4096)");
    // A total without a value is written as the literal null.
    EXPECT_EQ(update_progress_script(0, std::nullopt),
              "window.__vtDesktop && window.__vtDesktop.updateProgress(0, null)");
}

TEST(PageHooks, AssistantRequestQuotesTheBody) {
    // Quotes gain a backslash and backslashes are doubled, while the closing script tag passes
    // through unchanged.
    const std::string script =
        mcp_request_script(7, "{\"method\":\"ping\",\"x\":\"</script>\\\"\"}");
    EXPECT_EQ(
        script,
        "(() => { const missing = () => fetch('ipc://localhost/mcp_reply', {method: 'POST', "
        "headers: {'Content-Type': 'application/json'}, body: JSON.stringify({id: 7, body: "
        "null, missing: true})}); if (typeof window.__vortanaMCP !== 'function') return "
        "missing(); try { window.__vortanaMCP(7, "
        "\"{\\\"method\\\":\\\"ping\\\",\\\"x\\\":\\\"</script>\\\\\\\"\\\"}\"); } catch (e) { "
        "missing(); } })()");
}

} // namespace
} // namespace vt::shell
