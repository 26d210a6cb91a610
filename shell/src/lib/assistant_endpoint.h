#pragma once

#include "base/result.h"

#include <cstdint>
#include <optional>
#include <string>

namespace vt::shell {

/// What the page sees of the assistant endpoint.
struct McpSnapshot {
    bool enabled = false;
    std::uint16_t port = 8766;
    bool listening = false;           ///< the listener runs and no error is recorded
    std::optional<std::string> error; ///< why it is not listening
};

/// How the page answered one assistant request.
struct ReplyOutcome {
    enum class Kind { Body, NoBody, Missing };
    Kind kind = Kind::Missing;
    std::string body; ///< the JSON-RPC response, for Body
};

/// The assistant endpoint as the commands reach it; the mcp/ folder implements it.
class AssistantEndpoint {
public:
    virtual ~AssistantEndpoint() = default;

    /// The settings and the listener's status now.
    virtual McpSnapshot snapshot() = 0;

    /// Writes the settings file, then switches to the new settings and restarts the listener.
    /// Blocks; a write failure changes nothing and carries the write error's text.
    virtual Result<McpSnapshot> configure(bool enabled, std::uint16_t port) = 0;

    /// Answers the waiting request `id` once; a request no longer waiting is left alone.
    virtual void reply(std::uint64_t id, ReplyOutcome outcome) = 0;
};

/// The snapshot as the JSON object {enabled, port, listening, error}.
std::string snapshot_json(const McpSnapshot& snapshot);

} // namespace vt::shell
