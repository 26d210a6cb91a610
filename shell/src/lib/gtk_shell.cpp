/*
 * Runs the application's windows on GTK and WebKit, each holding one web view whose page reaches
 * native code through two custom URI schemes and a few script message handlers. Content requests
 * are answered from the embedded table; bridge requests are checked by caller, then handed to the
 * router, whose answer may come later. The map of open windows by label is the shared state: the
 * bridge uses it to name the calling window, and scripts, dialogs and printing to find their
 * target. Work given to run_blocking runs on a worker thread and reports back to the main loop.
 */
#include "gtk_shell.h"

#include "app_page.h"
#include "content_policy.h"
#include "content_server.h"
#include "content_table.h"
#include "gtk_request_body.h"
#include "self_test_script.h"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdio>
#include <cstdlib>

namespace vt::shell {

namespace {

// Scripts every window gets before its page's own: confirm answers through a native dialog
// with a promise, and outside links go to the system opener instead of this window.
constexpr const char* page_environment = R"JS((() => {
  const handlers = window.webkit && window.webkit.messageHandlers;
  if (!handlers) return;
  window.confirm = (message) =>
    handlers.vortanaConfirm.postMessage(String(message ?? '')).then((ok) => ok === true);
  const outside = new Set(['http:', 'https:', 'mailto:', 'tel:']);
  window.addEventListener('click', (event) => {
    if (event.defaultPrevented || event.button !== 0 || event.metaKey || event.altKey) return;
    const link = event.target instanceof Element ? event.target.closest('a[href]') : null;
    if (!link) return;
    const base = document.querySelector('base[target]');
    const target = link.getAttribute('target') || (base && base.getAttribute('target')) || '';
    if (target !== '_blank' && !event.ctrlKey && !event.shiftKey) return;
    let address;
    try { address = new URL(link.href, document.baseURI); } catch (e) { return; }
    if (!outside.has(address.protocol)) return;
    event.preventDefault();
    handlers.vortanaOpen.postMessage(address.href);
  });
})();)JS";

// Takes over the error and frees it, so a caller must not touch its own pointer afterwards. A null
// error is accepted and gives "unknown error".
std::string error_text(GError* error) {
    std::string text = error != nullptr ? error->message : "unknown error";
    g_clear_error(&error);
    return text;
}

// Owns one reference to a GObject.
template <class T>
struct Ref {
    T* ptr = nullptr;

    // Adopts the reference the caller already holds and adds none, which suits the fresh objects
    // returned by the _new functions.
    explicit Ref(T* p) : ptr(p) {}

    ~Ref() {
        if (ptr != nullptr) {
            g_object_unref(ptr);
        }
    }

    // A copy would release the same single reference a second time.
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
};

// Answers a scheme request with the given status, type and extra headers. Both schemes end here
// for their normal answers, and the bridge for its refusals too.
void finish_with_bytes(WebKitURISchemeRequest* request, int status, std::string body,
                       const std::string& content_type,
                       const std::vector<std::pair<std::string, std::string>>& headers) {
    // The body moves to the heap because WebKit may read the stream after this function has
    // returned. The GBytes points into this string without copying it, and its free function
    // deletes the string when the last reader lets go.
    auto* owned = new std::string(std::move(body));
    GBytes* bytes = g_bytes_new_with_free_func(
        owned->data(), owned->size(), [](gpointer p) { delete static_cast<std::string*>(p); },
        owned);
    Ref<GInputStream> stream(g_memory_input_stream_new_from_bytes(bytes));
    const gint64 size = static_cast<gint64>(g_bytes_get_size(bytes));
    // The stream holds its own reference to the bytes, so this one can go; the size had to be
    // taken first.
    g_bytes_unref(bytes);
    Ref<WebKitURISchemeResponse> response(webkit_uri_scheme_response_new(stream.ptr, size));
    webkit_uri_scheme_response_set_status(response.ptr, static_cast<guint>(status), nullptr);
    webkit_uri_scheme_response_set_content_type(response.ptr, content_type.c_str());
    // The type also travels as a header: fetch() reads it from there, and
    // WebAssembly.instantiateStreaming refuses a module without it.
    SoupMessageHeaders* list = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    soup_message_headers_append(list, "Content-Type", content_type.c_str());
    for (const auto& [name, value] : headers) {
        soup_message_headers_append(list, name.c_str(), value.c_str());
    }
    webkit_uri_scheme_response_set_http_headers(response.ptr, list); // takes ownership
    webkit_uri_scheme_request_finish_with_response(request, response.ptr);
}

