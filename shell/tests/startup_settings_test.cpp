/*
 * Checks how the endpoint's port and on/off state are settled from two sources, the JSON text of a
 * settings file and the text of a variable. The first table covers the number parser for the
 * variable, the second the reading of the file, and the third the merge, where a usable variable
 * wins over the file.
 */
#include "lib/startup_settings.h"

#include <gtest/gtest.h>

namespace vt::shell {
namespace {

TEST(PortVariable, ParsesUnsignedSixteenBit) {
    struct Case {
        std::string_view text;
        std::optional<std::uint16_t> port;
    };

    // The range is judged by value, not by length: 065535 passes with its leading zero and 65536
    // fails. One plus sign is accepted, but trailing text fails the whole parse instead of
    // yielding the digits before it.
    const Case cases[] = {
        {"9000", 9000},          {"+9000", 9000},          {"0", 0},
        {"65535", 65535},        {"065535", 65535},        {"65536", std::nullopt},
        {"70000", std::nullopt}, {"9000x", std::nullopt},  {"-9000", std::nullopt},
        {"+", std::nullopt},     {"-", std::nullopt},      {"", std::nullopt},
        {" 9000", std::nullopt}, {"++9000", std::nullopt}, {"99999999999999999999", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parse_port_variable(c.text), c.port);
    }
}

TEST(EndpointSettings, FileValuesOnlyOfTheRightType) {
    struct Case {
        std::optional<std::string_view> text;
        bool enabled;
        std::uint16_t port;
    };

    // Each field falls back on its own: with enabled given as a string the state stays false but
    // port 9100 is kept, and with port 70000 the state stays true while the port returns to 8766.
    const Case cases[] = {
        {std::nullopt, false, 8766},
        {"", false, 8766},
        {"not json", false, 8766},
        {"[1024]", false, 8766},
        {R"({"enabled":true,"port":9100})", true, 9100},
        {R"({"enabled":"true","port":9100})", false, 9100},
        {R"({"enabled":true,"port":70000})", true, 8766},
        {R"({"port":"8767"})", false, 8766},
        {R"({"port":9100.5})", false, 8766},
        {R"({"port":1023})", false, 8766},
        {R"({"port":1024})", false, 1024},
        {R"({"port":65535,"other":1})", false, 65535},
        {R"({"port":-2000})", false, 8766},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.value_or("(no file)"));
        const EndpointSettings s = read_endpoint_settings(c.text);
        EXPECT_EQ(s.enabled, c.enabled);
        EXPECT_EQ(s.port, c.port);
    }
}

TEST(EndpointSettings, VariableAbove1023Overrides) {
    const EndpointSettings file{.enabled = false, .port = 9100};

    struct Case {
        std::optional<std::string_view> variable;
        bool enabled;
        std::uint16_t port;
    };

    // A variable of 1024 or more also turns the endpoint on, although the file has it off.
    const Case cases[] = {
        {std::nullopt, false, 9100}, {"80", false, 9100},    {"1023", false, 9100},
        {"1024", true, 1024},        {"+9000", true, 9000},  {"9000x", false, 9100},
        {"-9000", false, 9100},      {"70000", false, 9100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variable.value_or("(unset)"));
        const EndpointSettings s = effective_endpoint_settings(file, c.variable);
        EXPECT_EQ(s.enabled, c.enabled);
        EXPECT_EQ(s.port, c.port);
    }
}

} // namespace
} // namespace vt::shell
