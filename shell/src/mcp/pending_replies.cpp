/*
 * Keeps one-shot senders by request id under a mutex, so that replies and timeouts on different
 * threads can compete for them.
 */
#include "pending_replies.h"

namespace vt::shell {

bool PendingReplies::insert(std::uint64_t id, Sender sender, std::size_t capacity) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (senders_.size() >= capacity) {
        return false;
    }
    senders_.emplace(id, std::move(sender));
    return true;
}

std::optional<PendingReplies::Sender> PendingReplies::take(std::uint64_t id) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = senders_.find(id);
    if (it == senders_.end()) {
        return std::nullopt;
    }
    // Moved out and returned, so the caller invokes it after the lock is released.
    Sender sender = std::move(it->second);
    senders_.erase(it);
    return sender;
}

std::size_t PendingReplies::size() {
    std::lock_guard<std::mutex> lock(mutex_);
    return senders_.size();
}

} // namespace vt::shell
