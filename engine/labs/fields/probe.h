#pragma once

// The field probe: what the fields of the shown frame are at one point of the plane. Charges and
// capacitor plates give the electric field and potential, masses (under universal gravitation)
// or the scene's gravity the gravitational field, current-carrying wires the magnetic field,
// and a fluid region the pressure of its liquid.

#include "core/lab.h"
#include "core/plane_vector.h"
#include "document/field_region.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vt::labs {

/// Everything whose field the probe reads, SI units.
struct FieldMap {
    struct Source {
        PlaneVector position; ///< m
        double charge = 0;    ///< C
        double mass = 0;      ///< kg, 0 unless universal gravitation is on
    };

    struct WireSource {
        PlaneVector position; ///< m
        double current = 0;   ///< A, positive out of the page
    };

    std::vector<Source> sources;
    std::vector<WireSource> wires;
    std::vector<doc::FieldRegion> regions;
    double gravitational_constant = 0; ///< G when universal gravitation is on, else 0
    double softening = 0.001;          ///< ε, m: 0.001 of the scene's length unit
    PlaneVector gravity;               ///< m/s², the scene's uniform gravity
};

/// What the probe reads at a point; a member is absent where nothing makes that field.
struct ProbeReading {
    std::optional<PlaneVector> electric;           ///< V/m
    std::optional<double> potential;               ///< V
    PlaneVector gravity;                           ///< m/s²
    std::optional<double> gravitational_potential; ///< J/kg
    std::optional<double> pressure;                ///< Pa
    std::optional<PlaneVector> magnetic;           ///< T, in the plane, round each wire
};

/// The field map of `lab`'s shown frame: every body that is not a probe is a source at its
/// centre of mass when it has a charge, or a mass while universal gravitation is on; every
/// body with a wire current is a wire.
FieldMap field_map_of(const Lab& lab);

/// The fields of `map` at `p` (m).
ProbeReading probe_at(const FieldMap& map, PlaneVector p);

/// The probe's answer as JSON: `electric`, `potential`, `gravity`, `gravitationalPotential`,
/// `pressure` and `magnetic`, each left out when absent.
std::string describe_probe(const ProbeReading& reading);

} // namespace vt::labs
