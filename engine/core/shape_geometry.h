#pragma once

#include "document/body_model.h"

namespace vt {

/// Area and centroid of an outline or of a whole body.
struct AreaProperties {
    double area = 0;       ///< m²
    doc::Vector2 centroid; ///< m, in the body's own axes
};

/// Area and centroid of one shape in its own axes. A polygon's area is that of its outline
/// taken either way round.
AreaProperties area_of(const doc::Shape& shape);

/// Area and centroid of a body: its parts when it is compound, else its shape.
AreaProperties area_of(const doc::BodyModel& body);

/// A body's mass, kg: density times area.
double mass_of(const doc::BodyModel& body);

} // namespace vt
