#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace vt::shell {

/// Scene files waiting to be handed to the page, in arrival order.
class OpenedFiles {
public:
    /// Appends paths to the queue.
    void append(const std::vector<std::string>& paths);

    /// Takes the whole queue, leaving it empty.
    std::vector<std::string> take();

private:
    std::mutex mutex_;
    std::vector<std::string> paths_;
};

/// The arguments that name scene files: extension "psim" in any letter case.
std::vector<std::string> scene_arguments(const std::vector<std::string>& arguments);

/// One queued file as the page receives it: [name, text, ""] when read, else
/// [full path, "", the reason].
struct OpenedFile {
    std::string name;
    std::string text;
    std::string error;
};

/// Reads each path in order; a file that cannot be read carries its reason instead of text.
std::vector<OpenedFile> read_opened_files(const std::vector<std::string>& paths);

} // namespace vt::shell
