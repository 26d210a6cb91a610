#pragma once

#include <string>

namespace vt::shell {

/// The script the shell runs in the main window in self-test mode: it waits for the page's
/// scene (and the files named on the command line), records what the page shows before and
/// after Run (time, body positions, graph points and ink, meters) and the file Save would
/// write, fetches the help pages and "/api/config", and sends the record to `self_test_report`
/// with the errors the page met (`pageErrors`). With VORTANA_TOUR set it first takes the tour
/// of `self_test_script(true)`.
std::string self_test_script();

/// The same script; with `tour` it goes on, before it reports, with a teacher's first lesson
/// through the page's buttons (the library's Ball Drop, Run, Step, Back to Start, saving and
/// opening again, the other language and back) and records each step in `tour`.
std::string self_test_script(bool tour);

} // namespace vt::shell
