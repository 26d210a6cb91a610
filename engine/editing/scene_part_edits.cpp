#include "editing/scene_part_edits.h"

namespace vt::editing {

Status apply_scene_part_edits(const rapidjson::Value& request, EditContext& context) {
    (void)request;
    (void)context;
    return {};
}

} // namespace vt::editing
