/*
 * Tests the MCP endpoint on two levels: first the pure rules on origin, host, content type and
 * not-ready answers, then whole HTTP exchanges over real sockets. In the second part a request
 * goes from RawClient to McpState, which forwards it under a number of its own to FakePage; the
 * page's worker thread replies under that number, and the response goes back to the client. The
 * McpEndpoint fixture starts the state before the worker, and stops the worker before destroying
 * the state it refers to. The last tests shorten limits or lower the connection count to see how
 * the endpoint ends silent, slow, oversized or crowding clients.
 */
#include "mcp/mcp_state.h"
#include "mcp/request_rules.h"
#include "mcp_test_client.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <condition_variable>
#include <deque>
#include <thread>

namespace vt::shell {
namespace {

using namespace std::chrono_literals;

TEST(McpRequestRules, OriginRule) {
    struct Case {
        const char* origin;
        bool allowed;
    };

    const Case cases[] = {
        {"null", true},
        {"http://localhost", true},
        {"http://localhost:5173", true},
        {"https://LOCALHOST:8443", true},
        {"http://127.0.0.1:9", true},
        {"http://[::1]:3000", true},
        {"https://example.com", false},
        {"http://localhost.example.com", false},
        {"http://127.0.0.2", false},
        {"Null", false},
        {"file:///home/user/page.html", false}, // no host
        {"not a url", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.origin);
        EXPECT_EQ(origin_allowed(c.origin), c.allowed);
    }
}

TEST(McpRequestRules, HostMustNameThisEndpoint) {
    struct Case {
        const char* host;
        bool allowed;
    };

    // An IPv6 address needs its brackets, since in ::1:8766 the port cannot be told from the
    // address.
    const Case cases[] = {
        {"127.0.0.1:8766", true}, {"localhost:8766", true},     {"LocalHost:8766", true},
        {"[::1]:8766", true},     {"127.0.0.1", false},         {"localhost:8767", false},
        {"::1:8766", false},      {"evil.example:8766", false}, {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.host);
        EXPECT_EQ(host_allowed(c.host, 8766), c.allowed);
    }
}

// Letter case and parameters after the semicolon do not matter, but the type has to match as a
// whole: jsonx fails although it begins with json.
TEST(McpRequestRules, JsonContentType) {
    EXPECT_TRUE(json_content_type("application/json"));
    EXPECT_TRUE(json_content_type("Application/JSON; charset=utf-8"));
    EXPECT_FALSE(json_content_type("text/plain"));
    EXPECT_FALSE(json_content_type("application/jsonx"));
    EXPECT_FALSE(json_content_type(""));
}

// A request with an id gets a JSON-RPC error under that id. Without a usable id there is nothing
// to address an answer to, so the result is status 202 and an empty body, also for arrays and for
// text that is not JSON.
TEST(McpRequestRules, NotReadyKeepsTheIdOrAnswersNothing) {
    struct Case {
        const char* body;
        int status;
        const char* id_json; // the id as it must come back
    };

    // The id comes back with its type intact: the string keeps its quotes, and 12345678901234 does
    // not fit in 32 bits, so it must not be narrowed.
    const Case cases[] = {
        {R"({"jsonrpc":"2.0","id":7,"method":"tools/list"})", 200, "7"},
        {R"({"jsonrpc":"2.0","id":"a-1","method":"ping"})", 200, "\"a-1\""},
        {R"({"jsonrpc":"2.0","id":12345678901234,"method":"ping"})", 200, "12345678901234"},
        {R"({"jsonrpc":"2.0","method":"notifications/initialized"})", 202, nullptr},
        {R"({"jsonrpc":"2.0","id":null,"method":"ping"})", 202, nullptr},
        {"[1,2]", 202, nullptr},
        {"this is not JSON", 202, nullptr},
        {"", 202, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        const NotReady answer = not_ready(c.body);
        EXPECT_EQ(answer.status, c.status);
        if (c.id_json == nullptr) {
            EXPECT_EQ(answer.body, "");
            continue;
        }
        EXPECT_EQ(answer.body, std::string(R"({"jsonrpc":"2.0","id":)") + c.id_json +
                                   R"(,"error":{"code":-32000,"message":"Vortana is not ready )"
                                   R"((its window is loading, or closed); try again in a )"
                                   R"(moment."}})");
    }
}

