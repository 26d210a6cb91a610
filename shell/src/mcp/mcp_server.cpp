/*
 * Serves HTTP on the loopback address from a dedicated thread running its own GLib main loop.
 * Connections arrive through a GSocketService, pass the connection limit and go to libsoup, which
 * hands finished requests to `handle`. An accepted request is paused, registered with
 * PendingReplies and forwarded to the page; `complete` later writes the answer and resumes it.
 * Answers may start on other threads, so they are posted to the endpoint's thread, which owns the
 * connection list and the waiting map. Public calls that touch the listener go there too, and
 * block until done.
 */
#include "mcp_server.h"

#include "request_rules.h"

#include <gio/gio.h>
#include <libsoup/soup.h>

#include <atomic>
#include <future>
#include <list>
#include <map>
#include <thread>

namespace vt::shell {

namespace {

using Task = std::function<void()>;

// Takes ownership of `error` and frees it, so a caller must read the code or domain before calling
// and not use its own pointer afterwards.
std::string error_text(GError* error) {
    std::string text = error != nullptr ? error->message : "unknown error";
    g_clear_error(&error);
    return text;
}

// The last value of a header, as a repeated name leaves it; none when absent.
std::optional<std::string> last_header(SoupMessageHeaders* headers, const char* name) {
    std::optional<std::string> value;
    SoupMessageHeadersIter it;
    soup_message_headers_iter_init(&it, headers);
    const char* n = nullptr;
    const char* v = nullptr;
    while (soup_message_headers_iter_next(&it, &n, &v)) {
        if (g_ascii_strcasecmp(n, name) == 0) {
            value = v;
        }
    }
    return value;
}

// Ends both directions but leaves the descriptor open: the connection object still belongs to
// libsoup or GIO, and its release is what frees the Conn.
void shut(GSocket* socket) {
    if (socket != nullptr) {
        g_socket_shutdown(socket, TRUE, TRUE, nullptr);
    }
}

} // namespace

struct McpServer::Impl {
    // Bookkeeping for one accepted connection, used on the endpoint's thread. It holds no
    // reference to the connection object itself, whose end triggers `on_connection_gone`.
    struct Conn {
        Impl* impl;
        GSocket* socket;          // our reference, to shut it down
        GSource* timer = nullptr; // the deadline in force
        bool request_read = false;
        // Set when the place was given to a newcomer. The record stays in `conns` until the
        // connection object dies, but no longer counts against the limit.
        bool evicted = false;
    };

    // A paused request. `body` is kept because the not-ready fallback needs the request's JSON-RPC
    // id, and the forwarded copy has been moved away by then.
    struct Waiting {
        SoupServerMessage* msg; // our reference
        GSource* timer;
        gulong finished_handler;
        std::string body;
    };

    PendingReplies& pending;
    PageForwarder forward;
    EndpointLimits limits;
    // Created with the object, before the thread starts, so that tasks can be posted before `run`
    // begins. The loop is built from the context, hence the order of these two fields.
    GMainContext* context = g_main_context_new();
    GMainLoop* loop = g_main_loop_new(context, FALSE);
    std::thread thread;
    // Atomic because `port()` and `connections()` read these values from other threads.
    std::atomic<std::uint16_t> bound_port{0};
    std::atomic<std::uint64_t> request_counter{0};
    std::atomic<std::size_t> open_connections{0};

    // Owned by the endpoint's thread.
    SoupServer* soup = nullptr;
    GSocketService* service = nullptr;
    std::list<Conn*> conns; // in the order they were accepted
    std::map<std::uint64_t, Waiting> waiting;

    Impl(PendingReplies& p, PageForwarder f, EndpointLimits l)
        : pending(p), forward(std::move(f)), limits(l) {}

    ~Impl() {
        g_main_loop_unref(loop);
        g_main_context_unref(context);
    }

