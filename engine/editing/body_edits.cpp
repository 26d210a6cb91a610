#include "editing/body_edits.h"

namespace vt::editing {

Status apply_body_edits(const rapidjson::Value& request, EditContext& context) {
    (void)request;
    (void)context;
    return {};
}

} // namespace vt::editing
