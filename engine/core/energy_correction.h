#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

namespace vt {

/// A connection or explicit spring as the energy correction sees it: it joins two dynamic
/// bodies (indices) into one group, or, with no `body_b`, holds `body_a`'s group on a body
/// that does not move (static or kinematic).
struct EnergyLink {
    std::size_t body_a = 0;
    std::optional<std::size_t> body_b;
};

/// The dynamic bodies split into groups that move together.
struct EnergyGroups {
    std::vector<std::size_t> group_of; ///< per body, its group index
    std::vector<bool> held;            ///< per group, whether a fixed body holds it

    std::size_t count() const { return held.size(); }
};

/// Groups `body_count` bodies by `links`; links naming a body out of range are ignored.
EnergyGroups form_energy_groups(std::size_t body_count, std::span<const EnergyLink> links);

/// A dynamic body's motion, as read from the world and as given back.
struct CorrectionBody {
    double mass = 0;             ///< mass units
    double vx = 0;               ///< length/time, centre of mass
    double vy = 0;               ///< length/time
    double angular_velocity = 0; ///< rad/time
};

/// Whether the frame's correction changed the velocities, and if not why.
enum class EnergyCorrectionOutcome {
    Applied,
    NoKineticEnergy, ///< K or the corrected K' is 1e-9 or less: nothing to scale
    OutsideWindow,   ///< the factor differs from 1 by 0.2 % or more: a real change, left alone
};

/// How a group's velocities were scaled.
enum class GroupScaling {
    AboutCenterOfMass, ///< v → v_c + (v − v_c)·s, ω → ω·s: the group's momentum is kept
    Direct, ///< v → v·s, ω → ω·s: a group held by a fixed body has no momentum to keep
};

/// The result of one frame's correction.
struct EnergyCorrection {
    EnergyCorrectionOutcome outcome = EnergyCorrectionOutcome::NoKineticEnergy;
    double factor = 1;                  ///< s = √(K'/K), 1 unless applied
    std::vector<GroupScaling> groups;   ///< per group, the rule used (empty unless applied)
    std::vector<CorrectionBody> bodies; ///< the new velocities (the old ones unless applied)
};

/// Scales the velocities so that the mechanical energy `energy` (of which `kinetic` is the
/// kinetic part) returns to `reference`: K' = K + (reference − E), s = √(K'/K), applied only
/// when K > 1e-9, K' > 1e-9 and |s − 1| < 0.002.
EnergyCorrection correct_energy(std::span<const CorrectionBody> bodies, const EnergyGroups& groups,
                                double energy, double kinetic, double reference);

} // namespace vt