    // Runs `task` on the endpoint's thread, later, never inside the caller.
    static void post(GMainContext* context, Task task) {
        GSource* source = g_idle_source_new();
        g_source_set_callback(
            source,
            [](gpointer p) -> gboolean {
                (*static_cast<Task*>(p))();
                return G_SOURCE_REMOVE;
            },
            new Task(std::move(task)), [](gpointer p) { delete static_cast<Task*>(p); });
        g_source_attach(source, context);
        // The context keeps its own reference to an attached source, so ours can go.
        g_source_unref(source);
    }

    // Runs `task` on the endpoint's thread and waits for it.
    void call(Task task) {
        std::promise<void> done;
        post(context, [&] {
            task();
            done.set_value();
        });
        done.get_future().wait();
    }

    // Runs `task` once after `delay`. The caller receives a reference and must hand it to `cancel`
    // even after the timer has fired, or the source leaks.
    GSource* after(std::chrono::milliseconds delay, Task task) {
        GSource* source = g_timeout_source_new(static_cast<guint>(delay.count()));
        g_source_set_callback(
            source,
            [](gpointer p) -> gboolean {
                (*static_cast<Task*>(p))();
                return G_SOURCE_REMOVE;
            },
            new Task(std::move(task)), [](gpointer p) { delete static_cast<Task*>(p); });
        g_source_attach(source, context);
        return source;
    }

    // Nulls the caller's pointer, so cancelling twice does nothing. A task may cancel the timer
    // that is running it, as `complete` does on a timeout: GLib holds the callback data until the
    // dispatch returns.
    static void cancel(GSource*& source) {
        if (source != nullptr) {
            g_source_destroy(source);
            g_source_unref(source);
            source = nullptr;
        }
    }

    // Body of the endpoint's thread: sets up libsoup, loops until the destructor quits the loop,
    // then tears down in order.
    void run() {
        // Makes asynchronous GIO work started on this thread deliver its events to this context
        // instead of the process-wide default one.
        g_main_context_push_thread_default(context);
        soup = soup_server_new(nullptr, nullptr);
        // A null path registers the handler for every path, which leaves the 404 decision to
        // `check_request`.
        soup_server_add_handler(soup, nullptr, on_request, this, nullptr);
        g_signal_connect(soup, "request-started", G_CALLBACK(on_request_started), this);
        g_main_loop_run(loop);

        // The listener goes first, so that no new request can join the waiting ones while they are
        // being finished.
        stop_listener();
        while (!waiting.empty()) {
            // The id is copied because `complete` erases the entry; that erasure is also what
            // brings this loop to an end.
            const std::uint64_t id = waiting.begin()->first;
            (void)pending.take(id);
            complete(id, ReplyOutcome{});
        }
        soup_server_disconnect(soup);
        g_object_unref(soup);
        soup = nullptr;
        // Dispatches whatever is already ready, without blocking, so that closing connections can
        // finish and drop their records.
        while (g_main_context_iteration(context, FALSE)) {
        }
        for (Conn* c : conns) {
            cancel(c->timer);
            g_object_unref(c->socket);
            delete c;
        }
        conns.clear();
        g_main_context_pop_thread_default(context);
    }

    // Must run on the endpoint's thread, which owns `service`. Does nothing when there is no
    // listener. Closing the listener frees the port, while accepted connections have sockets of
    // their own and carry on.
    void stop_listener() {
        if (service != nullptr) {
            g_socket_service_stop(service);
            g_socket_listener_close(G_SOCKET_LISTENER(service));
            // Without this, an "incoming" signal could still reach Impl if something else kept the
            // service alive.
            g_signal_handlers_disconnect_by_data(service, this);
            g_object_unref(service);
            service = nullptr;
        }
    }

    // GIO drops its reference to the connection after the signal, so what keeps an accepted
    // connection alive is the reference libsoup takes in `accept`.
    static gboolean on_incoming(GSocketService*, GSocketConnection* connection, GObject*,
                                gpointer data) {
        static_cast<Impl*>(data)->accept(connection);
        return TRUE;
    }