void serve_content_request(WebKitURISchemeRequest* request, gpointer) {
    // Keys are plain text; an address may carry them percent-encoded.
    const char* raw = webkit_uri_scheme_request_get_path(request);
    // Unescaping turns "/a%20b" into "/a b". It gives null for a malformed escape such as "%zz",
    // and then the raw path is looked up as it stands.
    gchar* decoded = g_uri_unescape_string(raw != nullptr ? raw : "", nullptr);
    const ContentResponse response = serve_content(
        embedded_content(), decoded != nullptr ? decoded : (raw != nullptr ? raw : ""));
    g_free(decoded);
    // Failures are reported as load errors instead of HTTP statuses: an unknown key becomes "not
    // found", and every other outcome "invalid data".
    if (response.outcome != ContentResponse::Outcome::Served) {
        GError* error = g_error_new_literal(G_IO_ERROR,
                                            response.outcome == ContentResponse::Outcome::NotFound
                                                ? G_IO_ERROR_NOT_FOUND
                                                : G_IO_ERROR_INVALID_DATA,
                                            response.message.c_str());
        webkit_uri_scheme_request_finish_error(request, error);
        g_error_free(error);
        return;
    }
    std::vector<std::pair<std::string, std::string>> headers;
    // The policy header is sent only for entries that have a policy; an empty value would say
    // nothing to the page.
    if (!response.policy.empty()) {
        headers.emplace_back("Content-Security-Policy", response.policy);
    }
    finish_with_bytes(request, 200, response.body, response.content_type, headers);
}

// Turns one request into a command call. The order matters: preflight and method are settled
// first, then the caller is judged by its window and origin, and only then is the body read and
// the call dispatched.
void serve_bridge_request(WebKitURISchemeRequest* request, gpointer data) {
    auto* shell = static_cast<GtkShell*>(data);
    CommandCall call;
    std::string path = webkit_uri_scheme_request_get_path(request);
    // The path "/save" names the command "save"; extra leading slashes are dropped too, and an
    // empty path leaves an empty name.
    while (!path.empty() && path.front() == '/') {
        path.erase(0, 1);
    }
    call.name = path;
    std::string content_type;
    std::string origin;
    if (SoupMessageHeaders* headers = webkit_uri_scheme_request_get_http_headers(request)) {
        SoupMessageHeadersIter it;
        soup_message_headers_iter_init(&it, headers);
        const char* name = nullptr;
        const char* value = nullptr;
        while (soup_message_headers_iter_next(&it, &name, &value)) {
            // HTTP header names ignore case, so they are stored in lower case and whoever reads
            // the call can compare them directly. Values keep their case. If Origin or
            // Content-Type comes twice, the last one counts here.
            std::string lower = name;
            for (char& c : lower) {
                c = g_ascii_tolower(c);
            }
            if (lower == "origin") {
                origin = value;
            } else if (lower == "content-type") {
                content_type = value;
            }
            call.headers.emplace_back(std::move(lower), value);
        }
    }
    // Every answer may be read by whoever asked: a refused caller learns only "not allowed".
    std::vector<std::pair<std::string, std::string>> cors = {
        {"Access-Control-Allow-Origin", origin.empty() ? "*" : origin},
        {"Access-Control-Allow-Headers", "*"},
        {"Access-Control-Allow-Methods", "POST"},
    };
    const char* method = webkit_uri_scheme_request_get_http_method(request);
    // The browser's preflight carries no command, so it is answered before the POST test, which
    // would otherwise refuse it and block the real request that follows.
    if (method != nullptr && g_ascii_strcasecmp(method, "OPTIONS") == 0) {
        finish_with_bytes(request, 204, "", "text/plain", cors);
        return;
    }
    if (method == nullptr || g_ascii_strcasecmp(method, "POST") != 0) {
        // A link or an image pointing at the bridge is no command.
        finish_with_bytes(request, 405, "commands are sent with POST", "text/plain; charset=utf-8",
                          cors);
        return;
    }
    call.sender_origin = origin;
    WebKitWebView* view = webkit_uri_scheme_request_get_web_view(request);
    // The label comes from the view that sent the request and not from anything the page says, so
    // a page cannot pass itself off as another window.
    call.window_label = shell->label_of(view);
    const char* address = view != nullptr ? webkit_web_view_get_uri(view) : nullptr;
    call.view_address = address != nullptr ? address : "";
    if (call.window_label.empty()) {
        call.view_address.clear(); // not one of our windows: the rule refuses it
    }
    // Two facts have to agree with the rule: the address the view is showing now and the origin
    // the request claims.
    if (!caller_allowed(call.view_address, call.sender_origin)) {
        // Refused before the body is touched: see gtk_request_body.h for why an outside page's body
        // must never be read.
        finish_with_bytes(request, 400, "not allowed", "text/plain; charset=utf-8", cors);
        return;
    }
    // This is a prefix test, so "application/octet-stream; x=1" also counts as raw. The value is
    // compared with its case, and a missing type means the body is not raw.
    call.body.raw = content_type.rfind("application/octet-stream", 0) == 0;
    call.body.bytes = read_request_body(request);
    // The answer may come after this handler has returned, so the request is kept alive until
    // then. The callback gives the reference back, which means it has to run exactly once: without
    // it the page would wait forever and the request would leak.
    g_object_ref(request);
    // The headers are copied into the callback because the local list is gone when a late answer
    // arrives. A failed command is sent as status 400 with its message as plain text, a successful
    // one as JSON.
    shell->router().dispatch(call, [request, cors](Result<std::string> result) {
        if (result) {
            finish_with_bytes(request, 200, *result, "application/json", cors);
        } else {
            finish_with_bytes(request, 400, result.error().message, "text/plain; charset=utf-8",
                              cors);
        }
        g_object_unref(request);
    });
}

