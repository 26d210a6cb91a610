/*
 * Turns parsed RapidJSON values into C++ values and, on a mismatch, produces one message that says
 * where and why. The templates in the header choose a scalar, enum, case, object or array function
 * here for the type being read. A failure goes through ValueReader::fail into the shared
 * ReadContext, which keeps the first message, and the false result travels back up the calls. The
 * member lookups serve ObjectReader, which tests the key order once and then picks the sorted or
 * the cursor search.
 */
#include "document/json_reader.h"

#include "base/utf8.h"

#include <charconv>
#include <cmath>

namespace vt::doc {

// The path is turned into text at once, because callers pop their segments as they unwind; fail
// must therefore run while the failing member is still pushed. Keeping the first message preserves
// the cause when an outer reader fails as a consequence.
void ReadContext::fail(std::string_view message) {
    if (failed_) {
        return;
    }
    failed_ = true;
    std::string where = path();
    message_ = where.empty() ? std::string(message) : where + ": " + std::string(message);
}

std::string ReadContext::path() const {
    std::string text;
    for (const Segment& s : path_) {
        // push_key stores index -1, so a non-negative index marks an array position. Segments
        // bodies, 3, name give "bodies[3].name": an index takes no dot before it, and neither does
        // a key that starts the path.
        if (s.index >= 0) {
            char buf[24];
            auto r = std::to_chars(buf, buf + sizeof buf, s.index);
            text += '[';
            text.append(buf, r.ptr);
            text += ']';
        } else {
            if (!text.empty()) {
                text += '.';
            }
            text += s.key;
        }
    }
    return text;
}

std::string excerpt(std::string_view text) {
    constexpr std::size_t limit = 60;
    if (text.size() <= limit) {
        return std::string(text);
    }
    std::size_t cut = limit;
    // Step back over UTF-8 continuation bytes so that the cut falls between characters.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
        --cut;
    }
    return std::string(text.substr(0, cut)) + "…";
}

// Members are visited by position: comparing RapidJSON's member iterators is ambiguous under
// C++20's reversed comparison operators.
const rapidjson::Value* find_member(const rapidjson::Value& object, std::string_view key) {
    const auto begin = object.MemberBegin();
    const rapidjson::SizeType count = object.MemberCount();
    for (rapidjson::SizeType i = 0; i < count; ++i) {
        const auto& m = begin[i];
        if (std::string_view(m.name.GetString(), m.name.GetStringLength()) == key) {
            return &m.value;
        }
    }
    return nullptr;
}

// With 5 members and cursor 3 the order of visits is 3, 4, 0, 1, 2. A miss costs a full round and
// leaves a cursor that was within the count where it was.
const rapidjson::Value* find_member(const rapidjson::Value& object, std::string_view key,
                                    rapidjson::SizeType& cursor) {
    const auto begin = object.MemberBegin();
    const rapidjson::SizeType count = object.MemberCount();
    // A cursor equal to count is valid and wraps to 0 on the first step. A larger one would index
    // past the end: with count 2 and cursor 5, the first index would be 3.
    if (cursor > count) {
        cursor = 0;
    }
    for (rapidjson::SizeType n = 0; n < count; ++n) {
        rapidjson::SizeType i = cursor + n < count ? cursor + n : cursor + n - count;
        const auto& m = begin[i];
        if (m.name.GetStringLength() == key.size() &&
            std::string_view(m.name.GetString(), key.size()) == key) {
            cursor = i + 1;
            return &m.value;
        }
    }
    return nullptr;
}

namespace {

std::string_view name_of(const rapidjson::Value::Member& m) {
    return {m.name.GetString(), m.name.GetStringLength()};
}

} // namespace

bool members_sorted(const rapidjson::Value& object) {
    const auto begin = object.MemberBegin();
    const rapidjson::SizeType count = object.MemberCount();
    for (rapidjson::SizeType i = 1; i < count; ++i) {
        // Equal neighbours also count as unsorted, so an object with a duplicate key is searched
        // by find_member instead. Zero or one member passes as sorted.
        if (key_order(name_of(begin[i - 1]), name_of(begin[i])) >= 0) {
            return false;
        }
    }
    return true;
}

// The key, if present, lies in the half-open range [lo, hi). This holds only if members_sorted is
// true for the object; otherwise a present key can be missed.
const rapidjson::Value* find_sorted_member(const rapidjson::Value& object, std::string_view key) {
    const auto begin = object.MemberBegin();
    rapidjson::SizeType lo = 0;
    rapidjson::SizeType hi = object.MemberCount();
    while (lo < hi) {
        rapidjson::SizeType mid = lo + (hi - lo) / 2;
        int order = key_order(name_of(begin[mid]), key);
        if (order == 0) {
            return &begin[mid].value;
        }
        if (order < 0) {
            lo = mid + 1;
        } else {
            hi = mid;
        }
    }
    return nullptr;
}

namespace {

const char* type_name(const rapidjson::Value& v) {
    switch (v.GetType()) {
    case rapidjson::kNullType:
        return "null";
    case rapidjson::kFalseType:
    case rapidjson::kTrueType:
        return "a boolean";
    case rapidjson::kObjectType:
        return "an object";
    case rapidjson::kArrayType:
        return "an array";
    case rapidjson::kStringType:
        return "a string";
    case rapidjson::kNumberType:
        return "a number";
    }
    return "a value";
}

bool wrong_type(ValueReader& in, std::string_view expected) {
    std::string message = "expected ";
    message += expected;
    message += ", got ";
    message += type_name(in.json());
    return in.fail(message);
}

} // namespace

