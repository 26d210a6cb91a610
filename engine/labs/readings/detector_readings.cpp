#include "labs/optics/optics_run.h"
#include "labs/readings/lab_readings.h"
#include "labs/readings/reading_rows.h"

#include <algorithm>
#include <variant>
#include <vector>

namespace vt::labs {

void write_detector_readings(doc::JsonWriter& out, const Lab& lab, std::int64_t index) {
    const std::vector<doc::OpticalElement>& elements = lab.scene().optics;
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
        const std::vector<double>& cuts = gate->cuts;
        const std::size_t n = cuts.size();
        write_row(out, "Interruptions", static_cast<double>(n), "", 0);
        if (!gate->dark_spells.empty()) {
            write_row(out, "Last Dark Time", gate->dark_spells.back(), "s", 3);
        }
        if (n >= 2) {
            write_row(out, "Time Between Interruptions", cuts[n - 1] - cuts[n - 2], "s", 3);
        }
        // A pendulum crossing the beam cuts it twice a period.
        if (n >= 3) {
            write_row(out, "Time per Two Interruptions", cuts[n - 1] - cuts[n - 3], "s", 3);
        }
    }
    out.end_array();
    out.key("lit");
    out.boolean(lit);
    out.end_object();
}

} // namespace vt::labs
