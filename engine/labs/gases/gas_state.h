#pragma once

// The molecules of one gas container and their step. Inside a container the gas has its own
// units and clock: length nm, time ps, mass u, speed nm/ps, temperature K, energy u·(nm/ps)²,
// force per wall length u/ps². The box is two-dimensional with an implied depth of 1 nm, so its
// area in nm² is reported as a volume in nm³. The molecules are hard discs of diameter 0.1 nm;
// the gas never touches the rigid bodies.

#include "document/gas_container.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace vt::labs {

/// R′, the gas constant per molecule in the box's units: k_B / u, u·(nm/ps)² per K.
inline constexpr double gas_constant = 0.0083144626;
/// zJ per u·(nm/ps)².
inline constexpr double zeptojoule_per_unit = 1.660539;
/// kPa per u/ps² of force per nm of wall length (with the box's 1 nm depth).
inline constexpr double kilopascal_per_unit = 1660.539;
/// The most molecules a box holds; a document asking for more gets this many.
inline constexpr int max_molecules = 20000;

/// The measured quantities of a container, in the order the series calls number them.
enum class GasQuantity : std::uint8_t {
    Temperature,    ///< K, smoothed kinetic temperature
    Pressure,       ///< kPa, from the wall impulses of the last 40 ps
    Volume,         ///< nm³, width × lid height
    InternalEnergy, ///< zJ, kinetic energy of the molecules
    HeatIn,         ///< zJ, taken in from heat-bath walls
    WorkOn,         ///< zJ, done on the gas by the lid
    MeanSpeed,      ///< m/s
    RmsSpeed,       ///< m/s
};

inline constexpr std::size_t gas_quantity_count = 8;

/// The eight quantities of a container, in `GasQuantity` order.
using GasValues = std::array<double, gas_quantity_count>;

/// A quantity's shown name and unit (the catalogue's names of its gas members).
struct GasQuantityName {
    std::string_view name;
    std::string_view unit;
};

/// The names and units of the eight quantities, in `GasQuantity` order.
std::span<const GasQuantityName> gas_quantity_names();

/// The gas quantity shown under `name` ("Pressure P", …); empty for any other name.
std::optional<GasQuantity> gas_quantity_named(std::string_view name);

/// The published SplitMix64 generator: the state starts at the golden-ratio increment, each draw
/// adds it and mixes; the top 53 bits give a uniform number in [0, 1).
class SplitMix64 {
public:
    static constexpr std::uint64_t increment = 0x9E3779B97F4A7C15ULL;

    std::uint64_t next();
    /// Uniform in [0, 1).
    double uniform();
    /// Standard normal, Box–Muller's cosine branch (two uniform draws).
    double gaussian();

    std::uint64_t state = increment;
};

/// What a state was built from; a container whose key differs needs a new state.
struct GasSetupKey {
    int count = 0;
    double molecular_mass = 0;    ///< u
    double start_temperature = 0; ///< K
    double width = 0;             ///< nm
    double start_height = 0;      ///< nm

    friend bool operator==(const GasSetupKey&, const GasSetupKey&) = default;
};

GasSetupKey setup_key_of(const doc::GasContainer& gas);

/// The wall impulse summed over one 0.5 ps stretch of gas time.
struct GasImpulseBin {
    double start = 0;     ///< ps
    double impulse = 0;   ///< u·nm/ps, summed m·|Δv| of every wall and lid hit
    double perimeter = 0; ///< nm, 2·(width + lid height) when the bin began
};

/// One (volume, pressure) pair of the recent P–V path: nm³, kPa.
struct GasPvPoint {
    double volume = 0;
    double pressure = 0;
};

/// The lowest and highest height the lid of a box of start height `start_height` can take, nm.
std::array<double, 2> lid_bounds(double start_height);

/// The running gas of one container.
class GasState {
public:
    /// Bins kept (0.5 ps each), pvTrace pairs kept, steps one advance may take.
    static constexpr std::size_t bin_cap = 84;
    static constexpr std::size_t pv_cap = 4000;
    static constexpr std::size_t step_cap = 4000;

    /// The gas of `gas` at gas time 0: molecules on a jittered grid with Gaussian velocities,
    /// no net momentum, kinetic energy N·R′·T₀. A container whose sizes, molecular mass or start
    /// temperature are not usable numbers (not finite, or sizes and mass not positive) is an
    /// empty box; more than `max_molecules` gives that many.
    static GasState build(const doc::GasContainer& gas);

    /// Takes the gas on to run time `run_time_s` (gas time = run time × timeScale), at most
    /// `step_cap` steps; past that the gas time jumps to the target. Answers the steps taken.
    std::size_t advance(const doc::GasContainer& gas, double run_time_s);

    /// One step towards gas time `target_ps`, with the lid and walls `gas` sets now.
    void step(const doc::GasContainer& gas, double target_ps);

    const GasSetupKey& setup_key() const { return key_; }

    double time() const { return time_; } ///< ps

    std::size_t size() const { return x_.size(); }

    std::span<const double> x() const { return x_; } ///< nm from the inner left wall

    std::span<const double> y() const { return y_; } ///< nm from the inner bottom

    std::span<const double> vx() const { return vx_; } ///< nm/ps

    std::span<const double> vy() const { return vy_; } ///< nm/ps

    double lid_height() const { return lid_height_; } ///< nm

    double lid_velocity() const { return lid_velocity_; } ///< nm/ps

    double width() const { return width_; } ///< nm

    double mass() const { return mass_; } ///< u

    double heat_in() const { return heat_in_; } ///< u·(nm/ps)²

    double work_on() const { return work_on_; } ///< u·(nm/ps)²

    double start_energy() const { return start_energy_; } ///< u·(nm/ps)²

    double measured_temperature() const { return measured_temperature_; } ///< K

    const std::deque<GasImpulseBin>& bins() const { return bins_; }

    const std::deque<GasPvPoint>& pv_trace() const { return pv_trace_; }

    std::uint64_t rng_state() const { return rng_.state; }

    /// ½·m·Σv², u·(nm/ps)².
    double kinetic_energy() const;
    /// The unsmoothed kinetic temperature KE / (N·R′), K; 0 without molecules.
    double kinetic_temperature() const;
    /// kPa over the bins of the last 40 ps; 0 until they span more than 0.25 ps.
    double pressure() const;

    /// nm³.
    double volume() const { return width_ * lid_height_; }

    /// The eight quantities in `GasQuantity` order, in their shown units.
    GasValues values() const;

private:
    void move_molecules(const doc::GasContainer& gas, double dt, double& impulse);
    void collide_molecules();

    GasSetupKey key_;
    double time_ = 0;
    std::vector<double> x_, y_, vx_, vy_;
    double lid_height_ = 0;
    double lid_velocity_ = 0;
    double start_height_ = 0;
    double heat_in_ = 0;
    double work_on_ = 0;
    double start_energy_ = 0;
    double measured_temperature_ = 0;
    std::deque<GasPvPoint> pv_trace_;
    double mass_ = 1;
    double width_ = 0;
    SplitMix64 rng_;
    std::deque<GasImpulseBin> bins_;
    // The cell grid of the collision search, kept between steps to spare allocations.
    std::vector<std::uint32_t> cell_start_;
    std::vector<std::uint32_t> cell_of_;
    std::vector<std::uint32_t> column_of_;
    std::vector<std::uint32_t> sorted_;
    std::vector<std::uint32_t> scratch_;
};

} // namespace vt::labs