// The text is compact with a fixed key order, and mcp.json is compared with it byte for byte
// elsewhere.
TEST(McpRequestRules, SettingsFileText) {
    EXPECT_EQ(settings_file_text({.enabled = true, .port = 8766}),
              R"({"enabled":true,"port":8766})");
    EXPECT_EQ(settings_file_text({.enabled = false, .port = 1024}),
              R"({"enabled":false,"port":1024})");
}

// One HTTP response as it came over the wire.
struct Response {
    std::string status_line;
    std::vector<std::pair<std::string, std::string>> headers; // names lower-cased
    std::string body;

    // Gives the first header of that name, or nullopt if there is none. The name must be passed in
    // lower case, because that is how parse_response stores it.
    std::optional<std::string> header(const std::string& name) const {
        for (const auto& [n, v] : headers) {
            if (n == name) {
                return v;
            }
        }
        return std::nullopt;
    }
};

// Splits a raw response at the first blank line and gives nullopt if there is none, as when the
// connection closed without an answer. With "HTTP/1.1 200 OK\r\nA: b\r\n\r\nhi" the status line
// ends at 15, the header runs from 17 to the blank line at 21, and the body starts at 25.
std::optional<Response> parse_response(const std::string& raw) {
    const std::size_t end = raw.find("\r\n\r\n");
    if (end == std::string::npos) {
        return std::nullopt;
    }
    Response r;
    std::size_t line_end = raw.find("\r\n");
    r.status_line = raw.substr(0, line_end);
    std::size_t pos = line_end + 2;
    // The last header line ends at end itself, so pos then becomes end + 2 and the loop stops.
    while (pos < end) {
        line_end = raw.find("\r\n", pos);
        const std::string line = raw.substr(pos, line_end - pos);
        const std::size_t colon = line.find(':');
        std::string name = line.substr(0, colon);
        for (char& ch : name) {
            // tolower is undefined for negative values, which a plain char above 127 can have,
            // hence the cast to unsigned char.
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        }
        std::string value = line.substr(colon + 1);
        // For a value that is empty or all spaces the search gives npos, and erase then clears the
        // whole value.
        value.erase(0, value.find_first_not_of(' '));
        r.headers.emplace_back(name, value);
        pos = line_end + 2;
    }
    // Takes all that follows, without regard to Content-Length, so that a test can compare the
    // two.
    r.body = raw.substr(end + 4);
    return r;
}

// A stand-in for the page: it receives the forwarded requests on the endpoint's thread and
// answers from a thread of its own through McpState::reply, as the real page answers through
// mcp_reply. The request's "method" says how: "silent" never answers, "missing" answers as a
// page without its hook, "notify" with no body, anything else with {"got": the request}.
class FakePage {
public:
    // The returned function only queues the request and wakes the worker, so the endpoint's thread
    // is not held up by the answer. Requests queued before serve() starts are kept.
    PageForwarder forwarder() {
        return [this](std::uint64_t id, std::string body) {
            std::lock_guard<std::mutex> lock(mutex_);
            queue_.emplace_back(id, std::move(body));
            wake_.notify_one();
        };
    }

    // Starts the worker, which handles one request at a time. It keeps a reference to state, so
    // stop() must be called before the state is destroyed.
    void serve(McpState& state) {
        worker_ = std::thread([this, &state] {
            std::unique_lock<std::mutex> lock(mutex_);
            for (;;) {
                // The condition is checked before sleeping as well, so a request queued earlier is
                // not missed and a spurious wake-up does no harm.
                wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
                // Stopping goes before the queue: requests still in it stay unanswered.
                if (stop_) {
                    return;
                }
                // Moved out first, because pop_front destroys the element.
                auto [id, body] = std::move(queue_.front());
                queue_.pop_front();
                ++received_;
                // The lock is not held while replying, so the forwarder can go on queueing and
                // reply() never runs under this mutex.
                lock.unlock();
                answer(state, id, body);
                lock.lock();
            }
        });
    }

