// Real windows on a real WebKitGTK under Xvfb: the laboratory page, a page window opened by
// the page, and a page from the web served over HTTP on 127.0.0.1.

#include "lib/gtk_shell.h"
#include "temp_home.h"

#include <gio/gio.h>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace vt::shell {
namespace {

// The page's own way of calling a command, usable from any window.
constexpr const char* invoke_js = R"JS(
  const invoke = async (name, body, headers) => {
    try {
      const r = await fetch('ipc://localhost/' + name, { method: 'POST', body, headers });
      return (r.ok ? 'ok ' : 'failed ') + await r.text();
    } catch (e) {
      return 'error ' + e.message;
    }
  };
)JS";

constexpr const char* outside_page =
    "HTTP/1.0 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\n\r\n"
    "<!doctype html><title>outside</title><p>a page from the web</p>";

// Answers every connection with the outside page, each on its own thread: the browser opens
// spare connections that send nothing for a long while.
gboolean serve_outside(GThreadedSocketService*, GSocketConnection* connection, GObject*, gpointer) {
    GOutputStream* out = g_io_stream_get_output_stream(G_IO_STREAM(connection));
    char request[4096];
    GInputStream* in = g_io_stream_get_input_stream(G_IO_STREAM(connection));
    (void)g_input_stream_read(in, request, sizeof request, nullptr, nullptr);
    g_output_stream_write_all(out, outside_page, std::strlen(outside_page), nullptr, nullptr,
                              nullptr);
    g_io_stream_close(G_IO_STREAM(connection), nullptr, nullptr);
    return TRUE;
}

// Runs the main loop until `done` holds, for at most `seconds` (a safety net, not a
// measurement: the test fails on the condition, never on the time taken). The limit is far
// beyond what an idle machine needs, for a loaded one that starves the web process.
template <class F>
bool spin_until(F done, int seconds = 120) {
    const gint64 deadline = g_get_monotonic_time() + gint64(seconds) * G_USEC_PER_SEC;
    while (!done() && g_get_monotonic_time() < deadline) {
        g_usleep(20000);
        while (g_main_context_iteration(nullptr, FALSE)) {
        }
    }
    return done();
}

// Runs an async function body in a view and returns what it answered, as text.
std::string run_js(WebKitWebView* view, const std::string& body) {
    struct Outcome {
        bool finished = false;
        std::string text;
    } outcome;

    webkit_web_view_call_async_javascript_function(
        view, (std::string(invoke_js) + body).c_str(), -1, nullptr, nullptr, nullptr, nullptr,
        [](GObject* source, GAsyncResult* result, gpointer data) {
            auto* o = static_cast<Outcome*>(data);
            GError* error = nullptr;
            JSCValue* value = webkit_web_view_call_async_javascript_function_finish(
                WEBKIT_WEB_VIEW(source), result, &error);
            if (value == nullptr) {
                o->text = std::string("script error: ") + error->message;
                g_error_free(error);
            } else {
                gchar* text = jsc_value_to_string(value);
                o->text = text;
                g_free(text);
                g_object_unref(value);
            }
            o->finished = true;
        },
        &outcome);
    spin_until([&] { return outcome.finished; });
    return outcome.text;
}

bool loaded(WebKitWebView* view) {
    return view != nullptr && !webkit_web_view_is_loading(view) &&
           webkit_web_view_get_uri(view) != nullptr;
}

class ShellWindows : public TempHome {
protected:
    void SetUp() override {
        TempHome::SetUp();
        // GLib reads HOME once, on first use.
        ASSERT_EQ(::setenv("HOME", home_.c_str(), 1), 0);
        ASSERT_TRUE(gtk_init_check(nullptr, nullptr)) << "no display: run under Xvfb";
    }
};

