#pragma once

#include "lib/assistant_endpoint.h"

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>

namespace vt::shell {

/// Requests handed to the page and waiting for its answer: request number -> the one-shot
/// sender that carries the answer back to the waiting connection.
class PendingReplies {
public:
    using Sender = std::function<void(ReplyOutcome)>;

    /// Adds a waiting request; false (and nothing added) when `capacity` are waiting already.
    bool insert(std::uint64_t id, Sender sender, std::size_t capacity);

    /// Takes the sender out, so that each request is answered at most once.
    std::optional<Sender> take(std::uint64_t id);

    std::size_t size();

private:
    std::mutex mutex_;
    std::map<std::uint64_t, Sender> senders_;
};

} // namespace vt::shell
