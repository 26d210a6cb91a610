/*
 * Reads typed fields out of a JSON object and keeps three outcomes apart: a value, an absent field
 * and a value of the wrong type. The optional readers look a field up through find, then return an
 * error for a wrong type and an empty optional for absence. The required readers build on them and
 * turn that empty optional into a refusal. Errors carry the field name as the caller asked for it,
 * whichever spelling the JSON used.
 */
#include "teaching/assistant/tool_arguments.h"

#include <cmath>

namespace vt::teaching {

// Every ASCII capital gets an underscore unless it comes first, so a run of capitals is split
// letter by letter: "bodyAB" becomes "body_a_b". The four extra reserved characters are room for
// underscores, not a limit.
std::string snake_case(std::string_view field) {
    std::string out;
    out.reserve(field.size() + 4);
    for (char c : field) {
        if (c >= 'A' && c <= 'Z') {
            if (!out.empty()) {
                out += '_';
            }
            out += static_cast<char>(c - 'A' + 'a');
        } else {
            out += c;
        }
    }
    return out;
}

Error missing_argument(std::string_view field) {
    return Error{ErrorCode::Refused, "Missing argument '" + std::string(field) + "'."};
}

Error wrong_type(std::string_view path) {
    return Error{ErrorCode::Refused, "Wrong type for '" + std::string(path) + "'."};
}

// The first member with the key decides. If it is null the search ends there, even when a later
// duplicate has a value.
const rapidjson::Value* find_member(const rapidjson::Value& object, std::string_view key) {
    if (!object.IsObject()) {
        return nullptr;
    }
    // Members are visited by position: comparing RapidJSON's member iterators is ambiguous
    // under C++20's reversed operators.
    const auto begin = object.MemberBegin();
    for (rapidjson::SizeType i = 0; i < object.MemberCount(); ++i) {
        const auto& m = begin[i];
        if (std::string_view(m.name.GetString(), m.name.GetStringLength()) == key) {
            return m.value.IsNull() ? nullptr : &m.value;
        }
    }
    return nullptr;
}

namespace {

// A JSON number that is a finite double (RapidJSON reads every number it accepts as one).
std::optional<double> as_number(const rapidjson::Value& value) {
    if (!value.IsNumber()) {
        return std::nullopt;
    }
    const double d = value.GetDouble();
    if (!std::isfinite(d)) {
        return std::nullopt;
    }
    return d;
}

} // namespace

// The snake_case key wins when both spellings are present. A null under it counts as absent, so
// {"stop_when":null,"stopWhen":"x"} still yields "x".
const rapidjson::Value* ToolArguments::find(std::string_view field) const {
    if (const rapidjson::Value* snake = find_member(object_, snake_case(field))) {
        return snake;
    }
    return find_member(object_, field);
}

Result<std::optional<double>> ToolArguments::number(std::string_view field) const {
    const rapidjson::Value* value = find(field);
    if (!value) {
        return std::optional<double>{};
    }
    std::optional<double> d = as_number(*value);
    if (!d) {
        return wrong_type(field);
    }
    return d;
}

Result<std::optional<std::string>> ToolArguments::text(std::string_view field) const {
    const rapidjson::Value* value = find(field);
    if (!value) {
        return std::optional<std::string>{};
    }
    if (!value->IsString()) {
        return wrong_type(field);
    }
    // Building from pointer and length keeps text after an embedded zero character, which a plain
    // C string would cut off.
    return std::optional<std::string>{std::string(value->GetString(), value->GetStringLength())};
}

Result<std::optional<bool>> ToolArguments::flag(std::string_view field) const {
    const rapidjson::Value* value = find(field);
    if (!value) {
        return std::optional<bool>{};
    }
    if (!value->IsBool()) {
        return wrong_type(field);
    }
    return std::optional<bool>{value->GetBool()};
}

// One bad element fails the whole list and is named by its zero-based index: [1,"x"] for "point"
// reports 'point.1'. An empty array gives a present but empty vector, which differs from an absent
// field.
Result<std::optional<std::vector<double>>> ToolArguments::numbers(std::string_view field) const {
    const rapidjson::Value* value = find(field);
    if (!value) {
        return std::optional<std::vector<double>>{};
    }
    if (!value->IsArray()) {
        return wrong_type(field);
    }
    std::vector<double> out;
    out.reserve(value->Size());
    for (rapidjson::SizeType i = 0; i < value->Size(); ++i) {
        std::optional<double> d = as_number((*value)[i]);
        if (!d) {
            return wrong_type(std::string(field) + "." + std::to_string(i));
        }
        out.push_back(*d);
    }
    return std::optional<std::vector<double>>{std::move(out)};
}

Result<double> ToolArguments::required_number(std::string_view field) const {
    auto value = number(field);
    if (!value) {
        return value.error();
    }
    // This tests the optional inside the Result, not the number, so a given 0 is accepted.
    if (!*value) {
        return missing_argument(field);
    }
    return **value;
}

Result<std::string> ToolArguments::required_text(std::string_view field) const {
    auto value = text(field);
    if (!value) {
        return value.error();
    }
    // An empty string counts as given; callers that need non-empty text must check for it
    // themselves.
    if (!*value) {
        return missing_argument(field);
    }
    return std::move(**value);
}

} // namespace vt::teaching
