/*
 * Turns a double into display text: bare_number_text picks the form from the magnitude, fixed and
 * superscript write its parts, and number_text adds the unit.
 */
#include "base/number_text.h"

#include <cmath>
#include <cstdio>

namespace vt {

namespace {

std::string fixed(double value, int decimals) {
    // Values passed in are below 100000 in magnitude with at most three decimals, so 64 bytes hold
    // the text with room to spare.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
    return buf;
}

std::string superscript(int exponent) {
    static constexpr const char* digits[] = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};
    std::string text;
    if (exponent < 0) {
        text += "⁻";
        exponent = -exponent;
    }
    std::string plain = std::to_string(exponent);
    for (char c : plain) {
        text += digits[c - '0'];
    }
    return text;
}

std::string bare_number_text(double value) {
    // Negative zero compares equal to 0 and so loses its sign; log10 below never gets a zero.
    if (value == 0) {
        return "0";
    }
    if (std::isnan(value)) {
        return "nan";
    }
    if (std::isinf(value)) {
        return value > 0 ? "inf" : "-inf";
    }
    double magnitude = std::fabs(value);
    if (magnitude >= 100000 || magnitude < 0.001) {
        // For 0.0002, log10 is about -3.7 and floor gives -4, so the mantissa is 2; truncation
        // would give -3 and a mantissa of 0.2.
        auto exponent = static_cast<int>(std::floor(std::log10(magnitude)));
        double mantissa = value / std::pow(10.0, exponent);
        // A mantissa that would round up to 10.00 moves to the next power instead.
        if (std::fabs(mantissa) >= 10 - 0.5e-2) {
            mantissa /= 10;
            exponent += 1;
        }
        return fixed(mantissa, 2) + "·10" + superscript(exponent);
    }
    if (magnitude >= 100) {
        return fixed(value, 1);
    }
    if (magnitude >= 1) {
        return fixed(value, 2);
    }
    return fixed(value, 3);
}

} // namespace

std::string number_text(double value, std::string_view unit) {
    std::string text = bare_number_text(value);
    if (!unit.empty()) {
        text += ' ';
        text += unit;
    }
    return text;
}

} // namespace vt
