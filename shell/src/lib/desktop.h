#pragma once

#include "base/result.h"
#include "user_paths.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vt::shell {

/// The platform services the commands use: dialogs, the system opener, windows, printing and
/// the process. The GTK layer implements it; tests use a fake. Every call is made on the main
/// thread, and the callbacks run there too.
class Desktop {
public:
    virtual ~Desktop() = default;

    /// The user's folders (home, Documents, Videos).
    virtual UserFolders user_folders() = 0;

    /// Shows the open-file dialog over the window `label`; `done` gets the chosen path or none.
    virtual void choose_file_to_open(const std::string& label,
                                     const std::vector<std::string>& extensions,
                                     std::function<void(std::optional<std::string>)> done) = 0;

    /// Shows the save dialog over the window `label` with a suggested name.
    virtual void choose_file_to_save(const std::string& label, const std::string& suggested_name,
                                     std::function<void(std::optional<std::string>)> done) = 0;

    /// Hands an address (a web page, a mail address, a file) to the user's default program.
    virtual Status open_externally(const std::string& uri) = 0;

    /// Opens a page window with its own label on an app address.
    virtual Status open_page_window(const std::string& label, const std::string& url) = 0;

    /// Shows the print dialog of the window `label`.
    virtual Status print_window(const std::string& label) = 0;

    /// Runs a script in the main window and gives it focus.
    virtual void run_in_main_window(const std::string& script) = 0;

    /// Ends the process with `status`.
    virtual void exit_process(int status) = 0;

    /// Runs blocking work (reading or writing files) away from the main thread and hands its
    /// outcome to `done` back on the main thread. The work must touch no window.
    virtual void run_blocking(std::function<Result<std::string>()> work,
                              std::function<void(Result<std::string>)> done) = 0;
};

} // namespace vt::shell