    // Admits a connection, making room if needed. With a limit of 2, A waiting for the page and B
    // still sending, newcomer C causes B to be shut down and takes its place. If B were waiting
    // too, C would be closed instead.
    void accept(GSocketConnection* connection) {
        std::size_t active = 0;
        for (Conn* c : conns) {
            // Evicted connections linger in the list for a while. Counting them would let the next
            // newcomer pick the same victim again and push the real number past the limit.
            active += c->evicted ? 0 : 1;
        }
        if (active >= limits.max_connections) {
            Conn* oldest = nullptr;
            // New records are appended, so the first match is the oldest.
            for (Conn* c : conns) {
                if (!c->evicted && !c->request_read) {
                    oldest = c;
                    break;
                }
            }
            if (oldest == nullptr) {
                // Every place waits for the page: the newcomer is turned away.
                g_io_stream_close(G_IO_STREAM(connection), nullptr, nullptr);
                return;
            }
            oldest->evicted = true;
            shut(oldest->socket);
        }
        GSocket* socket = g_socket_connection_get_socket(connection);
        // Bounds one silent stretch. A client sending a byte every 14 seconds would never hit the
        // default 15, which is why `request_deadline` limits the whole request as well.
        g_socket_set_timeout(socket, limits.read_timeout_s);
        // Our reference also keeps the socket's address from being reused while the record exists,
        // so `conn_of` can match by pointer.
        auto* conn = new Conn{this, G_SOCKET(g_object_ref(socket))};
        conns.push_back(conn);
        ++open_connections;
        // Registered before libsoup gets the connection, so the record is also freed when libsoup
        // refuses it.
        g_object_weak_ref(G_OBJECT(connection), on_connection_gone, conn);
        // The raw `conn` stays valid here because `on_connection_gone` cancels the timer before
        // deleting the record.
        conn->timer = after(limits.request_deadline, [conn] {
            if (!conn->request_read) {
                shut(conn->socket);
            }
        });
        // libsoup stores the local address with the message; `handle` reads the port from it to
        // check the Host header. Both addresses may be null.
        GSocketAddress* local = g_socket_connection_get_local_address(connection, nullptr);
        GSocketAddress* remote = g_socket_connection_get_remote_address(connection, nullptr);
        GError* error = nullptr;
        if (!soup_server_accept_iostream(soup, G_IO_STREAM(connection), local, remote, &error)) {
            g_clear_error(&error);
            g_io_stream_close(G_IO_STREAM(connection), nullptr, nullptr);
        }
        g_clear_object(&local);
        g_clear_object(&remote);
    }

    // Called by GObject when the connection object is being destroyed, whoever released it last.
    // This undoes what `accept` set up, and the timer must be cancelled before the record it
    // captures is deleted.
    static void on_connection_gone(gpointer data, GObject*) {
        auto* conn = static_cast<Conn*>(data);
        Impl* impl = conn->impl;
        cancel(conn->timer);
        impl->conns.remove(conn);
        --impl->open_connections;
        g_object_unref(conn->socket);
        delete conn;
    }

    // Returns null when no record has the message's socket; `handle` then goes on without
    // adjusting a deadline.
    Conn* conn_of(SoupServerMessage* msg) {
        GSocket* socket = soup_server_message_get_socket(msg);
        for (Conn* c : conns) {
            if (c->socket == socket) {
                return c;
            }
        }
        return nullptr;
    }

    // The signal comes before the headers are read, early enough for the size checks to stop an
    // oversized body while it is arriving.
    static void on_request_started(SoupServer*, SoupServerMessage* msg, gpointer data) {
        g_signal_connect(msg, "got-headers", G_CALLBACK(on_got_headers), data);
        g_signal_connect(msg, "got-chunk", G_CALLBACK(on_got_chunk), data);
    }

    // A body declared larger than the limit is refused before a byte of it is read: the
    // connection is closed with no reply.
    static void on_got_headers(SoupServerMessage* msg, gpointer) {
        SoupMessageHeaders* headers = soup_server_message_get_request_headers(msg);
        // A body of exactly 8388608 bytes passes and one of 8388609 does not. Chunked requests
        // skip this test and are left to `on_got_chunk`.
        if (soup_message_headers_get_encoding(headers) == SOUP_ENCODING_CONTENT_LENGTH &&
            static_cast<std::uint64_t>(soup_message_headers_get_content_length(headers)) >
                request_size_limit) {
            shut(soup_server_message_get_socket(msg));
        }
    }

