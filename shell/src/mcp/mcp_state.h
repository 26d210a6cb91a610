#pragma once

#include "lib/startup_settings.h"

#include <mutex>
#include <string>

namespace vt::shell {

/// The assistant endpoint's shared state: its settings and what became of starting it.
struct McpState {
    std::mutex mutex;
    EndpointSettings settings;
    bool listening = false;
    std::string error; ///< why the endpoint is not listening, or empty
};

/// Starts the assistant endpoint when its settings switch it on. A failure to listen does not
/// stop start-up; it is recorded in the state.
void start_endpoint(McpState& state);

} // namespace vt::shell
