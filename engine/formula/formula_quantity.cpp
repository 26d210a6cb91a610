/*
 * Translates between the names written in formulas and the quantities of bodies and parts, in both
 * directions, by searching two constant tables from the front. Looking up an unknown name gives
 * nothing, while looking up a name for a quantity always returns some text.
 */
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

// Matching is exact, including case. Aliases do not survive a round trip: "theta" gives Angle,
// which quantity_name turns back into "angle".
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
    // Reached only for a value with no row in the table.
    return "x";
}

namespace {

struct PartQuantityName {
    PartQuantity quantity;
    std::string_view name;
};

// Each quantity has a single spelling here, so row order does not affect the result. A quantity
// without a row could not be found by name, and its name would come back as "V".
constexpr PartQuantityName part_quantity_names[] = {
    {PartQuantity::Voltage, "V"},      {PartQuantity::Current, "I"},
    {PartQuantity::Power, "P"},        {PartQuantity::Temperature, "T"},
    {PartQuantity::Energy, "U"},       {PartQuantity::Heat, "Q"},
    {PartQuantity::Work, "W"},         {PartQuantity::MeanSpeed, "vmean"},
    {PartQuantity::RmsSpeed, "vrms"},  {PartQuantity::Lit, "lit"},
    {PartQuantity::Spot, "spot"},      {PartQuantity::Heard1, "f1"},
    {PartQuantity::Heard2, "f2"},      {PartQuantity::Displacement, "y"},
    {PartQuantity::Stopping, "V0"},    {PartQuantity::Kinetic, "K"},
    {PartQuantity::Cuts, "cuts"},      {PartQuantity::Dark, "dark"},
    {PartQuantity::Period, "period"},  {PartQuantity::Count, "n"},
    {PartQuantity::Level, "level"},    {PartQuantity::Front, "front"},
    {PartQuantity::FastestX, "vxmax"}, {PartQuantity::Wet, "wet"},
};

} // namespace

// Accepts the same names as object_quantity_named except "y", which is also a body's coordinate.
std::optional<PartQuantity> part_quantity_named(std::string_view name) {
    const std::optional<PartQuantity> q = object_quantity_named(name);
    // An empty result never equals Displacement, so an unknown name passes through as nothing.
    return q == PartQuantity::Displacement ? std::nullopt : q;
}

// Searches the whole table, so "y" gives Displacement here.
std::optional<PartQuantity> object_quantity_named(std::string_view name) {
    for (const PartQuantityName& q : part_quantity_names) {
        if (q.name == name) {
            return q.quantity;
        }
    }
    return std::nullopt;
}

std::string_view quantity_name(PartQuantity q) {
    for (const PartQuantityName& n : part_quantity_names) {
        if (n.quantity == q) {
            return n.name;
        }
    }
    return "V";
}

} // namespace vt::formula
