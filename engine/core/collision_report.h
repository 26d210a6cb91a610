#pragma once

// The balance of a body's last collision as school mechanics asks for it: momentum and kinetic
// energy just before and just after, and the coefficient of restitution.

#include "document/values.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>

namespace vt {

namespace doc {
class JsonWriter;
}

class Lab;

/// The collision balance of one body's last impact, SI units.
struct CollisionReport {
    doc::UniqueID other;                   ///< the body it hit
    std::string other_name;                ///< that body's name
    double time = 0;                       ///< s, run time of the impact
    float speed = 0;                       ///< m/s, relative normal speed at the impact
    std::array<double, 2> momentum_before; ///< kg·m/s, both bodies together
    std::array<double, 2> momentum_after;  ///< kg·m/s
    double kinetic_before = 0;             ///< J, translation and rotation of both bodies
    double kinetic_after = 0;              ///< J
    std::optional<double> restitution;     ///< e, none when the impulse or approach is nil
    bool against_fixed = false;            ///< the other body does not move: it counts as mass 0
};

/// The report of the last impact of body `body_index` in the frame the laboratory shows. Before
/// is the last recorded sample earlier than the impact, after the first at least 0.02 s later
/// (and not later than the shown frame). None for a body out of range, without an impact, or
/// without both samples (for itself and for a moving other body).
std::optional<CollisionReport> collision_report(const Lab& lab, std::size_t body_index);

/// Writes the report as the `collision` object of a body's details: `other` (the name), `time`,
/// `speed`, `momentumBefore`, `momentumAfter`, `kineticBefore`, `kineticAfter`, `restitution`
/// (only when there is one) and `againstFixed`.
void write_collision(doc::JsonWriter& out, const CollisionReport& report);

} // namespace vt
