#include "self_test_script.h"

#include <algorithm>

namespace vt::shell {

namespace {

Result<std::string> self_test_file(const ContentTable& table, std::string_view name) {
    const std::string key = std::string(self_test_folder) + std::string(name);
    const ContentEntry* entry = find_entry(table, key);
    if (entry == nullptr) {
        return invalid("the self-test script " + key + " is not embedded in this build");
    }
    return unpack_entry(table, *entry);
}

} // namespace

bool is_self_test_key(std::string_view key) {
    return key.substr(0, self_test_folder.size()) == self_test_folder;
}

Result<std::string> self_test_script(const ContentTable& table, bool tour, std::string_view walk) {
    auto script = self_test_file(table, "self_test.js");
    if (!script) {
        return script;
    }
    // Only a plain word reaches the script, so that it can be written between quotes as it is.
    const bool word =
        !walk.empty() && walk.size() <= 32 &&
        std::all_of(walk.begin(), walk.end(), [](char c) { return c >= 'a' && c <= 'z'; });
    // The file is a whole statement that reads its settings from one global, so that it stays
    // a plain script whatever form the formatter gives it.
    std::string out = "globalThis.__vortanaSelfTest = { tour: ";
    out.append(tour ? "true" : "false");
    out.append(", walk: ");
    if (word) {
        out.push_back('"');
        out.append(walk);
        out.push_back('"');
    } else {
        out.append("null");
    }
    out.append(" };\n");
    out.append(*script);
    return out;
}

Result<std::string> self_test_page_errors(const ContentTable& table) {
    return self_test_file(table, "page_errors.js");
}

} // namespace vt::shell
