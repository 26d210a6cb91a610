// The translation table the built-in scenes are written with.

#include "exports/export.h"
#include "exports/input_buffers.h"
#include "exports/open_lab.h"

VT_EXPORT(lab_set_translations)

void lab_set_translations(vt::wire::Address address, std::int32_t length) {
    auto text = vt::wire::input_text(address, length);
    vt::wire::laboratory().translations().set(text ? std::string_view(*text) : std::string_view());
}