    void stop() {
        {
            // Setting the flag under the lock keeps the worker from missing the wake-up between
            // its check and its sleep. The lock is released before join, since the worker needs it
            // to wake and leave.
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
            wake_.notify_one();
        }
        // False if serve() was never called, so stop() may be used after a failed start too.
        if (worker_.joinable()) {
            worker_.join();
        }
    }

    bool present = true; // false: as with no main window, every request is "missing"

private:
    // Runs on the worker thread. A body that does not parse, or has no text as its method, leaves
    // method empty and so takes the last branch.
    void answer(McpState& state, std::uint64_t id, const std::string& body) {
        rapidjson::Document doc;
        doc.Parse(body.c_str());
        std::string method;
        if (!doc.HasParseError() && doc.IsObject() && doc.HasMember("method") &&
            doc["method"].IsString()) {
            method = doc["method"].GetString();
        }
        if (!present || method == "missing") {
            return state.reply(id, ReplyOutcome{ReplyOutcome::Kind::Missing, ""});
        }
        if (method == "silent") {
            return;
        }
        if (method == "notify") {
            return state.reply(id, ReplyOutcome{ReplyOutcome::Kind::NoBody, ""});
        }
        // The body is inserted as received and not written out again from doc, so the tests can
        // see the exact bytes that reached the page.
        state.reply(id, ReplyOutcome{ReplyOutcome::Kind::Body, "{\"got\":" + body + "}"});
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::pair<std::uint64_t, std::string>> queue_;
    int received_ = 0;
    bool stop_ = false;
    std::thread worker_;
};

class McpEndpoint : public ::testing::Test {
protected:
    // Port 0 lets the system pick a free port, so tests do not collide; limits must be set before
    // the call, as they are handed to the constructor.
    void open(EndpointLimits limits = {}) {
        state_ = std::make_unique<McpState>(EndpointSettings{.enabled = true, .port = 0},
                                            std::nullopt, page_.forwarder(), limits);
        state_->start();
        // A port other than 0 shows that the listener is really bound; the later requests and Host
        // headers are built from it.
        ASSERT_NE(port(), 0);
        page_.serve(*state_);
    }

    void TearDown() override {
        // The worker uses *state_, so it has to be joined before the state goes away.
        page_.stop();
        state_.reset();
    }

    std::uint16_t port() const { return state_->listening_port(); }

    std::string host() const { return "127.0.0.1:" + std::to_string(port()); }

    // Content-Length counts bytes. Lines in extra must each end in \r\n, and they come after the
    // standard headers, so a repeated header there is the second of its name.
    std::string post(const std::string& target, const std::string& body,
                     const std::string& extra = "") {
        return "POST " + target + " HTTP/1.1\r\nHost: " + host() +
               "\r\nContent-Type: application/json\r\nContent-Length: " +
               std::to_string(body.size()) + "\r\n" + extra + "\r\n" + body;
    }

    // Opens a new connection for one request and reads what comes back; the endpoint closes after
    // a response, as its Connection header says.
    std::string exchange(const std::string& request) {
        RawClient client(port());
        EXPECT_TRUE(client.connected());
        client.send(request);
        return client.read_all();
    }

