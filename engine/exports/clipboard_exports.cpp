// Copying bodies to the clipboard text that the `paste` edit takes back.

#include "editing/clipboard.h"
#include "exports/export.h"
#include "exports/input_buffers.h"
#include "exports/open_lab.h"
#include "exports/result_buffer.h"

using vt::wire::Address;

// Passes the request text and the open scene to copy_bodies, then leaves either the copied text or
// a refusal message in the same result buffer, so only the returned status tells them apart.
VT_EXPORT(lab_copy) std::int32_t lab_copy(Address address, std::int32_t length) {
    auto text = vt::wire::input_text(address, length);
    if (!text) {
        // Unreadable input gets this fixed message in place of its own error text; a failed copy
        // reports its own.
        vt::wire::set_result("Δεν διαβάστηκε.");
        return vt::wire::status_refused;
    }
    auto copied = vt::editing::copy_bodies(vt::wire::open_lab().scene(), *text);
    if (!copied) {
        vt::wire::set_result(copied.error().message);
        return vt::wire::status_refused;
    }
    vt::wire::set_result(std::move(*copied));
    return vt::wire::status_ok;
}
