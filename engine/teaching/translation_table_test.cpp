#include "teaching/translation_table.h"

#include <gtest/gtest.h>

namespace vt::teaching {
namespace {

TEST(TranslationTable, LooksUpExactKeysOnly) {
    TranslationTable table;
    EXPECT_EQ(table.look_up("Ball"), "Ball");
    table.set(R"({"Ball":"Μπάλα","Box":"Κουτί","Block":"Κουτί","When %@":"Όταν %@"})");

    struct Case {
        const char* english;
        const char* shown;
    };

    const Case cases[] = {
        {"Ball", "Μπάλα"},  {"Block", "Κουτί"},     {"ball", "ball"},
        {"Ball ", "Ball "}, {"When %@", "Όταν %@"}, {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(table.look_up(c.english), c.shown) << c.english;
    }
}

TEST(TranslationTable, UnreadableTablesEmptyIt) {
    // A lone surrogate escape is no text: it would make every text it reached unwritable.
    for (const char* text : {"[]", "{", "", "{}", R"({"Ball":3})", "\"Ball\"",
                             R"({"Ball":"Μπάλα\uDC00"})", R"({"Ball\uDFFF":"Μπάλα"})"}) {
        TranslationTable table;
        table.set(R"({"Ball":"Μπάλα"})");
        table.set(text);
        EXPECT_TRUE(table.empty()) << text;
        EXPECT_EQ(table.look_up("Ball"), "Ball") << text;
    }
}

TEST(Placeholders, FillInOrderOrByNumber) {
    const MessageValue values[] = {std::string_view("Μπάλα"), std::int64_t{3}, 2.5};

    struct Case {
        const char* text;
        const char* filled;
    };

    const Case cases[] = {
        {"When %@", "When Μπάλα"},
        {"%@ has %lld parts, %.2f m long", "Μπάλα has 3 parts, 2.50 m long"},
        {"%3$g m: %1$@", "2.5 m: Μπάλα"},
        {"100%% of %@", "100% of Μπάλα"},
        {"%lld", "%lld"},                  // the first value is a text, not a whole number
        {"%@ %@ %@ %@", "Μπάλα %@ %@ %@"}, // kinds that do not match stay as they are
        {"%5$@", "%5$@"},
        {"50% off", "50% off"},
        {"trailing %", "trailing %"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fill_placeholders(c.text, values), c.filled) << c.text;
    }
}

} // namespace
} // namespace vt::teaching
