// The desktop program: builds the shell, opens the main window on the embedded laboratory page
// and runs the GTK main loop until the main window closes.

#include "lib/commands.h"
#include "lib/content_policy.h"
#include "lib/content_table.h"
#include "lib/gtk_shell.h"
#include "lib/page_hooks.h"
#include "lib/self_test_script.h"
#include "lib/startup_settings.h"
#include "mcp/mcp_state.h"

#include <glib.h>
#include <gtk/gtk.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace vt::shell;

// An environment variable that holds valid text; anything else counts as unset.
std::optional<std::string> text_variable(const char* name) {
    const char* value = g_getenv(name);
    if (value == nullptr || !g_utf8_validate(value, -1, nullptr)) {
        return std::nullopt;
    }
    return std::string(value);
}

std::string config_folder() {
    gchar* path =
        g_build_filename(g_get_user_config_dir(), std::string(application_id).c_str(), nullptr);
    std::string out = path;
    g_free(path);
    return out;
}

std::optional<std::string> read_settings_file() {
    gchar* path = g_build_filename(config_folder().c_str(), "mcp.json", nullptr);
    gchar* text = nullptr;
    gsize length = 0;
    const bool read = g_file_get_contents(path, &text, &length, nullptr);
    g_free(path);
    if (!read) {
        return std::nullopt;
    }
    std::string out(text, length);
    g_free(text);
    return out;
}

int fail(const std::string& why) {
    std::fprintf(stderr, "Vortana could not start: %s\n", why.c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);

    g_set_prgname("vortana");
    g_set_application_name("Vortana");
    if (!gtk_init_check(&argc, &argv)) {
        return fail("cannot open the display");
    }
    const std::optional<std::string> self_test = text_variable("VORTANA_SELFTEST");

    // Never destroyed: the process ends from inside the main loop (the self-test, an update), and
    // tearing WebKit down in exit handlers gains nothing.
    static GtkShell& shell = *new GtkShell(self_test);

    // Assistant requests arrive on the endpoint's own thread; the page is reached on the main
    // thread, and a main window that is closed, still loading or shows no laboratory page answers
    // "missing".
    static McpState& mcp =
        *new McpState(effective_endpoint_settings(read_endpoint_settings(read_settings_file()),
                                                  text_variable("VORTANA_MCP")),
                      config_folder(), [](std::uint64_t id, std::string body) {
                          struct Request {
                              std::uint64_t id;
                              std::string body;
                          };
                          g_main_context_invoke_full(
                              nullptr, G_PRIORITY_DEFAULT,
                              [](gpointer p) -> gboolean {
                                  const auto* request = static_cast<Request*>(p);
                                  if (!shell.run_script_if_loaded(
                                          "main", mcp_request_script(request->id, request->body))) {
                                      mcp.reply(request->id, ReplyOutcome{});
                                  }
                                  return G_SOURCE_REMOVE;
                              },
                              new Request{id, std::move(body)},
                              [](gpointer p) { delete static_cast<Request*>(p); });
                      });
    mcp.start();
    shell.router().set_assistant(&mcp);

    std::string address = std::string(content_origin) + "/index.html";
    if (self_test) {
        address += "?template=" + *self_test;
    }
    vt::Status opened = shell.open_window("main", address, "Vortana", 1280, 820);
    if (!opened) {
        return fail(opened.error().message);
    }

    if (self_test) {
        // Once the page has loaded; the script itself waits for the page to be ready.
        const char* tour = g_getenv("VORTANA_TOUR");
        auto script =
            self_test_script(embedded_content(), tour != nullptr,
                             tour != nullptr ? std::string_view(tour) : std::string_view());
        if (!script) {
            return fail(script.error().message);
        }
        shell.run_script_when_loaded("main", *script);
    }

    shell.router().queue_opened(arguments);
    arguments.clear();
    arguments.shrink_to_fit();

    gtk_main();
    return 0;
}
