#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace vt {

/// Every quantity the laboratory can plot, meter, grade or check. The ordinal is the quantity
/// index of the series calls and the name its identity in documents and formulas.
enum class GraphQuantity : std::uint8_t {
    Time,
    PositionX,
    PositionY,
    VelocityX,
    VelocityY,
    Speed,
    Acceleration,
    AccelerationX,
    AccelerationY,
    Force,
    NetForceX,
    NetForceY,
    NormalForce,
    Friction,
    KineticEnergy,
    PotentialEnergy,
    TotalEnergy,
    SceneKineticEnergy,
    ScenePotentialEnergy,
    SceneTotalEnergy,
    Emf,
    Current,
    JouleHeat,
    OrbitalDistance,
    ArealVelocity,
    AngularVelocity,
    AngularMomentum,
    Momentum,
    SceneMomentumX,
    SceneMomentumY,
    CentripetalAcceleration,
    CentripetalForce,
    TangentialAcceleration,
    OscillationDisplacement,
    RestoringForce,
    OscillationPotentialEnergy,
    OscillationEnergy,
    OscillationAmplitude,
    OscillationPhase,
    OscillationPeriod,
    RestoringConstant,
    DampingConstant,
    TorqueAboutO,
    AngularMomentumAboutO,
    PartVoltage,
    PartCurrent,
    PartPower,
    GasTemperature,
    GasPressure,
    GasVolume,
    GasInternalEnergy,
    GasHeatIn,
    GasWorkOn,
    GasMeanSpeed,
    GasRmsSpeed,
    /// No quantity: what an unknown name reads as. Callers needing a member take `Time`.
    None,
};

/// Members of the catalogue, `None` not counted.
inline constexpr int graph_quantity_count = 55;

/// Members offered for bodies by `lab_quantities`: all but the gas members, which belong to gas
/// containers.
inline constexpr int body_quantity_count = 47;

/// How one member is shown and how it reacts to the view.
struct GraphQuantityInfo {
    std::string_view name; ///< stored and shown, matched exactly
    std::string_view unit; ///< UTF-8
    bool scene_wide;       ///< the same value for every body
    bool follows_axes;     ///< changes when the measuring axes move or turn
};

/// The entry of `q`; `None` has the empty name and unit.
const GraphQuantityInfo& info_of(GraphQuantity q);

/// The member with this exact name (case and spaces count), or `None`.
GraphQuantity quantity_named(std::string_view name);

/// The member of this ordinal, or empty outside 0 … 54.
std::optional<GraphQuantity> quantity_at(std::int64_t ordinal);

} // namespace vt
