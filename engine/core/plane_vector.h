#pragma once

namespace vt {

/// A plane vector of doubles, in the internal units of whatever it measures.
struct PlaneVector {
    double x = 0;
    double y = 0;
};

} // namespace vt
