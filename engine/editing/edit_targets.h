#pragma once

// Finding what an edit names, and the small pieces of geometry and reading several groups of
// keys share: a body by its index with the right refusal, unique names, a body's outline in the
// scene, the names a formula may read, and removing a body with everything that hangs on it.

#include "base/result.h"
#include "document/json_reader.h"
#include "document/scene_model.h"
#include "formula/scene_names.h"

#include <rapidjson/document.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vt::editing {

/// "No such body.": the refusal of the keys that came with the first edits (add, move, ...).
inline constexpr std::string_view no_such_body = "No such body.";
/// "Δεν υπάρχει τέτοιο σώμα.": the refusal of the building keys (bodyColor, wedge, ...).
inline constexpr std::string_view no_such_body_el = "Δεν υπάρχει τέτοιο σώμα.";

/// `local` (body axes) in scene coordinates.
doc::Vector2 to_scene(const doc::Transform& pose, doc::Vector2 local);

/// `scene` in the axes of a body at `pose`.
doc::Vector2 to_local(const doc::Transform& pose, doc::Vector2 scene);

/// A point or vector of an edit payload, written [x, y]: two numbers that fit the document's
/// 32-bit floats (how far the scene may reach is checked on the edited scene as a whole).
struct EditPoint {
    float x = 0; ///< m
    float y = 0; ///< m

    doc::Vector2 vector() const { return {x, y}; }
};

/// Reads [x, y]; fails with "must be [x, y]" or "must be [x, y] of numbers no larger than 1e30".
bool read_json(doc::ValueReader& in, EditPoint& out);

/// The position in `size` that `index` names: an integral JSON number from 0 to size − 1.
/// Anything else (negative, too large, a fraction, not a number) fails with `missing`.
Result<std::size_t> index_in(const rapidjson::Value& index, std::size_t size,
                             std::string_view missing);

/// The body at the JSON index `index`, or a refusal with `missing`.
Result<doc::BodyModel*> body_at(doc::SceneModel& scene, const rapidjson::Value& index,
                                std::string_view missing);

/// The member `key` of `object`, or null when it is absent (or `object` is no object).
const rapidjson::Value* member(const rapidjson::Value& object, std::string_view key);

/// A finite number read from `value` (m, s, whatever the key measures); nothing otherwise.
std::optional<double> finite_number(const rapidjson::Value& value);

/// A point written as [x, y] of two finite numbers; nothing otherwise.
std::optional<doc::Vector2> point_of(const rapidjson::Value& value);

/// The body named `name`, or null.
const doc::BodyModel* body_named(const doc::SceneModel& scene, std::string_view name);

/// `base` when no body is called so, else `base` followed by " 2", " 3", ... (the first free).
std::string unique_body_name(const doc::SceneModel& scene, std::string_view base);

/// The corners of the body's outline in the scene (m): a circle as a 48-gon, a rectangle's four
/// corners, a polygon's vertices, and for a compound body the corners of all its parts.
std::vector<doc::Vector2> outline_points(const doc::BodyModel& body);

/// The smallest upright box round a set of points (m).
struct Bounds {
    doc::Vector2 low;  ///< m, lower left
    doc::Vector2 high; ///< m, upper right
};

Bounds bounds_of(const std::vector<doc::Vector2>& points);

using formula::SceneNames;

/// Removes the bodies whose ids are in `ids` and everything that depends on them: the
/// connections on them (and gears coupling those), their forces, points and contact pairs, the
/// meters and controls aimed at any of those, the exercise's and the view's reference to them;
/// rulers and protractors keep their ends where they are but no longer follow the body.
void remove_bodies(doc::SceneModel& scene, const std::vector<doc::UniqueID>& ids);

/// Carries what a body holds at scene coordinates (connection anchors, forces, ruler and
/// protractor ends that follow it) along when the body goes from `before` to `after`.
void carry_attachments(doc::SceneModel& scene, const doc::UniqueID& body,
                       const doc::Transform& before, const doc::Transform& after);

} // namespace vt::editing
