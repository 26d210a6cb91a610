/*
 * Holds scene file paths in a mutex-guarded queue and turns a list of paths into the entries the
 * page receives. Reading works on the list it is given and takes no lock, so slow disk access need
 * not hold up an append.
 */
#include "opened_files.h"

#include "file_io.h"
#include "user_paths.h"

#include <glib.h>

namespace vt::shell {

namespace {

// File names are bytes; the page gets text, and a name that is not UTF-8 is shown readably.
std::string display(const std::string& path) {
    gchar* shown = g_filename_display_name(path.c_str());
    std::string out = shown;
    g_free(shown);
    return out;
}

} // namespace

void OpenedFiles::append(const std::vector<std::string>& paths) {
    std::lock_guard<std::mutex> lock(mutex_);
    paths_.insert(paths_.end(), paths.begin(), paths.end());
}

std::vector<std::string> OpenedFiles::take() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::string> out;
    // The swap empties the queue under the same lock, so a path appended meanwhile lands in the
    // next batch and none is handed out twice.
    out.swap(paths_);
    return out;
}

std::vector<std::string> scene_arguments(const std::vector<std::string>& arguments) {
    std::vector<std::string> out;
    for (const std::string& arg : arguments) {
        // extension_of lower-cases, so "A.PSIM" passes, while a file named just ".psim" has no
        // extension and is left out.
        if (extension_of(arg) == "psim") {
            out.push_back(arg);
        }
    }
    return out;
}

std::vector<OpenedFile> read_opened_files(const std::vector<std::string>& paths) {
    std::vector<OpenedFile> out;
    for (const std::string& path : paths) {
        TextRead read = read_text_file(path, std::nullopt);
        if (read.outcome == TextRead::Outcome::Read) {
            const std::size_t slash = path.rfind('/');
            std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
            // Only the name is replaced here; the text read from the file is still delivered.
            if (!g_utf8_validate(name.data(), static_cast<gssize>(name.size()), nullptr)) {
                name = "scene.psim";
            }
            out.push_back({std::move(name), std::move(read.text), ""});
        } else {
            out.push_back({display(path), "", read.message});
        }
    }
    return out;
}

} // namespace vt::shell
