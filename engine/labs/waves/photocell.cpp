#include "labs/waves/photocell.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vt::labs {

namespace {

constexpr double work_functions_ev[] = {2.14, 2.28, 2.87, 4.33, 4.65, 5.65};
// Electrons emitted per second per unit of intensity.
constexpr double emission_rate_per_intensity = 24;
// Electrons older than this are no longer shown, s.
constexpr double shown_age_s = 4;
// The electron's "mass" in the tube's units: the speed of energy ε is √(2ε / 1.28) gaps per
// second, and a voltage V pulls it across at V / 1.28 gaps per second squared.
constexpr double electron_mass_units = 1.28;
// The weyl step of SplitMix64, which spreads the indices before they are drawn from.
constexpr std::uint64_t golden_gamma = 0x9e3779b97f4a7c15ULL;
// Past this a count of electrons no longer fits an integer exactly.
constexpr double largest_exact_count = 9007199254740992.0; // 2^53

} // namespace

double work_function_ev(doc::Metal metal) {
    const auto index = static_cast<std::size_t>(metal);
    return index < std::size(work_functions_ev) ? work_functions_ev[index] : std::nan("");
}

double photon_energy_ev(double wavelength_nm) {
    return planck_times_light_ev_nm / wavelength_nm;
}

double light_frequency_hz(double wavelength_nm) {
    return light_speed_m_s / (wavelength_nm * 1e-9);
}

bool emits(const doc::Photocell& cell) {
    // Written so that NaN anywhere means no emission.
    return photon_energy_ev(cell.wavelength) > work_function_ev(cell.metal) && cell.intensity > 0 &&
           std::isfinite(photon_energy_ev(cell.wavelength)) && std::isfinite(cell.intensity);
}

double kinetic_max_ev(const doc::Photocell& cell) {
    return std::max(photon_energy_ev(cell.wavelength) - work_function_ev(cell.metal), 0.0);
}

double collected_share(const doc::Photocell& cell, double voltage) {
    if (!emits(cell)) {
        return 0;
    }
    if (voltage >= 0) {
        return 1;
    }
    // With the energies of the electrons spread evenly over 0 … K_max and their directions over
    // a half-turn, the share that still crosses a retarding voltage is this closed form.
    const double x = -voltage / kinetic_max_ev(cell);
    if (!(x < 1)) {
        return 0;
    }
    return (std::acos(std::sqrt(x)) - std::sqrt(x * (1 - x))) * 2 / std::numbers::pi;
}

double photocurrent_a(const doc::Photocell& cell, double voltage) {
    if (!emits(cell)) {
        return 0;
    }
    return 1e-6 * cell.intensity * collected_share(cell, voltage);
}

double drawn_from_index(std::uint64_t n) {
    std::uint64_t z = n;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    z = z ^ (z >> 31);
    return static_cast<double>(z >> 11) * 0x1p-53;
}

std::vector<PhotoElectron> photo_electrons(const doc::Photocell& cell, double time_s) {
    std::vector<PhotoElectron> shown;
    if (!emits(cell) || !(time_s >= 0) || !std::isfinite(cell.voltage)) {
        return shown;
    }
    const double rate = emission_rate_per_intensity * cell.intensity;
    const double newest = std::floor(time_s * rate);
    const double oldest = std::max(std::ceil((time_s - shown_age_s) * rate), 0.0);
    if (!(newest < largest_exact_count) || oldest > newest) {
        return shown;
    }
    const auto last = static_cast<std::uint64_t>(newest);
    std::uint64_t first = static_cast<std::uint64_t>(oldest);
    if (last - first >= max_electrons_considered) {
        first = last - max_electrons_considered + 1;
    }
    const double k_max = kinetic_max_ev(cell);
    const double pull = cell.voltage / electron_mass_units;
    for (std::uint64_t k = first; k <= last; ++k) {
        const std::uint64_t seed = 3 * k + golden_gamma;
        const double share = drawn_from_index(seed);
        const double direction = drawn_from_index(seed + 1);
        const double lateral = drawn_from_index(seed + 2);
        const double age = time_s - static_cast<double>(k) / rate;
        const double angle = (direction - 0.5) * std::numbers::pi;
        const double speed = std::sqrt(2 * share * k_max / electron_mass_units);
        const double across = speed * std::cos(angle);
        const double s = 0.5 * pull * age * age + across * age;
        if (!(s >= 0 && s <= 1)) {
            continue;
        }
        const double y = 0.8 * (2 * lateral - 1) + 1.2 * age * speed * std::sin(angle);
        if (!(std::abs(y) <= 1)) {
            continue;
        }
        shown.push_back({.x = 3 * s - 1.5, .y = y, .returning = pull * age + across < 0});
    }
    return shown;
}

} // namespace vt::labs
