#pragma once

#include "document/values.h"

#include <string>

namespace vt::doc {

/// A marked point on a body; graphs and meters reach its quantities through its name.
struct BodyPoint {
    UniqueID id;
    std::string name;
    UniqueID body;
    Vector2 local; ///< m, in the body's own axes
    bool show_path = false;
};

template <class Io>
void describe(Io& io, BodyPoint& p) {
    io.member("body", p.body);
    io.member("id", p.id);
    io.member("local", p.local);
    io.member("name", p.name);
    io.member("showPath", p.show_path);
}

} // namespace vt::doc
