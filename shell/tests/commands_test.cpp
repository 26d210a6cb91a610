/*
 * Sends calls by name through the command router and checks both the answer and the effects. A
 * fake desktop stands in for dialogs, windows and process exit: it records each request and runs
 * callbacks at once, so an answer is there when dispatch returns. The helpers reduce it to a pair,
 * a success flag and then JSON or the error text. Files are real and live under a temporary home
 * from the base fixture. Desktop, queue and router are fixture members, so each test starts with
 * new ones.
 */
#include "lib/commands.h"

#include "lib/desktop.h"
#include "lib/opened_files.h"
#include "temp_home.h"

#include <rapidjson/document.h>
#include <unistd.h>

#include <cstdlib>

namespace vt::shell {
namespace {

constexpr const char* app_address = "vortana://localhost/index.html";

// Records requests instead of carrying them out. The callbacks run before the methods return,
// which is what lets the tests read results without an event loop.
class FakeDesktop : public Desktop {
public:
    UserFolders folders;
    std::optional<std::string> chosen; // what the next dialog answers
    std::vector<std::string> dialogs;
    std::vector<std::string> opened_externally;
    std::vector<std::pair<std::string, std::string>> page_windows;
    std::vector<std::string> scripts;
    int printed = 0;
    // Stays empty until an exit is requested, so a test can tell "did not exit" from an exit with
    // status 0.
    std::optional<int> exit_status;

    UserFolders user_folders() override { return folders; }

    // Logs the request, then answers with whatever the test put in chosen; an empty optional plays
    // the part of a cancelled dialog. Each extension is followed by a comma, the last one too, so
    // psim and json are logged as "psim,json,".
    void choose_file_to_open(const std::string& label, const std::vector<std::string>& extensions,
                             std::function<void(std::optional<std::string>)> done) override {
        std::string joined;
        for (const std::string& e : extensions) {
            joined += e + ",";
        }
        dialogs.push_back("open " + label + " " + joined);
        done(chosen);
    }

    // Shares chosen with the open dialog. The suggested name goes into the log but does not
    // influence the answer, so a test can check the suggestion and the path written to separately.
    void choose_file_to_save(const std::string& label, const std::string& suggested,
                             std::function<void(std::optional<std::string>)> done) override {
        dialogs.push_back("save " + label + " " + suggested);
        done(chosen);
    }

    // The default Status means success, so commands carry on as if the address had been opened,
    // and the log shows what was really requested.
    Status open_externally(const std::string& uri) override {
        opened_externally.push_back(uri);
        return {};
    }

    Status open_page_window(const std::string& label, const std::string& url) override {
        page_windows.emplace_back(label, url);
        return {};
    }

    Status print_window(const std::string&) override {
        ++printed;
        return {};
    }

    void run_in_main_window(const std::string& script) override { scripts.push_back(script); }

    // Control returns to the caller here, so the test survives the request and code after it still
    // runs.
    void exit_process(int status) override { exit_status = status; }

    // Does the work on the calling thread and passes its result straight to done, so file work is
    // finished by the time dispatch returns.
    void run_blocking(std::function<Result<std::string>()> work,
                      std::function<void(Result<std::string>)> done) override {
        done(work());
    }
};

// Gives each test a router over the fake desktop. The helpers call and bytes build JSON and raw
// bodies, and both go through run, which fills in the caller's identity.
class CommandTable : public TempHome {
protected:
    // The base SetUp goes first because home_ comes from the base class. The router was already
    // built along with the fixture, so folders set here take effect only because it asks the
    // desktop for them later, when a command needs them.
    void SetUp() override {
        TempHome::SetUp();
        desktop_.folders.home = home_;
        desktop_.folders.documents = home_ + "/Documents";
    }

    // Runs a call from the laboratory page and returns [ok, JSON or message].
    std::pair<bool, std::string> call(const std::string& name, const std::string& json = "{}",
                                      CommandRouter* router = nullptr) {
        CommandCall c;
        c.name = name;
        c.body = {false, json};
        return run(c, router);
    }

