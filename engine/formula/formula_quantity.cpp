#include "formula/formula_quantity.h"

namespace vt::formula {

namespace {

struct Spelling {
    std::string_view name;
    BodyQuantity quantity;
};

// The quantity's own name comes first, so that quantity_name finds it.
constexpr Spelling spellings[] = {
    {"x", BodyQuantity::X},         {"y", BodyQuantity::Y},     {"vx", BodyQuantity::Vx},
    {"vy", BodyQuantity::Vy},       {"v", BodyQuantity::V},     {"angle", BodyQuantity::Angle},
    {"omega", BodyQuantity::Omega}, {"m", BodyQuantity::M},     {"ax", BodyQuantity::Ax},
    {"ay", BodyQuantity::Ay},       {"a", BodyQuantity::A},     {"an", BodyQuantity::An},
    {"at", BodyQuantity::At},       {"θ", BodyQuantity::Angle}, {"theta", BodyQuantity::Angle},
    {"ω", BodyQuantity::Omega},
};

} // namespace

std::optional<BodyQuantity> body_quantity_named(std::string_view name) {
    for (const Spelling& s : spellings) {
        if (s.name == name) {
            return s.quantity;
        }
    }
    return std::nullopt;
}

std::string_view quantity_name(BodyQuantity q) {
    for (const Spelling& s : spellings) {
        if (s.quantity == q) {
            return s.name;
        }
    }
    return "x";
}

std::optional<PartQuantity> part_quantity_named(std::string_view name) {
    if (name == "V") {
        return PartQuantity::Voltage;
    }
    if (name == "I") {
        return PartQuantity::Current;
    }
    if (name == "P") {
        return PartQuantity::Power;
    }
    return std::nullopt;
}

std::string_view quantity_name(PartQuantity q) {
    switch (q) {
    case PartQuantity::Voltage:
        return "V";
    case PartQuantity::Current:
        return "I";
    case PartQuantity::Power:
        return "P";
    }
    return "V";
}

} // namespace vt::formula
