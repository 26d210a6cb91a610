/*
 * Checks the text parser from outside: formula strings go into parse_formula, and the resulting
 * tree, the names it read or its error are compared with expected values. Most tests loop over a
 * table of cases. Failures are judged by kind, message and position. Alternative spellings are
 * judged by parsing both texts and comparing nodes and variables. The later tests build very long
 * or deeply nested texts to pin down the nesting limit and the stack use, and one also compiles
 * and evaluates the result against an empty scene.
 */
#include "formula/formula.h"
#include "formula/formula_program.h"
#include "formula/formula_test_scene.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

namespace vt::formula {
namespace {

// One refused text with the full error expected for it. Kind, message and position are checked
// separately, so a reworded message fails here even when the kind is still right.
struct ErrorCase {
    std::string_view text;
    FormulaErrorKind kind;
    std::string_view message;
    // Counted from zero in visible characters. It points at the offending token, at the function
    // name for a wrong argument count, at the word after the dot for a bad quantity, and just past
    // the last character when the text ends early: "2 +" gives 3. Blank text gives 0, even when it
    // contains spaces.
    std::size_t position;
};

TEST(FormulaParse, ReportsEachErrorWithItsMessage) {
    using K = FormulaErrorKind;
    // What follows a complete operand decides many of these cases. "Circle 1" with no quantity is
    // the name "Circle" and a stray "1" at 7, though "Circle 1.v" is one name. "2e" is the number
    // 2 and a leftover "e". A malformed number such as "1.2.3" is quoted whole. Bytes that are not
    // valid UTF-8 are shown as the replacement character.
    const ErrorCase cases[] = {
        {"", K::Empty, "Write a formula", 0},
        {" \t\n ", K::Empty, "Write a formula", 0},
        {"2 +", K::Unexpected, "The formula ends too soon", 3},
        {"2 + )", K::Unexpected, "Unexpected “)”", 4},
        {"1,5", K::Unexpected, "Unexpected “,”", 1},
        {"1.2.3", K::Unexpected, "Unexpected “1.2.3”", 0},
        {"2 * 1..5e3", K::Unexpected, "Unexpected “1..5e3”", 4},
        {".", K::Unexpected, "Unexpected “.”", 0},
        {"sin(1, 2)", K::ArgumentCount, "sin takes 1 value", 0},
        {"1 + max(1)", K::ArgumentCount, "max takes 2 values", 4},
        {"if(1; 2)", K::ArgumentCount, "if takes 3 values", 0},
        {"sqrt()", K::ArgumentCount, "sqrt takes 1 value", 0},
        {"foo(1)", K::UnknownFunction, "Unknown function “foo”", 0},
        {"Ball.speed", K::NotABodyQuantity, "“speed” is not a quantity of a body", 5},
        {"Σώμα.ταχύτητα", K::NotABodyQuantity, "“ταχύτητα” is not a quantity of a body", 5},
        {"[Circle 1].vx2", K::NotABodyQuantity, "“vx2” is not a quantity of a body", 11},
        // Comparisons do not chain; what is left over is quoted by its first character.
        {"a < b < c", K::Unexpected, "Unexpected “<”", 6},
        {"1 <= 2 <= 3", K::Unexpected, "Unexpected “<”", 7},
        {"a != b", K::Unexpected, "Unexpected “!”", 2},
        {"2 & 3", K::Unexpected, "Unexpected “&”", 2},
        {"1 2", K::Unexpected, "Unexpected “2”", 2},
        {"2e", K::Unexpected, "Unexpected “e”", 1},
        {"sin(1 2)", K::Unexpected, "Unexpected “2”", 6},
        {"1 + and", K::Unexpected, "Unexpected “and”", 4},
        {"1 + not 2", K::Unexpected, "Unexpected “not”", 4},
        {"Circle 1", K::Unexpected, "Unexpected “1”", 7},
        {"[]", K::Unexpected, "Unexpected “]”", 1},
        {"(1", K::Unexpected, "The formula ends too soon", 2},
        {"if(t < 3; 4", K::Unexpected, "The formula ends too soon", 11},
        {"[Circle 1", K::Unexpected, "The formula ends too soon", 9},
        {"Ball.", K::Unexpected, "The formula ends too soon", 5},
        {"Ball. + 1", K::Unexpected, "Unexpected “+”", 6},
        {"x .5", K::Unexpected, "Unexpected “.”", 2}, // a number after a name is no quantity
        // Positions count what the reader sees: a letter typed with a separate accent is one.
        {"Σώμα + )", K::Unexpected, "Unexpected “)”", 7},
        {"Σω\u0301μα + )", K::Unexpected, "Unexpected “)”", 7},
        {"x \xff", K::Unexpected, "Unexpected “\uFFFD”", 2},
        {"[a\xc3]", K::Unexpected, "Unexpected “\uFFFD”", 2},
        {"\xed\xa0\x80", K::Unexpected, "Unexpected “\uFFFD”", 0},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.text);
        const FormulaResult r = parse_formula(c.text);
        // An ASSERT, because error() is only meaningful once the parse is known to have failed. It
        // ends the whole test at the first text that parses.
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.error().kind, c.kind);
        EXPECT_EQ(message(r.error()), c.message);
        EXPECT_EQ(r.error().position, c.position);
    }
}