    FakePage page_;
    std::unique_ptr<McpState> state_;
};

TEST_F(McpEndpoint, ResponseTable) {
    open();
    const std::string call = R"({"jsonrpc":"2.0","id":1,"method":"tools/list"})";
    const std::string got = "{\"got\":" + call + "}";

    struct Case {
        std::string name;
        std::string request;
        std::string status_line;
        std::optional<std::string> content_type;
        std::string body;
    };

    const std::string json = "application/json";
    const std::string text = "text/plain";
    const Case cases[] = {
        {"POST /mcp", post("/mcp", call), "HTTP/1.1 200 OK", json, got},
        {"query string", post("/mcp?session=4&x=%20", call), "HTTP/1.1 200 OK", json, got},
        {"POST /", post("/", call), "HTTP/1.1 200 OK", json, got},
        {"Origin null", post("/mcp", call, "Origin: null\r\n"), "HTTP/1.1 200 OK", json, got},
        {"local origin on another port", post("/mcp", call, "Origin: http://localhost:5173\r\n"),
         "HTTP/1.1 200 OK", json, got},
        {"IPv6 local origin", post("/mcp", call, "Origin: http://[::1]:3000\r\n"),
         "HTTP/1.1 200 OK", json, got},
        {"the last Origin counts", post("/mcp", call, "Origin: null\r\nOrigin: https://a.gr\r\n"),
         "HTTP/1.1 403 Forbidden", text, "Forbidden origin"},
        {"foreign origin", post("/mcp", call, "Origin: https://example.com\r\n"),
         "HTTP/1.1 403 Forbidden", text, "Forbidden origin"},
        {"foreign origin, any path", post("/nowhere", call, "Origin: https://example.com\r\n"),
         "HTTP/1.1 403 Forbidden", text, "Forbidden origin"},
        {"foreign host",
         "POST /mcp HTTP/1.1\r\nHost: rebound.example:" + std::to_string(port()) +
             "\r\nContent-Type: application/json\r\nContent-Length: 2\r\n\r\n{}",
         "HTTP/1.1 403 Forbidden", text, "Forbidden host"},
        {"other path", post("/mcp/tools", call), "HTTP/1.1 404 Not Found", text, "Not found"},
        {"GET", "GET /mcp HTTP/1.1\r\nHost: " + host() + "\r\n\r\n",
         "HTTP/1.1 405 Method Not Allowed", std::nullopt, ""},
        {"lower-case post",
         "post /mcp HTTP/1.1\r\nHost: " + host() +
             "\r\nContent-Type: application/json\r\nContent-Length: 2\r\n\r\n{}",
         "HTTP/1.1 405 Method Not Allowed", std::nullopt, ""},
        {"text/plain POST",
         "POST /mcp HTTP/1.1\r\nHost: " + host() +
             "\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(call.size()) +
             "\r\n\r\n" + call,
         "HTTP/1.1 415 Error", text, "Expected a JSON body (Content-Type: application/json)"},
        {"JSON type with parameters",
         post("/mcp", call, "Content-Type: application/json; charset=utf-8\r\n"), "HTTP/1.1 200 OK",
         json, got},
        {"notification", post("/mcp", R"({"jsonrpc":"2.0","method":"notify"})"),
         "HTTP/1.1 202 Accepted", std::nullopt, ""},
        {"page without its hook", post("/mcp", R"({"jsonrpc":"2.0","id":7,"method":"missing"})"),
         "HTTP/1.1 200 OK", json,
         R"({"jsonrpc":"2.0","id":7,"error":{"code":-32000,"message":"Vortana is not ready )"
         R"((its window is loading, or closed); try again in a moment."}})"},
        {"hookless page, no id", post("/mcp", R"({"jsonrpc":"2.0","method":"missing"})"),
         "HTTP/1.1 202 Accepted", std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = parse_response(exchange(c.request));
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->status_line, c.status_line);
        // Both sides are optional, so nullopt in the table demands that the header is absent.
        EXPECT_EQ(r->header("content-type"), c.content_type);
        EXPECT_EQ(r->body, c.body);
        // Holds for empty bodies too, where the header must be present and say 0.
        EXPECT_EQ(r->header("content-length"), std::to_string(c.body.size()));
        EXPECT_EQ(r->header("connection"), "close");
        // Allow belongs to the 405 answers and must be absent from the others.
        EXPECT_EQ(r->header("allow"), c.status_line.find("405") != std::string::npos
                                          ? std::optional<std::string>("POST")
                                          : std::nullopt);
        // Without this header a browser does not let a script from another origin read the
        // response, so even accepted origins get none.
        EXPECT_EQ(r->header("access-control-allow-origin"), std::nullopt);
    }
}

