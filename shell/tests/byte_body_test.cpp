/*
 * Checks the two readers that turn the raw parts of a call into usable values: one takes a body
 * and yields the file's bytes, the other takes a named header and yields its text, or an empty
 * optional when it is absent. Both report bad input as an error result instead of repairing it, so
 * the refused values matter as much as the accepted ones.
 */
#include "lib/byte_body.h"

#include <gtest/gtest.h>

namespace vt::shell {
namespace {

TEST(FileBytes, AcceptsTheThreeForms) {
    struct Case {
        std::string_view json;
        std::string bytes;
    };

    // The explicit length 2 keeps the leading NUL, where a plain C string would end. Object
    // entries are placed by key, not by position: "0" holds 104, so the object listing "1" first
    // still gives "hi".
    const Case cases[] = {
        {"[104, 105]", "hi"},           {"[]", ""}, {"[0, 255]", std::string("\0\xff", 2)},
        {R"({"1":105,"0":104})", "hi"}, {"{}", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        auto r = file_bytes(CommandBody{false, std::string(c.json)});
        ASSERT_TRUE(r.ok()) << r.error().message;
        EXPECT_EQ(*r, c.bytes);
    }
    auto raw = file_bytes(CommandBody{true, std::string("\x01\x02", 2)});
    ASSERT_TRUE(raw.ok());
    EXPECT_EQ(*raw, std::string("\x01\x02", 2));
}

TEST(FileBytes, RefusesEverythingElse) {
    // Object keys must run from 0 without a gap, in plain decimal and without repeats: 0 and 2
    // leave out 1, while 01 and -0 are other spellings. Values must be whole numbers from 0 to
    // 255.
    const std::string_view cases[] = {
        "[300]",        "[-1]",
        "[1.5]",        "[\"a\"]",
        "[[1]]",        R"({"0":1,"2":2})",
        R"({"1":1})",   R"({"01":1,"1":2})",
        R"({"-0":1})",  R"({"a":1})",
        R"({"0":256})", R"({"0":1,"0":2})",
        "\"hi\"",       "104",
        "null",         "",
        "[1,",
    };
    for (std::string_view json : cases) {
        SCOPED_TRACE(json);
        auto r = file_bytes(CommandBody{false, std::string(json)});
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.error().message, "expected the file's bytes");
    }
}

TEST(RequestHeader, DecodesPercentEncodedUtf8) {
    const Headers headers = {
        {"x-title", "%CE%9A%CE%AF%CE%BD%CE%B7%CF%83%CE%B7%3A%201%2F2"},
        {"x-path", "~/a b.psim"},
        {"x-open", "1"},
    };
    auto title = read_header(headers, "x-title", true);
    ASSERT_TRUE(title.ok());
    EXPECT_EQ(title->value(), "Κίνηση: 1/2");
    auto path = read_header(headers, "x-path", true);
    ASSERT_TRUE(path.ok());
    EXPECT_EQ(path->value(), "~/a b.psim");
    // An absent header is a success without a value, unlike a present one that cannot be read.
    auto missing = read_header(headers, "x-kind", false);
    ASSERT_TRUE(missing.ok());
    EXPECT_FALSE(missing->has_value());
}

TEST(RequestHeader, PresentButUnreadableFails) {
    const std::string_view values[] = {
        "\xce\x9a",  // raw UTF-8 bytes
        "a\x01",     // a control character
        "%CE",       // half a character
        "%E2%28%A1", // not UTF-8
        "%00",       // NUL
        "100%",      // a lone percent sign
        "%zz",       "%4",
    };
    for (std::string_view v : values) {
        SCOPED_TRACE(v);
        const Headers headers = {{"x-title", std::string(v)}};
        auto r = read_header(headers, "x-title", true);
        ASSERT_FALSE(r.ok());
        EXPECT_NE(r.error().message.find("x-title"), std::string::npos);
    }
    // With the last argument false, a tab passes unchanged, but a byte above ASCII still fails.
    const Headers tab = {{"x-kind", "scene\t"}};
    auto plain = read_header(tab, "x-kind", false);
    ASSERT_TRUE(plain.ok());
    EXPECT_EQ(plain->value(), "scene\t");
    const Headers high = {{"x-kind", "sc\xe8ne"}};
    EXPECT_FALSE(read_header(high, "x-kind", false).ok());
}

} // namespace
} // namespace vt::shell
