/*
 * Checks what formulas evaluate to: precedence, functions, approximate equality, NaN handling,
 * short-circuiting, re-evaluation and deep nesting. Most tests are tables of formula texts with
 * expected values, each text evaluated against a scene that holds a few named numbers. Where a
 * test needs the compiled program itself, it parses the text and builds a FormulaProgram, passing
 * the scene once as binder while compiling and again as reader while evaluating.
 */
#include "formula/formula_program.h"

#include "formula/formula_test_scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <string_view>

namespace vt::formula {
namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

struct ValueCase {
    std::string_view text;
    double value;
};

// Compares values with NaN equal to NaN, as the cases expect it.
void expect_values(TestScene& scene, std::span<const ValueCase> cases) {
    for (const ValueCase& c : cases) {
        // All cases share the assertions below, so the traced text is what tells which formula
        // failed.
        SCOPED_TRACE(c.text);
        const double got = scene.evaluate(c.text);
        // NaN is unequal even to itself, so an expected NaN needs its own test instead of a
        // comparison.
        if (std::isnan(c.value)) {
            EXPECT_TRUE(std::isnan(got)) << got;
        } else {
            // Allows a few units in the last place, so results of sin or log need not be exact to
            // the bit; equal infinities also pass.
            EXPECT_DOUBLE_EQ(got, c.value);
        }
    }
}

TEST(FormulaEvaluate, FollowsPrecedenceAndAssociativity) {
    // With t = 1 the test t < 3 holds and t > 3 does not, so the last case adds 4 and 5 to give 9.
    // Powers group to the right: 2^3^2 is 2^9 = 512, where grouping to the left would give 64.
    TestScene scene({{"t", 1.0}});
    const ValueCase cases[] = {
        {"-2^2", -4},
        {"2^3^2", 512},
        {"2^-1", 0.5},
        {"-2^-2", -0.25},
        {"2*3+4", 10},
        {"2 + 3 * 4", 14},
        {"(2 + 3) * 4", 20},
        {"10/4", 2.5},
        {"10 - 4 - 3", 3},
        {"64 / 4 / 2", 8},
        {"-3 - -3", 0},
        {"+5", 5},
        {"2 × 3 · 4 ÷ 8 − 1", 2},
        {"1 < 2 and 3 > 2", 1},
        {"not 1 < 2", 0},
        {"not 1 or 1", 1},
        {"1 or 0 and 0", 1},
        {"not not 5", 1},
        {"2 < 1 + 2", 1},
        {"if(t < 3; 4; 5)", 4},
        {"if(t < 3, 4, 5) + if(t > 3, 4, 5)", 9},
    };
    expect_values(scene, cases);
}

TEST(FormulaEvaluate, ComputesEveryFunction) {
    // The scene is empty, so pi, π and e must resolve without it. Halves round away from zero,
    // which is why -0.5 gives -1.
    TestScene scene({});
    const ValueCase cases[] = {
        {"sin(pi/2)", 1},
        {"cos(π)", -1},
        {"tan(0)", 0},
        {"asin(1)", std::numbers::pi / 2},
        {"acos(1)", 0},
        {"atan(1)", std::numbers::pi / 4},
        {"asin(2)", nan},
        {"acos(-1.5)", nan},
        {"atan2(1, 0)", std::numbers::pi / 2},
        {"atan2(0, -1)", std::numbers::pi},
        {"sqrt(16)", 4},
        {"sqrt(-1)", nan},
        {"abs(-3)", 3},
        {"exp(0)", 1},
        {"ln(e)", 1},
        {"log(1000)", 3},
        {"floor(-1.5)", -2},
        {"ceil(1.2)", 2},
        {"round(2.5)", 3},
        {"round(-2.5)", -3},
        {"round(-0.5)", -1},
        {"round(1.4)", 1},
        {"sign(0)", 0},
        {"sign(-3)", -1},
        {"sign(0.1)", 1},
        {"min(1, 2)", 1},
        {"max(1, 2)", 2},
        {"min(2; 1)", 1},
        {"step(0)", 1},
        {"step(-0.1)", 0},
        {"if(0, 1, 2)", 2},
        {"if(1/0 > 0, 1, 2)", 1},
        {"pi", std::numbers::pi},
        {"π", std::numbers::pi},
        {"e", std::numbers::e},
        {"1/0", inf},
        {"-1/0", -inf},
        {"0/0", nan},
    };
    expect_values(scene, cases);
}

TEST(FormulaEvaluate, ComparesApproximatelyForEquals) {
    // The tolerance scales with the larger magnitude from 1 upward and stays at 0.001 below that.
    // For 1 = 1.0011 the difference 0.0011 exceeds 0.0010011, giving 0; for 1e6 = 1.0009e6 the
    // difference 900 is within 1000.9, giving 1.
    TestScene scene({});
    const ValueCase cases[] = {
        {"1e3 = 1e3 + 0.5", 1}, {"1e3 = 1e3 + 2", 0}, {"0 = 0.001", 1},  {"0 = 0.002", 0},
        {"-0.5 = -0.5009", 1},  {"1 = 1.001", 1},     {"1 = 1.0011", 0}, {"1e6 = 1.0009e6", 1},
        {"1 == 1", 1},          {"1/0 = 1/0", 1},     {"1/0 = -1/0", 0}, {"1/0 = 1e308", 0},
        {"2 <= 2", 1},          {"3 >= 4", 0},
    };
    expect_values(scene, cases);
}

// "u" is a name no place can read, so it evaluates to NaN.
TEST(FormulaEvaluate, AppliesTheNaNRules) {
    // Operand order matters with NaN. min and max keep their first argument when the comparison
    // fails, so min(u, 1) is NaN but min(1, u) is 1. Likewise 0 settles "and" before u is reached,
    // while a leading u settles it as NaN.
    TestScene scene({{"x", 2}});
    const ValueCase cases[] = {
        {"u", nan},         {"u + 1", nan},     {"u < 1", 0},     {"u > 1", 0},
        {"u >= u", 0},      {"u = u", 0},       {"not u", nan},   {"u and 1", nan},
        {"u and 0", nan},   {"u or 1", nan},    {"u or 0", nan},  {"1 and u", nan},
        {"0 or u", nan},    {"0 and u", 0},     {"1 or u", 1},    {"not u < 1", 1},
        {"if(u, 1, 2)", 1}, {"sign(u)", 0},     {"step(u)", 0},   {"min(u, 1)", nan},
        {"min(1, u)", 1},   {"max(u, 1)", nan}, {"max(1, u)", 1}, {"1/0 and x", 1},
        {"0 or x", 1},
    };
    expect_values(scene, cases);
}

// Each operator is compiled in several forms (a constant or a name as its right operand, parts
// without names computed in advance); every form gives the same value.
TEST(FormulaEvaluate, GivesOneValueWhateverTheOperandsAre) {
    struct Case {
        std::string_view op;
        // The operands differ so that swapping them by mistake shows up in "-", "/", "^" and the
        // orderings.
        double value; // of 2 op 3
    };

    const Case cases[] = {
        {"+", 5}, {"-", -1}, {"*", 6},  {"/", 2.0 / 3}, {"^", 8},   {"<", 1},
        {">", 0}, {"<=", 1}, {">=", 0}, {"=", 0},       {"and", 1}, {"or", 1},
    };
    // A bare name or number on the right is taken into the operator, and (1+2) first becomes the
    // constant 3. The (a+0) and -(-a) shapes keep both operands on the stack. In "2 OP (b+0)" the
    // constant on the left is absorbed instead where swapping is allowed, so 2 < (b+0) runs as
    // (b+0) > 2.
    const std::string_view shapes[] = {"a OP b",
                                       "a OP 3",
                                       "2 OP b",
                                       "2 OP 3",
                                       "(a+0) OP (b+0)",
                                       "-(-a) OP -(-b)",
                                       "a OP (1+2)",
                                       "2 OP (b+0)",
                                       "2 OP if(a and b, b, 0)",
                                       "2 OP if(0 or a, b, 0)"};
    for (const Case& c : cases) {
        for (std::string_view shape : shapes) {
            std::string text(shape);
            text.replace(text.find("OP"), 2, c.op);
            SCOPED_TRACE(text);
            TestScene scene({{"a", 2}, {"b", 3}});
            EXPECT_DOUBLE_EQ(scene.evaluate(text), c.value);
        }
    }
}

TEST(FormulaEvaluate, ShortCircuitsLogicButNotIf) {
    struct Case {
        std::string_view text;
        int reads_of_x;
    };

    // A skipped operand must cause no read at all, whereas "if" evaluates all its arguments and so
    // reads x even when the other branch is chosen.
    const Case cases[] = {
        {"0 and x > 1", 0}, {"u and x > 1", 0}, {"1 or x > 1", 0},  {"u or x > 1", 0},
        {"1 and x > 1", 1}, {"0 or x > 1", 1},  {"if(1, 2, x)", 1}, {"(0 and x) or (1 or x)", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A new scene for each case keeps reads made by earlier formulas out of the count.
        TestScene scene({{"x", 2}});
        scene.evaluate(c.text);
        EXPECT_EQ(scene.reads("x"), c.reads_of_x);
    }
}

TEST(FormulaEvaluate, ReadsTheValuesOfNow) {
    TestScene scene({{"t", 0}, {"Ball.x", 1}, {"Circle 1.vx", 3}});
    const FormulaResult f = parse_formula("600 + 100*(Ball.x - 0.3) + [Circle 1].vx * t");
    ASSERT_TRUE(f.ok());
    // Compiled once and evaluated twice: 600 + 100*0.7 + 3*0 = 670, then 600 + 0 + 3*2 = 606 after
    // the scene changes, without binding again.
    const FormulaProgram program(f.value(), scene);
    EXPECT_DOUBLE_EQ(program.evaluate(scene), 670);
    scene.set("t", 2);
    scene.set("Ball.x", 0.3);
    EXPECT_DOUBLE_EQ(program.evaluate(scene), 606);
}

TEST(FormulaEvaluate, EvaluatesASubtree) {
    TestScene scene({{"t", 7}});
    const FormulaResult f = parse_formula("t > 6 and 2 * t = 14");
    ASSERT_TRUE(f.ok());
    const Node& root = f->node(f->root());
    // The right side of "and", 2 * t = 14. Its nodes come after those of t > 6, so compiling from
    // here also covers a subtree that does not start at the first node.
    const Node& comparison = f->node(root.children[1]);
    EXPECT_DOUBLE_EQ(FormulaProgram(f.value(), comparison.children[0], scene).evaluate(scene), 14);
    EXPECT_DOUBLE_EQ(FormulaProgram(f.value(), root.children[0], scene).evaluate(scene), 1);
    EXPECT_DOUBLE_EQ(FormulaProgram(f.value(), scene).evaluate(scene), 1);
}

TEST(FormulaEvaluate, HoldsDeepValueStacks) {
    // Nesting to the right keeps one value per level waiting: more than fit on the fast stack.
    std::string text;
    const int levels = max_nesting / 2 - 1;
    for (int i = 0; i < levels; ++i) {
        text += "1+(";
    }
    text += "1";
    text += std::string(levels, ')');
    TestScene scene({});
    // Each level adds 1 to the innermost 1; three levels, 1+(1+(1+(1))), would give 4.
    EXPECT_DOUBLE_EQ(scene.evaluate(text), levels + 1);
    // A default-constructed program has no instructions and yields NaN without asking the reader.
    EXPECT_TRUE(std::isnan(FormulaProgram().evaluate(scene)));
}

} // namespace
} // namespace vt::formula
