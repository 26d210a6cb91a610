#pragma once

// Writing records described by `describe` (see json_reader.h), and reading or writing a whole
// record from or to text.

#include "base/result.h"
#include "document/json_reader.h"
#include "document/json_writer.h"

namespace vt::doc {

class ObjectWriter;

template <class T>
void write_value(JsonWriter& out, const T& value);

template <class T>
concept CustomWrite = requires(JsonWriter& out, const T& t) {
    write_json(out, t);
};

/// The writing side of `describe`: writes the members of one JSON object.
///
/// `describe` takes its record by non-const reference so that one function serves both sides;
/// the writer never changes what it is given.
class ObjectWriter {
public:
    static constexpr bool reading = false;

    explicit ObjectWriter(JsonWriter& out) : out_(out) {}

    bool has(std::string_view) const { return false; }

    template <class T>
    void member(std::string_view key, const T& field) {
        out_.key(key);
        write_value(out_, field);
    }

    template <class T, class U>
    void member_or(std::string_view key, const T& field, U&&) {
        member(key, field);
    }

    template <class T>
    void optional(std::string_view key, const std::optional<T>& field) {
        if (field) {
            member(key, *field);
        }
    }

    template <class T>
    void optional(std::string_view key, const std::vector<T>& field) {
        if (!field.empty()) {
            member(key, field);
        }
    }

    template <class T>
    void read_only(std::string_view, const T&) {}

private:
    JsonWriter& out_;
};

template <class T>
void write_value(JsonWriter& out, const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        out.boolean(value);
    } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
        out.number(value);
    } else if constexpr (std::is_integral_v<T>) {
        out.integer(static_cast<std::int64_t>(value));
    } else if constexpr (std::is_same_v<T, std::string>) {
        out.string(value);
    } else if constexpr (CustomWrite<T>) {
        write_json(out, value);
    } else if constexpr (NamedEnum<T>) {
        constexpr auto names = names_of(T{});
        auto index = static_cast<std::size_t>(value);
        if (index >= names.size()) {
            out.fail();
            out.null();
            return;
        }
        out.string(names[index]);
    } else if constexpr (IsVector<T>::value) {
        out.begin_array();
        for (const auto& item : value) {
            write_value(out, item);
        }
        out.end_array();
    } else if constexpr (IsVariant<T>::value) {
        constexpr auto names = case_names(static_cast<const T*>(nullptr));
        out.begin_object();
        out.key(names[value.index()]);
        std::visit([&out](const auto& alt) { write_value(out, alt); }, value);
        out.end_object();
    } else if constexpr (Described<T>) {
        out.begin_object();
        ObjectWriter io(out);
        describe(io, const_cast<T&>(value));
        out.end_object();
    } else {
        static_assert(sizeof(T) == 0, "no JSON form for this type");
    }
}

/// Parses `text` as JSON with the engine's settings: iterative (no recursion, so any nesting
/// depth is safe), UTF-8 validated, full-precision numbers. The parse happens in place: the
/// document's strings live in `text`, which must outlive it and no longer holds the JSON.
/// Fails with the parser's message and the byte offset of the problem.
Status parse_json(std::string& text, rapidjson::Document& document);

/// The error to report for `json`, which `parse_json` refused with `parse_error`: when the parse
/// stopped at a high surrogate escape without its low partner, the error names the member that
/// holds it ("metadata.title: ..."), as the reader names a lone low surrogate; otherwise
/// `parse_error` as it is.
Error name_lone_surrogate(std::string_view json, Error parse_error);

/// Reads one record from a parsed value; fails with a message naming the member path.
template <class T>
Result<T> read_record(const rapidjson::Value& json) {
    ReadContext context;
    ValueReader in(json, context);
    T value{};
    if (!read_value(in, value)) {
        return Error{ErrorCode::Unreadable, context.message()};
    }
    return value;
}

/// Parses `text` and reads one record from it.
template <class T>
Result<T> read_record_text(std::string_view json) {
    std::string text(json);
    rapidjson::Document document;
    Status parsed = parse_json(text, document);
    if (!parsed) {
        return name_lone_surrogate(json, parsed.error());
    }
    return read_record<T>(document);
}

/// Writes one record as compact JSON text, or "null" if it holds a value JSON cannot hold.
template <class T>
std::string write_record(const T& value) {
    JsonWriter out;
    write_value(out, value);
    return out.take();
}

} // namespace vt::doc
