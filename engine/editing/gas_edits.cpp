/*
 * Builds new gas containers and replaces the ones a scene holds, reporting a refusal as a status
 * that carries its message. A new container is handed back without touching the scene, so the
 * caller has to add it. A replacement passes through the record checker, then gets its identifier
 * and name settled, then has the scene's meters and controls pointed at it, and is stored last.
 * Each step that can refuse comes before the first write to the scene, so a refused record leaves
 * the scene as it was.
 */
#include "editing/gas_edits.h"

#include "base/unique_id.h"
#include "editing/edit_context.h"
#include "labs/gases/gas_state.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace vt::editing {

namespace {

constexpr double max_time_scale = 1000; // ps of gas time per s; beyond it every frame skips

bool name_taken(const doc::SceneModel& scene, const std::string& name) {
    return std::any_of(scene.gases.begin(), scene.gases.end(),
                       [&](const doc::GasContainer& g) { return g.name == name; });
}

} // namespace

doc::GasContainer new_gas_container(const doc::SceneModel& scene, std::optional<doc::Vector2> at) {
    doc::GasContainer gas;
    gas.center = at.value_or(doc::Vector2{0, 0});
    // Draws again until no gas in the scene carries the identifier, since meters and controls find
    // their container by it.
    do {
        gas.id = new_unique_id();
    } while (std::any_of(scene.gases.begin(), scene.gases.end(),
                         [&](const doc::GasContainer& g) { return g.id == gas.id; }));
    // The default name is tried first and a number is added only while the current name is taken.
    // With "Gas" and "Gas 2" present the result is "Gas 3"; a gap left by a removed container is
    // filled again.
    for (int n = 2; name_taken(scene, gas.name); ++n) {
        gas.name = "Gas " + std::to_string(n);
    }
    return gas;
}

Status check_gas_container(const doc::GasContainer& g) {
    // Every message is one fixed sentence, so that the page can show it in Greek.
    const std::pair<const char*, double> numbers[] = {
        {"A gas container's position must be finite numbers.", g.center.x},
        {"A gas container's position must be finite numbers.", g.center.y},
        {"A gas container's drawing scale must be a finite number.", g.draw_scale},
        {"A gas's molecular mass must be a finite number.", g.molecular_mass},
        {"A gas's start temperature must be a finite number.", g.start_temperature},
        {"A gas container's width must be a finite number.", g.width},
        {"A gas container's start height must be a finite number.", g.start_height},
        {"A gas container's lid height must be a finite number.", g.height},
        {"The outside pressure on a gas container's lid must be a finite number.",
         g.outside_pressure},
        {"A gas container's piston mass must be a finite number.", g.piston_mass},
        {"A gas container's wall temperature must be a finite number.", g.wall_temperature},
        {"A gas container's time scale must be a finite number.", g.time_scale},
    };
    // Runs before the range checks, so the comparisons below never meet a NaN or an infinity. The
    // first bad number in table order decides the message.
    for (const auto& [message, value] : numbers) {
        if (!std::isfinite(value)) {
            return refuse(message);
        }
    }
    if (g.count < 0 || g.count > labs::max_molecules) {
        return refuse("A gas container holds from 0 to 20000 molecules.");
    }
    if (!(g.width > 0) || g.width > max_gas_side_nm) {
        return refuse("A gas container's width must be above 0 and at most 200 nm.");
    }
    if (!(g.start_height > 0) || g.start_height > max_gas_side_nm) {
        return refuse("A gas container's start height must be above 0 and at most 200 nm.");
    }
    // The area is taken at the start height, not the lid height. 20000 molecules need 0.05 × 20000
    // = 1000 nm², so a box 10 nm wide would have to start 100 nm high. With no molecules the bound
    // is 0 and any box passes.
    if (g.width * g.start_height < min_area_per_molecule_nm2 * g.count) {
        return refuse("A gas container needs at least 0.05 nm² of box for each molecule: make "
                      "the box larger or take fewer molecules.");
    }
    if (!(g.molecular_mass > 0)) {
        return refuse("A gas's molecular mass must be above 0.");
    }
    if (!(g.start_temperature > 0)) {
        return refuse("A gas's start temperature must be above 0 K.");
    }
    if (!(g.wall_temperature > 0)) {
        return refuse("A gas container's wall temperature must be above 0 K.");
    }
    if (!(g.height > 0)) {
        return refuse("A gas container's lid height must be above 0.");
    }
    if (g.outside_pressure < 0) {
        return refuse("The outside pressure on a gas container's lid cannot be negative.");
    }
    if (!(g.piston_mass > 0)) {
        return refuse("A gas container's piston mass must be above 0.");
    }
    if (!(g.draw_scale > 0)) {
        return refuse("A gas container's drawing scale must be above 0.");
    }
    // Both ends are accepted, so a time scale of 0 is a valid record.
    if (g.time_scale < 0 || g.time_scale > max_time_scale) {
        return refuse("A gas container's time scale must be from 0 to 1000 ps per second.");
    }
    return {};
}

Status replace_gas_container(doc::SceneModel& scene, std::size_t index, doc::GasContainer gas) {
    if (index >= scene.gases.size()) {
        return refuse("No such object.");
    }
    if (Status s = check_gas_container(gas); !s) {
        return s;
    }
    // Filled in before the search for duplicates, so that the search runs on the final identifier.
    if (gas.id.empty()) {
        gas.id = scene.gases[index].id;
    }
    // The entry being replaced is skipped; otherwise a record that keeps its own identifier would
    // be refused as a duplicate.
    for (std::size_t i = 0; i < scene.gases.size(); ++i) {
        if (i != index && scene.gases[i].id == gas.id) {
            return refuse("Another gas container has that identifier.");
        }
    }
    if (gas.name.empty()) {
        gas.name = "Gas";
    }
    const doc::UniqueID old_id = scene.gases[index].id;
    // The meters and sliders that read the container keep reading it under its new id.
    if (gas.id != old_id) {
        for (doc::MeterModel& m : scene.meters) {
            if (m.target == old_id) {
                m.target = gas.id;
            }
        }
        for (doc::ControlModel& c : scene.controls) {
            if (c.target == old_id) {
                c.target = gas.id;
            }
        }
    }
    // Has to follow the loops above: they read `gas.id`, which the move may leave empty.
    scene.gases[index] = std::move(gas);
    return {};
}

} // namespace vt::editing
