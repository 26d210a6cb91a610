#include "editing/edit_request.h"

#include "editing/body_edits.h"
#include "editing/connection_edits.h"
#include "editing/edit_context.h"
#include "editing/edit_targets.h"
#include "editing/scene_part_edits.h"
#include "editing/shape_edits.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <cmath>
#include <cstdio>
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

// How far from the origin, in the scene's own length unit, a body may lie or reach. Box2D works
// in 32-bit floats: far beyond this its squares and products overflow and the run turns to
// NaN. Inside it a scene runs, if coarsely at its edge (a planet in metres is 6.4e6 across).
constexpr double reach_in_units = 1e9;

bool within(double limit, doc::Vector2 p) {
    return std::abs(p.x) <= limit && std::abs(p.y) <= limit;
}

// Every key checks its own numbers; this holds what a request makes of them together (a move
// far away, a huge radius, a centre of mass outside any sense) to what the world can run.
Status check_reach(const doc::SceneModel& scene) {
    const double unit =
        scene.world_settings.unit_scale ? scene.world_settings.unit_scale->length : 1;
    const double limit = reach_in_units * (unit > 0 && std::isfinite(unit) ? unit : 1);
    auto out_of_reach = [&](std::string_view name) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", limit);
        std::string message = "'";
        message.append(name).append("' would be out of reach: a scene lies within ");
        message.append(text).append(" m of its origin.");
        return refuse(std::move(message));
    };
    for (const doc::BodyModel& body : scene.bodies) {
        const Bounds box = bounds_of(outline_points(body));
        if (!within(limit, body.transform.position) || !within(limit, box.low) ||
            !within(limit, box.high) ||
            (body.custom_center_of_mass && !within(limit, *body.custom_center_of_mass))) {
            return out_of_reach(body.name);
        }
    }
    for (const doc::JointModel& joint : scene.joints) {
        if (!within(limit, joint.anchor_a) || !within(limit, joint.anchor_b)) {
            return out_of_reach(joint.name);
        }
    }
    for (const doc::CircuitComponent& part : scene.circuit) {
        if (!within(limit, part.a) || !within(limit, part.b)) {
            return out_of_reach(part.name);
        }
    }
    return {};
}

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
    if (Status reachable = check_reach(outcome.scene); !reachable) {
        return reachable.error();
    }
    outcome.made = std::move(context.made);
    return outcome;
}

} // namespace vt::editing