// Replaces WebKit's own alert with a GTK message box. Returning FALSE for the other kinds leaves
// them to WebKit's default handling; TRUE says the dialog has been dealt with.
gboolean on_script_dialog(WebKitWebView* view, WebKitScriptDialog* dialog, gpointer) {
    if (webkit_script_dialog_get_dialog_type(dialog) != WEBKIT_SCRIPT_DIALOG_ALERT) {
        return FALSE;
    }
    // Handled without holding the dialog, so alert() returns at once while ours stays up.
    GtkWidget* top = gtk_widget_get_toplevel(GTK_WIDGET(view));
    // The page's text goes through "%s", so a percent sign in it is shown and not read as a
    // format.
    GtkWidget* box = gtk_message_dialog_new(
        GTK_IS_WINDOW(top) ? GTK_WINDOW(top) : nullptr, GTK_DIALOG_DESTROY_WITH_PARENT,
        GTK_MESSAGE_INFO, GTK_BUTTONS_OK, "%s", webkit_script_dialog_get_message(dialog));
    // Any response, including closing the box, destroys it; nothing else keeps track of it.
    g_signal_connect(box, "response", G_CALLBACK(gtk_widget_destroy), nullptr);
    gtk_widget_show(box);
    return TRUE;
}

// Shows the question and returns at once; the page's promise is settled later, from the box's
// response handler. Returning TRUE tells WebKit that the reply is being handled here.
gboolean on_confirm(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply,
                    gpointer data) {
    auto* window = static_cast<GtkWidget*>(data);
    gchar* message = jsc_value_to_string(value);
    GtkWidget* box = gtk_message_dialog_new(GTK_WINDOW(window), GTK_DIALOG_DESTROY_WITH_PARENT,
                                            GTK_MESSAGE_QUESTION, GTK_BUTTONS_OK_CANCEL, "%s",
                                            message != nullptr ? message : "");
    g_free(message);

    // What the answer needs once this function has returned: the reply to settle and the script
    // context in which to make the value.
    struct Pending {
        WebKitScriptMessageReply* reply;
        JSCContext* context;
    };

    // Both are borrowed for the length of the signal, so each gets a reference of its own. The
    // cleanup function below drops what is still held.
    auto* pending = new Pending{webkit_script_message_reply_ref(reply),
                                JSC_CONTEXT(g_object_ref(jsc_value_get_context(value)))};
    g_signal_connect_data(
        box, "response", G_CALLBACK(+[](GtkDialog* d, gint response, gpointer p) {
            auto* pend = static_cast<Pending*>(p);
            // Only the OK button gives true. Cancel, Escape and closing the box all give false.
            JSCValue* answer = jsc_value_new_boolean(pend->context, response == GTK_RESPONSE_OK);
            webkit_script_message_reply_return_value(pend->reply, answer);
            g_object_unref(answer);
            webkit_script_message_reply_unref(pend->reply);
            // Marks the reply as already released, so that the cleanup, which runs when the box
            // goes away, does not release it twice.
            pend->reply = nullptr;
            gtk_widget_destroy(GTK_WIDGET(d));
        }),
        pending,
        [](gpointer p, GClosure*) {
            auto* pend = static_cast<Pending*>(p);
            // The reply is still here when the box was destroyed without a response, for example
            // together with its parent window.
            if (pend->reply != nullptr) {
                webkit_script_message_reply_unref(pend->reply);
            }
            g_object_unref(pend->context);
            delete pend;
        },
        GConnectFlags(0));
    gtk_widget_show(box);
    return TRUE;
}

// Receives the addresses posted by the click listener in page_environment and passes them to the
// system opener.
gboolean on_open_link(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply*,
                      gpointer data) {
    auto* shell = static_cast<GtkShell*>(data);
    gchar* text = jsc_value_to_string(value);
    const std::string address = text != nullptr ? text : "";
    g_free(text);
    auto parsed = parse_address(address);
    if (parsed && (parsed->scheme == "http" || parsed->scheme == "https" ||
                   parsed->scheme == "mailto" || parsed->scheme == "tel")) {
        (void)shell->open_externally(address);
    }
    return TRUE;
}

// A snapshot name becomes a file name in the artefacts folder: short, and nothing that could
// leave the folder.
bool snapshot_name_valid(const std::string& name) {
    // Between 1 and 64 characters are accepted, counted before the ".png" ending is added.
    if (name.empty() || name.size() > 64) {
        return false;
    }
    for (char c : name) {
        // Dots and slashes are outside the set, so "../x" fails at its first character and "a.b"
        // at its second.
        if (!g_ascii_isalnum(c) && c != '-' && c != '_') {
            return false;
        }
    }
    return true;
}

// What the snapshot handler needs for one window. It is made in open_window and deleted with the
// signal connection, and the view pointer in it holds no reference.
struct SnapshotTarget {
    WebKitWebView* view; // owns the content manager this target's handler hangs on
    std::string folder;
};

