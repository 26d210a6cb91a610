#include "page_hooks.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace vt::shell {

std::string update_progress_script(std::uint64_t downloaded, std::optional<std::uint64_t> total) {
    return "window.__vtDesktop && window.__vtDesktop.updateProgress(" + std::to_string(downloaded) +
           ", " + (total ? std::to_string(*total) : std::string("null")) + ")";
}

std::string mcp_request_script(std::uint64_t id, std::string_view body) {
    // The body goes in as a JSON string literal, which is also a valid script literal. A page
    // without the hook, or whose hook throws, answers "missing" through the bridge at once, so
    // the assistant gets the not-ready answer instead of waiting for the time limit.
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.String(body.data(), static_cast<rapidjson::SizeType>(body.size()));
    const std::string number = std::to_string(id);
    return "(() => { const missing = () => fetch('ipc://localhost/mcp_reply', {method: 'POST', "
           "headers: {'Content-Type': 'application/json'}, body: JSON.stringify({id: " +
           number +
           ", body: null, missing: true})}); if (typeof window.__vortanaMCP !== 'function') "
           "return missing(); try { window.__vortanaMCP(" +
           number + ", " + buffer.GetString() + "); } catch (e) { missing(); } })()";
}

} // namespace vt::shell
