#pragma once

#include "teaching/translation_table.h"

namespace vt::wire {

/// The module's one translation table (initially none: English).
teaching::TranslationTable& translations();

} // namespace vt::wire
