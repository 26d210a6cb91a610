/*
 * Writes the JSON building blocks of a readings panel and picks which samples of a long plot to
 * keep. Rows pass their value through write_finite, since JSON has no way to write NaN or
 * infinity.
 */
#include "labs/readings/reading_rows.h"

#include <algorithm>
#include <cmath>

namespace vt::labs {

namespace {

// Thinned plots keep about this many samples.
constexpr std::size_t plot_samples = 600;

} // namespace

void write_finite(doc::JsonWriter& out, double value) {
    out.number(std::isfinite(value) ? value : 0.0);
}

void write_row(doc::JsonWriter& out, std::string_view name, double value, std::string_view unit,
               int digits) {
    out.begin_object();
    out.key("name");
    out.string(name);
    out.key("value");
    write_finite(out, value);
    out.key("unit");
    out.string(unit);
    out.key("digits");
    out.integer(digits);
    out.end_object();
}

void write_empty_readings(doc::JsonWriter& out) {
    out.begin_object();
    out.key("rows");
    out.begin_array();
    out.end_array();
    out.end_object();
}

std::vector<std::size_t> thinned(std::size_t n) {
    std::vector<std::size_t> kept;
    if (n < 3) {
        return kept;
    }
    // Integer division, so thinning starts only at 1200 samples: 1199 give a stride of 1 and all
    // stay, 1200 give 2 and 600 stay.
    const std::size_t stride = std::max<std::size_t>(1, n / plot_samples);
    for (std::size_t i = 0; i < n; i += stride) {
        kept.push_back(i);
    }
    return kept;
}

} // namespace vt::labs