TEST(FormulaParse, EveryOperatorAtTheEndEndsTooSoon) {
    // Spellings that need a right operand. "-" and "+" appear in the prefix list as well, since
    // they can also start an operand.
    const std::string_view binary[] = {"+",   "-",   "−",  "*",  "×",  "·", "/",  "÷",  "^",
                                       "<",   ">",   "<=", ">=", "≤",  "≥", "=",  "==", "and",
                                       "και", "καί", "&&", "∧",  "or", "ή", "||", "∨"};
    for (std::string_view op : binary) {
        SCOPED_TRACE(op);
        const FormulaResult r = parse_formula("1 " + std::string(op));
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(message(r.error()), "The formula ends too soon");
    }
    // These start the formula with nothing to their left. The open parenthesis, call and bracket
    // must report the same early end as an operator that lacks its operand.
    const std::string_view prefix[] = {"not", "όχι", "οχι", "!", "¬", "-", "+", "(", "sin(", "["};
    for (std::string_view op : prefix) {
        SCOPED_TRACE(op);
        const FormulaResult r = parse_formula(op);
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(message(r.error()), "The formula ends too soon");
    }
}

// Two spellings of one formula give the same tree.
void expect_same_tree(std::string_view a, std::string_view b) {
    // Names the pair in failure output. A failed ASSERT below leaves only this helper, so the
    // calling loop still goes on to the next pair.
    SCOPED_TRACE(std::string(a) + "  vs  " + std::string(b));
    const FormulaResult ra = parse_formula(a);
    const FormulaResult rb = parse_formula(b);
    ASSERT_TRUE(ra.ok()) << message(ra.error());
    ASSERT_TRUE(rb.ok()) << message(rb.error());
    // Node order counts as well as shape. Spellings differ in length ("==" against "="), so the
    // nodes compared here must not depend on where a token stood in the text.
    EXPECT_EQ(std::vector<Node>(ra->nodes().begin(), ra->nodes().end()),
              std::vector<Node>(rb->nodes().begin(), rb->nodes().end()));
    // The names are compared too, so a pair whose shapes agree but whose names were split or
    // spelled differently still fails.
    EXPECT_EQ(std::vector<FormulaVariable>(ra->occurrences().begin(), ra->occurrences().end()),
              std::vector<FormulaVariable>(rb->occurrences().begin(), rb->occurrences().end()));
}

