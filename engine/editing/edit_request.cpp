#include "editing/edit_request.h"

#include "editing/body_edits.h"
#include "editing/connection_edits.h"
#include "editing/edit_context.h"
#include "editing/scene_part_edits.h"
#include "editing/shape_edits.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <string>

namespace vt::editing {

namespace {

/// The groups of keys, in the order they apply when one request carries several: bodies are
/// made and shaped before anything attaches to them, and the scene's other parts come last.
using KeyApplier = Status (*)(const rapidjson::Value& request, EditContext& context);

constexpr KeyApplier key_appliers[] = {
    apply_body_edits,
    apply_shape_edits,
    apply_connection_edits,
    apply_scene_part_edits,
};

} // namespace

Result<EditOutcome> apply_edit(std::string_view text, const Lab& lab) {
    rapidjson::Document request;
    request.Parse<rapidjson::kParseValidateEncodingFlag>(text.data(), text.size());
    if (request.HasParseError()) {
        return Error{ErrorCode::Unreadable,
                     std::string("The edit does not read as JSON: ") +
                         rapidjson::GetParseError_En(request.GetParseError())};
    }
    if (!request.IsObject()) {
        return Error{ErrorCode::Unreadable, "An edit is a JSON object of edit keys."};
    }

    EditOutcome outcome{lab.scene(), {}};
    EditContext context{outcome.scene, lab, {}};
    for (KeyApplier apply : key_appliers) {
        if (Status applied = apply(request, context); !applied) {
            return applied.error();
        }
    }
    outcome.made = std::move(context.made);
    return outcome;
}

} // namespace vt::editing