// Saves the visible part of the page as a PNG and answers with the file's path. A bad name or
// folder is refused at once; the picture itself is taken asynchronously, so that answer comes from
// the callback.
gboolean on_snapshot(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply,
                     gpointer data) {
    auto* target = static_cast<SnapshotTarget*>(data);
    gchar* text = jsc_value_to_string(value);
    const std::string name = text != nullptr ? text : "";
    g_free(text);
    if (!snapshot_name_valid(name)) {
        webkit_script_message_reply_return_error_message(reply, "not a snapshot name");
        return TRUE;
    }
    // The folder and its parents are made on first use; one that is already there counts as
    // success.
    if (g_mkdir_with_parents(target->folder.c_str(), 0755) != 0) {
        webkit_script_message_reply_return_error_message(reply,
                                                         "the artefacts folder cannot be made");
        return TRUE;
    }

    struct Pending {
        WebKitScriptMessageReply* reply;
        JSCContext* context;
        std::string path;
    };

    // The name "start" becomes "start.png" inside the folder. An existing file of that name is
    // overwritten.
    gchar* path = g_build_filename(target->folder.c_str(), (name + ".png").c_str(), nullptr);
    // The callback runs after this handler has returned, so the reply and the context are
    // referenced here; the callback releases both and deletes the record on every path.
    auto* pending = new Pending{webkit_script_message_reply_ref(reply),
                                JSC_CONTEXT(g_object_ref(jsc_value_get_context(value))), path};
    g_free(path);
    webkit_web_view_get_snapshot(
        target->view, WEBKIT_SNAPSHOT_REGION_VISIBLE, WEBKIT_SNAPSHOT_OPTIONS_NONE, nullptr,
        +[](GObject* source, GAsyncResult* result, gpointer p) {
            auto* pend = static_cast<Pending*>(p);
            GError* error = nullptr;
            cairo_surface_t* surface =
                webkit_web_view_get_snapshot_finish(WEBKIT_WEB_VIEW(source), result, &error);
            // Stays empty on success. Taking the picture and writing the file both report through
            // it, so there is a single place that answers the page.
            std::string failure;
            if (surface == nullptr) {
                failure = error_text(error);
            } else {
                const cairo_status_t written =
                    cairo_surface_write_to_png(surface, pend->path.c_str());
                if (written != CAIRO_STATUS_SUCCESS) {
                    failure = cairo_status_to_string(written);
                }
                cairo_surface_destroy(surface);
            }
            if (failure.empty()) {
                JSCValue* answer = jsc_value_new_string(pend->context, pend->path.c_str());
                webkit_script_message_reply_return_value(pend->reply, answer);
                g_object_unref(answer);
            } else {
                webkit_script_message_reply_return_error_message(pend->reply, failure.c_str());
            }
            webkit_script_message_reply_unref(pend->reply);
            g_object_unref(pend->context);
            delete pend;
        },
        pending);
    return TRUE;
}

// The self-test asks for another window size ("1024x768"): the window is resized and the
// answer comes at once; the page waits for its own size to follow.
gboolean on_resize(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply,
                   gpointer data) {
    gchar* text = jsc_value_to_string(value);
    int width = 0;
    int height = 0;
    char rest = 0;
    // The third conversion is there to catch trailing text: "1024x768" fills two values and
    // passes, while "1024x768px" fills three and "1024" only one, and both are refused.
    const bool read = text != nullptr && std::sscanf(text, "%dx%d%c", &width, &height, &rest) == 2;
    g_free(text);
    // The lower bounds match the minimum size set in open_window, below which the window would not
    // shrink anyway, leaving the page waiting for a size that does not come.
    if (!read || width < 640 || height < 480 || width > 4096 || height > 4096) {
        webkit_script_message_reply_return_error_message(reply, "not a window size");
        return TRUE;
    }
    gtk_window_resize(GTK_WINDOW(data), width, height);
    JSCValue* answer = jsc_value_new_string(jsc_value_get_context(value), "ok");
    webkit_script_message_reply_return_value(reply, answer);
    g_object_unref(answer);
    return TRUE;
}

// Decides only about requests for a new window; FALSE leaves ordinary navigation and responses to
// WebKit's default.
gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision,
                          WebKitPolicyDecisionType type, gpointer data) {
    if (type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
        return FALSE;
    }
    // window.open and target=_blank links that the page script did not catch: outside
    // addresses go to the user's browser, and no window is made from here.
    auto* shell = static_cast<GtkShell*>(data);
    WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
        WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    auto parsed = parse_address(uri != nullptr ? uri : "");
    if (parsed && (parsed->scheme == "http" || parsed->scheme == "https" ||
                   parsed->scheme == "mailto" || parsed->scheme == "tel")) {
        (void)shell->open_externally(uri);
    }
    // The request is ignored whatever its scheme was, so an address that was not opened outside
    // simply does nothing.
    webkit_policy_decision_ignore(decision);
    return TRUE;
}

// Scales the embedded icon to a square of the given size. The caller owns the result; null means
// the entry is missing or cannot be unpacked or decoded, and the window then does without that
// size.
GdkPixbuf* icon_of_size(int size) {
    const ContentEntry* entry = find_entry(embedded_content(), "icons/icon-512.png");
    if (entry == nullptr) {
        return nullptr;
    }
    auto png = unpack_entry(embedded_content(), *entry);
    if (!png) {
        return nullptr;
    }
    GdkPixbufLoader* loader = gdk_pixbuf_loader_new();
    GdkPixbuf* scaled = nullptr;
    if (gdk_pixbuf_loader_write(loader, reinterpret_cast<const guchar*>(png->data()), png->size(),
                                nullptr) &&
        gdk_pixbuf_loader_close(loader, nullptr)) {
        // This picture belongs to the loader and goes with it, while the scaled copy is a separate
        // object that can be returned.
        if (GdkPixbuf* full = gdk_pixbuf_loader_get_pixbuf(loader)) {
            scaled = gdk_pixbuf_scale_simple(full, size, size, GDK_INTERP_BILINEAR);
        }
    } else {
        gdk_pixbuf_loader_close(loader, nullptr);
    }
    g_object_unref(loader);
    return scaled;
}

} // namespace