TEST(FormulaParse, ReadsEverySpellingOfAnOperator) {
    // The left text uses a symbol, a Greek word or another variant, and the right one is the
    // reference spelling. Accented and unaccented Greek keywords both count, ";" separates
    // arguments as "," does, and brackets around pi change nothing.
    const std::pair<std::string_view, std::string_view> pairs[] = {
        {"t >= 2 και Σώμα.vx < 0", "t >= 2 and Σώμα.vx < 0"},
        {"a καί b", "a and b"},
        {"a && b", "a and b"},
        {"a ∧ b", "a and b"},
        {"a ή b", "a or b"},
        {"a || b", "a or b"},
        {"a ∨ b", "a or b"},
        {"όχι t > 1", "not t > 1"},
        {"οχι t > 1", "not t > 1"},
        {"!t > 1", "not t > 1"},
        {"¬ ¬t", "not not t"},
        {"a ≤ b", "a <= b"},
        {"a ≥ b", "a >= b"},
        {"a == b", "a = b"},
        {"a × b · c", "a * b * c"},
        {"a ÷ b", "a / b"},
        {"a − −b", "a - -b"},
        {"if(t < 3; 4; 5)", "if(t < 3, 4, 5)"},
        {"sin (t)", "sin(t)"},
        {"π", "pi"},
        {"[pi]", "pi"},
    };
    for (const auto& [a, b] : pairs) {
        expect_same_tree(a, b);
    }
}

TEST(FormulaParse, ReadsNamesOfBodies) {
    // Without brackets, a name may hold several words if a quantity follows. Runs of spaces inside
    // it shrink to one, and spaces around the dot or just inside the brackets are dropped. A
    // keyword still splits it: "Big and small.x" is "Big" and the x of "small". Greek letters and
    // "theta" are turned into one standard quantity name.
    const std::pair<std::string_view, std::string_view> pairs[] = {
        {"Circle 1.v", "[Circle 1].v"},
        {"Circle   1 . v", "[Circle 1].v"},
        {"[  Circle 1 ].v", "[Circle 1].v"},
        {"2*Μεγάλο ψάρι.vx", "2*[Μεγάλο ψάρι].vx"},
        {"Big and small.x", "Big and [small].x"},
        {"Ball.θ + Ball.theta", "Ball.angle + Ball.angle"},
        {"Ball.ω", "Ball.omega"},
    };
    for (const auto& [a, b] : pairs) {
        expect_same_tree(a, b);
    }
    // The pairs above only show that two spellings agree. This fixes the actual result, so both
    // being wrong in the same way would not pass.
    const FormulaResult r = parse_formula("Circle 1.v");
    ASSERT_TRUE(r.ok());
    ASSERT_EQ(r->occurrences().size(), 1u);
    EXPECT_EQ(r->occurrences()[0], (FormulaVariable{"Circle 1", "v"}));
}

TEST(FormulaParse, KeywordsStandOnlyAsWholeWords) {
    // "notable" and "καιρός" start with a keyword but are names.
    const FormulaResult r = parse_formula("notable + καιρός + orbit.x");
    // Matching a keyword by its first letters would read "notable" as "not able" and cut "orbit"
    // after "or". The three names must come back whole.
    ASSERT_TRUE(r.ok()) << message(r.error());
    EXPECT_EQ(variables_of(r.value()), (std::vector<FormulaVariable>{
                                           {std::nullopt, "notable"},
                                           {std::nullopt, "καιρός"},
                                           {"orbit", "x"},
                                       }));
}

TEST(FormulaParse, ListsTheVariablesAndBodiesItReads) {
    const FormulaResult r = parse_formula("Ball.x + [Circle 1].vx * k + Ball.x + t - Ball.ω");
    ASSERT_TRUE(r.ok());
    // Occurrences keep repeats: Ball.x is written twice, so there are six entries here but five
    // distinct variables below.
    EXPECT_EQ(r->occurrences().size(), 6u);
    // Sorted and without duplicates. Plain names come first, because an empty optional orders
    // before any body name, and then the rest by body and quantity. "Ball.ω" is listed under
    // "omega".
    EXPECT_EQ(variables_of(r.value()), (std::vector<FormulaVariable>{
                                           {std::nullopt, "k"},
                                           {std::nullopt, "t"},
                                           {"Ball", "omega"},
                                           {"Ball", "x"},
                                           {"Circle 1", "vx"},
                                       }));
    EXPECT_EQ(body_names_of(r.value()), (std::vector<std::string>{"Ball", "Circle 1"}));
}