TEST_F(McpEndpoint, BodyReachesThePageAsValidText) {
    open();
    // A stray byte that is not UTF-8 becomes U+FFFD; the rest arrives as sent.
    const std::string body =
        "{\"jsonrpc\":\"2.0\",\"id\":2,\"method\":\"x\",\"t\":\"\xce\xb1\xff\"}";
    // The bytes CE B1 are a valid character and stay. The single FF turns into the three bytes EF
    // BF BD, so the forwarded text is two bytes longer than the request's Content-Length.
    auto r = parse_response(exchange(post("/mcp", body)));
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->status_line, "HTTP/1.1 200 OK");
    EXPECT_EQ(
        r->body,
        "{\"got\":{\"jsonrpc\":\"2.0\",\"id\":2,\"method\":\"x\",\"t\":\"\xce\xb1\xef\xbf\xbd\"}}");
}

TEST_F(McpEndpoint, NoPageMeansNotReady) {
    // Set before open() starts the worker, which reads it without a lock.
    page_.present = false;
    open();
    auto r = parse_response(exchange(post("/mcp", R"({"jsonrpc":"2.0","id":7,"method":"ping"})")));
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->status_line, "HTTP/1.1 200 OK");
    rapidjson::Document doc;
    doc.Parse(r->body.c_str());
    ASSERT_TRUE(doc.IsObject()) << r->body;
    EXPECT_EQ(doc["id"].GetInt(), 7);
    EXPECT_EQ(doc["error"]["code"].GetInt(), -32000);

    // Neither body carries an id, so both end in an empty 202 although the page is missing.
    for (const char* body :
         {R"({"jsonrpc":"2.0","method":"notifications/initialized"})", "{not json"}) {
        SCOPED_TRACE(body);
        r = parse_response(exchange(post("/mcp", body)));
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->status_line, "HTTP/1.1 202 Accepted");
        EXPECT_EQ(r->body, "");
    }
}

TEST_F(McpEndpoint, SilentPageEndsInNotReadyAfterTheWait) {
    EndpointLimits limits;
    // Shortened so that the test does not have to sit out the normal wait.
    limits.reply_wait = 500ms;
    open(limits);
    auto r =
        parse_response(exchange(post("/mcp", R"({"jsonrpc":"2.0","id":9,"method":"silent"})")));
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->status_line, "HTTP/1.1 200 OK");
    EXPECT_NE(r->body.find(R"("id":9,"error":{"code":-32000)"), std::string::npos) << r->body;
    // The same timeout without an id has no one to answer, so it ends in 202 instead of an error
    // body.
    r = parse_response(exchange(post("/mcp", R"({"jsonrpc":"2.0","method":"silent"})")));
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->status_line, "HTTP/1.1 202 Accepted");
}

TEST_F(McpEndpoint, SecondReplyToOneRequestDoesNothing) {
    // The page answers the first request twice; the second answer must not reach the next
    // request, which gets its own.
    open();
    RawClient first(port());
    // The silent method keeps FakePage from answering, which leaves both replies to the test.
    first.send(post("/mcp", R"({"jsonrpc":"2.0","id":1,"method":"silent"})"));
    // The first request has number 0; wait until it is waiting for the page.
    for (int i = 0; i < 6000 && state_->waiting() == 0; ++i) {
        std::this_thread::sleep_for(10ms);
    }
    // The number is the endpoint's own count and not the JSON-RPC id, which is 1 here. The first
    // reply settles the request, so the second finds nothing waiting.
    state_->reply(0, ReplyOutcome{ReplyOutcome::Kind::Body, R"({"first":true})"});
    state_->reply(0, ReplyOutcome{ReplyOutcome::Kind::Body, R"({"second":true})"});
    auto r = parse_response(first.read_all());
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->body, R"({"first":true})");
    r = parse_response(exchange(post("/mcp", R"({"jsonrpc":"2.0","id":2,"method":"ping"})")));
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->body, R"({"got":{"jsonrpc":"2.0","id":2,"method":"ping"}})");
}

