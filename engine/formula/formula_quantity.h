#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace vt::formula {

/// The quantities of a body a formula can read, all in SI units.
enum class BodyQuantity : std::uint8_t {
    X,     ///< position of the centre, m
    Y,     ///< position of the centre, m
    Vx,    ///< velocity, m/s
    Vy,    ///< velocity, m/s
    V,     ///< speed, m/s
    Angle, ///< rad, counter-clockwise
    Omega, ///< angular velocity, rad/s
    M,     ///< mass, kg
    Ax,    ///< acceleration, m/s²
    Ay,    ///< acceleration, m/s²
    A,     ///< size of the acceleration, m/s²
    An,    ///< centripetal acceleration, m/s²
    At,    ///< tangential acceleration, m/s²
};

/// The quantity written `name`: its own name ("vx") or another spelling ("θ" and "theta" for
/// angle, "ω" for omega); nothing for any other name.
std::optional<BodyQuantity> body_quantity_named(std::string_view name);

/// The quantity's own name: "x", "vx", "angle", "omega".
std::string_view quantity_name(BodyQuantity q);

} // namespace vt::formula