    // Marks the body as raw, so arguments have to travel in the headers. There is no router
    // parameter: these calls go to the fixture's own router.
    std::pair<bool, std::string> bytes(const std::string& name, const std::string& body,
                                       Headers headers) {
        CommandCall c;
        c.name = name;
        c.body = {true, body};
        c.headers = std::move(headers);
        return run(c, nullptr);
    }

    // Fills in what a test left out. View address and origin are set as a pair when the view is
    // empty, so a test that wants its own origin must also give a view, or its origin is
    // overwritten.
    std::pair<bool, std::string> run(CommandCall c, CommandRouter* router) {
        c.window_label = c.window_label.empty() ? "main" : c.window_label;
        if (c.view_address.empty()) {
            c.view_address = app_address;
            c.sender_origin = "vortana://localhost";
        }
        // Two layers: the optional tells whether an answer came at all, the Result inside it
        // whether the command succeeded. The callback writes to this local by reference, which
        // works because the fake desktop finishes before dispatch returns.
        std::optional<Result<std::string>> answer;
        (router != nullptr ? *router : router_).dispatch(c, [&](Result<std::string> r) {
            answer.emplace(std::move(r));
        });
        // A command may end without answering, as the self-test report does, and that needs an
        // outcome of its own.
        if (!answer) {
            return {false, "(no answer)"};
        }
        if (!answer->ok()) {
            return {false, answer->error().message};
        }
        return {true, answer->value()};
    }

