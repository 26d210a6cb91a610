// The gas laboratory's calls: the names of a container's quantities and the graph series of its
// trace.

#include "document/json_writer.h"
#include "exports/export.h"
#include "exports/open_lab.h"
#include "exports/result_buffer.h"
#include "labs/gases/gas_run.h"

#include <cstdint>
#include <span>
#include <vector>

namespace {

// One vector serves every series request, so its storage is reused between calls instead of being
// allocated anew. Each request overwrites the last one's numbers, so don't keep the reference as a
// stored result.
std::vector<double>& block() {
    static std::vector<double> values;
    return values;
}

// The buffer still holds one number, 0.0, when there is no series; the returned 0 is what tells
// the caller so.
std::int32_t empty_series() {
    const double none = 0.0;
    vt::wire::set_result(std::span<const double>(&none, 1));
    return 0;
}

} // namespace

VT_EXPORT(lab_gas_quantities) void lab_gas_quantities() {
    vt::doc::JsonWriter out;
    out.begin_array();
    for (const vt::labs::GasQuantityName& q : vt::labs::gas_quantity_names()) {
        out.begin_object();
        out.key("name");
        out.string(q.name);
        out.key("unit");
        out.string(q.unit);
        out.end_object();
    }
    out.end_array();
    vt::wire::set_result(out.take());
}

VT_EXPORT(lab_gas_series)

std::int32_t lab_gas_series(std::int32_t gas, std::int32_t x, std::int32_t y, std::int32_t from) {
    const vt::Lab& lab = vt::wire::open_lab();
    const vt::labs::GasRun* run = vt::labs::gas_run(lab);
    // The null test must come first because container_count is read through `run`. With two
    // containers, gas 0 and 1 pass and 2 gets the empty series.
    if (run == nullptr || gas < 0 || static_cast<std::size_t>(gas) >= run->container_count()) {
        return empty_series();
    }
    const std::int32_t count =
        vt::labs::gas_series_block(run->trace(static_cast<std::size_t>(gas)), x, y, from, block());
    vt::wire::set_result(block());
    return count;
}
