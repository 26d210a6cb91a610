/*
 * Checks which values count as holding, which texts read_condition drops, and what MeterCondition
 * reports for known values. One TestScene serves both as the binder when a formula is compiled and
 * as the reader when it is evaluated.
 */
#include "formula/formula_condition.h"

#include "formula/formula_test_scene.h"

#include <gtest/gtest.h>

#include <limits>
#include <string_view>

namespace vt::formula {
namespace {

TEST(ConditionHolds, OnlyForFiniteValuesOtherThanZero) {
    struct Case {
        double value;
        bool holds;
    };

    // There is no tolerance around zero, so 1e-300 holds, while -0.0 compares equal to 0 and does
    // not.
    const Case cases[] = {
        {1, true},
        {-2.5, true},
        {1e-300, true},
        {0, false},
        {-0.0, false},
        {std::numeric_limits<double>::quiet_NaN(), false},
        {std::numeric_limits<double>::infinity(), false},
        {-std::numeric_limits<double>::infinity(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(condition_holds(c.value), c.holds);
    }
}

TEST(ConditionRead, DropsTextsThatAreNoCondition) {
    EXPECT_FALSE(read_condition(""));
    EXPECT_FALSE(read_condition("  \t "));
    EXPECT_FALSE(read_condition("t >"));
    EXPECT_FALSE(read_condition("foo(t)"));
    // Names are not checked here: an unknown one is NaN when evaluated, and never holds.
    const std::optional<Formula> ghost = read_condition(" Ghost.x > 1 ");
    ASSERT_TRUE(ghost);
    TestScene scene({{"t", 3}});
    EXPECT_FALSE(condition_holds(FormulaProgram(*ghost, scene).evaluate(scene)));
    // The unreadable name has to stay undetermined through "not". If NaN were taken as false
    // there, "not Ghost.x" would be true and, with t = 3, the whole condition would hold.
    const std::optional<Formula> both = read_condition("t > 2 and not Ghost.x");
    ASSERT_TRUE(both);
    EXPECT_FALSE(condition_holds(FormulaProgram(*both, scene).evaluate(scene)));
    const std::optional<Formula> infinite = read_condition("t / 0");
    ASSERT_TRUE(infinite);
    EXPECT_FALSE(condition_holds(FormulaProgram(*infinite, scene).evaluate(scene)));
}

TEST(MeterConditionAnalyse, ReadsTheComparisonAndItsGuard) {
    struct Case {
        std::string_view text;
        bool holds;
        std::optional<double> gap;
        bool is_equality;
        bool can_cross;
        double size;
    };

    // t = 7, Box.vx = 0.0005, Box.x = 0, Ball.y = 1000.9
    const Case cases[] = {
        {"t > 6 and Box.vx = 0", true, 0.0005, true, true, 1},
        {"t > 8 and Box.vx = 0", false, 0.0005, true, false, 1},
        {"t = 5", false, 2, true, true, 7},
        {"t == 7.005", true, -0.005, true, true, 7.005},
        {"t < 10", true, -3, false, true, 10},
        {"-20 >= t", false, -27, false, true, 20},
        {"Ball.y = 1000", true, 0.9, true, true, 1000.9},
        {"Box.x", false, std::nullopt, false, false, 1},
        {"t > 1 or t < 0", true, std::nullopt, false, false, 1},
        {"t > 6 and 1", true, std::nullopt, false, false, 1},
        {"not t < 3", true, std::nullopt, false, false, 1},
    };
    // The first two rows share a gap of 0.0005, within the tolerance of 0.001, and differ only in
    // the guard: t > 8 is false at 7, so the second neither holds nor can cross. For Ball.y the
    // gap of 0.9 is within 0.001 × 1000.9, so the equality is met.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TestScene scene({{"t", 7}, {"Box.vx", 0.0005}, {"Box.x", 0}, {"Ball.y", 1000.9}});
        const MeterCondition condition(c.text, scene);
        const std::optional<FormulaCondition> r = condition.analyse(scene);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->holds, c.holds);
        // The assertion ends the test on a mismatch, so the gap is not dereferenced below when it
        // is absent.
        ASSERT_EQ(r->gap.has_value(), c.gap.has_value());
        if (c.gap) {
            // Differences such as 1000.9 - 1000 are not exact in binary, so the gap is compared
            // within a margin.
            EXPECT_NEAR(*r->gap, *c.gap, 1e-12);
        }
        EXPECT_EQ(r->is_equality, c.is_equality);
        EXPECT_EQ(r->can_cross, c.can_cross);
        EXPECT_DOUBLE_EQ(r->size, c.size);
    }
}

TEST(MeterConditionAnalyse, IsUndeterminedWithoutFiniteValues) {
    // The texts fail at different places: "t >" in the parser, "u > 1" in a side, "u and t > 1" in
    // the guard although t > 1 is true at 7, and "t / 0" in the whole value. In "t < 1 or u" the
    // left side is false, which leaves the outcome to the unknown u.
    const std::string_view texts[] = {"t >",           "u > 1", "1/0 > 1", "u and t > 1",
                                      "1/0 and t > 1", "u",     "t / 0",   "t < 1 or u"};
    for (std::string_view text : texts) {
        SCOPED_TRACE(text);
        TestScene scene({{"t", 7}});
        EXPECT_FALSE(MeterCondition(text, scene).analyse(scene));
    }
    TestScene scene({});
    // A default-constructed condition has no text at all and gives no reading either.
    EXPECT_FALSE(MeterCondition().analyse(scene));
}

} // namespace
} // namespace vt::formula