    // Keep this order: members are built as declared, and the router's initializer uses both the
    // desktop and the queue.
    FakeDesktop desktop_;
    OpenedFiles opened_;
    CommandRouter router_{desktop_, opened_, std::nullopt};
};

TEST_F(CommandTable, OutsideCallersGetNotAllowedAndNoEffect) {
    const char* names[] = {"open_file",       "opened_files",     "save_file",     "mcp_write",
                           "mcp_read",        "mcp_report",       "print_page",    "open_page",
                           "status_bar",      "self_test_report", "update_check",  "update_install",
                           "turnstile_token", "mcp_settings",     "mcp_configure", "mcp_reply"};

    struct Caller {
        const char* view;
        const char* origin;
    };

    const Caller callers[] = {
        {"https://example.com/page", "https://example.com"},
        {app_address, "https://vortana.gr"},             // a web frame inside the laboratory page
        {"https://example.com/", "vortana://localhost"}, // our page framed by a web page
        {"data:text/html,x", "null"},
    };
    // A waiting file makes a wrongly admitted opened_files visible: the queue would then be empty
    // at the end instead of holding 1 entry.
    opened_.append({home_ + "/queued.psim"});
    for (const Caller& caller : callers) {
        for (const char* name : names) {
            SCOPED_TRACE(std::string(name) + " from " + caller.view + " / " + caller.origin);
            CommandCall c;
            c.name = name;
            const std::string_view n = name;
            // Bodies are shaped to suit the command: raw bytes for mcp_write, a byte array for
            // save_file, and for the rest one object with arguments for several commands at once.
            // A call let through by mistake would thus have something to act on and could leave a
            // trace.
            const bool raw = n == "mcp_write";
            c.body = {raw, raw ? "x"
                           : n == "save_file"
                               ? "[1]"
                               : std::string(R"({"extensions":[],"path":"~/a.psim",)"
                                             R"("url":"https://example.com","report":"r",)"
                                             R"("enabled":true,"port":9000,"id":1})")};
            c.headers = {{"x-kind", "scene"}, {"x-path", "~/a.psim"}};
            c.view_address = caller.view;
            c.sender_origin = caller.origin;
            // The label is left empty, so run makes it "main". The main window's label alone
            // therefore does not earn a caller access.
            auto [ok, text] = run(c, nullptr);
            EXPECT_FALSE(ok);
            EXPECT_EQ(text, "not allowed");
        }
    }
    EXPECT_TRUE(desktop_.dialogs.empty());
    EXPECT_TRUE(desktop_.page_windows.empty());
    EXPECT_TRUE(desktop_.opened_externally.empty());
    // Some calls name a path in the home folder to write to, so an empty folder shows that the
    // refusal came before any file was created.
    EXPECT_EQ(entries(home_), 0);
    EXPECT_EQ(opened_.take().size(), 1u); // the queue was not handed out
}

TEST_F(CommandTable, BridgeErrors) {
    struct Case {
        std::string name;
        std::string json;
        std::string message;
    };

    // The rows also fix the order of the checks. With no server present, mcp_reply with id -1
    // still gets the argument error, while id 1 without a body passes the argument checks and
    // reaches "no MCP server". Port 65536 fails the general integer range; 1023 passes that and is
    // stopped by the command's own lower bound of 1024.
    const Case cases[] = {
        {"launch_rockets", "{}", "unknown command launch_rockets"},
        {"mcp_read", "{}", "missing argument path"},
        {"mcp_read", R"({"path":7})", "argument path must be a string"},
        {"mcp_read", "[1]", "the arguments must be a JSON object"},
        {"mcp_read", "{", "the arguments must be a JSON object"},
        {"open_file", R"({"extensions":"psim"})",
         "argument extensions must be an array of strings"},
        {"open_file", R"({"extensions":["psim",1]})",
         "argument extensions must be an array of strings"},
        {"open_page", R"({"url":null})", "argument url must be a string"},
        {"self_test_report", "{}", "missing argument report"},
        {"mcp_write", "{}", "expected the file's bytes"},
        {"update_check", R"({"auto":true})", "update_check is not available yet in this build"},
        {"mcp_settings", "{}", "no MCP server"},
        {"mcp_reply", R"({"id":1})", "no MCP server"},
        {"mcp_reply", R"({"id":-1})",
         "argument id must be an integer from 0 to 18446744073709551615"},
        {"mcp_reply", R"({"id":1,"body":5})", "argument body must be a string or null"},
        {"mcp_configure", R"({"enabled":true})", "missing argument port"},
        {"mcp_configure", R"({"enabled":"yes","port":9000})", "argument enabled must be a boolean"},
        {"mcp_configure", R"({"enabled":true,"port":65536})",
         "argument port must be an integer from 0 to 65535"},
        {"mcp_configure", R"({"enabled":true,"port":1023})", "Θύρα από 1024 έως 65535."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + " " + c.json);
        auto [ok, text] = call(c.name, c.json);
        EXPECT_FALSE(ok);
        EXPECT_EQ(text, c.message);
    }
}

TEST_F(CommandTable, OpenedFilesHandsOverQueuedScenesOnce) {
    put(home_ + "/lesson.PSIM", "{\"title\":\"Μάθημα\"}");
    // The extension decides what is queued, ignoring case: lesson.PSIM stays and notes.txt is
    // dropped. Existence is not checked yet, so gone.psim stays and reports its error when it is
    // read.
    router_.queue_opened({home_ + "/lesson.PSIM", home_ + "/notes.txt", home_ + "/gone.psim"});
    // Three paths in one batch lead to one script, not one per file. The script tests for the
    // function before calling it, so a page that has not defined it yet does nothing, and the
    // files wait until it asks.
    ASSERT_EQ(desktop_.scripts.size(), 1u);
    EXPECT_EQ(desktop_.scripts[0], "window.__vortanaOpenWaiting && window.__vortanaOpenWaiting()");

    auto [ok, text] = call("opened_files");
    ASSERT_TRUE(ok) << text;
    rapidjson::Document doc;
    doc.Parse(text.c_str());
    ASSERT_TRUE(doc.IsArray());
    ASSERT_EQ(doc.Size(), 2u);
    // Each entry is name, text, error. A file that was read gives its bare name and an empty
    // error; one that failed gives its full path, empty text and the system's message.
    EXPECT_STREQ(doc[0][0].GetString(), "lesson.PSIM");
    EXPECT_STREQ(doc[0][1].GetString(), "{\"title\":\"Μάθημα\"}");
    EXPECT_STREQ(doc[0][2].GetString(), "");
    EXPECT_EQ(doc[1][0].GetString(), home_ + "/gone.psim");
    EXPECT_STREQ(doc[1][1].GetString(), "");
    EXPECT_STREQ(doc[1][2].GetString(), "No such file or directory");

    // The first call emptied the queue, the failed file included, so nothing is handed over twice
    // or tried again.
    EXPECT_EQ(call("opened_files"), std::make_pair(true, std::string("[]")));
    router_.queue_opened({});
    router_.queue_opened({home_ + "/notes.txt"});
    EXPECT_EQ(desktop_.scripts.size(), 1u); // nothing queued, nobody told
}

TEST_F(CommandTable, McpWriteResolvesAndWrites) {
    struct Case {
        Headers headers;
        bool ok;
        std::string result; // JSON path or message
        std::string file;   // where the bytes land
    };

    // Rows give headers, outcome, answer and target file. "~/work/../a.psim" lands directly in the
    // home folder although no work folder exists, so the dots are resolved in the path text and
    // not on disk. In the report's title the colon and the slash become dashes: "part 1/2" turns
    // into "part 1-2". A missing x-kind is treated as an empty kind, hence the message ending in a
    // space.
    const Case cases[] = {
        {{{"x-kind", "scene"}, {"x-path", "~/work/../a.psim"}},
         true,
         "\"" + home_ + "/a.psim\"",
         home_ + "/a.psim"},
        {{{"x-kind", "scene"}, {"x-path", "~/%CE%BD%CE%AD%CE%B1.psim"}},
         true,
         "\"" + home_ + "/νέα.psim\"",
         home_ + "/νέα.psim"},
        {{{"x-kind", "report"}, {"x-title", "Free%20fall%3A%20part%201%2F2"}},
         true,
         "\"" + home_ + "/Documents/Vortana Reports/Free fall- part 1-2.pdf\"",
         home_ + "/Documents/Vortana Reports/Free fall- part 1-2.pdf"},
        {{{"x-kind", "scene"}, {"x-path", "~/a.txt"}},
         false,
         "The path must end in .psim or .json",
         ""},
        {{{"x-kind", "scene"}, {"x-path", "/tmp/a.psim"}},
         false,
         "Files can only be written inside the home folder.",
         ""},
        {{{"x-kind", "scene"}, {"x-path", "~"}}, false, "The path must end in .psim or .json", ""},
        {{{"x-kind", "scene"}, {"x-path", "a.psim"}},
         false,
         "Give an absolute path (or one starting with ~/).",
         ""},
        {{{"x-path", "~/a.psim"}}, false, "unknown kind ", ""},
        // A raw Greek title is not dropped for the default name (which would overwrite
        // another file): the call fails.
        {{{"x-kind", "scene"}, {"x-title", "\xce\x9a\xce\xaf"}},
         false,
         "the header x-title is not readable text (send it percent-encoded)",
         ""},
        {{{"x-kind", "scene"}, {"x-path", "~/a%00.psim"}},
         false,
         "the header x-path is not readable text (send it percent-encoded)",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        auto [ok, text] = bytes("mcp_write", "PDF", c.headers);
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(text, c.result);
        // Refused rows have no target file, so only successful writes are read back.
        if (!c.file.empty()) {
            EXPECT_EQ(get(c.file), "PDF");
        }
    }
    // None of the scene rows may create this folder, the one with the refused title included.
    EXPECT_FALSE(exists(home_ + "/Documents/Vortana Scenes"));
    EXPECT_TRUE(desktop_.opened_externally.empty());

    // With neither path nor title the file gets a default name. SetUp filled in just the home and
    // documents folders, and the video lands below home. x-open then passes the finished file to
    // the desktop as a file address; the rows above lacked that header, so nothing was opened for
    // them.
    auto [ok, text] = bytes("mcp_write", "v", {{"x-kind", "video-webm"}, {"x-open", "1"}});
    ASSERT_TRUE(ok) << text;
    ASSERT_EQ(desktop_.opened_externally.size(), 1u);
    EXPECT_EQ(desktop_.opened_externally[0], "file://" + home_ + "/Vortana/Simulation.webm");
}

TEST_F(CommandTable, McpReadReadsAnyFileWithinTheLimit) {
    put(home_ + "/s.psim", "{\"a\":\"β\"}");
    // The answer is the file's text as a JSON string, not the parsed scene: its quotes come back
    // escaped, and the Greek letter stays as UTF-8.
    EXPECT_EQ(call("mcp_read", R"({"path":"~/s.psim"})"),
              std::make_pair(true, std::string("\"{\\\"a\\\":\\\"β\\\"}\"")));
    EXPECT_EQ(call("mcp_read", R"({"path":"~/none.psim"})"),
              std::make_pair(false, "There is no file at " + home_ + "/none.psim."));
    EXPECT_EQ(
        call("mcp_read", R"({"path":"relative.psim"})"),
        std::make_pair(false, std::string("Give an absolute path (or one starting with ~/).")));
    // 32 * 1024 * 1024 + 1 bytes, so letting through a single byte beyond 32 MiB would fail here.
    put(home_ + "/big.psim", std::string(33554433, ' '));
    EXPECT_EQ(call("mcp_read", R"({"path":"~/big.psim"})"),
              std::make_pair(false, std::string("The file is too large for a scene.")));
    // Reading is not confined to the home folder as writing is: this path is refused for its file
    // type. The device has no end, so the type has to be checked before its contents are read.
    auto [ok, text] = call("mcp_read", R"({"path":"/dev/zero"})");
    EXPECT_FALSE(ok);
    EXPECT_EQ(text, "/dev/zero is not a regular file, so it cannot be read as a scene.");
}

TEST_F(CommandTable, SaveFileTakesTheByteForms) {
    desktop_.chosen = home_ + "/saved.psim";
    EXPECT_EQ(call("save_file", "[104, 105]"), std::make_pair(true, std::string("true")));
    EXPECT_EQ(get(home_ + "/saved.psim"), "hi");
    EXPECT_EQ(call("save_file", "[300]"),
              std::make_pair(false, std::string("expected the file's bytes")));
    // Two calls but one dialog: the body with 300 is refused before the user is asked for a place.
    // Without a name header the dialog suggests a fixed name.
    ASSERT_EQ(desktop_.dialogs.size(), 1u);
    EXPECT_EQ(desktop_.dialogs[0], "save main vortana");

    // The decoded header supplies only the suggestion; the bytes go to the path the dialog
    // returned, replacing "hi" there.
    auto [ok, text] =
        bytes("save_file", "raw", {{"x-file-name", "%CE%A3%CE%BA%CE%B7%CE%BD%CE%AE.psim"}});
    EXPECT_TRUE(ok) << text;
    EXPECT_EQ(desktop_.dialogs.back(), "save main Σκηνή.psim");
    EXPECT_EQ(get(home_ + "/saved.psim"), "raw");

    // Cancelling is a success that answers false, and the file saved earlier keeps its contents.
    desktop_.chosen.reset();
    EXPECT_EQ(call("save_file", "[1]"), std::make_pair(true, std::string("false")));
    EXPECT_EQ(get(home_ + "/saved.psim"), "raw");
}

TEST_F(CommandTable, OpenFileReadsTheChosenFile) {
    put(home_ + "/pick.psim", "{}");
    desktop_.chosen = home_ + "/pick.psim";
    // A chosen file comes back as a pair of bare name and text.
    EXPECT_EQ(call("open_file", R"({"extensions":["psim","json"]})"),
              std::make_pair(true, std::string("[\"pick.psim\",\"{}\"]")));
    EXPECT_EQ(desktop_.dialogs.back(), "open main psim,json,");
    desktop_.chosen = home_ + "/missing.psim";
    EXPECT_EQ(call("open_file", R"({"extensions":[]})"),
              std::make_pair(false, home_ + "/missing.psim: No such file or directory"));
    // A cancelled dialog answers null and counts as success, unlike the missing file above, whose
    // error starts with its path.
    desktop_.chosen.reset();
    EXPECT_EQ(call("open_file", R"({"extensions":[]})"), std::make_pair(true, std::string("null")));
}

TEST_F(CommandTable, OpenPageWindowsAndOutsideAddresses) {
    EXPECT_EQ(call("open_page", R"({"url":"vortana://localhost/help.html"})").second, "null");
    EXPECT_EQ(call("open_page", R"({"url":"vortana://localhost/help.html?x=1"})").second, "null");
    EXPECT_EQ(call("open_page", R"({"url":"mailto:teacher@example.com"})").second, "null");
    EXPECT_EQ(call("open_page", R"({"url":"https://example.com/"})").second, "null");
    // This scheme also answers null, yet it is absent from the list of opened addresses below, so
    // the answer alone does not show whether anything was opened.
    EXPECT_EQ(call("open_page", R"({"url":"ftp://example.com/"})").second, "null");
    auto [ok, text] = call("open_page", R"({"url":"help.html"})");
    EXPECT_FALSE(ok);
    EXPECT_NE(text.find("not absolute"), std::string::npos) << text;

    // Window labels count up from 0, and the second address arrives with its query intact. The
    // other addresses use up no window.
    ASSERT_EQ(desktop_.page_windows.size(), 2u);
    EXPECT_EQ(desktop_.page_windows[0].first, "page-0");
    EXPECT_EQ(desktop_.page_windows[1].first, "page-1");
    EXPECT_EQ(desktop_.page_windows[1].second, "vortana://localhost/help.html?x=1");
    EXPECT_EQ(desktop_.opened_externally,
              (std::vector<std::string>{"mailto:teacher@example.com", "https://example.com/"}));

    EXPECT_EQ(call("status_bar"), std::make_pair(true, std::string("[]")));
    EXPECT_EQ(call("print_page"), std::make_pair(true, std::string("null")));
    EXPECT_EQ(desktop_.printed, 1);
}

TEST_F(CommandTable, SelfTestReportOnlyInSelfTestMode) {
    // The fixture's router was built without a self-test setting, so the report is accepted and
    // the process goes on.
    EXPECT_EQ(call("self_test_report", R"({"report":"{}"})"),
              std::make_pair(true, std::string("null")));
    EXPECT_FALSE(desktop_.exit_status.has_value());

    // In self-test mode the report replaces whatever sits at the fixed name, a planted link
    // included, and the process ends with status 0.
    ASSERT_EQ(::setenv("TMPDIR", home_.c_str(), 1), 0);
    put(outside_ + "/precious", "keep");
    const std::string fixed = home_ + "/vortana-selftest.json";
    ASSERT_EQ(::symlink((outside_ + "/precious").c_str(), fixed.c_str()), 0);
    // A second router over the same desktop; the filled optional is what switches self-test mode
    // on. It runs while TMPDIR points at the temporary home, which puts the fixed name within the
    // test's reach.
    CommandRouter self_testing(desktop_, opened_, std::string(""));
    // The capture covers the call alone and ends before the checks, so the output compared below
    // is just the report and its newline. TMPDIR applies to the whole process and is likewise
    // restored before anything can fail.
    testing::internal::CaptureStdout();
    auto answer = call("self_test_report", R"({"report":"{\"ok\":1}"})", &self_testing);
    const std::string printed = testing::internal::GetCapturedStdout();
    ::unsetenv("TMPDIR");
    // In this mode the command asks for process exit instead of answering. The fake merely notes
    // the status, which is why the test gets here with no answer.
    EXPECT_EQ(answer, std::make_pair(false, std::string("(no answer)")));
    EXPECT_EQ(printed, "{\"ok\":1}\n");
    EXPECT_EQ(desktop_.exit_status, 0);
    // The new text at the fixed name together with the old text in the link's target shows that
    // the link was replaced, not written through.
    EXPECT_EQ(get(fixed), "{\"ok\":1}");
    EXPECT_EQ(get(outside_ + "/precious"), "keep");
}

} // namespace
} // namespace vt::shell
