#pragma once

// What the light of the optics bench is made of: the seven colours of white light, the lines of
// the gases a lamp can hold, the hydrogen atom's levels, and how glass bends each wavelength.

#include "document/optical_element.h"

#include <array>
#include <optional>
#include <span>

namespace vt::labs {

/// One emission line of a gas.
struct SpectrumLine {
    double wavelength = 0;    ///< nm
    double intensity = 0;     ///< relative, the strongest line of a gas is 1
    std::optional<int> upper; ///< level the electron falls from, where known (hydrogen)
    std::optional<int> lower; ///< level it falls to
};

/// The seven wavelengths of white light, red to violet, nm.
inline constexpr std::array<double, 7> white_wavelengths = {650, 610, 580, 545, 510, 470, 430};

/// The dispersion constants of the two glasses the page offers, nm²: flint glass spreads the
/// colours about three times as much as crown glass, which is also what glass without its own
/// constant (and every glass body) has.
inline constexpr double flint_dispersion = 13000;
inline constexpr double crown_dispersion = 4200;

/// The wavelength at which a glass's `index` is its refractive index: the sodium D line, nm.
inline constexpr double reference_wavelength_nm = 589;

/// Hydrogen's ionisation energy, eV, and hc in eV·nm: level n lies at −13.6057/n² eV.
inline constexpr double rydberg_energy_ev = 13.6057;
inline constexpr double planck_speed_ev_nm = 1239.842;

/// The lines of `spectrum`, longest wavelength first.
std::span<const SpectrumLine> spectrum_lines(doc::Spectrum spectrum);

/// Hydrogen's energy levels n = 1 … 6, eV (all negative).
std::array<double, 6> hydrogen_levels();

/// The colour of light of `wavelength_nm` as [r, g, b] in [0, 1], piecewise linear from violet
/// through blue, green and yellow to red.
std::array<double, 3> wavelength_colour(double wavelength_nm);

/// The colour a gas's lamp glows with: its lines' colours weighted by intensity, scaled so that
/// the largest component is 1.
std::array<double, 3> spectrum_glow(doc::Spectrum spectrum);

/// Glass's refractive index for light of `wavelength_nm`: `index` at 589 nm, larger for shorter
/// wavelengths by `dispersion`·(1/λ² − 1/589²) (λ in nm, the constant in nm²).
double refractive_index(double index, double dispersion, double wavelength_nm);

} // namespace vt::labs
