/*
 * Runs the mcp_* commands through a real CommandRouter and McpState and compares the JSON answers
 * with the settings file and the actual state of the port. The fixture keeps its settings under
 * the temporary home, and call() turns a command name and its JSON arguments into a success flag
 * and a text. That works without an event loop because QuietDesktop runs blocking work on the
 * spot, so an answer is there when dispatch returns. The router refers to the state by plain
 * pointer, which is why make_state detaches the old one before destroying it.
 */
#include "lib/commands.h"
#include "lib/desktop.h"
#include "lib/opened_files.h"
#include "mcp/mcp_state.h"
#include "mcp_test_client.h"
#include "temp_home.h"

#include <rapidjson/document.h>

namespace vt::shell {
namespace {

// Only what the endpoint's commands use: blocking work runs at once.
class QuietDesktop : public Desktop {
public:
    UserFolders user_folders() override { return {}; }

    void choose_file_to_open(const std::string&, const std::vector<std::string>&,
                             std::function<void(std::optional<std::string>)> done) override {
        // Answers at once with no path, as if nothing had been chosen.
        done(std::nullopt);
    }

    void choose_file_to_save(const std::string&, const std::string&,
                             std::function<void(std::optional<std::string>)> done) override {
        done(std::nullopt);
    }

    Status open_externally(const std::string&) override { return {}; }

    Status open_page_window(const std::string&, const std::string&) override { return {}; }

    Status print_window(const std::string&) override { return {}; }

    void run_in_main_window(const std::string&) override {}

    void exit_process(int) override {}

    void run_blocking(std::function<Result<std::string>()> work,
                      std::function<void(Result<std::string>)> done) override {
        // Both steps finish before this returns; call() relies on that, since it looks for its
        // answer straight after dispatch.
        done(work());
    }
};

class McpCommands : public TempHome {
protected:
    void SetUp() override {
        // The base set-up goes first because folder_ is built from home_.
        TempHome::SetUp();
        folder_ = home_ + "/.config/gr.vortana.lab.desktop";
        make_state(folder_);
    }

    void make_state(const std::string& folder) {
        // The router must let go of the old state before it is destroyed, and gets the new one
        // after it has started.
        router_.set_assistant(nullptr);
        state_.reset();
        // No page: every forwarded request is answered "missing" at once.
        state_ = std::make_unique<McpState>(
            EndpointSettings{}, folder,
            [this](std::uint64_t id, std::string) { state_->reply(id, ReplyOutcome{}); });
        // The forwarder above reaches the state through state_, which is already assigned here, so
        // a request arriving right after the start finds it.
        state_->start();
        router_.set_assistant(state_.get());
    }

    std::pair<bool, std::string> call(const std::string& name, const std::string& json) {
        CommandCall c;
        c.name = name;
        c.body = {false, json};
        c.window_label = "main";
        c.view_address = "vortana://localhost/index.html";
        c.sender_origin = "vortana://localhost";
        // Filled by the callback during dispatch; if it is still empty afterwards, the command did
        // not answer and the call counts as failed.
        std::optional<Result<std::string>> answer;
        router_.dispatch(c, [&](Result<std::string> r) { answer.emplace(std::move(r)); });
        if (!answer) {
            return {false, "(no answer)"};
        }
        return answer->ok() ? std::pair{true, answer->value()}
                            : std::pair{false, answer->error().message};
    }

    // Builds the arguments by hand: (true, 1023) becomes {"enabled":true,"port":1023}.
    std::pair<bool, std::string> configure(bool enabled, std::uint16_t port) {
        return call("mcp_configure", std::string("{\"enabled\":") + (enabled ? "true" : "false") +
                                         ",\"port\":" + std::to_string(port) + "}");
    }

    // The comparison is on exact text, so key order and spacing matter. error_json goes in as it
    // is, so an error message has to bring its own quotes.
    static std::string snapshot(bool enabled, std::uint16_t port, bool listening,
                                const std::string& error_json = "null") {
        return std::string("{\"enabled\":") + (enabled ? "true" : "false") +
               ",\"port\":" + std::to_string(port) +
               ",\"listening\":" + (listening ? "true" : "false") + ",\"error\":" + error_json +
               "}";
    }