// Prepares the web context shared by the windows and registers both schemes on it, before any view
// can ask for an address. No window is opened here.
GtkShell::GtkShell(std::optional<std::string> self_test)
    : self_test_(self_test.has_value()), router_(*this, opened_, std::move(self_test)) {
    const char* artefacts = g_getenv("VORTANA_ARTEFACTS");
    // Snapshots need both a self-test run and a non-empty folder in the environment. Otherwise
    // artefacts_ stays empty and open_window leaves the snapshot handler out.
    if (self_test_ && artefacts != nullptr && *artefacts != '\0') {
        artefacts_ = artefacts;
    }
    if (self_test_) {
        // A constructor has no status to return, so a failure is kept as text and reported by
        // open_window, which refuses to open any window while it is set.
        auto script = self_test_page_errors(embedded_content());
        if (script) {
            page_errors_script_ = std::move(*script);
        } else {
            page_errors_missing_ = script.error().message;
        }
    }
    context_ = webkit_web_context_new();
    webkit_web_context_register_uri_scheme(context_, std::string(content_scheme).c_str(),
                                           serve_content_request, this, nullptr);
    webkit_web_context_register_uri_scheme(context_, std::string(bridge_scheme).c_str(),
                                           serve_bridge_request, this, nullptr);
    WebKitSecurityManager* security = webkit_web_context_get_security_manager(context_);
    for (std::string_view scheme : {content_scheme, bridge_scheme}) {
        const std::string name(scheme);
        // Marking the schemes as secure lets their pages use features limited to secure contexts,
        // and marking them as CORS-enabled lets a content page send requests to the bridge, which
        // is a different origin.
        webkit_security_manager_register_uri_scheme_as_secure(security, name.c_str());
        webkit_security_manager_register_uri_scheme_as_cors_enabled(security, name.c_str());
    }
}

GtkShell::~GtkShell() {
    // The windows' handlers and the schemes carry this shell, so no window may outlive it.
    std::map<std::string, Window> windows;
    // Emptying the member first means that lookups made while the windows are being torn down find
    // none of them.
    windows.swap(windows_);
    for (auto& [label, window] : windows) {
        // Without this, each destruction would call on_window_destroyed and, for the main window,
        // ask the GTK loop to quit.
        g_signal_handlers_disconnect_by_data(window.window, this);
        gtk_widget_destroy(window.window);
    }
    g_object_unref(context_);
}

// Forgets a window the user has closed, so its label can be used again. Closing the one labelled
// "main" ends the GTK loop, even if others are still open.
void GtkShell::on_window_destroyed(GtkWidget* widget, void* data) {
    auto* shell = static_cast<GtkShell*>(data);
    for (auto it = shell->windows_.begin(); it != shell->windows_.end(); ++it) {
        if (it->second.window == widget) {
            // Read before the erase, which destroys the label along with the entry.
            const bool main = it->first == "main";
            shell->windows_.erase(it);
            if (main) {
                gtk_main_quit();
            }
            return;
        }
    }
}

