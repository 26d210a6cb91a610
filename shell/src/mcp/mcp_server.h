#pragma once

#include "lib/startup_settings.h"
#include "pending_replies.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace vt::shell {

/// What the listener achieved at its last start.
struct McpStatus {
    bool listening = false;
    std::optional<std::string> error;
};

/// The bounds that keep slow, idle or numerous clients from holding the endpoint.
struct EndpointLimits {
    unsigned read_timeout_s = 15; ///< the longest wait for one read of a request, seconds
    /// From accepting a connection until its whole request has been read.
    std::chrono::milliseconds request_deadline{30'000};
    /// The longest wait for the page's answer; then the not-ready fallback answers.
    std::chrono::milliseconds reply_wait{180'000};
    /// Connections served at once. When all are taken, the oldest one still sending its request
    /// makes room for the newcomer, so a crowd of idle clients cannot lock a normal one out.
    std::size_t max_connections = 128;
    std::size_t max_pending = 64; ///< requests waiting for the page; past that, not ready
};

/// Hands request `id` and its body (valid UTF-8) to the page; called on the endpoint's thread.
/// The page's answer comes back through the PendingReplies entry of `id`.
using PageForwarder = std::function<void(std::uint64_t id, std::string body)>;

/// The HTTP listener on 127.0.0.1: libsoup's server on a thread and main context of its own.
/// Each request is checked (origin, host, route, method, type, size), handed to the page and
/// answered with the page's reply, or with the not-ready fallback when none comes.
class McpServer {
public:
    McpServer(PendingReplies& pending, PageForwarder forward, EndpointLimits limits = {});
    ~McpServer();

    McpServer(const McpServer&) = delete;
    McpServer& operator=(const McpServer&) = delete;

    /// Closes the current listener (freeing its port) and opens one from `settings` when they
    /// enable it; port 0 takes any free port. Connections already served finish normally.
    /// Blocks; call it from any thread but the endpoint's own.
    McpStatus start(const EndpointSettings& settings);

    /// The port listened on, or 0.
    std::uint16_t port() const;

    /// Connections open now.
    std::size_t connections() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace vt::shell
