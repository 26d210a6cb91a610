#pragma once

#include <string>
#include <string_view>

namespace vt {

/// The one form in which the engine writes a number into a text: "0"; "nan", "inf", "-inf";
/// from 100000 up and below 0.001 a mantissa with two decimals times a power of ten in
/// superscript digits ("1.23·10⁵", "2.00·10⁻⁴"); otherwise one decimal from 100 up, two from 1
/// up and three below 1 ("123.5", "4.50", "0.500"). A non-empty unit follows after one space.
std::string number_text(double value, std::string_view unit = {});

} // namespace vt