// "V", "I" and "P" (and a gas container's "T", "vrms", …) are read after any name (only the scene
// knows which names are circuit parts or containers),
// the names before them are parts, not bodies, and a body's "v" stays its speed.
TEST(FormulaParse, ReadsQuantitiesOfCircuitParts) {
    expect_same_tree("Bulb 1 . I * R.V", "[Bulb 1].I * [R].V");
    const FormulaResult r = parse_formula("[Bulb 1].I + Ball.v + Ball.V + R.[P]");
    ASSERT_TRUE(r.ok()) << message(r.error());
    // Letter case separates quantities: "V" and "v" of Ball are two entries, and "V" sorts first.
    // A quantity may also stand in brackets, as in "R.[P]".
    EXPECT_EQ(variables_of(r.value()), (std::vector<FormulaVariable>{
                                           {"Ball", "V"},
                                           {"Ball", "v"},
                                           {"Bulb 1", "I"},
                                           {"R", "P"},
                                       }));
    // Ball is in both lists, since its "v" is read as a body's speed and its "V" as a part's
    // voltage.
    EXPECT_EQ(body_names_of(r.value()), (std::vector<std::string>{"Ball"}));
    EXPECT_EQ(part_names_of(r.value()), (std::vector<std::string>{"Ball", "Bulb 1", "R"}));
    // Index 0 is the first variable in the text, not the first in the sorted list. The offset is
    // where the quantity itself begins, here 9, past the name, its brackets and the dot.
    EXPECT_EQ(r->quantity_offset(0), std::string_view("[Bulb 1].").size());
    // A gas container's quantities read the same way, so "Q" is a name's quantity too.
    const FormulaResult gas = parse_formula("[Gas].T + Gas.Q / [Gas].vrms");
    ASSERT_TRUE(gas.ok()) << message(gas.error());
    EXPECT_EQ(variables_of(gas.value()), (std::vector<FormulaVariable>{
                                             {"Gas", "Q"},
                                             {"Gas", "T"},
                                             {"Gas", "vrms"},
                                         }));
    EXPECT_EQ(part_names_of(gas.value()), (std::vector<std::string>{"Gas"}));
    // Near misses: the wrong case, an unknown letter, and two valid letters run together. Each is
    // blamed on the quantity, at position 2 just after "R.".
    for (std::string_view wrong : {"R.i", "R.S", "R.VI"}) {
        const FormulaResult refused = parse_formula(wrong);
        ASSERT_FALSE(refused.ok()) << wrong;
        EXPECT_EQ(refused.error().kind, FormulaErrorKind::NotABodyQuantity) << wrong;
        EXPECT_EQ(refused.error().position, 2u) << wrong;
    }
}

TEST(FormulaParse, ReadsNumbers) {
    struct Case {
        std::string_view text;
        double value;
    };

    // Values are compared exactly, so each literal must give the nearest double. Leading zeros do
    // not mean octal. Too large an exponent gives infinity and too small a one gives zero, neither
    // being an error. A zero with an exponent too big for an integer must stay zero.
    const Case cases[] = {
        {"1e3", 1000.0},
        {".5", 0.5},
        {"1.", 1.0},
        {"007", 7.0},
        {"1E-2", 0.01},
        {"2.5e+1", 25.0},
        {"0.1", 0.1},
        {"123456789012345678901234567890", 1.2345678901234568e29},
        {"0.0000000000000000000000000000000000000001e40", 1.0},
        {"1e400", INFINITY},
        {"1e-400", 0.0},
        {"0e999999999999999999999", 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const FormulaResult r = parse_formula(c.text);
        ASSERT_TRUE(r.ok()) << message(r.error());
        // A single Number node at the root shows that the sign in "1E-2" was taken as part of the
        // number and not as a subtraction.
        ASSERT_EQ(r->node(r->root()).kind, NodeKind::Number);
        EXPECT_EQ(r->node(r->root()).number, c.value);
    }
}

// A text of `count` copies of `piece`, then `end`.
std::string repeated(std::string_view piece, std::size_t count, std::string_view end = {}) {
    std::string out;
    // Reserves the exact final size, so building a text of a million characters does not
    // reallocate as it grows.
    out.reserve(piece.size() * count + end.size());
    for (std::size_t i = 0; i < count; ++i) {
        out += piece;
    }
    out += end;
    return out;
}

TEST(FormulaParse, RefusesNestingBeyondTheLimit) {
    // The innermost number takes up a level too, so max_nesting - 1 parentheses around "1" reach
    // the limit exactly.
    const std::string deepest =
        repeated("(", max_nesting - 1, "1") + repeated(")", max_nesting - 1);
    EXPECT_TRUE(parse_formula(deepest).ok());

    struct Case {
        std::string text;
        std::string_view message;
        std::size_t position;
    };

    // The error falls on the first token one level too deep, so its position is max_nesting times
    // the length of the repeated piece: 1 for "(", 2 for "2^", 4 for "not " and "sin(". A chain of
    // powers counts as nesting, since each exponent holds the next one.
    const Case cases[] = {
        {repeated("(", max_nesting, "1") + repeated(")", max_nesting), "Unexpected “1”",
         static_cast<std::size_t>(max_nesting)},
        {repeated("(", 100000), "Unexpected “(”", static_cast<std::size_t>(max_nesting)},
        {repeated("-", 100000, "1"), "Unexpected “-”", static_cast<std::size_t>(max_nesting)},
        {repeated("not ", 100000, "1"), "Unexpected “not”",
         static_cast<std::size_t>(max_nesting) * 4},
        {repeated("2^", 100000, "2"), "Unexpected “2”", static_cast<std::size_t>(max_nesting) * 2},
        {repeated("sin(", 100000), "Unexpected “sin”", static_cast<std::size_t>(max_nesting) * 4},
    };
    for (const Case& c : cases) {
        // Only the start of the text goes into the trace, as some cases run to hundreds of
        // thousands of characters.
        SCOPED_TRACE(c.text.substr(0, 12));
        const FormulaResult r = parse_formula(c.text);
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.error().kind, FormulaErrorKind::Unexpected);
        EXPECT_EQ(message(r.error()), c.message);
        EXPECT_EQ(r.error().position, c.position);
    }
}

