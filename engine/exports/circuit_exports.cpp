// The circuit laboratory's calls: the graph series of a part and flipping a switch while the run
// goes on; and the readings panel of the object the user selected, of any laboratory.

#include "document/json_writer.h"
#include "exports/export.h"
#include "exports/open_lab.h"
#include "exports/result_buffer.h"
#include "labs/circuit/circuit_readings.h"
#include "labs/circuit/circuit_run.h"
#include "labs/readings/lab_readings.h"

#include <cstdint>
#include <span>
#include <vector>

namespace {

std::vector<double>& block() {
    static std::vector<double> values;
    return values;
}

std::int32_t empty_series() {
    const double none = 0.0;
    vt::wire::set_result(std::span<const double>(&none, 1));
    return 0;
}

} // namespace

VT_EXPORT(lab_circuit_series)

std::int32_t lab_circuit_series(std::int32_t part, std::int32_t x, std::int32_t y,
                                std::int32_t from) {
    const vt::Lab& lab = vt::wire::open_lab();
    const vt::labs::CircuitRun* run = vt::labs::circuit_run(lab);
    if (run == nullptr || part < 0 || static_cast<std::size_t>(part) >= run->part_count()) {
        return empty_series();
    }
    const std::int32_t count = vt::labs::circuit_series_block(
        run->trace(static_cast<std::size_t>(part)), x, y, from, block());
    vt::wire::set_result(block());
    return count;
}

VT_EXPORT(lab_toggle_switch) std::int32_t lab_toggle_switch(std::int32_t part) {
    vt::Lab& lab = vt::wire::open_lab();
    vt::labs::CircuitRun* run = vt::labs::circuit_run(lab);
    if (run == nullptr || part < 0) {
        return 0;
    }
    return run->toggle_switch(lab, static_cast<std::size_t>(part)) ? 1 : 0;
}

// lab_lab_readings(kind, index) -> the readings panel of one object: kind 0 a circuit part, 1 a
// gas container, 2 a wave object, 3 an optics element (a detector); {"rows":[]} for anything else.
VT_EXPORT(lab_lab_readings) void lab_lab_readings(std::int32_t kind, std::int32_t index) {
    const vt::Lab& lab = vt::wire::open_lab();
    vt::doc::JsonWriter out;
    vt::labs::write_lab_readings(out, lab, kind, index);
    vt::wire::set_result(out.take());
}
