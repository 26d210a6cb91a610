#pragma once

#include "document/values.h"

#include <string>

namespace vt::doc {

/// A named value that formulas read and controls may change while the scene runs.
struct SceneVariable {
    UniqueID id;
    std::string name; ///< a letter, then letters, digits or "_"
    double value = 0; ///< in `unit`
    std::string unit; ///< shown beside the value; may be empty
};

template <class Io>
void describe(Io& io, SceneVariable& v) {
    io.member("id", v.id);
    io.member("name", v.name);
    io.member("unit", v.unit);
    io.member("value", v.value);
}

} // namespace vt::doc
