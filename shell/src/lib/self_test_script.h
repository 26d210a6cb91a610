#pragma once

#include "base/result.h"
#include "content_table.h"

#include <string>
#include <string_view>

namespace vt::shell {

/// Where the self-test's scripts (shell/self_test/) sit in the content table. They are embedded
/// with the content but used only in self-test mode: the content scheme never serves them.
inline constexpr std::string_view self_test_folder = "self-test/";

/// Whether a content key is one of the self-test's scripts.
bool is_self_test_key(std::string_view key);

/// The script the main window runs in self-test mode: self_test.js from the table, after a line
/// that tells it whether to go on with the tour (VORTANA_TOUR) before it reports, and which walk
/// of the page to take instead (`walk`, the variable's value when it is a word of small letters
/// other than a tour's, such as "editor"; anything else takes none). An error names the entry
/// when the table lacks it or its bytes do not decode.
Result<std::string> self_test_script(const ContentTable& table, bool tour,
                                     std::string_view walk = {});

/// The script every window gets before its page's own in self-test mode (page_errors.js): it
/// keeps every error the page meets, for the self-test's report.
Result<std::string> self_test_page_errors(const ContentTable& table);

} // namespace vt::shell
