#pragma once

#include <string>
#include <string_view>

namespace vt::shell {

/// The scheme, host and origin under which the embedded content is served.
inline constexpr std::string_view content_scheme = "vortana";
inline constexpr std::string_view content_origin = "vortana://localhost";
/// The host name that stands for the content where only http or https can be used.
inline constexpr std::string_view content_host = "vortana.localhost";
/// The command bridge's scheme and its host name over http.
inline constexpr std::string_view bridge_scheme = "ipc";
inline constexpr std::string_view bridge_host = "ipc.localhost";
/// The laboratory's web site and the security-check service's challenge pages.
inline constexpr std::string_view lab_site_origin = "https://vortana.gr";
inline constexpr std::string_view challenge_origin = "https://challenges.cloudflare.com";

/// The placeholders a page writes where the response's nonces go: nonce="__VT_SCRIPT_NONCE__".
inline constexpr std::string_view script_nonce_placeholder = "__VT_SCRIPT_NONCE__";
inline constexpr std::string_view style_nonce_placeholder = "__VT_STYLE_NONCE__";

/// The fixed Content-Security-Policy, directives in their fixed order joined by "; ".
std::string base_policy();

/// The policy of one page response: `script_hashes` (space-separated CSP sources) and the
/// script nonce added to script-src, the style nonce to style-src.
std::string page_policy(std::string_view script_hashes, std::string_view script_nonce,
                        std::string_view style_nonce);

/// Replaces every placeholder in `page` with its nonce.
void fill_nonces(std::string& page, std::string_view script_nonce, std::string_view style_nonce);

/// A fresh nonce: 16 random bytes from the kernel in URL-safe Base64 without padding.
std::string make_nonce();

} // namespace vt::shell
