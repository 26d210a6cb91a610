// The call that changes the scene: one edit request, installed as the new start state.

#include "editing/edit_request.h"
#include "exports/export.h"
#include "exports/input_buffers.h"
#include "exports/open_lab.h"
#include "exports/result_buffer.h"

using vt::wire::Address;

VT_EXPORT(lab_edit) std::int32_t lab_edit(Address address, std::int32_t length) {
    auto text = vt::wire::input_text(address, length);
    if (!text) {
        vt::wire::report(text.error());
        return vt::wire::status_refused;
    }
    vt::Lab& lab = vt::wire::open_lab();
    auto edited = vt::editing::apply_edit(*text, lab);
    if (!edited) {
        vt::wire::report(edited.error());
        return vt::wire::status_refused;
    }
    // An edited document whose world cannot be built is not installed: the scene and its run
    // stay as they were, and the caller reads why.
    if (vt::Status installed = lab.install_if_built(std::move(edited->scene)); !installed) {
        vt::wire::report(installed.error());
        return vt::wire::status_refused;
    }
    lab.set_made(std::move(edited->made));
    return vt::wire::describe_install({});
}
