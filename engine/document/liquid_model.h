#pragma once

#include <array>
#include <string_view>

namespace vt::doc {

struct LiquidModel {};

template <class Io>
void describe(Io&, LiquidModel&) {}

/// Particle size of every liquid in the scene.
enum class LiquidResolution { Coarse, Normal, Fine };

constexpr std::array<std::string_view, 3> names_of(LiquidResolution) {
    return {"coarse", "normal", "fine"};
}

} // namespace vt::doc
