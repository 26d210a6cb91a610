/*
 * Turns the arguments of an assistant call into what the tools work with, and words the failures.
 * Object keys are respelled in camel case before a record reader sees them, and the reader's error
 * place is afterwards rewritten in the tools' dotted form. The remaining helpers trim text, look
 * up points and bodies, and check formulas; they share no state and hand failures back as Error
 * values.
 */
#include "teaching/assistant/argument_records.h"

#include "document/json_writer.h"
#include "formula/scene_names.h"
#include "teaching/assistant/building_tools.h"

#include <set>

namespace vt::teaching {

namespace {

void write_camel(const rapidjson::Value& value, doc::JsonWriter& out) {
    if (value.IsObject()) {
        out.begin_object();
        std::set<std::string> written;
        const auto begin = value.MemberBegin();
        for (rapidjson::SizeType i = 0; i < value.MemberCount(); ++i) {
            const auto& m = begin[i];
            std::string key =
                camel_case(std::string_view(m.name.GetString(), m.name.GetStringLength()));
            // With {"stop_when":1,"stopWhen":2} both keys become "stopWhen"; the second insert
            // fails and its value is skipped before out.key, so the written object holds no key
            // twice.
            if (!written.insert(key).second) {
                continue;
            }
            out.key(key);
            write_camel(m.value, out);
        }
        out.end_object();
    } else if (value.IsArray()) {
        out.begin_array();
        for (rapidjson::SizeType i = 0; i < value.Size(); ++i) {
            write_camel(value[i], out);
        }
        out.end_array();
    } else if (value.IsString()) {
        out.string(std::string_view(value.GetString(), value.GetStringLength()));
    } else if (value.IsBool()) {
        out.boolean(value.GetBool());
    } else if (value.IsNumber()) {
        // Integers pass through double too, which is exact up to 2^53.
        out.number(value.GetDouble());
    } else {
        out.null();
    }
}

} // namespace

std::string record_json(const rapidjson::Value& value) {
    doc::JsonWriter out;
    write_camel(value, out);
    return out.take();
}

Error argument_refusal(const Error& error, std::string_view prefix) {
    const std::string& message = error.message;
    // The reader says "checks[0].expected: expected a number"; the tools name the place
    // "checks.0.expected".
    const auto colon = message.find(": ");
    std::string_view where = colon == std::string::npos
                                 ? std::string_view()
                                 : std::string_view(message).substr(0, colon);
    // The prefix is joined without a separator: "checks" fits a place that starts with "[0]" and
    // gives "checks.0", but before a place that starts with a name it must end in its own dot.
    std::string path(prefix);
    for (char c : where) {
        if (c == '[') {
            path += '.';
        } else if (c != ']') {
            path += c;
        }
    }
    // With no prefix, a place such as "[0].label" has become ".0.label" by now, so the leading dot
    // goes.
    if (!path.empty() && path.front() == '.') {
        path.erase(0, 1);
    }
    if (message.find("required member is missing") != std::string::npos) {
        const auto last = path.rfind('.');
        // Only the last part is named here: "checks.0.expected" is reported as 'expected'.
        return missing_argument(last == std::string::npos ? path : path.substr(last + 1));
    }
    return wrong_type(path);
}

Error refused_with(std::string message) {
    return Error{ErrorCode::Refused, std::move(message)};
}

std::string kind_word(std::string_view word) {
    std::string out;
    for (char c : trimmed_text(word)) {
        // Each space or "-" gives its own "_", so two spaces inside a word give two; only the ends
        // are trimmed.
        if (c == ' ' || c == '-') {
            out += '_';
        } else if (c >= 'A' && c <= 'Z') {
            out += static_cast<char>(c - 'A' + 'a');
        } else {
            out += c;
        }
    }
    return out;
}

std::string trimmed_text(std::string_view text) {
    const auto space = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r';
    };
    // The empty test must come first: front() on an empty view is undefined, and text of white
    // space alone is used up by this loop.
    while (!text.empty() && space(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && space(text.back())) {
        text.remove_suffix(1);
    }
    return std::string(text);
}

Result<std::optional<doc::Vector2>> point_argument(const ToolArguments& arguments,
                                                   std::string_view field) {
    auto numbers = arguments.numbers(field);
    if (!numbers) {
        return numbers.error();
    }
    // Not given is a success with an empty optional, so callers have three outcomes to tell apart.
    if (!*numbers) {
        return std::optional<doc::Vector2>{};
    }
    if ((*numbers)->size() != 2) {
        return wrong_type(field);
    }
    return std::optional<doc::Vector2>{
        doc::Vector2{static_cast<float>((**numbers)[0]), static_cast<float>((**numbers)[1])}};
}

Result<const doc::BodyModel*> body_called(const doc::SceneModel& scene, std::string_view name) {
    // All names are tried before any id, so a body named "b2" wins over another whose id is "b2".
    // The pointer returned leads into scene.bodies and lasts only while that list is unchanged.
    for (const doc::BodyModel& b : scene.bodies) {
        if (b.name == name) {
            return &b;
        }
    }
    for (const doc::BodyModel& b : scene.bodies) {
        if (b.id == name) {
            return &b;
        }
    }
    return refused_with("There is no body named '" + std::string(name) + "'.");
}

Status check_formula_against(const doc::SceneModel& scene, std::string_view text,
                             formula::FormulaPlace place, std::string_view prefix) {
    formula::SceneNames names(scene);
    const formula::NameScope scope = names.scope(place);
    formula::FormulaResult checked = formula::check_formula(text, scope);
    if (!checked) {
        return refused_with(std::string(prefix) +
                            formula::assistant_message(checked.error(), scope));
    }
    return {};
}

std::string comma_list(const std::vector<std::string>& items) {
    std::string out;
    for (const std::string& item : items) {
        out += (out.empty() ? "" : ", ") + item;
    }
    return out;
}

} // namespace vt::teaching
