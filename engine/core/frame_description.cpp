#include "core/frame_description.h"

#include "core/lab.h"
#include "document/json_writer.h"

namespace vt {

// The waves, gases, circuit and optics keep no run state in the laboratory yet, so every frame
// of every scene has the same empty lists; the members are always there for the page to read.
std::string describe_frame(const Lab&) {
    doc::JsonWriter out;
    out.begin_object();
    out.key("gases");
    out.begin_array();
    out.end_array();
    out.key("waves");
    out.begin_array();
    out.end_array();
    out.end_object();
    return out.take();
}

} // namespace vt
