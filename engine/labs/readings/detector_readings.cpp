/*
 * Writes the readings object of one light detector: rows from its photogate, then whether it is
 * lit. The index is checked first, then the gate is looked up by element id in the optics run's
 * log. Without a gate the light is traced on the spot and the count is written as zero.
 */
#include "labs/optics/optics_run.h"
#include "labs/readings/lab_readings.h"
#include "labs/readings/reading_rows.h"

#include <algorithm>
#include <limits>
#include <variant>
#include <vector>

namespace vt::labs {

void write_detector_readings(doc::JsonWriter& out, const Lab& lab, std::int64_t index) {
    const std::vector<doc::OpticalElement>& elements = lab.scene().optics;
    // The sign is tested before the cast, which would turn −1 into a huge index, and the range
    // before the element is read.
    if (index < 0 || static_cast<std::size_t>(index) >= elements.size() ||
        !std::holds_alternative<doc::LightDetector>(
            elements[static_cast<std::size_t>(index)].kind)) {
        write_empty_readings(out);
        return;
    }
    const auto at = static_cast<std::size_t>(index);
    const OpticsRun* run = optics_run(lab);
    const Photogate* gate = run != nullptr ? run->photogates().gate(elements[at].id) : nullptr;
    out.begin_object();
    out.key("rows");
    out.begin_array();
    bool lit = false;
    if (gate == nullptr) {
        // No frame has been recorded with this detector yet: its light as it stands now.
        const Light light = trace_in_lab(lab, elements);
        lit = std::binary_search(light.lit.begin(), light.lit.end(), at);
        write_row(out, "Interruptions", 0, "", 0);
    } else {
        lit = gate->lit;
        const GateTimes times = gate_times(*gate, std::numeric_limits<double>::infinity());
        write_row(out, "Interruptions", static_cast<double>(times.cuts), "", 0);
        // A time that does not exist yet has no row: the interval needs two cuts and the time per
        // two interruptions needs three.
        if (times.last_dark_s) {
            write_row(out, "Last Dark Time", *times.last_dark_s, "s", 3);
        }
        if (times.between_s) {
            write_row(out, "Time Between Interruptions", *times.between_s, "s", 3);
        }
        // A pendulum crossing the beam cuts it twice a period.
        if (times.two_interruptions_s) {
            write_row(out, "Time per Two Interruptions", *times.two_interruptions_s, "s", 3);
        }
    }
    out.end_array();
    out.key("lit");
    out.boolean(lit);
    out.end_object();
}

} // namespace vt::labs
