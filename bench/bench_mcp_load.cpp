// The assistant endpoint under a crowd: 200 connections at once, 100 of them idle or sending
// one byte a second, the other 100 normal requests; then one more normal request, timed. The
// page is a stand-in that answers at once through the same reply path as the real one.

#include "../shell/tests/mcp_test_client.h"
#include "mcp/mcp_state.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

using namespace vt::shell;
using Clock = std::chrono::steady_clock;

namespace {

double ms_since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Content-Length is taken from the body itself, so the two stay in step if the body is edited; the
// empty line before the body ends the headers.
std::string request(std::uint16_t port) {
    const std::string body = R"({"jsonrpc":"2.0","id":1,"method":"ping"})";
    return "POST /mcp HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
           "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\n\r\n" + body;
}

} // namespace

int main() {
    std::unique_ptr<McpState> state;
    // The callback holds a reference to the pointer, not its value, because the pointer is still
    // null while the object is being built. start() comes after the assignment for that reason.
    state = std::make_unique<McpState>(
        EndpointSettings{.enabled = true, .port = 0}, std::nullopt,
        [&state](std::uint64_t id, std::string) {
            state->reply(id, ReplyOutcome{ReplyOutcome::Kind::Body, R"({"ok":true})"});
        });
    state->start();
    // Port 0 lets the system choose a free port, so the real number has to be read after start().
    const std::uint16_t port = state->listening_port();

    std::vector<std::unique_ptr<RawClient>> slow;
    for (int i = 0; i < 100; ++i) {
        slow.push_back(std::make_unique<RawClient>(port));
        // One request line with no blank line after it leaves the request unfinished.
        slow.back()->send("POST /mcp HTTP/1.1\r\n");
    }
    std::atomic<bool> stop{false};
    std::thread trickle([&] {
        for (int second = 0; second < 10 && !stop; ++second) {
            // The step of 2 feeds 50 of the 100 slow connections; the other 50 stay silent.
            for (std::size_t i = 0; i < slow.size(); i += 2) {
                slow[i]->send("x");
            }
            std::this_thread::sleep_for(std::chrono::seconds(1));
        }
    });

    // Sized before the threads start, so each one writes its own element without a lock; the joins
    // come before any read.
    std::vector<double> crowd(100);
    std::atomic<int> answered{0};
    std::vector<std::thread> normal;
    for (int i = 0; i < 100; ++i) {
        normal.emplace_back([&, i] {
            // The clock starts before the connection is opened, so waiting to connect counts too.
            const auto start = Clock::now();
            RawClient client(port);
            client.send(request(port));
            const std::string reply = client.read_all(std::chrono::seconds(30));
            crowd[static_cast<std::size_t>(i)] = ms_since(start);
            answered += reply.rfind("HTTP/1.1 200 OK", 0) == 0 ? 1 : 0;
        });
    }
    for (std::thread& t : normal) {
        t.join();
    }

    // The slow clients are still in scope here, so this request is timed with them present.
    const auto start = Clock::now();
    RawClient client(port);
    client.send(request(port));
    const bool ok = client.read_all(std::chrono::seconds(30)).rfind("HTTP/1.1 200 OK", 0) == 0;
    const double latency = ms_since(start);
    // The trickle thread sees this only between sleeps, so the join can take about a second.
    stop = true;
    trickle.join();

    std::sort(crowd.begin(), crowd.end());
    std::printf("mcp_load: 100 idle or trickling + 100 normal connections at once\n");
    std::printf("  normal requests answered 200: %d of 100; median %.1f ms, slowest %.1f ms\n",
                answered.load(), crowd[50], crowd[99]);
    std::printf("  one more normal request: %s in %.1f ms (target under 1000 ms: %.3f of it)\n",
                ok ? "200" : "NO ANSWER", latency, latency / 1000.0);
    std::printf("  connections open at the end: %zu (bound %zu)\n", state->connections(),
                EndpointLimits{}.max_connections);
    // The exit status depends on the answers alone; a latency over the target is only printed.
    return ok && answered == 100 ? 0 : 1;
}
