#pragma once

// The photoelectric effect in closed form: light of one wavelength on a metal plate in an
// evacuated tube, the anode opposite held at a voltage. Einstein's relation gives the electrons'
// largest kinetic energy, and the share of them that reach the anode against a retarding
// voltage gives the current. The electrons drawn in the tube are worked out from their index and
// the time alone, so a redraw or a reviewed moment shows the same picture.

#include "document/wave_object.h"

#include <cstdint>
#include <vector>

namespace vt::labs {

/// hc, eV·nm.
inline constexpr double planck_times_light_ev_nm = 1239.842;
/// h, eV·s.
inline constexpr double planck_ev_s = 4.135667e-15;
/// c, m/s.
inline constexpr double light_speed_m_s = 299792458;

/// The work function φ of `metal`, eV; NaN for a value outside the list of metals.
double work_function_ev(doc::Metal metal);

/// The photon energy E = hc / λ of light of `wavelength_nm`, eV (not finite for 0 nm).
double photon_energy_ev(double wavelength_nm);

/// The light's frequency c / λ, Hz.
double light_frequency_hz(double wavelength_nm);

/// Whether electrons leave the plate: E > φ and some light falls on it.
bool emits(const doc::Photocell& cell);

/// K_max = max(E − φ, 0), eV, whatever the intensity; numerically the stopping voltage V₀ in
/// volts. Not finite for a wavelength of 0 nm.
double kinetic_max_ev(const doc::Photocell& cell);

/// The share F(V) of the emitted electrons that reach the anode at `voltage` V: all of them at
/// V ≥ 0, fewer as the retarding voltage nears K_max, none beyond it. 0 without emission.
double collected_share(const doc::Photocell& cell, double voltage);

/// The photocurrent at `voltage`, A: 1 µA per unit of intensity times the share collected.
double photocurrent_a(const doc::Photocell& cell, double voltage);

/// The current at the set voltage, A.
inline double photocurrent_a(const doc::Photocell& cell) {
    return photocurrent_a(cell, cell.voltage);
}

/// One electron in the tube, in the tube's own coordinates: x from −1.5 at the plate to 1.5 at
/// the anode, y across the tube from −1 to 1.
struct PhotoElectron {
    double x = 0;
    double y = 0;
    bool returning = false; ///< moving back to the plate
};

/// The electrons emitted up to 4 s before `time_s` that are in the tube at that time, oldest
/// first; none without emission or before time 0. A cell of enormous intensity shows only the
/// newest `max_electrons_considered` emitted, so that a frame stays bounded.
std::vector<PhotoElectron> photo_electrons(const doc::Photocell& cell, double time_s);

/// The most electrons `photo_electrons` looks at: an intensity of 100 emits that many in 4 s.
inline constexpr std::uint64_t max_electrons_considered = 9600;

/// A number in [0, 1) drawn from `n` alone: the SplitMix64 finaliser's top 53 bits.
double drawn_from_index(std::uint64_t n);

} // namespace vt::labs
