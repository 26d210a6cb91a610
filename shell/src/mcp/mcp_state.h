#pragma once

#include "lib/assistant_endpoint.h"
#include "lib/startup_settings.h"
#include "mcp_server.h"
#include "pending_replies.h"

#include <mutex>
#include <optional>
#include <string>

namespace vt::shell {

/// The assistant endpoint's shared state: the user's settings, what the listener achieved, the
/// requests waiting for the page, and the listener itself. One for the whole process.
class McpState final : public AssistantEndpoint {
public:
    /// `config_folder` holds "mcp.json" (none: settings are kept in memory only); `forward`
    /// hands requests to the page.
    McpState(EndpointSettings settings, std::optional<std::string> config_folder,
             PageForwarder forward, EndpointLimits limits = {});

    /// (Re)starts the listener from the current settings and records its status.
    void start();

    McpSnapshot snapshot() override;
    Result<McpSnapshot> configure(bool enabled, std::uint16_t port) override;
    void reply(std::uint64_t id, ReplyOutcome outcome) override;

    /// The port listened on, or 0.
    std::uint16_t listening_port() const { return server_.port(); }

    /// Connections open now.
    std::size_t connections() const { return server_.connections(); }

    /// Requests waiting for the page's answer now.
    std::size_t waiting() { return pending_.size(); }

private:
    std::mutex settings_mutex_;
    EndpointSettings settings_;
    std::mutex status_mutex_;
    McpStatus status_;
    std::mutex configure_mutex_; // one change of settings and restart at a time
    std::optional<std::string> config_folder_;
    PendingReplies pending_;
    McpServer server_;
};

} // namespace vt::shell
