// The assistant's tools: one call carries out one tool on the open scene; a second lists them.

#include "core/scene_description.h"
#include "document/json_writer.h"
#include "exports/export.h"
#include "exports/input_buffers.h"
#include "exports/open_lab.h"
#include "exports/result_buffer.h"
#include "teaching/assistant/assistant_tools.h"

using vt::wire::Address;

VT_EXPORT(lab_assistant) std::int32_t lab_assistant(Address address, std::int32_t length) {
    auto text = vt::wire::input_text(address, length);
    if (!text) {
        vt::wire::set_result(text.error().message);
        return vt::wire::status_refused;
    }
    vt::teaching::OpenLaboratory& open = vt::wire::laboratory();
    vt::Lab& lab = open.lab();
    auto reply = vt::teaching::call_assistant(lab, *text, &open.latches(), open.latch_display());
    if (!reply) {
        // Every refusal, an undecodable call included, is the plain text and status 1.
        vt::wire::set_result(reply.error().message);
        return vt::wire::status_refused;
    }
    vt::doc::JsonWriter out;
    out.begin_object();
    if (reply->changed && reply->kept) {
        out.key("kept");
        out.boolean(true);
    }
    if (reply->changed) {
        out.key("scene");
        out.raw(vt::describe_scene(lab));
    }
    out.key("text");
    out.string(reply->text);
    out.end_object();
    vt::wire::set_result(out.take());
    return vt::wire::status_ok;
}

VT_EXPORT(lab_assistant_tools) void lab_assistant_tools() {
    vt::wire::set_result(vt::teaching::assistant_tools_json());
}
