#include "formula/scene_names.h"

namespace vt::formula {

SceneNames::SceneNames(const doc::SceneModel& scene, std::optional<std::string_view> extra_body)
    : extra_body_(extra_body.value_or(std::string_view{})) {
    bodies_.reserve(scene.bodies.size() + 1);
    for (const doc::BodyModel& b : scene.bodies) {
        bodies_.push_back(b.name);
    }
    if (extra_body) {
        bodies_.push_back(extra_body_);
    }
    variables_.reserve(scene.variables.size());
    for (const doc::SceneVariable& v : scene.variables) {
        variables_.push_back(v.name);
    }
    // The laboratory objects a formula reads by name: the circuit's parts, then the gases.
    parts_.reserve(scene.circuit.size() + scene.gases.size());
    for (const doc::CircuitComponent& part : scene.circuit) {
        parts_.push_back(part.name);
    }
    for (const doc::GasContainer& gas : scene.gases) {
        parts_.push_back(gas.name);
    }
}

NameScope SceneNames::scope(FormulaPlace place) const {
    return {
        .body_names = bodies_, .variable_names = variables_, .place = place, .part_names = parts_};
}

} // namespace vt::formula
