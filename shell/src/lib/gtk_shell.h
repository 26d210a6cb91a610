#pragma once

#include "base/result.h"
#include "commands.h"
#include "desktop.h"
#include "opened_files.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

typedef struct _GtkWidget GtkWidget;
typedef struct _WebKitWebContext WebKitWebContext;
typedef struct _WebKitWebView WebKitWebView;

namespace vt::shell {

/// How the process was started.
struct StartOptions {
    std::vector<std::string> arguments;   ///< after the program name
    std::optional<std::string> self_test; ///< VORTANA_SELFTEST, the template name
};

/// The application on GTK and WebKitGTK: the content and bridge schemes, the windows and the
/// platform services behind the commands. Lives on the main thread for the whole process.
class GtkShell final : public Desktop {
public:
    explicit GtkShell(std::optional<std::string> self_test);
    ~GtkShell() override;

    GtkShell(const GtkShell&) = delete;
    GtkShell& operator=(const GtkShell&) = delete;

    /// Opens a window on an app address: label, title, inner size, minimum inner size
    /// 640 x 480 unless `resizable_to_any` is set.
    Status open_window(const std::string& label, const std::string& address,
                       const std::string& title, int width, int height);

    /// The router that the bridge hands calls to.
    CommandRouter& router() { return router_; }

    /// The web view of a window, or null.
    WebKitWebView* view(const std::string& label) const;

    /// Runs a script in a window's page; false when there is no such window or it shows no
    /// page of the embedded content.
    bool run_script(const std::string& label, const std::string& script);

    /// Runs a script in a window's page only when that page has finished loading; false (and
    /// nothing run) while it loads, or as for run_script.
    bool run_script_if_loaded(const std::string& label, const std::string& script);

    /// Runs a script in a window's page once the page has finished loading (at once when it
    /// has), so that a slow start does not run it in the document being replaced. A window
    /// just opened counts as loading until its first load has finished.
    void run_script_when_loaded(const std::string& label, const std::string& script);

    // Desktop
    UserFolders user_folders() override;
    void choose_file_to_open(const std::string& label, const std::vector<std::string>& extensions,
                             std::function<void(std::optional<std::string>)> done) override;
    void choose_file_to_save(const std::string& label, const std::string& suggested_name,
                             std::function<void(std::optional<std::string>)> done) override;
    Status open_externally(const std::string& uri) override;
    Status open_page_window(const std::string& label, const std::string& url) override;
    Status print_window(const std::string& label) override;
    void run_in_main_window(const std::string& script) override;
    void exit_process(int status) override;
    void run_blocking(std::function<Result<std::string>()> work,
                      std::function<void(Result<std::string>)> done) override;

    /// The label of a web view's window, or empty.
    std::string label_of(WebKitWebView* view) const;

private:
    struct Window {
        GtkWidget* window = nullptr; // owned by GTK once shown; destroyed with its handler
        WebKitWebView* view = nullptr;
    };

    static void on_window_destroyed(GtkWidget* widget, void* data);

    WebKitWebContext* context_ = nullptr;
    // Self-test mode: every window collects its page's errors, and with VORTANA_ARTEFACTS set
    // its page may ask for a picture of itself, written into that folder.
    bool self_test_ = false;
    std::string page_errors_script_;  // self-test mode: kept the page's errors (self_test/)
    std::string page_errors_missing_; // why that script could not be read, when it could not
    std::string artefacts_;
    OpenedFiles opened_;
    CommandRouter router_;
    std::map<std::string, Window> windows_;
};

} // namespace vt::shell
