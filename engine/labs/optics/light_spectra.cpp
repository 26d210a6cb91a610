/*
 * Spectral data and colour arithmetic in nanometres and electronvolts: fixed tables give the
 * emission lines of five gases, with hydrogen's computed from its level energies. The glow of a
 * lamp is built by looking up its lines, colouring each one and summing. All functions are pure
 * and share only constant data.
 */
#include "labs/optics/light_spectra.h"

#include <algorithm>

namespace vt::labs {

namespace {

// Balmer's lines: the visible light of an electron falling to level 2.
constexpr double balmer_line(int upper) {
    // `upper` must exceed 2, or the energy is zero or negative. For 3: 3.4014 − 1.5117 = 1.8897
    // eV, giving about 656.1 nm.
    const double lower = 2;
    const double energy = rydberg_energy_ev / (lower * lower) -
                          rydberg_energy_ev / (static_cast<double>(upper) * upper);
    return planck_speed_ev_nm / energy;
}

const SpectrumLine hydrogen[] = {
    {balmer_line(3), 1.0, 3, 2},
    {balmer_line(4), 0.6, 4, 2},
    {balmer_line(5), 0.4, 5, 2},
    {balmer_line(6), 0.3, 6, 2},
};

const SpectrumLine helium[] = {
    {706.5, 0.4, {}, {}}, {667.8, 0.6, {}, {}}, {587.6, 1.0, {}, {}}, {501.6, 0.5, {}, {}},
    {492.2, 0.3, {}, {}}, {471.3, 0.3, {}, {}}, {447.1, 0.7, {}, {}},
};

const SpectrumLine sodium[] = {
    {589.6, 0.9, {}, {}},
    {589.0, 1.0, {}, {}},
};

const SpectrumLine mercury[] = {
    {579.1, 0.5, {}, {}}, {577.0, 0.5, {}, {}}, {546.1, 1.0, {}, {}},
    {435.8, 0.9, {}, {}}, {404.7, 0.5, {}, {}},
};

const SpectrumLine neon[] = {
    {703.2, 0.5, {}, {}}, {692.9, 0.4, {}, {}}, {640.2, 1.0, {}, {}},
    {633.4, 0.6, {}, {}}, {614.3, 0.7, {}, {}}, {585.2, 0.9, {}, {}},
};

double unit(double v) {
    return std::clamp(v, 0.0, 1.0);
}

} // namespace

// The span views a static table, so it stays valid for the whole run; a value outside the enum
// yields an empty one.
std::span<const SpectrumLine> spectrum_lines(doc::Spectrum spectrum) {
    switch (spectrum) {
    case doc::Spectrum::Hydrogen:
        return hydrogen;
    case doc::Spectrum::Helium:
        return helium;
    case doc::Spectrum::Sodium:
        return sodium;
    case doc::Spectrum::Mercury:
        return mercury;
    case doc::Spectrum::Neon:
        return neon;
    }
    return {};
}

std::array<double, 6> hydrogen_levels() {
    std::array<double, 6> levels{};
    for (int n = 1; n <= 6; ++n) {
        // Level n sits at index n − 1.
        levels[static_cast<std::size_t>(n - 1)] = -rydberg_energy_ev / (n * n);
    }
    return levels;
}

std::array<double, 3> wavelength_colour(double l) {
    if (l < 440) {
        // The clamp holds everything below 380 nm at full violet, {1, 0, 1}.
        return {unit((440 - l) / 60), 0, 1};
    }
    if (l < 490) {
        return {0, unit((l - 440) / 50), 1};
    }
    if (l < 510) {
        return {0, 1, unit((510 - l) / 20)};
    }
    if (l < 580) {
        return {unit((l - 510) / 70), 1, 0};
    }
    if (l < 645) {
        return {1, unit((645 - l) / 65), 0};
    }
    return {1, 0, 0};
}

std::array<double, 3> spectrum_glow(doc::Spectrum spectrum) {
    std::array<double, 3> sum{};
    for (const SpectrumLine& line : spectrum_lines(spectrum)) {
        const std::array<double, 3> c = wavelength_colour(line.wavelength);
        for (std::size_t i = 0; i < 3; ++i) {
            sum[i] += line.intensity * c[i];
        }
    }
    // The tiny floor keeps an empty spectrum black instead of dividing by zero. Sodium sums to
    // {1.9, 1.629, 0} and becomes {1, 0.857, 0}.
    const double largest = std::max({sum[0], sum[1], sum[2], 1e-9});
    for (double& v : sum) {
        v /= largest;
    }
    return sum;
}

// The wavelength must not be zero. Crown glass at 430 nm gains about 0.0106.
double refractive_index(double index, double dispersion, double wavelength_nm) {
    return index + dispersion * (1 / (wavelength_nm * wavelength_nm) -
                                 1 / (reference_wavelength_nm * reference_wavelength_nm));
}

} // namespace vt::labs
