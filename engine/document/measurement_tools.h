#pragma once

#include "document/values.h"

#include <optional>
#include <string>

namespace vt::doc {

/// A ruler between two points; an end with a body follows that body.
struct RulerMeasurement {
    UniqueID id;
    Vector2 start_point; ///< m, scene coordinates
    Vector2 end_point;   ///< m, scene coordinates
    std::string label;   ///< a caption such as "h"
    std::optional<UniqueID> start_body;
    std::optional<UniqueID> end_body;
};

template <class Io>
void describe(Io& io, RulerMeasurement& r) {
    io.optional("endBody", r.end_body);
    io.member("endPoint", r.end_point);
    io.member("id", r.id);
    io.member("label", r.label);
    io.optional("startBody", r.start_body);
    io.member("startPoint", r.start_point);
}

/// An angle at `vertex` between the arms towards `pointA` and `pointB`; a point with a body
/// follows it.
struct ProtractorMeasurement {
    UniqueID id;
    Vector2 vertex;  ///< m, scene coordinates
    Vector2 point_a; ///< m, scene coordinates
    Vector2 point_b; ///< m, scene coordinates
    std::string label;
    std::optional<UniqueID> vertex_body;
    std::optional<UniqueID> a_body;
    std::optional<UniqueID> b_body;
};

template <class Io>
void describe(Io& io, ProtractorMeasurement& p) {
    io.optional("aBody", p.a_body);
    io.optional("bBody", p.b_body);
    io.member("id", p.id);
    io.member("label", p.label);
    io.member("pointA", p.point_a);
    io.member("pointB", p.point_b);
    io.member("vertex", p.vertex);
    io.optional("vertexBody", p.vertex_body);
}

} // namespace vt::doc
