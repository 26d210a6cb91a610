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

/// The quantities of a laboratory object a formula can read after the object's name: a circuit
/// part's in upper case ("[Bulb 1].I"), so that none of them is also a quantity of a body, and a
/// gas container's ("[Gas].T", "[Gas].vrms"). "V" and "P" are a part's voltage and power and a
/// container's volume and pressure: the object named decides.
enum class PartQuantity : std::uint8_t {
    Voltage,     ///< "V": V(a) − V(b), V; a container's volume, nm³
    Current,     ///< "I": from `a` to `b` through the part, A; a photocell's current, µA
    Power,       ///< "P": |V·I|, W; a container's pressure, kPa
    Temperature, ///< "T": a container's temperature, K
    Energy,      ///< "U": a container's internal energy, zJ
    Heat,        ///< "Q": the heat a container took in, zJ
    Work,        ///< "W": the work done on a container's gas, zJ
    MeanSpeed,   ///< "vmean": a container's mean molecular speed, m/s
    RmsSpeed,    ///< "vrms": a container's rms molecular speed, m/s
    Lit,         ///< "lit": 1 when light reaches an optics detector or screen, else 0
    Spot,        ///< "spot": where the light lands along a screen, m from its centre
    Heard1,      ///< "f1": the frequency a Doppler set-up's first listener hears, Hz
    Heard2,      ///< "f2": the frequency its second listener hears, Hz
    /// "y": a wave object's displacement at its probe, m. "y" is also a body's quantity, so it
    /// reads a wave object only after a name that is one (`object_quantity_named`).
    Displacement,
    Stopping, ///< "V0": a photocell's stopping voltage, V (0 when no electron leaves the plate)
    Kinetic,  ///< "K": the largest kinetic energy of a photocell's electrons, eV
    Cuts,     ///< "cuts": the times an optics detector's light was cut in the run
    Dark,     ///< "dark": how long its light was last cut, s
    Period, ///< "period": the time its last two interruptions but one took, s (a pendulum's period)
};

/// The quantity written `name` ("V", "I", "P", "T", "U", "Q", "W", "vmean", "vrms", "lit",
/// "spot", "f1", "f2", "V0", "K", "cuts", "dark" or "period"); nothing for any other name, "y"
/// among them.
std::optional<PartQuantity> part_quantity_named(std::string_view name);

/// The quantity `name` reads after the name of a laboratory object: those of
/// `part_quantity_named`, and "y" (a wave object's displacement).
std::optional<PartQuantity> object_quantity_named(std::string_view name);

/// The quantity's written name: "V", "I", "P", "T", …, "vrms", "lit", …, "y".
std::string_view quantity_name(PartQuantity q);

/// The ordinal of `q` in the quantities catalogue ("Voltage V" 44, "Current I" 45, "Power P" 46):
/// the quantity number a circuit's run answers its parts' values for; 55 (no quantity) for a
/// quantity no part has.
constexpr std::uint32_t catalogue_ordinal(PartQuantity q) {
    return q <= PartQuantity::Power ? 44 + static_cast<std::uint32_t>(q) : 55;
}

/// The ordinal of `q` among the catalogue's gas members ("Temperature T" 47 … "RMS Speed" 54):
/// the quantity number a gas run answers its containers' values for; 55 for "I".
constexpr std::uint32_t gas_catalogue_ordinal(PartQuantity q) {
    switch (q) {
    case PartQuantity::Temperature:
        return 47;
    case PartQuantity::Power:
        return 48;
    case PartQuantity::Voltage:
        return 49;
    case PartQuantity::Energy:
        return 50;
    case PartQuantity::Heat:
        return 51;
    case PartQuantity::Work:
        return 52;
    case PartQuantity::MeanSpeed:
        return 53;
    case PartQuantity::RmsSpeed:
        return 54;
    default:
        break;
    }
    return 55;
}

/// The quantity number an optics run answers its elements' values for: 0 for "lit", 1 for
/// "spot", 2 for "cuts", 3 for "dark", 4 for "period", 55 for any other.
constexpr std::uint32_t optics_ordinal(PartQuantity q) {
    switch (q) {
    case PartQuantity::Lit:
        return 0;
    case PartQuantity::Spot:
        return 1;
    case PartQuantity::Cuts:
        return 2;
    case PartQuantity::Dark:
        return 3;
    case PartQuantity::Period:
        return 4;
    default:
        return 55;
    }
}

/// The quantity number a waves run answers its objects' values for: 0 for "y", 1 for "f1", 2
/// for "f2", 3 for "I", 4 for "V0", 5 for "K", 55 for any other.
constexpr std::uint32_t wave_ordinal(PartQuantity q) {
    switch (q) {
    case PartQuantity::Displacement:
        return 0;
    case PartQuantity::Heard1:
        return 1;
    case PartQuantity::Heard2:
        return 2;
    case PartQuantity::Current:
        return 3;
    case PartQuantity::Stopping:
        return 4;
    case PartQuantity::Kinetic:
        return 5;
    default:
        return 55;
    }
}

} // namespace vt::formula
