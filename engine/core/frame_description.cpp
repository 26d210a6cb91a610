#include "core/frame_description.h"

#include "core/lab.h"
#include "document/json_writer.h"

namespace vt {

// The lists of waves and gases are always there for the page to read; the circuit and optics
// members only when the scene has them. Each laboratory writes its own members.
std::string describe_frame(const Lab& lab) {
    doc::JsonWriter out;
    out.begin_object();
    bool gases = false;
    bool waves = false;
    for (const auto& run : lab.laboratories()) {
        run->write_frame(out, lab.review_time());
        gases = gases || run->kind() == LaboratoryKind::Gases;
        waves = waves || run->kind() == LaboratoryKind::Waves;
    }
    if (!gases) {
        out.key("gases");
        out.begin_array();
        out.end_array();
    }
    if (!waves) {
        out.key("waves");
        out.begin_array();
        out.end_array();
    }
    out.end_object();
    return out.take();
}

} // namespace vt