// Builds a window in a fixed order: scripts and message handlers, the view, the window's own
// settings, the entry in windows_, and the load last, so the page finds everything in place when
// it starts. A refusal comes before anything has been created.
Status GtkShell::open_window(const std::string& label, const std::string& address,
                             const std::string& title, int width, int height) {
    // A second window under the same label would replace the map entry and leave the first one
    // unreachable.
    if (windows_.count(label) != 0) {
        return invalid("a window labelled " + label + " is already open");
    }
    if (self_test_ && !page_errors_missing_.empty()) {
        return invalid(page_errors_missing_);
    }
    WebKitUserContentManager* content = webkit_user_content_manager_new();
    // Injected at document start and into the top frame only, so the page's own scripts already
    // see the replaced confirm, while embedded frames do not get it.
    WebKitUserScript* script =
        webkit_user_script_new(page_environment, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(content, script);
    webkit_user_script_unref(script);
    if (self_test_) {
        WebKitUserScript* errors = webkit_user_script_new(
            page_errors_script_.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
            WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
        webkit_user_content_manager_add_script(content, errors);
        webkit_user_script_unref(errors);
    }
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    // The handlers are registered before the load because page_environment gives up when the page
    // has no message handlers.
    webkit_user_content_manager_register_script_message_handler_with_reply(
        content, "vortanaConfirm", nullptr);
    webkit_user_content_manager_register_script_message_handler_with_reply(content, "vortanaOpen",
                                                                           nullptr);
    // The part after "::" selects the handler by name. Confirm gets the window as the parent for
    // its box; links get the shell, which opens them.
    g_signal_connect(content, "script-message-with-reply-received::vortanaConfirm",
                     G_CALLBACK(on_confirm), window);
    g_signal_connect(content, "script-message-with-reply-received::vortanaOpen",
                     G_CALLBACK(on_open_link), this);

    // The context and the content manager can be set only while the view is being constructed,
    // hence g_object_new with properties.
    auto* view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context_,
                                              "user-content-manager", content, nullptr));
    g_object_unref(content); // the view holds it
    g_signal_connect(view, "script-dialog", G_CALLBACK(on_script_dialog), nullptr);
    g_signal_connect(view, "decide-policy", G_CALLBACK(on_decide_policy), this);
    if (self_test_) {
        // What WebKit itself says on the console (and the page's own messages) goes to standard
        // output too, beside the report, for whoever reads a failed run.
        webkit_settings_set_enable_write_console_messages_to_stdout(
            webkit_web_view_get_settings(view), TRUE);
    }
    if (self_test_) {
        // The resize handler exists only in self-test runs, so an ordinary page cannot change the
        // window's size through it.
        webkit_user_content_manager_register_script_message_handler_with_reply(
            content, "vortanaResize", nullptr);
        g_signal_connect(content, "script-message-with-reply-received::vortanaResize",
                         G_CALLBACK(on_resize), window);
    }
    if (!artefacts_.empty()) {
        webkit_user_content_manager_register_script_message_handler_with_reply(
            content, "vortanaSnapshot", nullptr);
        // The connection owns the target record: when the content manager goes, the cleanup
        // function deletes it.
        g_signal_connect_data(
            content, "script-message-with-reply-received::vortanaSnapshot", G_CALLBACK(on_snapshot),
            new SnapshotTarget{view, artefacts_},
            [](gpointer p, GClosure*) { delete static_cast<SnapshotTarget*>(p); },
            GConnectFlags(0));
    }

    gtk_window_set_title(GTK_WINDOW(window), title.c_str());
    gtk_window_set_default_size(GTK_WINDOW(window), width, height);
    GdkGeometry hints{};
    hints.min_width = 640;
    hints.min_height = 480;
    gtk_window_set_geometry_hints(GTK_WINDOW(window), nullptr, &hints, GDK_HINT_MIN_SIZE);
    GList* icons = nullptr;
    // Two sizes are offered so the desktop can pick the nearer one. If neither can be made, the
    // list stays null and no icon is set.
    for (int size : {128, 256}) {
        if (GdkPixbuf* icon = icon_of_size(size)) {
            icons = g_list_append(icons, icon);
        }
    }
    if (icons != nullptr) {
        gtk_window_set_icon_list(GTK_WINDOW(window), icons);
        // The window has taken its own references, so the list and the ones made here are
        // released.
        g_list_free_full(icons, g_object_unref);
    }
    gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));
    g_signal_connect(window, "destroy", G_CALLBACK(on_window_destroyed), this);
    // Marks the view once a load has finished: right after load_uri the view may not say it is
    // loading yet, and a script run then would go to the blank document being replaced.
    g_signal_connect(view, "load-changed",
                     G_CALLBACK(+[](WebKitWebView* loaded, WebKitLoadEvent event, gpointer) {
                         if (event == WEBKIT_LOAD_FINISHED) {
                             // The mark is not taken away when a later load starts, which is why
                             // those who read it also ask whether the view is loading.
                             g_object_set_data(G_OBJECT(loaded), "vortana-loaded",
                                               GINT_TO_POINTER(1));
                         }
                     }),
                     nullptr);
    // Entered before the load begins: a bridge request from a view that is not in the map has no
    // label and is refused.
    windows_[label] = Window{window, view};
    gtk_widget_show_all(window);
    webkit_web_view_load_uri(view, address.c_str());
    return {};
}

// Null for an unknown label; the pointer is borrowed and good only while the window is open.
WebKitWebView* GtkShell::view(const std::string& label) const {
    auto it = windows_.find(label);
    return it == windows_.end() ? nullptr : it->second.view;
}

// The reverse lookup for the bridge. An empty string means the view belongs to no open window, and
// a null view ends the same way.
std::string GtkShell::label_of(WebKitWebView* view) const {
    for (const auto& [label, window] : windows_) {
        if (window.view == view) {
            return label;
        }
    }
    return "";
}

namespace {

// Hooks carry the laboratory's data (assistant requests, file news): a window that has been
// led to a web page does not get them.
bool run_in_content(WebKitWebView* view, const std::string& script) {
    const char* address = webkit_web_view_get_uri(view);
    // The address is checked at the moment of running and not when the script was asked for, since
    // the view may have moved on in between.
    if (address == nullptr || !shows_content(address)) {
        return false;
    }
    // No callback is given, so the script's result and any exception are dropped. True therefore
    // means that the script was handed over, not that it succeeded.
    webkit_web_view_evaluate_javascript(view, script.c_str(), -1, nullptr, nullptr, nullptr,
                                        nullptr, nullptr);
    return true;
}

} // namespace

// Runs the script without asking about loading; false means no such window, or one that shows
// something other than the embedded content.
bool GtkShell::run_script(const std::string& label, const std::string& script) {
    WebKitWebView* v = view(label);
    return v != nullptr && run_in_content(v, script);
}

