/*
 * Collects the names that a scene's formulas are checked against, and converts laboratory objects
 * between one flat number and a section with an index. The flat numbering puts circuit, gases,
 * optics, waves and liquids end to end. The constructor, `object_number` and `object_read` must
 * walk these sections in the same order, or a formula would read a different object from the one
 * it names.
 */
#include "formula/scene_names.h"

namespace vt::formula {

SceneNames::SceneNames(const doc::SceneModel& scene, std::optional<std::string_view> extra_body)
    : extra_body_(extra_body.value_or(std::string_view{})) {
    bodies_.reserve(scene.bodies.size() + 1);
    for (const doc::BodyModel& b : scene.bodies) {
        bodies_.push_back(b.name);
    }
    // The test is on the optional, not on the text, so an empty name that was given still takes an
    // entry.
    if (extra_body) {
        // The view is of the member's own copy, so the caller's text may go away after
        // construction. Copying the object would leave this view on the old one's string.
        bodies_.push_back(extra_body_);
    }
    variables_.reserve(scene.variables.size());
    for (const doc::SceneVariable& v : scene.variables) {
        variables_.push_back(v.name);
    }
    // The laboratory objects a formula reads by name, in the order `object_number` numbers them.
    parts_.reserve(scene.circuit.size() + scene.gases.size() + scene.optics.size() +
                   scene.waves.size() + scene.liquids.size());
    for (const doc::CircuitComponent& part : scene.circuit) {
        parts_.push_back(part.name);
    }
    for (const doc::GasContainer& gas : scene.gases) {
        parts_.push_back(gas.name);
    }
    for (const doc::OpticalElement& element : scene.optics) {
        parts_.push_back(element.name);
    }
    for (const doc::WaveObject& wave : scene.waves) {
        parts_.push_back(wave.name);
    }
    for (const doc::LiquidModel& liquid : scene.liquids) {
        parts_.push_back(liquid.name);
    }
}

namespace {

template <class Objects>
std::optional<std::size_t> named_in(const Objects& objects, std::string_view name) {
    // Returns at the first match, so with duplicate names the later objects cannot be reached by
    // name.
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (objects[i].name == name) {
            return i;
        }
    }
    return std::nullopt;
}

} // namespace

// With 2 circuit parts and 3 gas containers, the second container gets 2 + 1 = 3. A name used in
// two sections goes to the earlier section.
std::optional<std::size_t> object_number(const doc::SceneModel& scene, std::string_view name) {
    std::size_t before = 0;
    if (auto i = named_in(scene.circuit, name)) {
        return before + *i;
    }
    before += scene.circuit.size();
    if (auto i = named_in(scene.gases, name)) {
        return before + *i;
    }
    before += scene.gases.size();
    if (auto i = named_in(scene.optics, name)) {
        return before + *i;
    }
    before += scene.optics.size();
    if (auto i = named_in(scene.waves, name)) {
        return before + *i;
    }
    before += scene.waves.size();
    if (auto i = named_in(scene.liquids, name)) {
        return before + *i;
    }
    return std::nullopt;
}

// Undoes `object_number`: with 2 circuit parts, number 3 fails the first test, becomes 3 - 2 = 1
// and names the second gas container. Each subtraction follows a failed `<` test, so the unsigned
// number cannot wrap.
std::optional<ObjectRead> object_read(const doc::SceneModel& scene, std::size_t number,
                                      PartQuantity q) {
    if (number < scene.circuit.size()) {
        return ObjectRead{ObjectSection::Circuit, number, catalogue_ordinal(q)};
    }
    number -= scene.circuit.size();
    if (number < scene.gases.size()) {
        return ObjectRead{ObjectSection::Gases, number, gas_catalogue_ordinal(q)};
    }
    number -= scene.gases.size();
    if (number < scene.optics.size()) {
        return ObjectRead{ObjectSection::Optics, number, optics_ordinal(q)};
    }
    number -= scene.optics.size();
    if (number < scene.waves.size()) {
        return ObjectRead{ObjectSection::Waves, number, wave_ordinal(q)};
    }
    number -= scene.waves.size();
    if (number < scene.liquids.size()) {
        return ObjectRead{ObjectSection::Liquids, number, liquid_ordinal(q)};
    }
    return std::nullopt;
}

NameScope SceneNames::scope(FormulaPlace place) const {
    return {
        .body_names = bodies_, .variable_names = variables_, .place = place, .part_names = parts_};
}

} // namespace vt::formula
