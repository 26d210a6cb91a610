/*
 * Holds the translation table as a function-local static, built on first use.
 */
#include "exports/translation.h"

namespace vt::wire {

teaching::TranslationTable& translations() {
    static teaching::TranslationTable table;
    return table;
}

} // namespace vt::wire