    // A chunked body has no declared length: it is counted as it comes.
    static void on_got_chunk(SoupServerMessage* msg, GBytes*, gpointer) {
        SoupMessageBody* body = soup_server_message_get_request_body(msg);
        // `length` is the running total of the body so far, not the size of this chunk.
        if (body != nullptr && static_cast<std::uint64_t>(body->length) > request_size_limit) {
            shut(soup_server_message_get_socket(msg));
        }
    }

    // Fills in the response without sending it: libsoup writes it once the handler returns or, for
    // a paused message, after the unpause. An empty `content_type` means no body, and `body` is
    // then ignored.
    static void respond(SoupServerMessage* msg, int status, std::string_view content_type,
                        std::string_view body, bool allow_post) {
        soup_server_message_set_status(msg, static_cast<guint>(status),
                                       std::string(reason_phrase(status)).c_str());
        SoupMessageHeaders* headers = soup_server_message_get_response_headers(msg);
        // Limits a connection to one request, which is what allows `request_read` and the deadline
        // to be kept per connection.
        soup_message_headers_replace(headers, "Connection", "close");
        if (allow_post) {
            soup_message_headers_replace(headers, "Allow", "POST");
        }
        if (!content_type.empty()) {
            // Copied because `body` may view a local string of the caller that is gone before
            // libsoup writes the response.
            soup_server_message_set_response(msg, std::string(content_type).c_str(),
                                             SOUP_MEMORY_COPY, body.data(), body.size());
        } else {
            soup_server_message_set_response(msg, nullptr, SOUP_MEMORY_STATIC, nullptr, 0);
            soup_message_headers_set_content_length(headers, 0);
        }
    }

    // Used when the pending table is full and when an outcome is Missing. The body of the request
    // decides between a 202 without content and a 200 carrying a JSON-RPC error.
    static void respond_not_ready(SoupServerMessage* msg, std::string_view body) {
        const NotReady answer = not_ready(body);
        respond(msg, answer.status, answer.status == 200 ? "application/json" : "", answer.body,
                false);
    }

    static void on_request(SoupServer*, SoupServerMessage* msg, const char*, GHashTable*,
                           gpointer data) {
        static_cast<Impl*>(data)->handle(msg);
    }

