/*
 * Applies the teaching parts of an edit request to the scene in the edit context: removals first,
 * then the two texts, the exercise, the lesson and the checks. The first failure ends the run and
 * is returned. Each setter decodes its payload and tests the result before it writes its own
 * field, so a refused part leaves that field as it was, while parts applied earlier stay written.
 * Exercise, lesson and checks share one reading step that turns either form of payload into a JSON
 * document of their own.
 */
#include "editing/teaching_edits.h"

#include "base/unique_id.h"
#include "document/exercise.h"
#include "document/json_codec.h"
#include "document/lesson.h"
#include "document/scene_check.h"
#include "editing/part_payload.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace vt::editing {

namespace {

// A record travels as its JSON text; an object in its place is read the same way.
// `text` holds the strings of `out` for as long as `out` is read.
Status record_json(const rapidjson::Value& payload, std::string_view key, std::string& text,
                   rapidjson::Document& out) {
    // The copy uses the allocator of `out`, so a caller can change the document, as set_lesson
    // does, without touching the const request.
    if (!payload.IsString()) {
        out.CopyFrom(payload, out.GetAllocator());
        return {};
    }
    text.assign(payload.GetString(), payload.GetStringLength());
    if (Status ok = doc::parse_json(text, out); !ok) {
        return Error{ErrorCode::Unreadable, std::string(key) + ": " + ok.error().message};
    }
    return {};
}

Status set_text(const rapidjson::Value& payload, std::string_view key,
                std::optional<std::string>& field) {
    Result<std::string> text = read_payload<std::string>(payload, key);
    if (!text) {
        return text.error();
    }
    field = std::move(*text);
    return {};
}

Status set_exercise(const rapidjson::Value& payload, EditContext& context) {
    std::string text;
    rapidjson::Document json;
    if (Status ok = record_json(payload, "exercise", text, json); !ok) {
        return ok;
    }
    Result<doc::Exercise> exercise = read_payload<doc::Exercise>(json, "exercise");
    if (!exercise) {
        return exercise.error();
    }
    const doc::SceneModel& scene = context.scene;
    // An exercise that names no body passes; one that names a body needs it among the scene's
    // bodies as they stand at this point of the edit.
    if (exercise->body_id &&
        std::none_of(scene.bodies.begin(), scene.bodies.end(),
                     [&](const doc::BodyModel& b) { return b.id == *exercise->body_id; })) {
        return refuse("No such body.");
    }
    if (exercise->tolerance < 0) {
        return refuse("tolerance must not be negative.");
    }
    context.scene.exercise = std::move(*exercise);
    return {};
}

Status set_lesson(const rapidjson::Value& payload, EditContext& context) {
    std::string text;
    rapidjson::Document json;
    if (Status ok = record_json(payload, "lesson", text, json); !ok) {
        return ok;
    }
    // Steps written without an identity (a lesson typed by hand) get a new one each.
    if (json.IsObject()) {
        // Runs before decoding, on the JSON itself. Steps that are not objects, or a `steps` that
        // is not an array, are left for the decoder to judge.
        if (json.HasMember("steps") && json["steps"].IsArray()) {
            for (rapidjson::Value& step : json["steps"].GetArray()) {
                if (step.IsObject() && payload_of(step, "id") == nullptr) {
                    const std::string id = new_unique_id();
                    // AddMember appends without looking for an equal name, so an id member that
                    // payload_of reports as absent has to go first, or the step would hold two.
                    step.RemoveMember("id");
                    // The allocator makes the value copy the characters, since `id` ends with this
                    // loop pass while `json` is read later.
                    step.AddMember("id", rapidjson::Value(id.c_str(), json.GetAllocator()),
                                   json.GetAllocator());
                }
            }
        }
    }
    Result<doc::Lesson> lesson = read_payload<doc::Lesson>(json, "lesson");
    if (!lesson) {
        return lesson.error();
    }
    // A lesson without steps is stored as no lesson, so sending one clears the old lesson just as
    // removeLesson does.
    if (lesson->steps.empty()) {
        context.scene.lesson.reset();
    } else {
        context.scene.lesson = std::move(*lesson);
    }
    return {};
}

bool finite_number(const rapidjson::Value& check, std::string_view key) {
    const rapidjson::Value* v = payload_of(check, key);
    return v != nullptr && v->IsNumber() && std::isfinite(v->GetDouble());
}

Status set_checks(const rapidjson::Value& payload, EditContext& context) {
    std::string text;
    rapidjson::Document json;
    if (Status ok = record_json(payload, "checks", text, json); !ok) {
        return ok;
    }
    if (json.IsArray()) {
        for (const rapidjson::Value& check : json.GetArray()) {
            if (!check.IsObject()) {
                continue; // the decoder names it below
            }
            // The order matters: the last test dereferences the tolerance, which finite_number has
            // by then found present and numeric. A tolerance of 0 passes.
            if (!finite_number(check, "expected") || !finite_number(check, "tolerance") ||
                payload_of(check, "tolerance")->GetDouble() < 0) {
                return refuse("Δώσε αναμενόμενη τιμή και ανοχή.");
            }
        }
    }
    Result<std::vector<doc::SceneCheck>> checks =
        read_payload<std::vector<doc::SceneCheck>>(json, "checks");
    if (!checks) {
        return checks.error();
    }
    const doc::SceneModel& scene = context.scene;
    // Read from the scene as it is now, so a stop condition set by the same edit counts only if it
    // was applied before this call. One that trims to nothing counts as none.
    const bool stops = scene.world_settings.stop_condition &&
                       !trimmed(*scene.world_settings.stop_condition).empty();
    for (const doc::SceneCheck& check : *checks) {
        if (Status ok = check_scene_formula(scene, check.formula, formula::FormulaPlace::Scene);
            !ok) {
            return ok;
        }
        // With a blank stop condition, a check that has a time passes and one without is refused;
        // with a real condition both pass.
        if (!check.time && !stops) {
            return refuse("Ένας έλεγχος χωρίς χρόνο διαβάζεται εκεί που σταματά η σκηνή: δώσε "
                          "συνθήκη τέλους ή χρόνο.");
        }
    }
    // Replaces the whole list, and only once every check has passed; an empty array therefore
    // removes all checks.
    context.scene.checks = std::move(*checks);
    return {};
}

// An absent flag reads as false, so callers need to handle only a payload that fails to decode.
Result<bool> flag(const rapidjson::Value& request, std::string_view key) {
    const rapidjson::Value* payload = payload_of(request, key);
    if (payload == nullptr) {
        return false;
    }
    return read_payload<bool>(*payload, key);
}

} // namespace

