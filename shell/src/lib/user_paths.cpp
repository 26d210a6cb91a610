/*
 * Decides where a file may be written, working on path text alone without touching the disk.
 * resolve_target picks the kind, then either checks a path the user gave or builds one from the
 * title. Both ways rely on fold, which removes empty, "." and ".." components, because path_inside
 * compares components literally and would be misled by a ".." left in. The root returned with each
 * path is the folder that a later write has to stay within.
 */
#include "user_paths.h"

namespace vt::shell {

namespace {

// Built once and kept for the life of the process, so the pointers find_target_kind hands out stay
// valid.
const std::vector<TargetKind>& target_kinds() {
    static const std::vector<TargetKind> kinds = {
        {"scene", {"psim", "json"}, false, "Vortana Scenes", "Scene"},
        {"report", {"pdf"}, false, "Vortana Reports", "Simulation Report"},
        {"video-mp4", {"mp4", "mov"}, true, "Vortana", "Simulation"},
        {"video-webm", {"webm"}, true, "Vortana", "Simulation"},
    };
    return kinds;
}

bool is_space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view trim(std::string_view text) {
    while (!text.empty() && is_space(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && is_space(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Empty parts are dropped, so "/a//b/" gives "a" and "b". The views point into the caller's text,
// which must outlive them.
std::vector<std::string_view> components(std::string_view path) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) {
            end = path.size();
        }
        if (end > start) {
            out.push_back(path.substr(start, end - start));
        }
        start = end + 1;
    }
    return out;
}

std::string fold(std::string_view absolute) {
    std::vector<std::string_view> kept;
    for (std::string_view part : components(absolute)) {
        if (part == ".") {
            continue;
        }
        if (part == "..") {
            // A ".." at the root has nothing to remove and is dropped, so "/../a" becomes "/a".
            if (!kept.empty()) {
                kept.pop_back();
            }
            continue;
        }
        kept.push_back(part);
    }
    if (kept.empty()) {
        return "/";
    }
    std::string out;
    for (std::string_view part : kept) {
        out += '/';
        out += part;
    }
    return out;
}

std::string join(std::string_view folder, std::string_view name) {
    std::string out(folder);
    if (out.empty() || out.back() != '/') {
        out += '/';
    }
    out += name;
    return out;
}

} // namespace

const TargetKind* find_target_kind(std::string_view name) {
    for (const TargetKind& kind : target_kinds()) {
        if (kind.name == name) {
            return &kind;
        }
    }
    return nullptr;
}

Result<std::string> normalize_user_path(std::string_view home, std::string_view text) {
    if (text.find('\0') != std::string_view::npos) {
        return invalid("The path contains a NUL character.");
    }
    const std::string_view trimmed = trim(text);
    std::string path;
    if (trimmed == "~") {
        path = home;
    } else if (trimmed.substr(0, 2) == "~/") {
        path = join(home, trimmed.substr(2));
    } else {
        path = trimmed;
    }
    // "~ann/x" is not expanded and fails here, as do relative paths and blank text.
    if (path.empty() || path.front() != '/') {
        return invalid("Give an absolute path (or one starting with ~/).");
    }
    return fold(path);
}

bool path_inside(std::string_view folder, std::string_view path) {
    const auto outer = components(folder);
    const auto inner = components(path);
    // An equal count is refused too, so a folder is not inside itself. Comparing whole components
    // keeps "/home/anna/x" out of "/home/ann", which a plain prefix test would let in.
    if (inner.size() <= outer.size()) {
        return false;
    }
    for (std::size_t i = 0; i < outer.size(); ++i) {
        if (outer[i] != inner[i]) {
            return false;
        }
    }
    return true;
}

std::string extension_of(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0) {
        return "";
    }
    std::string out(name.substr(dot + 1));
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return out;
}

Result<Target> resolve_target(std::string_view kind_name, std::optional<std::string_view> path,
                              std::optional<std::string_view> title, const UserFolders& folders) {
    const TargetKind* kind = find_target_kind(kind_name);
    if (kind == nullptr) {
        return invalid("unknown kind " + std::string(kind_name));
    }
    if (folders.home.empty() || folders.home.front() != '/') {
        return invalid("there is no home folder");
    }
    const std::string home = fold(folders.home);
    // A blank path counts as none given and falls through to the default location.
    if (path && !trim(*path).empty()) {
        auto p = normalize_user_path(home, *path);
        if (!p) {
            return p.error();
        }
        const std::string extension = extension_of(*p);
        bool allowed = false;
        std::string list;
        // The loop does not stop at a match because it also builds the list for the message, such
        // as ".mp4 or .mov".
        for (std::string_view e : kind->extensions) {
            allowed = allowed || e == extension;
            list += list.empty() ? "." : " or .";
            list += e;
        }
        if (!allowed) {
            return invalid("The path must end in " + list);
        }
        // The path is already folded, so with home "/home/ann" the text "~/../x.psim" has become
        // "/home/x.psim" and is refused.
        if (!path_inside(home, *p)) {
            return invalid("Files can only be written inside the home folder.");
        }
        return Target{*p, home};
    }
    const std::optional<std::string>& base = kind->in_videos ? folders.videos : folders.documents;
    // A missing or empty Documents or Videos folder falls back to home.
    const std::string base_folder = base && !base->empty() ? fold(*base) : home;
    const std::string folder = join(base_folder, kind->default_folder);
    std::string name(title ? trim(*title) : std::string_view());
    if (name.empty()) {
        name = kind->default_name;
    }
    // Replacing the slash keeps the title a single component, so "a/b" becomes "a-b" and cannot
    // name a subfolder.
    for (char& c : name) {
        switch (c) {
        case '\0':
        case '"':
        case '*':
        case '/':
        case ':':
        case '<':
        case '>':
        case '?':
        case '\\':
        case '|':
            c = '-';
            break;
        default:
            break;
        }
    }
    // The kind's first extension is added whatever the title holds: "Run 1" as a scene ends in
    // "Vortana Scenes/Run 1.psim". The root is the base folder rather than home, so a Documents
    // folder outside home is accepted.
    return Target{join(folder, name + "." + std::string(kind->extensions.front())), base_folder};
}

} // namespace vt::shell