    // Runs once the whole request has been read. A refused request is answered on the spot; an
    // accepted one gets an id, is registered in `pending`, paused, stored in `waiting` and
    // forwarded. From then on the first of three events ends it: the page's reply, the timeout or
    // the client leaving.
    void handle(SoupServerMessage* msg) {
        if (Conn* conn = conn_of(msg)) {
            conn->request_read = true;
            cancel(conn->timer);
            // Reading is over; what is left is the wait for the page and the writing.
            conn->timer = after(limits.reply_wait + std::chrono::seconds(limits.read_timeout_s),
                                [conn] { shut(conn->socket); });
        }
        SoupMessageHeaders* headers = soup_server_message_get_request_headers(msg);
        // These strings must outlive `head`, whose fields are views into them.
        const auto origin = last_header(headers, "Origin");
        const auto host = last_header(headers, "Host");
        const auto type = last_header(headers, "Content-Type");
        RequestHead head;
        head.method = soup_server_message_get_method(msg);
        head.path = g_uri_get_path(soup_server_message_get_uri(msg));
        if (origin) {
            head.origin = *origin;
        }
        if (host) {
            head.host = *host;
        }
        if (type) {
            head.content_type = *type;
        }
        // Taken from the connection rather than from `bound_port`, so a connection accepted before
        // a restart is still checked against the port it came in on.
        if (GSocketAddress* local = soup_server_message_get_local_address(msg);
            local != nullptr && G_IS_INET_SOCKET_ADDRESS(local)) {
            head.port = g_inet_socket_address_get_port(G_INET_SOCKET_ADDRESS(local));
        }
        const Verdict verdict = check_request(head);
        if (verdict.status != 0) {
            return respond(msg, verdict.status, verdict.content_type, verdict.body,
                           verdict.allow_post);
        }

        SoupMessageBody* request_body = soup_server_message_get_request_body(msg);
        GBytes* bytes = soup_message_body_flatten(request_body);
        gsize size = 0;
        const auto* data = static_cast<const gchar*>(g_bytes_get_data(bytes, &size));
        // Invalid bytes are replaced with U+FFFD, since the page is promised valid UTF-8. An empty
        // body may have null data, hence the empty string.
        gchar* valid = g_utf8_make_valid(data != nullptr ? data : "", static_cast<gssize>(size));
        std::string body = valid;
        g_free(valid);
        g_bytes_unref(bytes);

        const std::uint64_t id = request_counter.fetch_add(1);
        // The sender carries its own reference to the context. If it is called after the server
        // has gone, it posts to a context that nobody runs, and `self` is not touched.
        GMainContext* home = g_main_context_ref(context);
        std::shared_ptr<GMainContext> reply_context(home, g_main_context_unref);
        Impl* self = this;
        const bool queued = pending.insert(
            id,
            [self, id, reply_context](ReplyOutcome outcome) {
                // The reply may come from another thread or from inside `forward`. Posting it
                // keeps `waiting` on one thread and delays `complete` until `handle` has stored
                // the entry.
                post(reply_context.get(),
                     [self, id, outcome = std::move(outcome)] { self->complete(id, outcome); });
            },
            limits.max_pending);
        // At the limit nothing has been registered or paused, so the fallback goes out
        // immediately.
        if (!queued) {
            return respond_not_ready(msg, body);
        }
        // Keeps libsoup from sending a response when this handler returns; `complete` lifts the
        // pause.
        soup_server_message_pause(msg);
        Waiting w{SOUP_SERVER_MESSAGE(g_object_ref(msg)), nullptr, 0, body};
        // Taking the sender first makes a later reply from the page find nothing. A reply already
        // posted is harmless too, because `complete` ignores an id it no longer finds.
        w.timer = after(limits.reply_wait, [self, id] {
            (void)self->pending.take(id);
            self->complete(id, ReplyOutcome{});
        });
        // A client gone before the answer: nothing is left to answer.
        w.finished_handler = g_signal_connect(
            msg, "finished", G_CALLBACK(+[](SoupServerMessage* m, gpointer p) {
                // The signal supplies the message but not the id, so the entry is searched by
                // pointer. Everything `complete` would have released is released here, without a
                // response.
                auto* impl = static_cast<Impl*>(p);
                for (auto it = impl->waiting.begin(); it != impl->waiting.end(); ++it) {
                    if (it->second.msg == m) {
                        (void)impl->pending.take(it->first);
                        cancel(it->second.timer);
                        g_signal_handler_disconnect(m, it->second.finished_handler);
                        g_object_unref(m);
                        impl->waiting.erase(it);
                        return;
                    }
                }
            }),
            this);
        waiting.emplace(id, std::move(w));
        forward(id, std::move(body));
    }

