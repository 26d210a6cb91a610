// Measuring an exercise from the recorded run.

#include "document/json_codec.h"
#include "exports/export.h"
#include "exports/input_buffers.h"
#include "exports/open_lab.h"
#include "teaching/exercise_measure.h"

#include <limits>

// The return value is a plain double with no separate status, so unreadable input is reported as
// NaN. Test it with isnan, as NaN compares unequal even to itself; no message is set.
VT_EXPORT(lab_measure) double lab_measure(vt::wire::Address address, std::int32_t length) {
    auto text = vt::wire::input_text(address, length);
    if (!text) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    auto exercise = vt::doc::read_record_text<vt::doc::Exercise>(*text);
    if (!exercise) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    return vt::teaching::measure_exercise(vt::wire::open_lab(), *exercise);
}
