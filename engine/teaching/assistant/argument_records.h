#pragma once

// Helpers the run, teaching and instrument tools share: arguments read whole into a record of
// the tool's own, kind words, points, and formulas checked against the scene.

#include "base/result.h"
#include "document/json_codec.h"
#include "document/scene_model.h"
#include "formula/formula_names.h"
#include "teaching/assistant/tool_arguments.h"

#include <rapidjson/document.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vt::teaching {

/// `value` as JSON text with every object key, at any depth, in the record's own spelling
/// ("stop_when" -> "stopWhen"); a key written twice keeps its first spelling.
std::string record_json(const rapidjson::Value& value);

/// A record reader's failure as the tools word it: "Missing argument 'key'." for a required
/// member, "Wrong type for 'path'." (the path's parts joined with ".", after `prefix`) for any
/// other reading fault.
Error argument_refusal(const Error& error, std::string_view prefix = {});

/// `value` (a JSON object of snake_case or camelCase keys) read as the record T. Fails as
/// `argument_refusal` says.
template <class T>
Result<T> read_arguments(const rapidjson::Value& value, std::string_view prefix = {}) {
    auto record = doc::read_record_text<T>(record_json(value));
    if (!record) {
        return argument_refusal(record.error(), prefix);
    }
    return record;
}

/// Refused with `message`.
Error refused_with(std::string message);

/// A word that picks a kind: trimmed, lower case, spaces and "-" as "_" ("Number field" ->
/// "number_field").
std::string kind_word(std::string_view word);

/// `text` without leading and trailing white space.
std::string trimmed_text(std::string_view text);

/// The point [x, y] under `field`, absent when not given; "Wrong type for 'field'." for anything
/// but two numbers.
Result<std::optional<doc::Vector2>> point_argument(const ToolArguments& arguments,
                                                   std::string_view field);

/// The body called `name` (or, failing a name, with that id); "There is no body named 'name'.".
Result<const doc::BodyModel*> body_called(const doc::SceneModel& scene, std::string_view name);

/// A formula or condition checked against the names of `scene` as read at `place`; refused with
/// `prefix` and the formula language's message in its assistant form (the scene's names follow).
Status check_formula_against(const doc::SceneModel& scene, std::string_view text,
                             formula::FormulaPlace place, std::string_view prefix);

/// "a, b, c".
std::string comma_list(const std::vector<std::string>& items);

} // namespace vt::teaching
