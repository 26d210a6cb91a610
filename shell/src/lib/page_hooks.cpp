#include "page_hooks.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace vt::shell {

std::string update_progress_script(std::uint64_t downloaded, std::optional<std::uint64_t> total) {
    return "window.__vtDesktop && window.__vtDesktop.updateProgress(" + std::to_string(downloaded) +
           ", " + (total ? std::to_string(*total) : std::string("null")) + ")";
}

std::string mcp_request_script(std::uint64_t id, std::string_view body) {
    // The body goes in as a JSON string literal, which is also a valid script literal.
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.String(body.data(), static_cast<rapidjson::SizeType>(body.size()));
    const std::string number = std::to_string(id);
    return "window.__vortanaMCP ? window.__vortanaMCP(" + number + ", " + buffer.GetString() +
           ") : fetch('ipc://localhost/mcp_reply', {method: 'POST', headers: {'Content-Type': "
           "'application/json'}, body: JSON.stringify({id: " +
           number + ", missing: true})})";
}

} // namespace vt::shell
