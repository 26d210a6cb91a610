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

/// The quantities of a circuit part a formula can read, written in upper case after the part's
/// name ("[Bulb 1].I"), so that none of them is also a quantity of a body.
enum class PartQuantity : std::uint8_t {
    Voltage, ///< "V": V(a) − V(b), V
    Current, ///< "I": from `a` to `b` through the part, A
    Power,   ///< "P": |V·I|, W
};

/// The quantity written `name` ("V", "I" or "P"); nothing for any other name.
std::optional<PartQuantity> part_quantity_named(std::string_view name);

/// "V", "I" or "P".
std::string_view quantity_name(PartQuantity q);

/// The ordinal of `q` in the quantities catalogue ("Voltage V" 44, "Current I" 45, "Power P" 46):
/// the quantity number a circuit's run answers its parts' values for.
constexpr std::uint32_t catalogue_ordinal(PartQuantity q) {
    return 44 + static_cast<std::uint32_t>(q);
}

} // namespace vt::formula
