#pragma once

// How a place of use numbers the names it binds: the handle a formula keeps for a name is a kind
// in its top byte and the kind's own index below it; a body quantity's index holds the body in
// its upper bits and the quantity in its lowest byte.

#include "formula/formula_quantity.h"

#include <cstddef>
#include <cstdint>

namespace vt::formula {

/// The handle of a name of kind `kind` (an enumeration of the place of use) and index `index`.
template <class Kind>
constexpr std::uint32_t slot(Kind kind, std::uint32_t index = 0) {
    return static_cast<std::uint32_t>(kind) << 24 | (index & 0xFFFFFF);
}

/// The kind of a handle.
template <class Kind>
constexpr Kind slot_kind(std::uint32_t handle) {
    return static_cast<Kind>(handle >> 24);
}

/// The kind's own index of a handle.
constexpr std::uint32_t slot_index(std::uint32_t handle) {
    return handle & 0xFFFFFF;
}

/// The index of quantity `q` of body `body`.
constexpr std::uint32_t body_quantity_index(std::size_t body, BodyQuantity q) {
    return static_cast<std::uint32_t>(body) << 8 | static_cast<std::uint32_t>(q);
}

/// The body of a body quantity's index.
constexpr std::size_t body_of_index(std::uint32_t index) {
    return index >> 8;
}

/// The quantity (its number) of a body quantity's index.
constexpr std::uint32_t quantity_of_index(std::uint32_t index) {
    return index & 0xFF;
}

} // namespace vt::formula
