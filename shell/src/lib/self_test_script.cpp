#include "self_test_script.h"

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

Result<std::string> self_test_script(const ContentTable& table, bool tour) {
    auto script = self_test_file(table, "self_test.js");
    if (!script) {
        return script;
    }
    // The file is a whole statement that reads its settings from one global, so that it stays
    // a plain script whatever form the formatter gives it.
    return std::string("globalThis.__vortanaSelfTest = { tour: ") + (tour ? "true" : "false") +
           " };\n" + *script;
}

Result<std::string> self_test_page_errors(const ContentTable& table) {
    return self_test_file(table, "page_errors.js");
}

} // namespace vt::shell
