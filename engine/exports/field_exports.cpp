// The field probe: what the fields of the shown frame are at a point the page names.

#include "exports/export.h"
#include "exports/open_lab.h"
#include "exports/result_buffer.h"
#include "labs/fields/probe.h"

#include <cmath>
#include <cstdint>
#include <string>

// lab_probe(x, y (m)) -> 0 with the probe's reading (JSON) in the result buffer, or 1 with the
// reason when the point is not a finite one.
VT_EXPORT(lab_probe) std::int32_t lab_probe(double x, double y) {
    if (!std::isfinite(x) || !std::isfinite(y)) {
        vt::wire::set_result(std::string("The probe needs a point of two finite numbers."));
        return 1;
    }
    const vt::labs::FieldMap map = vt::labs::field_map_of(vt::wire::open_lab());
    vt::wire::set_result(vt::labs::describe_probe(vt::labs::probe_at(map, {x, y})));
    return 0;
}
