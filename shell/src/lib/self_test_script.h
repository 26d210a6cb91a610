#pragma once

#include <string>

namespace vt::shell {

/// The script the shell runs in the main window in self-test mode: it waits for the page's
/// scene (and the files named on the command line), records what the page shows before and
/// after Run (time, body positions, graph points and ink, meters) and the file Save would
/// write, fetches the help pages and "/api/config", and sends the record to `self_test_report`.
std::string self_test_script();

} // namespace vt::shell