bool GtkShell::run_script_if_loaded(const std::string& label, const std::string& script) {
    // A script handed to a page still loading may run in the document being replaced, or not
    // at all.
    WebKitWebView* v = view(label);
    // Both tests are needed: the mark rules out a view whose first load has not finished, and
    // is_loading a page that is being reloaded or replaced.
    return v != nullptr && g_object_get_data(G_OBJECT(v), "vortana-loaded") != nullptr &&
           !webkit_web_view_is_loading(v) && run_in_content(v, script);
}

// Runs the script now if the page is ready, otherwise once after the load ends. An unknown label,
// or a page that turns out not to be content, drops the script silently.
void GtkShell::run_script_when_loaded(const std::string& label, const std::string& script) {
    WebKitWebView* v = view(label);
    if (v == nullptr) {
        return;
    }
    if (g_object_get_data(G_OBJECT(v), "vortana-loaded") != nullptr &&
        !webkit_web_view_is_loading(v)) {
        (void)run_script(label, script);
        return;
    }

    // The handler's number is kept beside the script so that the callback can disconnect itself.
    struct Waiting {
        std::string script;
        gulong handler = 0;
    };

    auto* waiting = new Waiting{script};
    // If the view is destroyed before a load finishes, the connection goes with it and the cleanup
    // function still frees the record.
    waiting->handler = g_signal_connect_data(
        v, "load-changed", G_CALLBACK(+[](WebKitWebView* view, WebKitLoadEvent event, gpointer p) {
            auto* w = static_cast<Waiting*>(p);
            // Started, redirected and committed come first; the script has to wait for the last
            // event.
            if (event != WEBKIT_LOAD_FINISHED) {
                return;
            }
            (void)run_in_content(view, w->script);
            g_signal_handler_disconnect(view, w->handler); // frees w
        }),
        waiting, [](gpointer p, GClosure*) { delete static_cast<Waiting*>(p); }, GConnectFlags(0));
}

// Documents and videos stay unset when the desktop names no such folder; home is always filled in.
UserFolders GtkShell::user_folders() {
    UserFolders folders;
    folders.home = g_get_home_dir();
    if (const char* docs = g_get_user_special_dir(G_USER_DIRECTORY_DOCUMENTS)) {
        folders.documents = docs;
    }
    if (const char* videos = g_get_user_special_dir(G_USER_DIRECTORY_VIDEOS)) {
        folders.videos = videos;
    }
    return folders;
}

namespace {

using Chosen = std::function<void(std::optional<std::string>)>;

// Shows a file dialog and reports the path through done, or no value when the user cancels. It
// takes over the caller's reference to the chooser, and returns before the user has chosen.
void run_chooser(GtkFileChooserNative* chooser, Chosen done) {
    auto* callback = new Chosen(std::move(done));
    // The callback lives on the heap until the signal connection is dropped, since the response
    // comes long after this function has returned.
    g_signal_connect_data(
        chooser, "response", G_CALLBACK(+[](GtkNativeDialog* dialog, gint response, gpointer p) {
            auto* cb = static_cast<Chosen*>(p);
            std::optional<std::string> path;
            if (response == GTK_RESPONSE_ACCEPT) {
                if (gchar* file = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog))) {
                    path = file;
                    g_free(file);
                }
            }
            // The callback is moved out first because releasing the dialog below can delete the
            // heap copy. It then runs last, from a local, and is free to open another dialog.
            Chosen run = std::move(*cb);
            *cb = nullptr;
            g_object_unref(dialog); // the reference taken when the dialog was made
            run(std::move(path));
        }),
        callback, [](gpointer p, GClosure*) { delete static_cast<Chosen*>(p); }, GConnectFlags(0));
    gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(chooser), TRUE);
    gtk_native_dialog_show(GTK_NATIVE_DIALOG(chooser));
}

// A documents folder that is set but does not exist on disk is passed over in favour of home.
std::string start_folder(const UserFolders& folders) {
    if (folders.documents && g_file_test(folders.documents->c_str(), G_FILE_TEST_IS_DIR)) {
        return *folders.documents;
    }
    return folders.home;
}

} // namespace

void GtkShell::choose_file_to_open(const std::string& label,
                                   const std::vector<std::string>& extensions, Chosen done) {
    auto it = windows_.find(label);
    // An unknown label is no error here: the dialog is simply shown without a parent.
    GtkWindow* parent = it == windows_.end() ? nullptr : GTK_WINDOW(it->second.window);
    GtkFileChooserNative* chooser = gtk_file_chooser_native_new(
        nullptr, parent, GTK_FILE_CHOOSER_ACTION_OPEN, nullptr, nullptr);
    gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(chooser),
                                        start_folder(user_folders()).c_str());
    if (!extensions.empty()) {
        GtkFileFilter* filter = gtk_file_filter_new();
        std::string name;
        for (const std::string& e : extensions) {
            // The extensions come without a dot. For "png" and "svg" the filter is named "png,
            // svg" and matches "*.png" and "*.svg"; an empty list adds no filter, so all files are
            // shown.
            name += name.empty() ? e : ", " + e;
            gtk_file_filter_add_pattern(filter, ("*." + e).c_str());
        }
        gtk_file_filter_set_name(filter, name.c_str());
        gtk_file_chooser_add_filter(GTK_FILE_CHOOSER(chooser), filter);
    }
    run_chooser(chooser, std::move(done));
}

