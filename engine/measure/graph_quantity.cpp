/*
 * Holds the constant table behind GraphQuantity and the three lookups over it: by member, by name
 * and by ordinal. The table is indexed directly by the enum's ordinal, so its rows must stay in
 * the order of the enum declaration; a row out of place would give a quantity another one's name,
 * unit and flags. The extra last row belongs to None and is reached through info_of alone.
 */
#include "measure/graph_quantity.h"

namespace vt {

namespace {

// Both are simply true; the two names let a table row show which of its last two flags is set.
constexpr bool scene = true;
constexpr bool axes = true;

// In ordinal order; `None` closes the table.
constexpr std::array<GraphQuantityInfo, graph_quantity_count + 1> catalogue{{
    {"Time", "s", false, false},
    {"Pos X", "m", false, axes},
    {"Pos Y", "m", false, axes},
    {"Vel X", "m/s", false, axes},
    {"Vel Y", "m/s", false, axes},
    {"Speed", "m/s", false, false},
    {"Acceleration", "m/s²", false, false},
    {"Acc X", "m/s²", false, axes},
    {"Acc Y", "m/s²", false, axes},
    {"Force", "N", false, false},
    {"Net Force X", "N", false, axes},
    {"Net Force Y", "N", false, axes},
    {"Normal Force", "N", false, false},
    {"Friction", "N", false, false},
    {"Kinetic Energy", "J", false, false},
    {"Potential Energy", "J", false, false},
    {"Total Energy", "J", false, false},
    {"Scene KE", "J", scene, false},
    {"Scene PE", "J", scene, false},
    {"Scene Total E", "J", scene, false},
    {"EMF", "V", false, false},
    {"Current", "A", false, false},
    {"Joule Heat", "J", false, false},
    {"Distance r", "m", false, false},
    {"Areal Velocity", "m²/s", false, false},
    {"Angular Velocity", "rad/s", false, false},
    {"Angular Momentum", "kg·m²/s", false, false},
    {"Momentum", "kg·m/s", false, false},
    {"Scene px", "kg·m/s", scene, false},
    {"Scene py", "kg·m/s", scene, false},
    {"Centripetal Acceleration", "m/s²", false, false},
    {"Centripetal Force", "N", false, false},
    {"Tangential Acceleration", "m/s²", false, false},
    {"Displacement x", "m", false, false},
    {"Restoring Force", "N", false, false},
    {"Oscillation PE", "J", false, false},
    {"Oscillation Energy", "J", false, false},
    {"Amplitude A", "m", false, false},
    {"Phase φ", "rad", false, false},
    {"Period T", "s", false, false},
    {"Constant D", "N/m", false, false},
    {"Damping Λ", "1/s", false, false},
    {"Torque About O", "N·m", false, axes},
    {"Angular Momentum About O", "kg·m²/s", false, axes},
    {"Voltage V", "V", false, false},
    {"Current I", "A", false, false},
    {"Power P", "W", false, false},
    {"Temperature T", "K", false, false},
    {"Pressure P", "kPa", false, false},
    {"Volume V", "nm³", false, false},
    {"Internal Energy U", "zJ", false, false},
    {"Heat In Q", "zJ", false, false},
    {"Work on Gas W", "zJ", false, false},
    {"Mean Speed", "m/s", false, false},
    {"RMS Speed", "m/s", false, false},
    {"", "", false, false},
}};

} // namespace

const GraphQuantityInfo& info_of(GraphQuantity q) {
    const auto i = static_cast<std::size_t>(q);
    // The table has 56 rows, with None at index 55. A value cast from outside the enum, such as
    // 200, lands on that empty row too. The reference points into static storage and stays valid.
    return catalogue[i < catalogue.size() ? i : graph_quantity_count];
}

// The scan stops before the None row, and an empty or unknown name reaches the return below. If
// two rows shared a name, the lower ordinal would win.
GraphQuantity quantity_named(std::string_view name) {
    for (int i = 0; i < graph_quantity_count; ++i) {
        if (catalogue[static_cast<std::size_t>(i)].name == name) {
            return static_cast<GraphQuantity>(i);
        }
    }
    return GraphQuantity::None;
}

std::optional<GraphQuantity> quantity_at(std::int64_t ordinal) {
    // Checked at 64 bits before the cast: the enum is stored in a uint8_t, so 256 would otherwise
    // wrap to 0 and read as Time.
    if (ordinal < 0 || ordinal >= graph_quantity_count) {
        return std::nullopt;
    }
    return static_cast<GraphQuantity>(ordinal);
}

} // namespace vt