TEST_F(McpEndpoint, OversizedOrSlowRequestsAreClosedWithoutReply) {
    EndpointLimits limits;
    // Two separate limits: one second for a single read, three seconds for the request as a whole.
    limits.read_timeout_s = 1;
    limits.request_deadline = 3s;
    open(limits);

    struct Case {
        const char* name;
        std::string head;
    };

    // 8 MiB is 8 * 1024 * 1024 = 8388608, so the declared 8388609 is one too many; a single body
    // byte is sent, so the declaration alone has to be enough. The other two stop sending halfway
    // and run into the time limits.
    const Case cases[] = {
        {"declared body one byte over 8 MiB",
         "POST /mcp HTTP/1.1\r\nHost: " + host() +
             "\r\nContent-Type: application/json\r\nContent-Length: 8388609\r\n\r\n{"},
        {"head never finished", "POST /mcp HTTP/1.1\r\nHost: " + host() + "\r\n"},
        {"body shorter than declared",
         "POST /mcp HTTP/1.1\r\nHost: " + host() +
             "\r\nContent-Type: application/json\r\nContent-Length: 100\r\n\r\n{"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RawClient client(port());
        ASSERT_TRUE(client.connected());
        client.send(c.head);
        EXPECT_EQ(client.read_all(), "");
        // An empty read could also mean that nothing has arrived yet; this confirms that the
        // endpoint closed the connection.
        EXPECT_TRUE(client.closed());
    }
}

TEST_F(McpEndpoint, TricklingClientIsCutOffAtTheDeadline) {
    EndpointLimits limits;
    limits.request_deadline = 1500ms;
    open(limits);
    RawClient client(port());
    const std::string head = "POST /mcp HTTP/1.1\r\nHost: " + host() + "\r\nX-Slow: ";
    // The header line is left open, so each further byte extends its value and the head never
    // ends.
    ASSERT_TRUE(client.send(head));
    // One byte every 200 ms keeps every read under the per-read limit; the deadline for the
    // whole request still ends it.
    bool cut = false;
    // With a deadline of 1.5 s the cut is due after about eight bytes; 300 rounds of 200 ms cap
    // the test at about a minute.
    for (int i = 0; i < 300 && !cut; ++i) {
        cut = !client.send("a");
        std::this_thread::sleep_for(200ms);
        // A send can still succeed just after the other side has closed, so the endpoint's own
        // connection count is checked as well.
        cut = cut || state_->connections() == 0;
    }
    EXPECT_TRUE(cut);
    EXPECT_EQ(client.read_all(10s), "");
}

// Ten clients that never finish their head face a limit of four. The normal request must still be
// served, so idle connections have to give way to it.
TEST_F(McpEndpoint, IdleCrowdDoesNotLockOutANormalClient) {
    EndpointLimits limits;
    limits.max_connections = 4;
    open(limits);
    // Keeps the idle clients alive to the end of the test, so a falling count is the endpoint's
    // doing and not theirs.
    std::vector<std::unique_ptr<RawClient>> idle;
    for (int i = 0; i < 10; ++i) {
        idle.push_back(std::make_unique<RawClient>(port()));
        idle.back()->send("POST /mcp HTTP/1.1\r\n");
    }
    auto r = parse_response(exchange(post("/mcp", R"({"jsonrpc":"2.0","id":3,"method":"ping"})")));
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->status_line, "HTTP/1.1 200 OK");
    // Dropped connections may take a moment to leave the count, so it is polled for up to a minute
    // before the final check.
    for (int i = 0; i < 6000 && state_->connections() > limits.max_connections; ++i) {
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_LE(state_->connections(), limits.max_connections);
}

} // namespace
} // namespace vt::shell
