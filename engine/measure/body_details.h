#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace vt {

class Lab;

/// One line of a body's panel.
struct DetailRow {
    std::string name;
    double value = 0;
    std::string unit; ///< UTF-8, empty for pure numbers
};

/// The panel rows of document body `index` in the shown frame: every body quantity of the
/// catalogue whose value is finite (the oscillation members only for a body on an oscillation
/// line), then as they apply the damping ratio "A(t)/A(t+T) = e^ΛT", the torque of the forces
/// about each point where the body is held on a fixed body ("τ@" and that body's name) with
/// their sum "Στ", and for a charge moving in a magnetic region "F = |q|vB", "R = mv/|q|B" and
/// "T = 2πm/|q|B". Empty for a body that is not in the frame or has left the run.
std::vector<DetailRow> detail_rows(const Lab& lab, std::size_t index);

/// The JSON `Details` of document body `index`: `rows` (name, unit, value), `collision` (its last
/// impact's balance) once it has one, and `appliedForce` [x, y] while a push acts on it. Empty
/// when `index` is not a body of the scene.
std::optional<std::string> describe_details(const Lab& lab, std::size_t index);

} // namespace vt
