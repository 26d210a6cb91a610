#pragma once

// Particle liquids: blocks of liquid present at the start and taps that pour.

#include "document/values.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace vt::doc {

/// What a particle liquid is made of.
enum class LiquidMaterial { Water, Honey, Jelly, Sand };

constexpr std::array<std::string_view, 4> names_of(LiquidMaterial) {
    return {"water", "honey", "jelly", "sand"};
}

/// A rectangle of liquid present at the start, or a tap that pours.
enum class LiquidForm { Block, Tap };

constexpr std::array<std::string_view, 2> names_of(LiquidForm) {
    return {"block", "tap"};
}

/// One entry of the scene's particle liquids.
struct LiquidModel {
    UniqueID id;
    std::string name;
    LiquidMaterial material = LiquidMaterial::Water;
    LiquidForm form = LiquidForm::Block;
    Vector2 center;                  ///< m, block centre or tap mouth
    float width = 0;                 ///< m, block width or tap mouth width
    float height = 0;                ///< m, block height
    float angle = 0;                 ///< rad, tap direction; unused by blocks
    float speed = 0;                 ///< m/s, tap outflow; unused by blocks
    bool is_on = true;               ///< tap open
    std::optional<float> max_volume; ///< m², area of liquid a tap may pour; none is no limit

    friend bool operator==(const LiquidModel&, const LiquidModel&) = default;
};

template <class Io>
void describe(Io& io, LiquidModel& l) {
    io.member("angle", l.angle);
    io.member("center", l.center);
    io.member("form", l.form);
    io.member("height", l.height);
    io.member("id", l.id);
    io.member("isOn", l.is_on);
    io.member("material", l.material);
    io.optional("maxVolume", l.max_volume);
    io.member("name", l.name);
    io.member("speed", l.speed);
    io.member("width", l.width);
}

/// Particle size of every liquid in the scene.
enum class LiquidResolution { Coarse, Normal, Fine };

constexpr std::array<std::string_view, 3> names_of(LiquidResolution) {
    return {"coarse", "normal", "fine"};
}

} // namespace vt::doc
