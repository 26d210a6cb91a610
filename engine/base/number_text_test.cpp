/*
 * Compares number_text with a table of values, units and exact texts, covering the special values,
 * both power-of-ten ranges and the fixed-decimal ranges between them.
 */
#include "base/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace vt {
namespace {

TEST(NumberText, WritesEachRangeInItsForm) {
    struct Case {
        double value;
        const char* unit;
        const char* text;
    };

    const double inf = std::numeric_limits<double>::infinity();
    // The range is chosen before rounding, which is why 99.996 keeps two decimals and reads 100.00
    // rather than 100.0.
    const Case cases[] = {
        {0, "", "0"},
        {-0.0, "m", "0 m"},
        {std::nan(""), "", "nan"},
        {inf, "", "inf"},
        {-inf, "J", "-inf J"},
        {123456, "m", "1.23·10⁵ m"},
        {100000, "", "1.00·10⁵"},
        {99999.9, "", "99999.9"},
        {0.5, "", "0.500"},
        {0.001, "", "0.001"},
        {0.0002, "", "2.00·10⁻⁴"},
        {0.000999, "", "9.99·10⁻⁴"},
        {-0.0002, "s", "-2.00·10⁻⁴ s"},
        {9.996e5, "", "1.00·10⁶"}, // the mantissa would round to 10.00
        {1e-12, "", "1.00·10⁻¹²"},
        {150, "N", "150.0 N"},
        {99.996, "", "100.00"},
        {1, "", "1.00"},
        {4.5, "", "4.50"},
        {-0.25, "", "-0.250"},
    };
    for (const Case& c : cases) {
        // Puts the row's value into a failure report, since the rows share one expectation.
        SCOPED_TRACE(c.value);
        EXPECT_EQ(number_text(c.value, c.unit), c.text);
    }
}

} // namespace
} // namespace vt