    std::string folder_;
    QuietDesktop desktop_;
    OpenedFiles opened_;
    // Takes desktop_ and opened_, so it has to be declared after both: members are initialised in
    // order of declaration.
    CommandRouter router_{desktop_, opened_, std::nullopt};
    std::unique_ptr<McpState> state_;
};

TEST_F(McpCommands, ConfigureWritesTheFileThenListens) {
    const std::uint16_t port = free_port();
    auto [ok, text] = configure(true, port);
    ASSERT_TRUE(ok) << text;
    // The answer already says listening, so it is given after the port has been opened and not
    // before.
    EXPECT_EQ(text, snapshot(true, port, true));
    EXPECT_EQ(get(folder_ + "/mcp.json"),
              "{\"enabled\":true,\"port\":" + std::to_string(port) + "}");
    EXPECT_EQ(entries(folder_), 1); // no temporary file left beside it
    EXPECT_EQ(call("mcp_settings", "{}").second, text);

    RawClient client(port);
    ASSERT_TRUE(client.connected());
    // No page is attached, so this is answered with error -32000 under its own id 7, and the HTTP
    // status is still 200.
    const std::string body = R"({"jsonrpc":"2.0","id":7,"method":"tools/list"})";
    client.send("POST /mcp HTTP/1.1\r\nHost: localhost:" + std::to_string(port) +
                "\r\nContent-Type: application/json\r\nContent-Length: " +
                std::to_string(body.size()) + "\r\n\r\n" + body);
    const std::string raw = client.read_all();
    // rfind with position 0 matches at the start only, which makes it a test for a prefix.
    EXPECT_EQ(raw.rfind("HTTP/1.1 200 OK\r\n", 0), 0u) << raw;
    EXPECT_NE(raw.find(R"("id":7,"error":{"code":-32000)"), std::string::npos) << raw;

    // Switched off at the lowest allowed port: the file follows and the old port is free.
    std::tie(ok, text) = configure(false, 1024);
    ASSERT_TRUE(ok) << text;
    EXPECT_EQ(text, snapshot(false, 1024, false));
    EXPECT_EQ(get(folder_ + "/mcp.json"), R"({"enabled":false,"port":1024})");
    // A refused connection shows that the old listener was closed before the command answered.
    EXPECT_FALSE(RawClient(port).connected());
}

TEST_F(McpCommands, RestartOnTheSamePortBindsAgain) {
    const std::uint16_t port = free_port();
    // From the second round on, the port is held by this very state, so the old listener has to be
    // gone before the new one binds; otherwise the answer would report a busy port.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        auto [ok, text] = configure(true, port);
        ASSERT_TRUE(ok) << text;
        EXPECT_EQ(text, snapshot(true, port, true));
    }
}

TEST_F(McpCommands, PortBelow1024IsRefusedAndNothingChanges) {
    const std::string before = call("mcp_settings", "{}").second;
    // One below the limit; 1024 itself is accepted in ConfigureWritesTheFileThenListens.
    auto [ok, text] = configure(true, 1023);
    EXPECT_FALSE(ok);
    EXPECT_EQ(text, "Θύρα από 1024 έως 65535.");
    EXPECT_FALSE(exists(folder_ + "/mcp.json"));
    EXPECT_EQ(call("mcp_settings", "{}").second, before);
    // With no settings file, the state starts switched off at port 8766.
    EXPECT_EQ(before, snapshot(false, 8766, false));
}

TEST_F(McpCommands, BusyPortIsReportedInGreek) {
    // Port 0 in the zeroed address lets the system choose a free port, and getsockname reads it
    // back. The socket stays open until configure has returned, so the endpoint cannot bind there.
    const int holder = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(holder, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(holder, 1), 0);
    socklen_t size = sizeof address;
    ::getsockname(holder, reinterpret_cast<sockaddr*>(&address), &size);
    const std::uint16_t port = ntohs(address.sin_port);

    auto [ok, text] = configure(true, port);
    ::close(holder);
    ASSERT_TRUE(ok) << text; // not listening is a status, not a failure
    // The settings are kept with enabled true, and the failure shows in listening and error.
    const std::string expected = snapshot(true, port, false,
                                          "\"Η θύρα " + std::to_string(port) +
                                              " χρησιμοποιείται ήδη (από άλλη εφαρμογή;)\"");
    EXPECT_EQ(text, expected);
    EXPECT_EQ(call("mcp_settings", "{}").second, expected);
}

TEST_F(McpCommands, UnwritableFileFailsAndKeepsTheSettings) {
    // A regular file stands where a parent folder is needed, so folder_ cannot be created and
    // mcp.json cannot be written.
    put(home_ + "/.config", "a file where the folder should be");
    const std::string before = call("mcp_settings", "{}").second;
    auto [ok, text] = configure(true, free_port());
    EXPECT_FALSE(ok);
    EXPECT_NE(text.find(folder_ + "/mcp.json"), std::string::npos) << text;
    // The write has to succeed before the new settings take effect; otherwise the running state
    // and the file would disagree.
    EXPECT_EQ(call("mcp_settings", "{}").second, before);
}

TEST_F(McpCommands, ReplyForARequestNoLongerWaitingDoesNothing) {
    // No request has been forwarded, so number 41 is not waiting. The four forms are a text body,
    // a null body, the missing flag and a bare id; all have to succeed quietly.
    for (const char* args : {R"({"id":41,"body":"{}"})", R"({"id":41,"body":null})",
                             R"({"id":41,"missing":true})", R"({"id":41})"}) {
        SCOPED_TRACE(args);
        auto [ok, text] = call("mcp_reply", args);
        EXPECT_TRUE(ok) << text;
        EXPECT_EQ(text, "null");
    }
}

} // namespace
} // namespace vt::shell
