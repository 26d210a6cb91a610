/*
 * Marks the endpoint as not listening under the state's lock and, when enabled, records an error.
 */
#include "mcp_state.h"

namespace vt::shell {

void start_endpoint(McpState& state) {
    std::lock_guard<std::mutex> lock(state.mutex);
    state.listening = false;
    if (state.settings.enabled) {
        state.error = "the assistant endpoint is not available in this build yet";
    }
}

} // namespace vt::shell
