// The built-in library: the lists of templates and worksheets, and opening one of them.

#include "exports/export.h"
#include "exports/open_lab.h"
#include "exports/result_buffer.h"
#include "exports/translation.h"
#include "teaching/library/library.h"

namespace {

// A built-in scene opens as any document does; its graph comes with its description.
std::int32_t open_built(vt::Result<vt::teaching::TemplateScene> built) {
    if (!built) {
        return vt::wire::report(built.error());
    }
    return vt::wire::install_and_describe(std::move(built->scene), std::move(built->graph));
}

} // namespace

VT_EXPORT(lab_templates) void lab_templates() {
    vt::wire::set_result(vt::teaching::templates_json());
}

VT_EXPORT(lab_open_template) std::int32_t lab_open_template(std::int32_t index) {
    return open_built(vt::teaching::build_template(index, vt::wire::translations()));
}

VT_EXPORT(lab_worksheets) void lab_worksheets() {
    vt::wire::set_result(vt::teaching::worksheets_json());
}

VT_EXPORT(lab_open_worksheet) std::int32_t lab_open_worksheet(std::int32_t index) {
    return open_built(vt::teaching::build_worksheet(index, vt::wire::translations()));
}
