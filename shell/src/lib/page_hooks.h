#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vt::shell {

/// Tells the main window's page that scene files wait for `opened_files`.
inline constexpr std::string_view open_waiting_script =
    "window.__vortanaOpenWaiting && window.__vortanaOpenWaiting()";

/// Reports download progress to the page that asked for an update; `total` may be unknown.
std::string update_progress_script(std::uint64_t downloaded, std::optional<std::uint64_t> total);

/// Hands an assistant request to the page; when the page has no hook, answers `mcp_reply` with
/// `missing` true itself, so that the waiting request ends at once.
std::string mcp_request_script(std::uint64_t id, std::string_view body);

} // namespace vt::shell
