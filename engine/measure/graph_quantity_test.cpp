/*
 * Compares the catalogue with a second, independently typed table, row by row, so that a changed
 * name, unit, flag or position shows up as a failure. The loop passes every ordinal through
 * quantity_at, info_of and quantity_named, which must agree with one another as well as with the
 * table. The other two tests cover the inputs that have no member: near-miss names and ordinals
 * beyond either end.
 */
#include "measure/graph_quantity.h"

#include <gtest/gtest.h>

#include <string>

namespace vt {
namespace {

// Same field order as GraphQuantityInfo, with the flags written out as plain true and false.
struct Entry {
    const char* name;
    const char* unit;
    bool scene_wide;
    bool follows_axes;
};

// Typed from the catalogue as published to teachers, in ordinal order.
const Entry published[] = {
    {"Time", "s", false, false},
    {"Pos X", "m", false, true},
    {"Pos Y", "m", false, true},
    {"Vel X", "m/s", false, true},
    {"Vel Y", "m/s", false, true},
    {"Speed", "m/s", false, false},
    {"Acceleration", "m/s\u00b2", false, false},
    {"Acc X", "m/s\u00b2", false, true},
    {"Acc Y", "m/s\u00b2", false, true},
    {"Force", "N", false, false},
    {"Net Force X", "N", false, true},
    {"Net Force Y", "N", false, true},
    {"Normal Force", "N", false, false},
    {"Friction", "N", false, false},
    {"Kinetic Energy", "J", false, false},
    {"Potential Energy", "J", false, false},
    {"Total Energy", "J", false, false},
    {"Scene KE", "J", true, false},
    {"Scene PE", "J", true, false},
    {"Scene Total E", "J", true, false},
    {"EMF", "V", false, false},
    {"Current", "A", false, false},
    {"Joule Heat", "J", false, false},
    {"Distance r", "m", false, false},
    {"Areal Velocity", "m\u00b2/s", false, false},
    {"Angular Velocity", "rad/s", false, false},
    {"Angular Momentum", "kg\u00b7m\u00b2/s", false, false},
    {"Momentum", "kg\u00b7m/s", false, false},
    {"Scene px", "kg\u00b7m/s", true, false},
    {"Scene py", "kg\u00b7m/s", true, false},
    {"Centripetal Acceleration", "m/s\u00b2", false, false},
    {"Centripetal Force", "N", false, false},
    {"Tangential Acceleration", "m/s\u00b2", false, false},
    {"Displacement x", "m", false, false},
    {"Restoring Force", "N", false, false},
    {"Oscillation PE", "J", false, false},
    {"Oscillation Energy", "J", false, false},
    {"Amplitude A", "m", false, false},
    {"Phase \u03c6", "rad", false, false},
    {"Period T", "s", false, false},
    {"Constant D", "N/m", false, false},
    {"Damping \u039b", "1/s", false, false},
    {"Torque About O", "N\u00b7m", false, true},
    {"Angular Momentum About O", "kg\u00b7m\u00b2/s", false, true},
    {"Voltage V", "V", false, false},
    {"Current I", "A", false, false},
    {"Power P", "W", false, false},
    {"Temperature T", "K", false, false},
    {"Pressure P", "kPa", false, false},
    {"Volume V", "nm\u00b3", false, false},
    {"Internal Energy U", "zJ", false, false},
    {"Heat In Q", "zJ", false, false},
    {"Work on Gas W", "zJ", false, false},
    {"Mean Speed", "m/s", false, false},
    {"RMS Speed", "m/s", false, false},
};

TEST(GraphQuantityCatalogue, MatchesThePublishedTable) {
    // Asserted first because the loop indexes published up to graph_quantity_count.
    ASSERT_EQ(std::size(published), static_cast<std::size_t>(graph_quantity_count));
    for (int i = 0; i < graph_quantity_count; ++i) {
        const Entry& e = published[i];
        // Adds the row's name to any failure message inside the loop.
        SCOPED_TRACE(e.name);
        auto q = quantity_at(i);
        ASSERT_TRUE(q.has_value());
        EXPECT_EQ(static_cast<int>(*q), i);
        const GraphQuantityInfo& info = info_of(*q);
        EXPECT_EQ(info.name, e.name);
        // The expected units spell non-ASCII characters as escapes, and the comparison is by
        // bytes, so the catalogue's literals must encode to the same UTF-8.
        EXPECT_EQ(info.unit, e.unit);
        EXPECT_EQ(info.scene_wide, e.scene_wide);
        EXPECT_EQ(info.follows_axes, e.follows_axes);
        // Closes the round trip and proves the names unique: a repeated name would return the
        // earlier ordinal here.
        EXPECT_EQ(quantity_named(e.name), *q);
    }
    // Ordinals start at 0, so the first gas member's ordinal, 47, equals the number of members
    // before it. A body quantity inserted in the enum must raise body_quantity_count with it.
    EXPECT_EQ(static_cast<int>(GraphQuantity::GasTemperature), body_quantity_count);
}

TEST(GraphQuantityCatalogue, NamesMatchExactly) {
    // Wrong case, doubled, leading and trailing spaces, and a Latin spelling of φ. The empty
    // string is the name None itself carries, and it must still read as None.
    for (const char* name : {"time", "Pos  X", " Speed", "Speed ", "", "none", "Phase phi"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(quantity_named(name), GraphQuantity::None);
    }
}

TEST(GraphQuantityCatalogue, OrdinalsOutsideTheCatalogueHaveNoMember) {
    // 55 is the ordinal of None, which does not count as a member. 1 << 40 has a zero low byte, so
    // narrowing it before the range check would yield Time.
    for (std::int64_t ordinal : {-1LL, 55LL, 56LL, 1LL << 40}) {
        SCOPED_TRACE(ordinal);
        EXPECT_FALSE(quantity_at(ordinal).has_value());
    }
    EXPECT_EQ(quantity_at(54), GraphQuantity::GasRmsSpeed);
    EXPECT_EQ(info_of(GraphQuantity::None).name, "");
}

} // namespace
} // namespace vt
