/*
 * Feeds values to the writer through its public methods and compares the text that take() hands
 * back. The number tests set the shortcut for small whole numbers against std::to_chars, the
 * object test checks nested reordering, and the string tests probe the eight-byte skip at its
 * edges. Cases get a fresh JsonWriter because failed_ is never reset and take() leaves out_
 * filled, so a reused writer would carry earlier text along.
 */
#include "document/json_writer.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>

namespace vt::doc {
namespace {

template <class F>
std::string shortest(F value) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

TEST(JsonWriterNumbers, WritesTheShortestFormOfEachWidth) {
    struct Case {
        double value;
        bool single;
        const char* text;
    };

    // The value column is double, so a single case is narrowed first: 1.0 / 3.0 becomes 0.33333334
    // as a float but needs sixteen digits as a double. 100000 turns into 1e+05 because five
    // characters beat six.
    const Case cases[] = {
        {1.0 / 3.0, true, "0.33333334"},
        {1.0 / 3.0, false, "0.3333333333333333"},
        {-10, true, "-10"},
        {6.674e-11, false, "6.674e-11"},
        {0, true, "0"},
        {-0.0, true, "0"},
        {99999, true, "99999"},
        {100000, true, "1e+05"},
        {123456, false, "123456"},
        {16, false, "16"},
        {-9.81, true, "-9.81"},
        {1e39, false, "1e+39"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        JsonWriter out;
        if (c.single) {
            out.number(static_cast<float>(c.value));
        } else {
            out.number(c.value);
        }
        EXPECT_EQ(out.take(), c.text);
    }
}

// The whole-number shortcut must agree with the general algorithm everywhere it applies.
TEST(JsonWriterNumbers, WholeNumbersAgreeWithToChars) {
    // The range passes 100000 on both sides, so the fallback is compared as well as the shortcut.
    // Whole numbers up to 120000 fit a float exactly, so the cast below loses nothing.
    for (double v = -120000; v <= 120000; v += 7) {
        JsonWriter a;
        a.number(v);
        ASSERT_EQ(a.take(), shortest(v));
        JsonWriter b;
        b.number(static_cast<float>(v));
        ASSERT_EQ(b.take(), shortest(static_cast<float>(v)));
    }
}

TEST(JsonWriterNumbers, NonFiniteFailsTheWriter) {
    for (double v : {std::nan(""), std::numeric_limits<double>::infinity(),
                     -std::numeric_limits<double>::infinity()}) {
        JsonWriter out;
        out.begin_array();
        // The number sits inside an array to show that take() replaces the whole text, not just
        // the element.
        out.number(v);
        out.end_array();
        EXPECT_TRUE(out.failed());
        EXPECT_EQ(out.take(), "null");
    }
}

TEST(JsonWriterObjects, SortsMembersAtEveryLevel) {
    JsonWriter out;
    out.begin_object();
    // Inner objects close first and are reordered within the same stretch of bytes, so the offsets
    // held by the outer frame stay right when it is sorted in turn.
    out.key("b");
    out.begin_object();
    out.key("z");
    out.integer(1);
    out.key("a");
    out.begin_array();
    out.integer(2);
    out.begin_object();
    out.key("y");
    out.null();
    out.key("x");
    out.boolean(true);
    out.end_object();
    out.end_array();
    out.end_object();
    out.key("a");
    out.string("é\"\n\x01");
    out.key("B"); // upper case sorts before lower case: keys compare as bytes
    out.begin_object();
    out.end_object();
    out.end_object();
    EXPECT_EQ(out.take(), R"({"B":{},"a":"é\"\n\u0001","b":{"a":[2,{"x":true,"y":null}],"z":1}})");
}

} // namespace
} // namespace vt::doc

namespace vt::doc {
namespace {

// The writer skips plain text eight bytes at a time; every position of an escaped byte, in texts
// shorter and longer than one word, must still be escaped.
TEST(JsonWriterStrings, EscapesEveryPositionAroundTheWordSkip) {
    const std::pair<char, std::string> escapes[] = {
        {'"', "\\\""}, {'\\', "\\\\"}, {'\n', "\\n"}, {'\x1f', "\\u001f"}, {'\0', "\\u0000"}};
    // Lengths 1 to 7 never enter the word loop, 8 to 15 leave room for one word and 16 to 20 for
    // two.
    for (std::size_t length = 1; length <= 20; ++length) {
        for (std::size_t at = 0; at < length; ++at) {
            for (const auto& [byte, escaped] : escapes) {
                std::string text(length, 'a');
                text[at] = byte;
                std::string expected(1, '"');
                expected.append(at, 'a');
                expected.append(escaped);
                expected.append(length - at - 1, 'a');
                expected.push_back('"');
                JsonWriter out;
                out.string(text);
                ASSERT_EQ(out.take(), expected) << length << " " << at;
            }
        }
    }
    JsonWriter greek;
    greek.string("Ελεύθερη πτώση μπάλας"); // bytes above 0x7F pass unchanged
    EXPECT_EQ(greek.take(), "\"Ελεύθερη πτώση μπάλας\"");
}

} // namespace
} // namespace vt::doc