bool read_bool(ValueReader& in, bool& out) {
    if (!in.json().IsBool()) {
        return wrong_type(in, "a boolean");
    }
    out = in.json().GetBool();
    return true;
}

bool read_int(ValueReader& in, std::int64_t& out, std::int64_t lo, std::int64_t hi) {
    const rapidjson::Value& v = in.json();
    if (!v.IsNumber()) {
        return wrong_type(in, "an integer");
    }
    std::int64_t value = 0;
    // Whole numbers above the signed 64-bit maximum are not Int64 either, so they take the double
    // branch and are refused there by the range test.
    if (v.IsInt64()) {
        value = v.GetInt64();
    } else {
        // Integral numbers written with a fraction or an exponent ("16.0", "1e3") are integers too.
        double d = v.GetDouble();
        if (!std::isfinite(d) || d != std::floor(d)) {
            return in.fail("expected an integer, got a number with a fraction");
        }
        // This must precede the cast, since converting a double outside the 64-bit range is
        // undefined behaviour. The bound sits a little inside the true limit, about 9.223e18.
        if (d < -9.2e18 || d > 9.2e18) {
            return in.fail("integer is out of range");
        }
        value = static_cast<std::int64_t>(d);
    }
    // read_value passes the limits of the target type, so its later narrowing cast cannot change
    // the number: 300 for an 8-bit unsigned field stops here.
    if (value < lo || value > hi) {
        return in.fail("integer is out of range");
    }
    out = value;
    return true;
}

bool read_double(ValueReader& in, double& out) {
    const rapidjson::Value& v = in.json();
    if (!v.IsNumber()) {
        return wrong_type(in, "a number");
    }
    double d = v.GetDouble();
    if (!std::isfinite(d)) {
        return in.fail("number is out of range");
    }
    out = d;
    return true;
}

bool read_float(ValueReader& in, float& out) {
    double d = 0;
    if (!read_double(in, d)) {
        return false;
    }
    // A value beyond the 32-bit range would become infinity here and make the scene unwritable
    // later; it is refused now, while the reader can still say which member it was.
    auto f = static_cast<float>(d);
    // For example, 1e39 is a finite double and passes read_double, but exceeds the float maximum
    // of about 3.4e38. A tiny value such as 1e-50 rounds to zero and is accepted.
    if (!std::isfinite(f)) {
        return in.fail("number is out of range for a 32-bit value");
    }
    out = f;
    return true;
}

bool read_string(ValueReader& in, std::string& out) {
    const rapidjson::Value& v = in.json();
    if (!v.IsString()) {
        return wrong_type(in, "a string");
    }
    std::string_view text(v.GetString(), v.GetStringLength());
    if (holds_encoded_surrogate(text)) {
        return in.fail(lone_surrogate_message);
    }
    out.assign(text);
    return true;
}

bool read_enum_index(ValueReader& in, const std::string_view* names, std::size_t count,
                     std::size_t& index) {
    const rapidjson::Value& v = in.json();
    if (!v.IsString()) {
        return wrong_type(in, "a string");
    }
    std::string_view text(v.GetString(), v.GetStringLength());
    if (holds_encoded_surrogate(text)) {
        return in.fail(lone_surrogate_message);
    }
    // The position found becomes the enumerator value in read_value, so names must follow
    // enumerator order with values counting from 0. The index is left untouched when nothing
    // matches.
    for (std::size_t i = 0; i < count; ++i) {
        if (names[i] == text) {
            index = i;
            return true;
        }
    }
    std::string message = "unknown value \"";
    message += excerpt(text);
    message += "\" (expected ";
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) {
            // Three names a, b, c read as "a", "b" or "c"; a single name gets no separator.
            message += i + 1 == count ? " or " : ", ";
        }
        message += '"';
        message += names[i];
        message += '"';
    }
    message += ')';
    return in.fail(message);
}

// On success, member points into the parsed document rather than to a copy, so the document must
// stay alive while the case is read. On failure, index and member keep their old values.
bool read_case(ValueReader& in, const std::string_view* names, std::size_t count,
               std::size_t& index, const rapidjson::Value*& member) {
    if (!expect_object(in)) {
        return false;
    }
    const rapidjson::Value& v = in.json();
    // Both {} and an object with two cases are refused, so the dereference of MemberBegin below
    // has a member to reach.
    if (v.MemberCount() != 1) {
        std::string message = "expected an object with exactly one of ";
        for (std::size_t i = 0; i < count; ++i) {
            if (i > 0) {
                message += ", ";
            }
            message += names[i];
        }
        return in.fail(message);
    }
    const auto& m = *v.MemberBegin();
    std::string_view name(m.name.GetString(), m.name.GetStringLength());
    for (std::size_t i = 0; i < count; ++i) {
        if (names[i] == name) {
            index = i;
            member = &m.value;
            return true;
        }
    }
    std::string message = "unknown kind \"";
    message += excerpt(name);
    message += '"';
    return in.fail(message);
}

// Call this before touching members: RapidJSON's member functions require an object and assert
// otherwise.
bool expect_object(ValueReader& in) {
    if (!in.json().IsObject()) {
        return wrong_type(in, "an object");
    }
    return true;
}

// read_value relies on this check before it asks for the size and indexes the elements.
bool expect_array(ValueReader& in) {
    if (!in.json().IsArray()) {
        return wrong_type(in, "an array");
    }
    return true;
}

} // namespace vt::doc
