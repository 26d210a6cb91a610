/*
 * Turns scene text into a SceneModel and back, refusing text that cannot become a consistent
 * scene. Reading parses the JSON, tries the root's `scene` member first and the root itself
 * second, raises a schema version below 1 to 1, and passes the scene through check_scene before
 * returning it. Writing does not run check_scene, so a scene built in code can be written with
 * duplicate ids and is then refused when read.
 */
#include "document/scene_io.h"

#include "document/json_codec.h"

#include <string_view>
#include <unordered_map>

namespace vt::doc {

namespace {

// Lets check_unique accept records without an `id`, such as SceneCheck; for those it compares
// nothing and succeeds.
template <class T>
concept HasId = requires(const T& t) {
    { t.id } -> std::convertible_to<const std::string&>;
};

// Ids index the laboratory's maps; two records of one kind with the same id would make those maps
// and the document's lists disagree in size, so such a document is refused.
template <class T>
Status check_unique(const std::vector<T>& list, std::string_view key) {
    if constexpr (HasId<T>) {
        std::unordered_map<std::string_view, std::size_t> seen;
        seen.reserve(list.size());
        for (std::size_t i = 0; i < list.size(); ++i) {
            // The keys are views into the strings of `list`, so the list must not change while
            // `seen` lives. For the ids A, B, A the third emplace fails and `it` still holds index
            // 0, the first use, which the message names beside index 2.
            auto [it, inserted] = seen.emplace(list[i].id, i);
            if (!inserted) {
                std::string message(key);
                message += '[' + std::to_string(i) + "].id: the id \"" + list[i].id +
                           "\" is already used by " + std::string(key) + '[' +
                           std::to_string(it->second) + ']';
                return Error{ErrorCode::Unreadable, std::move(message)};
            }
        }
    }
    return {};
}

} // namespace

Status check_scene(const SceneModel& s) {
    Status checks[] = {
        check_unique(s.bodies, "bodies"),
        check_unique(s.joints, "joints"),
        check_unique(s.annotations, "annotations"),
        check_unique(s.field_regions, "fieldRegions"),
        check_unique(s.meters, "meters"),
        check_unique(s.controls, "controls"),
        check_unique(s.forces, "forces"),
        check_unique(s.checks, "checks"),
        check_unique(s.optics, "optics"),
        check_unique(s.waves, "waves"),
        check_unique(s.gases, "gases"),
        check_unique(s.liquids, "liquids"),
        check_unique(s.circuit, "circuit"),
        check_unique(s.variables, "variables"),
        check_unique(s.points, "points"),
        check_unique(s.rulers, "rulers"),
        check_unique(s.protractors, "protractors"),
    };
    // The first failure in the order of the array is the one returned, so a duplicate body is
    // reported before a duplicate joint.
    for (Status& st : checks) {
        if (!st) {
            return st;
        }
    }
    return {};
}

Result<SceneModel> read_scene(std::string_view json) {
    // The parser gets its own copy, so that name_lone_surrogate can still look at the caller's
    // text after a failed parse.
    std::string text(json);
    rapidjson::Document document;
    Status parsed = parse_json(text, document);
    if (!parsed) {
        return name_lone_surrogate(json, parsed.error());
    }
    if (!document.IsObject()) {
        return Error{ErrorCode::Unreadable, "The document is not a JSON object"};
    }
    // A root with a `scene` member is a saved file; otherwise the root is the scene itself. When
    // both readings fail, the message of the one the document was evidently meant as is kept.
    std::optional<Error> wrapped_error;
    if (const rapidjson::Value* scene_member = find_member(document, "scene")) {
        ReadContext context;
        // Puts `scene` in front of the member paths, as in "scene.units: expected a string, got a
        // number".
        context.push_key("scene");
        ValueReader in(*scene_member, context);
        SceneModel scene;
        if (read_value(in, scene)) {
            if (scene.schema_version <= 0) {
                scene.schema_version = 1;
            }
            Status valid = check_scene(scene);
            // Duplicate ids end the reading here: once the wrapped scene has been read, the root
            // is not tried as a bare one.
            if (!valid) {
                return valid.error();
            }
            return scene;
        }
        wrapped_error = Error{ErrorCode::Unreadable, context.message()};
    }
    Result<SceneModel> bare = read_record<SceneModel>(document);
    if (!bare) {
        return wrapped_error ? *wrapped_error : bare.error();
    }
    if (bare->schema_version <= 0) {
        bare->schema_version = 1;
    }
    Status valid = check_scene(*bare);
    if (!valid) {
        return valid.error();
    }
    return bare;
}

std::string write_scene(const SceneModel& scene) {
    return write_record(scene);
}

SceneModel new_scene(Date now) {
    SceneModel s;
    s.schema_version = 1;
    s.metadata.title = "New Scene";
    s.metadata.created_at = now;
    s.metadata.modified_at = now;
    s.metadata.version = "1.0";
    s.units = UnitsSystem::Metric;
    s.view_settings.fade_trajectory = true;
    return s;
}

} // namespace vt::doc
