/*
 * Turns a document id into a kind and a position in the matching list of the scene, and such a
 * target back into a name or a traced id. The position means something only with the same scene,
 * and goes stale when its list is reordered or shortened. The functions below index without a
 * range check and rely on that.
 */
#include "measure/instrument_target.h"

namespace vt {

namespace {

// A linear search; if an id occurs twice, the first entry wins.
template <class T>
std::optional<std::size_t> position_of(const std::vector<T>& list, const doc::UniqueID& id) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].id == id) {
            return i;
        }
    }
    return std::nullopt;
}

} // namespace

InstrumentTarget find_target(const doc::SceneModel& scene, const std::optional<doc::UniqueID>& id) {
    using Kind = InstrumentTarget::Kind;
    if (!id) {
        return {};
    }
    // The order of the searches ranks the kinds: an id found among both bodies and joints would
    // give the body.
    if (auto i = position_of(scene.bodies, *id)) {
        return {Kind::Body, *i};
    }
    if (auto i = position_of(scene.points, *id)) {
        return {Kind::Point, *i};
    }
    if (auto i = position_of(scene.joints, *id)) {
        return {Kind::Joint, *i};
    }
    if (auto i = position_of(scene.variables, *id)) {
        return {Kind::Variable, *i};
    }
    return {};
}

// The view refers to the name inside the scene, so it must not be kept beyond the scene or a
// change of that name.
std::optional<std::string_view> target_name(const doc::SceneModel& scene,
                                            const InstrumentTarget& target) {
    using Kind = InstrumentTarget::Kind;
    switch (target.kind) {
    case Kind::None:
        return std::nullopt;
    case Kind::Body:
        return scene.bodies[target.index].name;
    case Kind::Point:
        return scene.points[target.index].name;
    case Kind::Joint:
        return scene.joints[target.index].name;
    case Kind::Variable:
        return scene.variables[target.index].name;
    }
    return std::nullopt;
}

// Joints and variables give nothing, so bare names in their meters' formulas have no body to read
// from.
std::optional<doc::UniqueID> traced_id(const doc::SceneModel& scene,
                                       const InstrumentTarget& target) {
    if (target.kind == InstrumentTarget::Kind::Body) {
        return scene.bodies[target.index].id;
    }
    if (target.kind == InstrumentTarget::Kind::Point) {
        return scene.points[target.index].id;
    }
    return std::nullopt;
}

} // namespace vt
