/*
 * Stores a body type in JSON as the number of its enumerator, so the order of the enumerators is
 * part of the file format.
 */
#include "document/body_model.h"

#include "document/json_codec.h"

namespace vt::doc {

bool read_json(ValueReader& in, BodyType& out) {
    std::int64_t value = 0;
    // The full range lets 3 or -1 reach the check below and its clearer message.
    if (!read_int(in, value, std::numeric_limits<std::int64_t>::min(),
                  std::numeric_limits<std::int64_t>::max())) {
        return false;
    }
    if (value < 0 || value > 2) {
        return in.fail("unknown body type " + std::to_string(value) +
                       " (expected 0 static, 1 kinematic or 2 dynamic)");
    }
    out = static_cast<BodyType>(value);
    return true;
}

void write_json(JsonWriter& out, const BodyType& type) {
    out.integer(static_cast<std::int64_t>(type));
}

} // namespace vt::doc