Status apply_teaching_edits(const rapidjson::Value& request, EditContext& context) {
    Result<bool> remove_exercise = flag(request, "removeExercise");
    if (!remove_exercise) {
        return remove_exercise.error();
    }
    // Removal comes before setting, so a request with both removeExercise and a new exercise ends
    // with the new one; the lesson works alike.
    if (*remove_exercise) {
        context.scene.exercise.reset();
    }
    Result<bool> remove_lesson = flag(request, "removeLesson");
    if (!remove_lesson) {
        return remove_lesson.error();
    }
    if (*remove_lesson) {
        context.scene.lesson.reset();
    }
    if (const rapidjson::Value* p = payload_of(request, "problem")) {
        if (Status s = set_text(*p, "problem", context.scene.problem); !s) {
            return s;
        }
    }
    if (const rapidjson::Value* p = payload_of(request, "solution")) {
        if (Status s = set_text(*p, "solution", context.scene.solution); !s) {
            return s;
        }
    }
    if (const rapidjson::Value* p = payload_of(request, "exercise")) {
        if (Status s = set_exercise(*p, context); !s) {
            return s;
        }
    }
    if (const rapidjson::Value* p = payload_of(request, "lesson")) {
        if (Status s = set_lesson(*p, context); !s) {
            return s;
        }
    }
    if (const rapidjson::Value* p = payload_of(request, "checks")) {
        if (Status s = set_checks(*p, context); !s) {
            return s;
        }
    }
    return {};
}

} // namespace vt::editing
