#pragma once

#include "base/result.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vt::shell {

/// The user's folders as the platform names them; Documents and Videos may be missing.
struct UserFolders {
    std::string home;
    std::optional<std::string> documents;
    std::optional<std::string> videos;
};

/// A kind of file the shell writes at a named path.
struct TargetKind {
    std::string_view name;                    ///< "scene", "report", "video-mp4", "video-webm"
    std::vector<std::string_view> extensions; ///< allowed, lower case; the first names defaults
    bool in_videos;                           ///< base folder: Videos, else Documents
    std::string_view default_folder;
    std::string_view default_name;
};

/// The kind called `name`, or null.
const TargetKind* find_target_kind(std::string_view name);

/// Where a write may land and the folder it must stay inside.
struct Target {
    std::string path; ///< absolute and normalised
    std::string root; ///< the folder the path must not leave, even through links
};

/// An absolute path from user text: trimmed; "~" and "~/..." taken from `home`; "." and ".."
/// folded by components without looking at the disk.
Result<std::string> normalize_user_path(std::string_view home, std::string_view text);

/// The file to write for a kind: the given path (extension of the kind, inside the home folder
/// and not the home folder itself) or, when none is given, the title in the kind's default
/// folder. Creates nothing.
Result<Target> resolve_target(std::string_view kind, std::optional<std::string_view> path,
                              std::optional<std::string_view> title, const UserFolders& folders);

/// Whether `path` lies inside `folder` component by component (both normalised, absolute).
bool path_inside(std::string_view folder, std::string_view path);

/// The part of a file name after its last dot, lower-cased; empty when there is none (a name
/// that only starts with a dot has none).
std::string extension_of(std::string_view path);

} // namespace vt::shell
