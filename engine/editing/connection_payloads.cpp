#include "editing/connection_payloads.h"

#include <cmath>

namespace vt::editing {

bool read_json(doc::ValueReader& in, EditPoint& out) {
    const rapidjson::Value& v = in.json();
    if (!v.IsArray() || v.Size() != 2 || !v[0].IsNumber() || !v[1].IsNumber()) {
        return in.fail("must be [x, y]");
    }
    const double x = v[0].GetDouble();
    const double y = v[1].GetDouble();
    // Scene coordinates beyond a thousand kilometres are a typing slip, not a place.
    constexpr double limit = 1e6;
    if (!(std::abs(x) <= limit && std::abs(y) <= limit)) {
        return in.fail("is too far away: coordinates lie within ±1000000 m");
    }
    out.at = {static_cast<float>(x), static_cast<float>(y)};
    return true;
}

} // namespace vt::editing
