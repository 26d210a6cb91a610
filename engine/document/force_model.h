#pragma once

#include "document/values.h"

#include <string>

namespace vt::doc {

/// A force given by formulas, acting on one moving body at a point fixed on it.
struct ForceModel {
    UniqueID id;
    std::string name; ///< drawn beside the arrow, e.g. "F1"
    UniqueID body;
    Vector2 point;                ///< m, scene coordinates at the start of the run
    std::string x;                ///< N, formula
    std::string y;                ///< N, formula
    std::string torque;           ///< N·m, formula; empty means none
    bool turns_with_body = false; ///< x and y along the body's own axes rather than the scene's
};

template <class Io>
void describe(Io& io, ForceModel& f) {
    io.member("body", f.body);
    io.member("id", f.id);
    io.member("name", f.name);
    io.member("point", f.point);
    io.member("torque", f.torque);
    io.member("turnsWithBody", f.turns_with_body);
    io.member("x", f.x);
    io.member("y", f.y);
}

} // namespace vt::doc