void GtkShell::choose_file_to_save(const std::string& label, const std::string& suggested_name,
                                   Chosen done) {
    auto it = windows_.find(label);
    GtkWindow* parent = it == windows_.end() ? nullptr : GTK_WINDOW(it->second.window);
    GtkFileChooserNative* chooser = gtk_file_chooser_native_new(
        nullptr, parent, GTK_FILE_CHOOSER_ACTION_SAVE, nullptr, nullptr);
    // GTK asks before an existing file is chosen, so done receives a path the user has already
    // agreed to overwrite.
    gtk_file_chooser_set_do_overwrite_confirmation(GTK_FILE_CHOOSER(chooser), TRUE);
    gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(chooser),
                                        start_folder(user_folders()).c_str());
    gtk_file_chooser_set_current_name(GTK_FILE_CHOOSER(chooser), suggested_name.c_str());
    const std::string extension = extension_of(suggested_name);
    // A suggested name without an extension gets no filter. The filter only narrows the list shown
    // and adds no ending to what the user types.
    if (!extension.empty()) {
        GtkFileFilter* filter = gtk_file_filter_new();
        gtk_file_filter_set_name(filter, extension.c_str());
        gtk_file_filter_add_pattern(filter, ("*." + extension).c_str());
        gtk_file_chooser_add_filter(GTK_FILE_CHOOSER(chooser), filter);
    }
    run_chooser(chooser, std::move(done));
}

// Hands the address to the desktop's default application without checking its scheme; the two
// callers in this code that take addresses from pages check it first. Success means the launch was
// accepted.
Status GtkShell::open_externally(const std::string& uri) {
    GError* error = nullptr;
    if (!g_app_info_launch_default_for_uri(uri.c_str(), nullptr, &error)) {
        return invalid(error_text(error));
    }
    return {};
}

Status GtkShell::open_page_window(const std::string& label, const std::string& url) {
    return open_window(label, url, "Vortana", 1100, 820);
}

// Success means that printing was scheduled; what happens in the dialog is not reported back.
Status GtkShell::print_window(const std::string& label) {
    WebKitWebView* v = view(label);
    if (v == nullptr) {
        return invalid("no window labelled " + label);
    }
    // The print dialog runs its own loop; it is shown after the command has answered.
    g_object_ref(v);
    // The idle source runs once and then drops the reference through its destroy function. That
    // reference keeps the view valid if its window is closed before the dialog comes up.
    g_idle_add_full(
        G_PRIORITY_DEFAULT_IDLE,
        [](gpointer p) -> gboolean {
            auto* view = static_cast<WebKitWebView*>(p);
            WebKitPrintOperation* op = webkit_print_operation_new(view);
            GtkWidget* top = gtk_widget_get_toplevel(GTK_WIDGET(view));
            // A view whose window has gone has no window at its top, and the dialog then opens
            // without a parent.
            webkit_print_operation_run_dialog(op, GTK_IS_WINDOW(top) ? GTK_WINDOW(top) : nullptr);
            g_object_unref(op);
            return G_SOURCE_REMOVE;
        },
        v, g_object_unref);
    return {};
}

// The window is brought to the front even when the script was not run, for instance because it
// shows an outside page.
void GtkShell::run_in_main_window(const std::string& script) {
    (void)run_script("main", script);
    auto it = windows_.find("main");
    if (it != windows_.end()) {
        gtk_window_present(GTK_WINDOW(it->second.window));
    }
}

void GtkShell::exit_process(int status) {
    // This does not return, and objects on the stack, unlike static ones, are not destroyed on the
    // way out.
    std::exit(status);
}

namespace {

// Carries one job between the threads. The outcome is empty until the work has returned, and the
// task decides when the record is deleted.
struct BlockingJob {
    std::function<Result<std::string>()> work;
    std::function<void(Result<std::string>)> done;
    std::optional<Result<std::string>> outcome;
};

} // namespace

// Runs work on a GTask worker thread and done on the main loop afterwards. The work must therefore
// keep away from GTK and WebKit objects, while done may use them.
void GtkShell::run_blocking(std::function<Result<std::string>()> work,
                            std::function<void(Result<std::string>)> done) {
    auto* job = new BlockingJob{std::move(work), std::move(done), std::nullopt};
    // The callback runs in the main context, where the task was made.
    GTask* task = g_task_new(
        nullptr, nullptr,
        [](GObject*, GAsyncResult* result, gpointer) {
            auto* j = static_cast<BlockingJob*>(g_task_get_task_data(G_TASK(result)));
            // The outcome is filled by now, because the worker stores it before it returns the
            // task.
            j->done(std::move(*j->outcome));
        },
        nullptr);
    g_task_set_task_data(task, job, [](gpointer p) { delete static_cast<BlockingJob*>(p); });
    g_task_run_in_thread(task, [](GTask* t, gpointer, gpointer data, GCancellable*) {
        auto* j = static_cast<BlockingJob*>(data);
        // Stored before the task is returned, since the return is what lets the main loop go on to
        // read it. A failed result travels the same way, so the task itself always returns TRUE.
        j->outcome.emplace(j->work());
        g_task_return_boolean(t, TRUE);
    });
    // The running task holds its own reference until the callback has been made, after which the
    // job is deleted with it.
    g_object_unref(task);
}

} // namespace vt::shell
