// The built-in library: the lists of templates and worksheets, and opening one of them.

#include "exports/export.h"
#include "exports/open_lab.h"
#include "exports/result_buffer.h"
#include "teaching/library/library.h"

VT_EXPORT(lab_templates) void lab_templates() {
    vt::wire::set_result(vt::teaching::templates_json());
}

VT_EXPORT(lab_open_template) std::int32_t lab_open_template(std::int32_t index) {
    return vt::wire::describe_install(vt::wire::laboratory().open_template(index));
}

VT_EXPORT(lab_worksheets) void lab_worksheets() {
    vt::wire::set_result(vt::teaching::worksheets_json());
}

VT_EXPORT(lab_open_worksheet) std::int32_t lab_open_worksheet(std::int32_t index) {
    return vt::wire::describe_install(vt::wire::laboratory().open_worksheet(index));
}
