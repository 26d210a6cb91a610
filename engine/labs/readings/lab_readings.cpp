/*
 * Routes a request for readings to the writer for the object's kind. Circuit, gas and wave writers
 * get their run; the detector writer gets the whole lab, as it also needs the scene. The kind
 * arrives as a plain integer, so an unknown value reaches the default and gives the empty reading.
 */
#include "labs/readings/lab_readings.h"

#include "labs/circuit/circuit_readings.h"
#include "labs/gases/gas_run.h"
#include "labs/optics/optics_run.h"
#include "labs/readings/reading_rows.h"
#include "labs/waves/wave_run.h"

#include <string>
#include <variant>

namespace vt::labs {

void write_lab_readings(doc::JsonWriter& out, const Lab& lab, std::int32_t kind,
                        std::int32_t index) {
    switch (kind) {
    case static_cast<std::int32_t>(ReadingKind::CircuitPart):
        write_part_readings(out, circuit_run(lab), index);
        return;
    case static_cast<std::int32_t>(ReadingKind::GasContainer):
        write_gas_readings(out, gas_run(lab), index);
        return;
    case static_cast<std::int32_t>(ReadingKind::WaveObject):
        write_wave_readings(out, wave_run(lab), index);
        return;
    case static_cast<std::int32_t>(ReadingKind::OpticsElement):
        write_detector_readings(out, lab, index);
        return;
    default:
        write_empty_readings(out);
        return;
    }
}

} // namespace vt::labs
