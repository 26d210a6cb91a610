#pragma once

#include "base/result.h"
#include "user_paths.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vt::shell {

/// The most a scene read at a named path may hold: 32 MiB.
inline constexpr std::size_t scene_size_limit = 33554432;

/// How reading a text file ended.
struct TextRead {
    enum class Outcome { Read, Missing, NotRegular, TooLarge, Failed };
    Outcome outcome = Outcome::Failed;
    std::string text;    ///< the file's UTF-8 text when read
    std::string message; ///< the reason otherwise, without the path
};

/// Reads a regular file as UTF-8 text. Devices, pipes and folders are refused without reading
/// (and without blocking on a pipe); with a limit, no more than limit + 1 bytes are ever read.
TextRead read_text_file(const std::string& path, std::optional<std::size_t> limit);

/// Whether a link at the path itself is followed (a save over a link the user chose updates
/// the file it points to) or replaced (a fixed name nobody chose).
enum class FinalLink { Follow, Replace };

/// Replaces the file at `path` with `bytes` atomically: a temporary file in the same folder,
/// flushed to disk, then renamed over the old one, whose permissions it keeps. A failure leaves
/// any old file untouched; the message starts with the path.
Status write_file_atomic(const std::string& path, std::string_view bytes, FinalLink link);

/// Writes a resolved target without ever leaving its root: the folders on the way are created
/// as needed (0777 before the umask), a link among them must resolve inside the root, and a
/// link or anything but a regular file at the target itself is refused. Atomic as above.
Status write_confined(const Target& target, std::string_view bytes);

} // namespace vt::shell
