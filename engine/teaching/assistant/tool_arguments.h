#pragma once

// The arguments of one assistant tool call: a JSON object whose keys the assistant writes in
// snake_case ("stop_when") or in the record's own spelling ("stopWhen"). Fields are asked for
// by the record's spelling, and refusals name them that way too.

#include "base/result.h"

#include <rapidjson/document.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vt::teaching {

/// "stopWhen" -> "stop_when", "bodyA" -> "body_a".
std::string snake_case(std::string_view field);

/// The member `key` of `object`, or null when absent, null-valued or `object` is no object.
const rapidjson::Value* find_member(const rapidjson::Value& object, std::string_view key);

class ToolArguments {
public:
    /// `object` must be a JSON object and outlive the reader.
    explicit ToolArguments(const rapidjson::Value& object) : object_(object) {}

    /// The value of `field` under its snake_case key or its own, or null when absent (a JSON
    /// null counts as absent).
    const rapidjson::Value* find(std::string_view field) const;

    /// Optional fields: absent gives no value; a value of another type fails with "Wrong type
    /// for 'field'.".
    Result<std::optional<double>> number(std::string_view field) const;
    Result<std::optional<std::string>> text(std::string_view field) const;
    Result<std::optional<bool>> flag(std::string_view field) const;
    Result<std::optional<std::vector<double>>> numbers(std::string_view field) const;

    /// Required fields: absent fails with "Missing argument 'field'.".
    Result<double> required_number(std::string_view field) const;
    Result<std::string> required_text(std::string_view field) const;

    /// The whole object, as the call gave it.
    const rapidjson::Value& object() const { return object_; }

private:
    const rapidjson::Value& object_;
};

/// "Missing argument 'field'.", refused.
Error missing_argument(std::string_view field);

/// "Wrong type for 'path'.", refused.
Error wrong_type(std::string_view path);

} // namespace vt::teaching
