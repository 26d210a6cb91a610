#pragma once

#include "document/values.h"

#include <variant>
#include <vector>

namespace vt::doc {

class JsonWriter;
class ValueReader;

/// A circle centred on the body's origin.
struct CircleShape {
    float radius = 0; ///< m

    friend bool operator==(const CircleShape&, const CircleShape&) = default;
};

/// A rectangle centred on the body's origin.
struct RectangleShape {
    float width = 0;  ///< m
    float height = 0; ///< m

    friend bool operator==(const RectangleShape&, const RectangleShape&) = default;
};

/// A closed outline through the vertices, in the body's own axes.
struct PolygonShape {
    std::vector<Vector2> vertices; ///< m

    friend bool operator==(const PolygonShape&, const PolygonShape&) = default;
};

/// A body's outline, stored as an object whose `type` selects the form.
using Shape = std::variant<CircleShape, RectangleShape, PolygonShape>;

/// Fails with "Unknown shape type: " and the type found, for a form that does not exist.
bool read_json(ValueReader& in, Shape& out);
void write_json(JsonWriter& out, const Shape& shape);

} // namespace vt::doc
