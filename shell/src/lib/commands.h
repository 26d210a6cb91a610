#pragma once

#include "base/result.h"
#include "byte_body.h"

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vt::shell {

class AssistantEndpoint;
class Desktop;
class OpenedFiles;

/// One command as it arrives over the bridge.
struct CommandCall {
    std::string name;
    CommandBody body;
    Headers headers;
    std::string window_label;  ///< the calling window
    std::string view_address;  ///< the calling web view's current address
    std::string sender_origin; ///< the Origin of the frame that sent it
};

/// A command's answer: the JSON text of its result, or the failure's message.
using CommandReply = std::function<void(Result<std::string>)>;

/// The native command table. Each command decodes its arguments, then checks the caller
/// against the app page rule ("not allowed"), and only then has any effect.
class CommandRouter {
public:
    CommandRouter(Desktop& desktop, OpenedFiles& opened, std::optional<std::string> self_test);

    CommandRouter(const CommandRouter&) = delete;
    CommandRouter& operator=(const CommandRouter&) = delete;

    /// Runs one call; `reply` is called exactly once, now or later on the main thread, except
    /// when the call ends the process.
    void dispatch(const CommandCall& call, CommandReply reply);

    /// Queues the scene files among start-up's arguments and tells the page.
    void queue_opened(const std::vector<std::string>& arguments);

    /// The assistant endpoint behind `mcp_settings`, `mcp_configure` and `mcp_reply`; until one
    /// is set they fail with "no MCP server". Set once at start-up, before the first call.
    void set_assistant(AssistantEndpoint* endpoint) { assistant_ = endpoint; }

private:
    void opened_files(const CommandCall& call, CommandReply reply);
    void open_file(const CommandCall& call, CommandReply reply);
    void save_file(const CommandCall& call, CommandReply reply);
    void mcp_write(const CommandCall& call, CommandReply reply);
    void mcp_read(const CommandCall& call, CommandReply reply);
    void open_page(const CommandCall& call, CommandReply reply);
    void print_page(const CommandCall& call, CommandReply reply);
    void status_bar(const CommandCall& call, CommandReply reply);
    void self_test_report(const CommandCall& call, CommandReply reply);
    void mcp_settings(const CommandCall& call, CommandReply reply);
    void mcp_configure(const CommandCall& call, CommandReply reply);
    void mcp_reply(const CommandCall& call, CommandReply reply);

    Desktop& desktop_;
    OpenedFiles& opened_;
    std::optional<std::string> self_test_;
    std::atomic<unsigned> page_windows_{0};
    AssistantEndpoint* assistant_ = nullptr;
};

/// The file name of the self-test report in the temporary folder.
inline constexpr std::string_view self_test_report_name = "vortana-selftest.json";

/// The temporary folder: TMPDIR when set and not empty, else "/tmp".
std::string temporary_folder();

} // namespace vt::shell