TEST_F(ShellWindows, AppPagesMayCallAndWebPagesMayNot) {
    GSocketService* service = g_threaded_socket_service_new(4);
    GError* error = nullptr;
    const guint16 port =
        g_socket_listener_add_any_inet_port(G_SOCKET_LISTENER(service), nullptr, &error);
    ASSERT_NE(port, 0) << error->message;
    g_signal_connect(service, "run", G_CALLBACK(serve_outside), nullptr);
    g_socket_service_start(service);

    GtkShell shell(std::nullopt);
    ASSERT_TRUE(
        shell.open_window("main", "vortana://localhost/index.html", "Vortana", 1280, 820).ok());
    const std::string outside = "http://127.0.0.1:" + std::to_string(port) + "/outside.html";
    ASSERT_TRUE(shell.open_window("page-web", outside, "Vortana", 1100, 820).ok());
    WebKitWebView* main = shell.view("main");
    WebKitWebView* web = shell.view("page-web");
    ASSERT_TRUE(spin_until([&] { return loaded(main) && loaded(web); }));

    // The engine module loads through instantiateStreaming, which needs its Content-Type; the
    // page's inline script runs only because its hash is in the page's policy.
    EXPECT_EQ(run_js(main, R"JS(
        const began = performance.now();
        while (!globalThis.vortana?.scene && !globalThis.vortana?.error && performance.now() - began < 100000)
          await new Promise((r) => setTimeout(r, 50));
        return [document.documentElement.dataset.boot, !!globalThis.vortana?.scene,
                String(globalThis.vortana?.error ?? '')].join('|');)JS"),
              "inline|true|");

    EXPECT_EQ(run_js(main, "return await invoke('status_bar', '{}');"), "ok []");

    // KaTeX's stylesheet and its fonts are served from the executable too.
    EXPECT_EQ(run_js(main, R"JS(
        const css = await fetch('katex/katex.min.css');
        const font = await fetch('katex/fonts/KaTeX_Main-Regular.woff2');
        return [css.status, css.headers.get('content-type'), font.status,
                font.headers.get('content-type'), (await font.arrayBuffer()).byteLength > 0].join(' ');)JS"),
              "200 text/css 200 font/woff2 true");
    EXPECT_EQ(run_js(web, "return await invoke('status_bar', '{}');"), "failed not allowed");
    EXPECT_EQ(run_js(web, "return await invoke('mcp_write', 'x', {'Content-Type': "
                          "'application/octet-stream', 'x-kind': 'scene', 'x-path': '~/w.psim'});"),
              "failed not allowed");
    EXPECT_FALSE(exists(home_ + "/w.psim"));
    // A Blob body must not reach the reader that would crash on it (see gtk_request_body.h).
    EXPECT_EQ(run_js(web, "return await invoke('mcp_write', new Blob(['x']), {'Content-Type': "
                          "'application/octet-stream', 'x-kind': 'scene', 'x-path': '~/b.psim'});"),
              "failed not allowed");
    EXPECT_FALSE(exists(home_ + "/b.psim"));

    // A Greek path travels percent-encoded and lands where it was named.
    EXPECT_EQ(run_js(main, R"JS(return await invoke('mcp_write', 'σκηνή', {
        'Content-Type': 'application/octet-stream', 'x-kind': 'scene',
        'x-path': encodeURIComponent('~/Σκηνές/πτώση.psim')});)JS"),
              "ok \"" + home_ + "/Σκηνές/πτώση.psim\"");
    EXPECT_EQ(get(home_ + "/Σκηνές/πτώση.psim"), "σκηνή");

    // The page's own invoke sends a Blob as its bytes and encodes Greek headers.
    EXPECT_EQ(run_js(main, "return JSON.stringify(await vortana.invoke('mcp_write', {}, "
                           "new Blob(['β']), {'x-kind': 'scene', 'x-path': '~/βήμα.psim'}));"),
              "\"" + home_ + "/βήμα.psim\"");
    EXPECT_EQ(get(home_ + "/βήμα.psim"), "β");

    // Large bodies arrive whole (a video is tens of megabytes).
    EXPECT_EQ(run_js(main, R"JS(
        const bytes = new Uint8Array(6 * 1024 * 1024);
        for (let i = 0; i < bytes.length; i++) bytes[i] = i % 251;
        return await invoke('mcp_write', bytes, {'Content-Type': 'application/octet-stream',
                                                 'x-kind': 'video-webm'});)JS"),
              "ok \"" + home_ + "/Vortana/Simulation.webm\"");
    const std::string video = get(home_ + "/Vortana/Simulation.webm");
    ASSERT_EQ(video.size(), 6u * 1024 * 1024);
    EXPECT_EQ(static_cast<unsigned char>(video[1000000]), 1000000 % 251);

    // A page window on the help page is an app page too.
    EXPECT_EQ(run_js(main, "return await invoke('open_page', JSON.stringify({url: "
                           "'vortana://localhost/help.html?from=test'}));"),
              "ok null");
    ASSERT_TRUE(spin_until([&] { return loaded(shell.view("page-0")); }));
    EXPECT_EQ(run_js(shell.view("page-0"), "return document.title + ' ' + "
                                           "await invoke('status_bar', '{}');"),
              "Βοήθεια του Vortana ok []");

    // alert() returns at once, leaving its dialog up; confirm() answers with a promise.
    EXPECT_EQ(run_js(main, "alert('Τέλος'); const answer = window.confirm('Συνέχεια;');"
                           "return String(answer instanceof Promise);"),
              "true");

    g_socket_service_stop(service);
    g_object_unref(service);
}

} // namespace
} // namespace vt::shell