    // Ends a waiting request for a posted reply, a timeout or shutdown. The first caller removes
    // the entry and later ones return early, so one request gets at most one response.
    void complete(std::uint64_t id, const ReplyOutcome& outcome) {
        auto it = waiting.find(id);
        if (it == waiting.end()) {
            return;
        }
        Waiting w = std::move(it->second);
        waiting.erase(it);
        cancel(w.timer);
        // Disconnected before the message resumes, because finishing normally emits "finished" as
        // well.
        g_signal_handler_disconnect(w.msg, w.finished_handler);
        switch (outcome.kind) {
        case ReplyOutcome::Kind::Body:
            respond(w.msg, 200, "application/json", outcome.body, false);
            break;
        case ReplyOutcome::Kind::NoBody:
            respond(w.msg, 202, "", "", false);
            break;
        case ReplyOutcome::Kind::Missing:
            respond_not_ready(w.msg, w.body);
            break;
        }
        // Comes after `respond`, since libsoup may now write the status, headers and body set
        // there.
        soup_server_message_unpause(w.msg);
        g_object_unref(w.msg);
    }
};

// Returns once the loop is dispatching: the `ready` task is queued before `run` but executes
// inside it, so libsoup's server already exists when `start` can first be called.
McpServer::McpServer(PendingReplies& pending, PageForwarder forward, EndpointLimits limits)
    : impl_(std::make_unique<Impl>(pending, std::move(forward), limits)) {
    std::promise<void> ready;
    impl_->thread = std::thread([this, &ready] {
        Impl::post(impl_->context, [&ready] { ready.set_value(); });
        impl_->run();
    });
    ready.get_future().wait();
}

McpServer::~McpServer() {
    // Posted so that it runs inside the loop. The join then keeps Impl alive until the teardown in
    // `run` is over.
    Impl::post(impl_->context, [impl = impl_.get()] { g_main_loop_quit(impl->loop); });
    impl_->thread.join();
}

// Replaces the listener in steps: close the old one, bind and listen on the calling thread, then
// attach the socket on the endpoint's thread. A failure on the way leaves no listener, and
// `port()` returns 0.
McpStatus McpServer::start(const EndpointSettings& settings) {
    // Closing first allows the same port to be bound again.
    impl_->call([impl = impl_.get()] { impl->stop_listener(); });
    impl_->bound_port = 0;
    if (!settings.enabled) {
        return {};
    }
    GError* error = nullptr;
    GSocket* socket =
        g_socket_new(G_SOCKET_FAMILY_IPV4, G_SOCKET_TYPE_STREAM, G_SOCKET_PROTOCOL_TCP, &error);
    if (socket == nullptr) {
        return {false, error_text(error)};
    }
    g_socket_set_listen_backlog(socket, 128);
    GInetAddress* loopback = g_inet_address_new_loopback(G_SOCKET_FAMILY_IPV4);
    GSocketAddress* address = g_inet_socket_address_new(loopback, settings.port);
    g_object_unref(loopback);
    // TRUE allows address reuse, so a restart need not wait for old connections on the port to
    // expire.
    const bool bound =
        g_socket_bind(socket, address, TRUE, &error) && g_socket_listen(socket, &error);
    g_object_unref(address);
    if (!bound) {
        // Checked before `error_text` frees the error.
        const bool in_use = g_error_matches(error, G_IO_ERROR, G_IO_ERROR_ADDRESS_IN_USE);
        std::string text = error_text(error);
        g_object_unref(socket);
        return {false, in_use ? port_in_use_message(settings.port) : text};
    }
    std::uint16_t port = settings.port;
    // For port 0 the system has chosen one by now, so the real number is read back from the
    // socket.
    if (GSocketAddress* local = g_socket_get_local_address(socket, nullptr)) {
        port = g_inet_socket_address_get_port(G_INET_SOCKET_ADDRESS(local));
        g_object_unref(local);
    }
    std::optional<std::string> failure;
    impl_->call([impl = impl_.get(), socket, &failure] {
        // Created on the endpoint's thread so that accepting runs in its context.
        impl->service = g_socket_service_new();
        GError* add_error = nullptr;
        if (!g_socket_listener_add_socket(G_SOCKET_LISTENER(impl->service), socket, nullptr,
                                          &add_error)) {
            failure = error_text(add_error);
            g_object_unref(impl->service);
            impl->service = nullptr;
            return;
        }
        // No connection can be missed before this handler is set: the loop dispatches nothing
        // while this task is running.
        g_signal_connect(impl->service, "incoming", G_CALLBACK(Impl::on_incoming), impl);
        g_socket_service_start(impl->service);
    });
    // The listener holds its own reference if adding succeeded; otherwise this closes the socket.
    g_object_unref(socket);
    if (failure) {
        return {false, failure};
    }
    impl_->bound_port = port;
    return {true, std::nullopt};
}

std::uint16_t McpServer::port() const {
    return impl_->bound_port;
}

// Includes evicted connections until their connection objects are gone.
std::size_t McpServer::connections() const {
    return impl_->open_connections;
}

} // namespace vt::shell
