#pragma once

// Reading the payloads of the scene-part keys: members looked up by key, points as [x, y],
// colours as "#RRGGBB", indices into the document's lists, and formulas checked against the scene.

#include "base/result.h"
#include "document/json_codec.h"
#include "document/scene_model.h"
#include "editing/edit_targets.h"
#include "formula/formula_names.h"

#include <rapidjson/document.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vt::editing {

/// The member `key` of `request`, or null when it is absent or null.
const rapidjson::Value* payload_of(const rapidjson::Value& request, std::string_view key);

/// Reads `value`, the payload of `key`, as T; fails (Unreadable) with the decoder's description
/// with `key` at the head of the member path ("addForce.body: expected an integer").
template <class T>
Result<T> read_payload(const rapidjson::Value& value, std::string_view key) {
    doc::ReadContext context;
    context.push_key(key);
    doc::ValueReader in(value, context);
    T out{};
    if (!doc::read_value(in, out)) {
        return Error{ErrorCode::Unreadable, context.message()};
    }
    return out;
}

/// The item at `index` of `list`, or null for a negative index or one past the end.
template <class T>
T* item_at(std::vector<T>& list, std::int64_t index) {
    if (index < 0 || static_cast<std::uint64_t>(index) >= list.size()) {
        return nullptr;
    }
    return &list[static_cast<std::size_t>(index)];
}

/// True when `index` names an item of a list of `size` items.
inline bool in_range(std::int64_t index, std::size_t size) {
    return index >= 0 && static_cast<std::uint64_t>(index) < size;
}

/// `text` without white space at either end.
std::string trimmed(std::string_view text);

/// The colour of "#RRGGBB" (opaque); fails (Refused) with "Το χρώμα δίνεται ως #RRGGBB.".
Result<doc::Color> color_from_hex(std::string_view text);

/// Checks a formula typed for `place` against the scene's bodies and variables. A formula that
/// does not parse fails (Refused) with "Ο τύπος δεν διαβάζεται: " and the language's message; one
/// that parses but reads a name the scene lacks fails with "Ο τύπος «", the formula, "» δεν
/// ταιριάζει στη σκηνή: " and the message.
Status check_scene_formula(const doc::SceneModel& scene, std::string_view text,
                           formula::FormulaPlace place);

/// The first of `base`, `base`2, `base`3 … for which `taken` is false.
template <class Taken>
std::string numbered_name(std::string_view base, Taken taken) {
    std::string name(base);
    for (int n = 2; taken(name); ++n) {
        name = std::string(base) + std::to_string(n);
    }
    return name;
}

} // namespace vt::editing
