// The optics bench's call: the light of elements the page holds (while the user drags one),
// traced with the bodies of the shown frame; nothing is stored.

#include "document/json_codec.h"
#include "exports/export.h"
#include "exports/input_buffers.h"
#include "exports/open_lab.h"
#include "exports/result_buffer.h"
#include "labs/optics/optics_run.h"

#include <cstdint>
#include <utility>
#include <vector>

// lab_trace_optics(address, length of a JSON array of optical elements): the light of those
// elements in place of the document's, as {"segments", "hits", "lit"}. A text that does not read
// as such an array gives no light at all, never an error.
VT_EXPORT(lab_trace_optics)

void lab_trace_optics(vt::wire::Address address, std::int32_t length) {
    std::vector<vt::doc::OpticalElement> elements;
    if (auto text = vt::wire::input_text(address, length)) {
        if (auto read = vt::doc::read_record_text<std::vector<vt::doc::OpticalElement>>(*text)) {
            elements = std::move(*read);
        }
    }
    vt::wire::set_result(
        vt::labs::light_text(vt::labs::trace_in_lab(vt::wire::open_lab(), elements)));
}
