#include "base/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace vt {
namespace {

TEST(Utf8, TellsWellFormedTextFromBytesThatAreNot) {
    struct Case {
        std::string text;
        bool valid;
    };

    const Case cases[] = {
        {"", true},
        {"plain ASCII text longer than eight bytes", true},
        {"Σώμα και μπάλα", true},
        {"\xE2\x82\xAC \xF0\x9F\x98\x80 \xF4\x8F\xBF\xBF", true}, // €, an emoji, U+10FFFF
        {"\xED\x9F\xBF", true},                                   // U+D7FF, just below surrogates
        {"\xED\xA0\x80", false},                                  // U+D800 encoded
        {"abcdefgh\xED\xBF\xBF", false},                          // U+DFFF after a fast stretch
        {"\xC0\xAF", false},                                      // overlong "/"
        {"\xE0\x80\xAF", false},                                  // overlong, three bytes
        {"\xF0\x8F\xBF\xBF", false},                              // overlong, four bytes
        {"\xF4\x90\x80\x80", false},                              // above U+10FFFF
        {"\xF5\x80\x80\x80", false},
        {"\x80", false},    // continuation without a lead
        {"caf\xC3", false}, // cut inside a character
        {"\xE2\x82", false},
        {"\xC3\x28", false}, // lead followed by ASCII
        {"\xFF", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(valid_utf8(c.text), c.valid) << testing::PrintToString(c.text);
    }
}

TEST(Utf8, FindsEncodedSurrogatesOnly) {
    EXPECT_TRUE(holds_encoded_surrogate("a\xED\xA0\x80"));
    EXPECT_TRUE(holds_encoded_surrogate("\xED\x9F\xBF\xED\xB0\x80")); // the second one
    EXPECT_FALSE(holds_encoded_surrogate("\xED\x9F\xBF Σώμα"));
    EXPECT_FALSE(holds_encoded_surrogate("\xED"));
}

} // namespace
} // namespace vt
