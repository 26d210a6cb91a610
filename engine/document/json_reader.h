#pragma once

// Reading records from a parsed JSON value.
//
// A record type T is made readable (and writable, see json_codec.h) by one function template
// found by argument-dependent lookup:
//
//     template <class Io> void describe(Io& io, T& record) {
//         io.member("name", record.name);               // required, always written
//         io.member_or("conserve", record.conserve, true); // absent or null reads as the fallback
//         io.optional("charge", record.charge);         // std::optional: written when present;
//                                                       // std::vector: written when not empty
//     }
//
// String enumerations declare `names_of(E)` returning their names in enumerator order. Records
// stored as an object with one member named after the case (`{"stick":{}}`) are std::variants
// whose alternatives are records, with `case_names(const V*)` naming the cases. A type with its
// own form declares `read_json(ValueReader&, T&)` and `write_json(JsonWriter&, const T&)`.

#include <rapidjson/document.h>

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace vt::doc {

/// Where the reader is and the first problem it met.
class ReadContext {
public:
    /// Records the first failure, with the member path where it happened; later ones are ignored.
    void fail(std::string_view message);

    bool failed() const { return failed_; }

    /// "bodies[3].material.density: expected a number", or the bare message at the root.
    const std::string& message() const { return message_; }

    void push_key(std::string_view key) { path_.push_back({key, -1}); }

    void push_index(std::size_t index) { path_.push_back({{}, static_cast<long>(index)}); }

    void pop() { path_.pop_back(); }

    /// The current member path in the form used by messages.
    std::string path() const;

private:
    struct Segment {
        std::string_view key;
        long index;
    };

    std::vector<Segment> path_;
    std::string message_;
    bool failed_ = false;
};

class ValueReader;

template <class T>
bool read_value(ValueReader& in, T& out);

/// Byte order of two keys: negative, zero or positive. Keys are short, so an inline loop beats a
/// call to memcmp.
inline int key_order(std::string_view a, std::string_view b) {
    const std::size_t n = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (a[i] != b[i]) {
            return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[i]) ? -1 : 1;
        }
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

/// True when the members' keys are in strictly ascending byte order, as the engine writes them.
bool members_sorted(const rapidjson::Value& object);

/// Binary search for `key` in an object whose keys are strictly ascending.
const rapidjson::Value* find_sorted_member(const rapidjson::Value& object, std::string_view key);

/// `text` cut to a length fit for a message ("…" marks the cut, never inside a character).
std::string excerpt(std::string_view text);

/// The member of `object` named `key` (null included), or null when there is none.
const rapidjson::Value* find_member(const rapidjson::Value& object, std::string_view key);

/// As `find_member`, searching from position `cursor` on (and then from the start), and leaving
/// `cursor` just after the member found. Members asked for in the order they are stored are
/// each found at the first look.
const rapidjson::Value* find_member(const rapidjson::Value& object, std::string_view key,
                                    rapidjson::SizeType& cursor);

/// A JSON value being read, with its context. Custom codecs receive one.
class ValueReader {
public:
    ValueReader(const rapidjson::Value& value, ReadContext& context)
        : value_(value), context_(context) {}

    const rapidjson::Value& json() const { return value_; }

    ReadContext& context() const { return context_; }

    /// Records `message` at the current path and answers false, for `return in.fail(...)`.
    bool fail(std::string_view message) const {
        context_.fail(message);
        return false;
    }

private:
    const rapidjson::Value& value_;
    ReadContext& context_;
};

/// The reading side of `describe`: looks members up by key in one JSON object.
class ObjectReader {
public:
    static constexpr bool reading = true;

    ObjectReader(const rapidjson::Value& object, ReadContext& context)
        : object_(object), context_(context) {}

    /// True when the member is present and not null.
    bool has(std::string_view key) const { return find(key) != nullptr; }

    template <class T>
    void member(std::string_view key, T& field) {
        if (context_.failed()) {
            return;
        }
        const rapidjson::Value* v = find(key);
        if (v == nullptr) {
            context_.push_key(key);
            context_.fail("required member is missing");
            context_.pop();
            return;
        }
        read_member(key, *v, field);
    }

    template <class T, class U>
    void member_or(std::string_view key, T& field, U&& fallback) {
        if (context_.failed()) {
            return;
        }
        const rapidjson::Value* v = find(key);
        if (v == nullptr) {
            field = std::forward<U>(fallback);
            return;
        }
        read_member(key, *v, field);
    }

    template <class T>
    void optional(std::string_view key, std::optional<T>& field) {
        if (context_.failed()) {
            return;
        }
        const rapidjson::Value* v = find(key);
        if (v == nullptr) {
            field.reset();
            return;
        }
        T value{};
        if (read_member(key, *v, value)) {
            field = std::move(value);
        }
    }

    template <class T>
    void optional(std::string_view key, std::vector<T>& field) {
        member_or(key, field, std::vector<T>{});
    }

    /// A member that is read but never written (an older name of another member).
    template <class T>
    void read_only(std::string_view key, T& field) {
        optional(key, field);
    }

private:
    const rapidjson::Value* find(std::string_view key) const {
        if (sorted_ < 0) {
            sorted_ = members_sorted(object_) ? 1 : 0;
        }
        const rapidjson::Value* v =
            sorted_ ? find_in_sorted(key) : find_member(object_, key, cursor_);
        return v == nullptr || v->IsNull() ? nullptr : v;
    }

    // Keys asked for in ascending order walk the sorted members once, so that an absent member
    // costs one comparison; a key asked for out of order falls back to a binary search.
    const rapidjson::Value* find_in_sorted(std::string_view key) const {
        if (key_order(key, last_key_) <= 0 && !last_key_.empty()) {
            return find_sorted_member(object_, key);
        }
        last_key_ = key;
        const auto begin = object_.MemberBegin();
        const rapidjson::SizeType count = object_.MemberCount();
        while (cursor_ < count) {
            const auto& m = begin[cursor_];
            int order = key_order({m.name.GetString(), m.name.GetStringLength()}, key);
            if (order == 0) {
                ++cursor_;
                return &m.value;
            }
            if (order > 0) {
                return nullptr;
            }
            ++cursor_;
        }
        return nullptr;
    }

    template <class T>
    bool read_member(std::string_view key, const rapidjson::Value& v, T& field) {
        context_.push_key(key);
        ValueReader in(v, context_);
        bool ok = read_value(in, field);
        context_.pop();
        return ok;
    }

    const rapidjson::Value& object_;
    ReadContext& context_;
    mutable rapidjson::SizeType cursor_ = 0;
    mutable int sorted_ = -1; // unknown until the first lookup
    mutable std::string_view last_key_;
};

// ---- value codecs ----------------------------------------------------------------------------

template <class T>
concept Described = requires(ObjectReader& io, T& t) {
    describe(io, t);
};

template <class T>
concept NamedEnum = std::is_enum_v<T> && requires(T t) {
    names_of(t);
};

template <class T>
concept CustomRead = requires(ValueReader& in, T& t) {
    { read_json(in, t) } -> std::same_as<bool>;
};

template <class T>
struct IsVector : std::false_type {};

template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

template <class T>
struct IsOptional : std::false_type {};

template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
struct IsVariant : std::false_type {};

template <class... Ts>
struct IsVariant<std::variant<Ts...>> : std::true_type {};

bool read_bool(ValueReader& in, bool& out);
bool read_int(ValueReader& in, std::int64_t& out, std::int64_t lo, std::int64_t hi);
bool read_double(ValueReader& in, double& out);
bool read_float(ValueReader& in, float& out);
/// Why a string that held a surrogate escape without its pair is refused (the text would not be
/// UTF-8 when written back).
inline constexpr std::string_view lone_surrogate_message =
    "the text holds a surrogate escape without its pair (\\uD800 to \\uDFFF), which stands for "
    "no character";

bool read_string(ValueReader& in, std::string& out);
/// Reads a string and finds it in `names`; an unknown name fails with the list of known ones.
bool read_enum_index(ValueReader& in, const std::string_view* names, std::size_t count,
                     std::size_t& index);
/// Checks that the value is an object with exactly one member and finds the member's name in
/// `names`; `member` receives the member's value.
bool read_case(ValueReader& in, const std::string_view* names, std::size_t count,
               std::size_t& index, const rapidjson::Value*& member);
bool expect_object(ValueReader& in);
bool expect_array(ValueReader& in);

template <class V, std::size_t I = 0>
bool read_alternative(ValueReader& in, std::size_t index, V& out) {
    if constexpr (I < std::variant_size_v<V>) {
        if (index == I) {
            std::variant_alternative_t<I, V> alt{};
            if (!read_value(in, alt)) {
                return false;
            }
            out = std::move(alt);
            return true;
        }
        return read_alternative<V, I + 1>(in, index, out);
    } else {
        return false;
    }
}

template <class T>
bool read_value(ValueReader& in, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
        return read_bool(in, out);
    } else if constexpr (std::is_same_v<T, float>) {
        return read_float(in, out);
    } else if constexpr (std::is_same_v<T, double>) {
        return read_double(in, out);
    } else if constexpr (std::is_integral_v<T>) {
        std::int64_t v = 0;
        if (!read_int(in, v, std::numeric_limits<T>::min(), std::numeric_limits<T>::max())) {
            return false;
        }
        out = static_cast<T>(v);
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        return read_string(in, out);
    } else if constexpr (CustomRead<T>) {
        return read_json(in, out);
    } else if constexpr (NamedEnum<T>) {
        constexpr auto names = names_of(T{});
        std::size_t index = 0;
        if (!read_enum_index(in, names.data(), names.size(), index)) {
            return false;
        }
        out = static_cast<T>(index);
        return true;
    } else if constexpr (IsVector<T>::value) {
        if (!expect_array(in)) {
            return false;
        }
        const auto& array = in.json();
        out.clear();
        out.reserve(array.Size());
        for (rapidjson::SizeType i = 0; i < array.Size(); ++i) {
            in.context().push_index(i);
            ValueReader item(array[i], in.context());
            typename T::value_type value{};
            bool ok = read_value(item, value);
            in.context().pop();
            if (!ok) {
                return false;
            }
            out.push_back(std::move(value));
        }
        return true;
    } else if constexpr (IsVariant<T>::value) {
        constexpr auto names = case_names(static_cast<const T*>(nullptr));
        static_assert(names.size() == std::variant_size_v<T>);
        std::size_t index = 0;
        const rapidjson::Value* member = nullptr;
        if (!read_case(in, names.data(), names.size(), index, member)) {
            return false;
        }
        in.context().push_key(names[index]);
        ValueReader inner(*member, in.context());
        bool ok = read_alternative(inner, index, out);
        in.context().pop();
        return ok;
    } else if constexpr (Described<T>) {
        if (!expect_object(in)) {
            return false;
        }
        ObjectReader io(in.json(), in.context());
        describe(io, out);
        return !in.context().failed();
    } else {
        static_assert(sizeof(T) == 0, "no JSON form for this type");
    }
}

} // namespace vt::doc
