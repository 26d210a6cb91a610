/*
 * Stores a listener place as a bare pair of numbers without keys, so position alone tells along
 * from across and both functions must keep the same order.
 */
#include "document/wave_object.h"

#include "document/json_codec.h"

namespace vt::doc {

bool read_json(ValueReader& in, ListenerPlace& out) {
    if (!expect_array(in)) {
        return false;
    }
    const rapidjson::Value& pair = in.json();
    if (pair.Size() != 2) {
        return in.fail("expected [along, across], an array of two numbers, got " +
                       std::to_string(pair.Size()) + " values");
    }
    // Collected locally first, so a bad second number leaves `out` unchanged.
    double values[2] = {};
    for (rapidjson::SizeType i = 0; i < 2; ++i) {
        in.context().push_index(i);
        ValueReader item(pair[i], in.context());
        bool ok = read_double(item, values[i]);
        // Popped before the result is tested, so that a failed read also leaves the context
        // balanced.
        in.context().pop();
        if (!ok) {
            return false;
        }
    }
    out.along = values[0];
    out.across = values[1];
    return true;
}

void write_json(JsonWriter& out, const ListenerPlace& place) {
    out.begin_array();
    out.number(place.along);
    out.number(place.across);
    out.end_array();
}

} // namespace vt::doc
