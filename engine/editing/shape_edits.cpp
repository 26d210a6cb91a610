#include "editing/shape_edits.h"

namespace vt::editing {

Status apply_shape_edits(const rapidjson::Value& request, EditContext& context) {
    (void)request;
    (void)context;
    return {};
}

} // namespace vt::editing
