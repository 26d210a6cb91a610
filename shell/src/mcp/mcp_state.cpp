/*
 * Ties the settings, the listener's last status and the pending replies together for the rest of
 * the program. A change is saved to disk, copied into memory and applied by restarting the server,
 * after which a snapshot reports the result. Settings and status have separate locks, held briefly
 * and not across the restart.
 */
#include "mcp_state.h"

#include "lib/file_io.h"
#include "request_rules.h"

#include <glib.h>

namespace vt::shell {

McpState::McpState(EndpointSettings settings, std::optional<std::string> config_folder,
                   PageForwarder forward, EndpointLimits limits)
    : settings_(settings)
    , config_folder_(std::move(config_folder))
    , server_(pending_, std::move(forward), limits) {}

void McpState::start() {
    EndpointSettings settings;
    {
        std::lock_guard<std::mutex> lock(settings_mutex_);
        settings = settings_;
    }
    // Runs without either lock because it blocks; snapshots taken meanwhile show the previous
    // status.
    McpStatus status = server_.start(settings);
    std::lock_guard<std::mutex> lock(status_mutex_);
    status_ = std::move(status);
}

McpSnapshot McpState::snapshot() {
    McpSnapshot snap;
    {
        std::lock_guard<std::mutex> lock(settings_mutex_);
        snap.enabled = settings_.enabled;
        snap.port = settings_.port;
    }
    std::lock_guard<std::mutex> lock(status_mutex_);
    snap.listening = status_.listening && !status_.error;
    snap.error = status_.error;
    return snap;
}

// Serialised as a whole, so two callers cannot interleave their file writes and restarts. A
// listener failure is reported inside the snapshot, not as an error result.
Result<McpSnapshot> McpState::configure(bool enabled, std::uint16_t port) {
    std::lock_guard<std::mutex> one_at_a_time(configure_mutex_);
    const EndpointSettings wanted{.enabled = enabled, .port = port};
    if (config_folder_) {
        // A folder that cannot be made shows in the write's own error just below.
        (void)g_mkdir_with_parents(config_folder_->c_str(), 0777);
        Status written = write_file_atomic(*config_folder_ + "/mcp.json",
                                           settings_file_text(wanted), FinalLink::Follow);
        if (!written) {
            return written.error(); // the settings in force stay as they were
        }
    }
    {
        std::lock_guard<std::mutex> lock(settings_mutex_);
        settings_ = wanted;
    }
    start();
    return snapshot();
}

void McpState::reply(std::uint64_t id, ReplyOutcome outcome) {
    // A second reply, or one after the timeout, finds no sender and is dropped.
    if (auto sender = pending_.take(id)) {
        (*sender)(std::move(outcome));
    }
}

} // namespace vt::shell