TEST(FormulaParse, ReadsAMegabyteOfFlatFormula) {
    // Long chains are not nesting: they parse, and evaluate without deep recursion.
    const std::string sum = repeated("1+", 500000, "1");
    const FormulaResult r = parse_formula(sum);
    ASSERT_TRUE(r.ok());
    TestScene scene({});
    EXPECT_EQ(FormulaProgram(r.value(), scene).evaluate(scene), 500001.0);

    // One word of a million letters is still a valid name. The two texts after it must be refused
    // at their second token, however much follows.
    const std::string name = repeated("ab", 500000);
    EXPECT_TRUE(parse_formula(name).ok());
    EXPECT_EQ(message(parse_formula(repeated("1 ", 500000)).error()), "Unexpected “1”");
    EXPECT_EQ(message(parse_formula(repeated("a b ", 250000)).error()), "Unexpected “b”");
}

// The deepest formula the parser accepts, and one nested far deeper, parsed on a thread with a
// small stack: the limit has to hold well inside the engine module's stack.
TEST(FormulaParse, StaysWithinASmallStack) {
    // Carries the texts into the thread and the results back. The flags start false, so a result
    // that was never written counts as a failure.
    struct Job {
        std::string deepest;
        std::string hostile;
        bool deepest_ok = false;
        bool hostile_refused = false;
    } job{repeated("(-", max_nesting / 2 - 1, "1") + repeated(")", max_nesting / 2 - 1),
          repeated("(-+", 100000)};

    pthread_attr_t attr;
    pthread_attr_init(&attr);
    // One mebibyte, set explicitly because the default stack size varies between platforms.
    // std::thread has no way to ask for this, hence the use of pthreads.
    pthread_attr_setstacksize(&attr, 1024 * 1024);
    pthread_t thread;
    // It captures nothing, so it converts to the plain function pointer that pthread_create takes.
    // The job comes in through the void pointer, and the checks are left to the main thread.
    const auto run = [](void* arg) -> void* {
        Job& j = *static_cast<Job*>(arg);
        j.deepest_ok = parse_formula(j.deepest).ok();
        j.hostile_refused = !parse_formula(j.hostile).ok();
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attr, run, &job), 0);
    // The join must come before the flags are read: it makes the thread's writes visible and keeps
    // job, a local variable, alive while the thread uses it.
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attr);
    EXPECT_TRUE(job.deepest_ok);
    EXPECT_TRUE(job.hostile_refused);
}

} // namespace
} // namespace vt::formula
