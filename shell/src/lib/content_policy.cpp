/*
 * Builds the Content-Security-Policy text and makes the nonces it refers to. Both policies render
 * the same directive list, so a page's policy differs from the fixed one only by what is added to
 * script-src and style-src. For a page the caller makes two nonces, puts them into the HTML with
 * fill_nonces and passes the same two to page_policy; an inline block is accepted by its nonce
 * only when the two texts match.
 */
#include "content_policy.h"

#include <sys/random.h>

#include <array>
#include <cstdint>
#include <vector>

namespace vt::shell {

namespace {

struct Directive {
    std::string name;
    std::string sources;
};

std::vector<Directive> directives(std::string_view script_extra, std::string_view style_extra) {
    // The space is added only with an extra source, so an empty extra leaves the base list as it
    // is.
    auto join = [](std::string base, std::string_view extra) {
        if (!extra.empty()) {
            base += ' ';
            base += extra;
        }
        return base;
    };
    const std::string bridge_http = "http://" + std::string(bridge_host);
    return {
        {"default-src", "'self'"},
        {"script-src", join("'self' 'wasm-unsafe-eval'", script_extra)},
        {"style-src", join("'self' 'unsafe-inline'", style_extra)},
        {"img-src", "'self' data: blob:"},
        {"font-src", "'self' data:"},
        {"connect-src", "'self' " + std::string(bridge_scheme) + ": " + bridge_http + " " +
                            std::string(lab_site_origin)},
        {"frame-src",
         "'self' " + std::string(lab_site_origin) + " " + std::string(challenge_origin)},
        {"media-src", "'self' blob:"},
        {"worker-src", "'self'"},
        {"manifest-src", "'self'"},
        {"object-src", "'none'"},
        {"base-uri", "'self'"},
        {"form-action", "'self'"},
    };
}

std::string render(const std::vector<Directive>& list) {
    std::string out;
    for (const Directive& d : list) {
        if (!out.empty()) {
            out += "; ";
        }
        out += d.name + " " + d.sources;
    }
    return out;
}

// Moves past the inserted text after a match, so a replacement that contains `from` is not
// replaced again. `from` must not be empty: an empty text matches at each position and the loop
// would not end.
void replace_all(std::string& text, std::string_view from, std::string_view to) {
    std::size_t pos = 0;
    while ((pos = text.find(from, pos)) != std::string::npos) {
        text.replace(pos, from.size(), to);
        pos += to.size();
    }
}

} // namespace

std::string base_policy() {
    return render(directives("", ""));
}

std::string page_policy(std::string_view script_hashes, std::string_view script_nonce,
                        std::string_view style_nonce) {
    std::string script_extra(script_hashes);
    if (!script_extra.empty()) {
        script_extra += ' ';
    }
    script_extra += "'nonce-" + std::string(script_nonce) + "'";
    // Browsers that know nonces ignore 'unsafe-inline' once a nonce is listed beside it, so inline
    // style elements of a page need this nonce although the base list allows inline styles.
    const std::string style_extra = "'nonce-" + std::string(style_nonce) + "'";
    return render(directives(script_extra, style_extra));
}

void fill_nonces(std::string& page, std::string_view script_nonce, std::string_view style_nonce) {
    replace_all(page, script_nonce_placeholder, script_nonce);
    replace_all(page, style_nonce_placeholder, style_nonce);
}

std::string make_nonce() {
    std::array<std::uint8_t, 16> bytes{};
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        const ssize_t n = getrandom(bytes.data() + filled, bytes.size() - filled, 0);
        // getrandom only fails before the kernel's pool is ready (it then blocks) or on a
        // signal; either way trying again is right.
        if (n > 0) {
            filled += static_cast<std::size_t>(n);
        }
    }
    static constexpr char alphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string out;
    std::uint32_t acc = 0;
    int bits = 0;
    // `acc` takes in 8 bits at a time and gives out 6, highest first; `bits` counts those not yet
    // written. Older bits shifted out at the top have already been used.
    for (std::uint8_t b : bytes) {
        acc = (acc << 8) | b;
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            out += alphabet[(acc >> bits) & 63];
        }
    }
    // 16 bytes are 128 bits: 21 characters take 126, and the last 2 bits are moved up by 4 to form
    // the 22nd.
    if (bits > 0) {
        out += alphabet[(acc << (6 - bits)) & 63];
    }
    return out;
}

} // namespace vt::shell
