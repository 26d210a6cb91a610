#pragma once

// A box of ideal gas shown as hard-disc molecules. Inside the box the gas has its own units:
// length nm, time ps, mass u, temperature K. The member initialisers are those of a newly added
// container.

#include "document/values.h"

#include <array>
#include <string>
#include <string_view>

namespace vt::doc {

/// Whether the lid is held at a set height or is a free piston pressed from outside.
enum class GasLid { Held, FreePiston };

constexpr std::array<std::string_view, 2> names_of(GasLid) {
    return {"Held", "Free Piston"};
}

/// Whether the walls let no heat through or are a heat bath at `wall_temperature`.
enum class GasWalls { Insulated, HeatBath };

constexpr std::array<std::string_view, 2> names_of(GasWalls) {
    return {"Insulated", "Heat Bath"};
}

/// One gas container; its place in the scene's list is the gas index of the series calls.
/// Changing `count`, `molecular_mass`, `start_temperature`, `width` or `start_height` restarts
/// the gas; the other members act on the running gas.
struct GasContainer {
    UniqueID id;
    std::string name = "Gas";
    Vector2 center;                 ///< m, where the box is drawn
    double draw_scale = 0.35;       ///< m of the drawing per nm of the box
    int count = 150;                ///< molecules; 0 or less is an empty box
    double molecular_mass = 28;     ///< u
    double start_temperature = 300; ///< K
    double width = 10;              ///< nm
    double start_height = 12;       ///< nm, lid height at the start
    GasLid lid = GasLid::Held;
    double height = 12;             ///< nm, the height a held lid moves to
    double outside_pressure = 5000; ///< kPa, pressing on a free lid
    double piston_mass = 3000;      ///< u
    GasWalls walls = GasWalls::Insulated;
    double wall_temperature = 300; ///< K, of a heat-bath wall
    double time_scale = 20;        ///< ps of gas time per s of run time

    friend bool operator==(const GasContainer&, const GasContainer&) = default;
};

template <class Io>
void describe(Io& io, GasContainer& g) {
    io.member("center", g.center);
    io.member("count", g.count);
    io.member("drawScale", g.draw_scale);
    io.member("height", g.height);
    io.member("id", g.id);
    io.member("lid", g.lid);
    io.member("molecularMass", g.molecular_mass);
    io.member("name", g.name);
    io.member("outsidePressure", g.outside_pressure);
    io.member("pistonMass", g.piston_mass);
    io.member("startHeight", g.start_height);
    io.member("startTemperature", g.start_temperature);
    io.member("timeScale", g.time_scale);
    io.member("wallTemperature", g.wall_temperature);
    io.member("walls", g.walls);
    io.member("width", g.width);
}

} // namespace vt::doc
