/*
 * Makes new liquid blocks and taps from a kind word and up to two points, and replaces entries of
 * a scene with checked records. Creation reads the scene only to avoid names and identifiers in
 * use, and returns the entry for the caller to add. Replacement tests the index, the numbers and
 * the identifier before it writes, so a refusal leaves the scene unchanged. Both take default
 * names from the same helper.
 */
#include "editing/liquid_edits.h"

#include "base/unique_id.h"
#include "editing/edit_context.h"
#include "editing/part_payload.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <string>

namespace vt::editing {

namespace {

// Indexed by the numeric value of the material, so the order must follow the enum; a new material
// needs its title here.
constexpr std::array<std::string_view, 4> titles = {"Water", "Honey", "Jelly", "Sand"};

// The smallest side of a block drawn between two points, m.
constexpr float least_side = 0.1f;

std::string default_name(const doc::LiquidModel& l) {
    return l.form == doc::LiquidForm::Tap ? "Tap"
                                          : std::string(titles[static_cast<int>(l.material)]);
}

bool finite(doc::Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

bool id_taken(const doc::SceneModel& scene, const doc::UniqueID& id) {
    return std::any_of(scene.liquids.begin(), scene.liquids.end(),
                       [&](const doc::LiquidModel& l) { return l.id == id; });
}

// Finite numbers are tested first, so the sign tests below can rely on them. Speed and volume are
// tested for blocks as well as taps, with the tap's wording; a missing volume passes, and so does
// 0.
Status check(const doc::LiquidModel& l) {
    const float numbers[] = {l.center.x, l.center.y, l.width, l.height, l.angle, l.speed};
    if (!std::all_of(std::begin(numbers), std::end(numbers),
                     [](float v) { return std::isfinite(v); }) ||
        (l.max_volume && !std::isfinite(*l.max_volume))) {
        return refuse("A liquid's centre, sizes, angle, speed and volume must be finite numbers.");
    }
    if (!(l.width > 0)) {
        return refuse(l.form == doc::LiquidForm::Tap
                          ? "A tap's mouth width must be positive."
                          : "A block of liquid's width must be positive.");
    }
    // Only a block needs a positive height; a tap passes with any finite one.
    if (l.form == doc::LiquidForm::Block && !(l.height > 0)) {
        return refuse("A block of liquid's height must be positive.");
    }
    if (l.speed < 0) {
        return refuse("A tap's speed cannot be negative.");
    }
    if (l.max_volume && *l.max_volume < 0) {
        return refuse("A tap's volume cannot be negative.");
    }
    return {};
}

} // namespace

Result<doc::LiquidModel> new_liquid(const doc::SceneModel& scene, std::string_view kind,
                                    std::optional<doc::Vector2> at,
                                    std::optional<doc::Vector2> to) {
    doc::LiquidModel l;
    const doc::Vector2 where = at.value_or(doc::Vector2{0, 0});
    if (!finite(where) || (to && !finite(*to))) {
        return refuse("A liquid is placed at points of two finite numbers.");
    }
    if (kind == "tap") {
        l.form = doc::LiquidForm::Tap;
        l.material = doc::LiquidMaterial::Water;
        l.center = where;
        l.width = 0.15f;
        l.height = 0.08f;
        l.name = numbered_name("Tap", [&](const std::string& name) {
            return std::any_of(scene.liquids.begin(), scene.liquids.end(),
                               [&](const doc::LiquidModel& e) { return e.name == name; });
        });
    } else {
        // The position of the word in this list is cast straight to the material, so the list has
        // to run in the enum's order.
        const auto names = doc::names_of(doc::LiquidMaterial{});
        const auto found = std::find(names.begin(), names.end(), kind);
        if (found == names.end()) {
            return refuse("Unknown liquid " + std::string(kind) + ".");
        }
        l.form = doc::LiquidForm::Block;
        l.material = static_cast<doc::LiquidMaterial>(found - names.begin());
        // Needs the form and material set above. Block names are not numbered, so two blocks of
        // water are both "Water".
        l.name = default_name(l);
        if (to) {
            // The points may come in any order: (2, 1) to (0, 0) gives a 2 × 1 block centred at
            // (1, 0.5). A side that is too short grows evenly about the midpoint: from y = 0 to
            // 0.02 the centre stays at 0.01 and the height becomes 0.1.
            l.center = {(where.x + to->x) / 2, (where.y + to->y) / 2};
            l.width = std::max(std::fabs(to->x - where.x), least_side);
            l.height = std::max(std::fabs(to->y - where.y), least_side);
        } else {
            l.center = where;
            l.width = 0.6f;
            l.height = 0.4f;
        }
    }
    // Set for blocks too, so each new entry carries the same pouring values whatever its form.
    l.angle = -0.15f;
    l.speed = 2.2f;
    l.is_on = true;
    do {
        l.id = new_unique_id();
    } while (id_taken(scene, l.id));
    return l;
}

Status replace_liquid(doc::SceneModel& scene, std::size_t index, doc::LiquidModel liquid) {
    if (index >= scene.liquids.size()) {
        return refuse("No such object.");
    }
    if (Status s = check(liquid); !s) {
        return s;
    }
    if (liquid.id.empty()) {
        liquid.id = scene.liquids[index].id;
    }
    // The entry's own index is skipped, so a record may keep the identifier it already has.
    for (std::size_t i = 0; i < scene.liquids.size(); ++i) {
        if (i != index && scene.liquids[i].id == liquid.id) {
            return refuse("Another liquid already has the id \"" + liquid.id + "\".");
        }
    }
    // The name comes from the new record's form and material, not from the entry being replaced.
    if (liquid.name.empty()) {
        liquid.name = default_name(liquid);
    }
    scene.liquids[index] = std::move(liquid);
    return {};
}

} // namespace vt::editing
