/*
 * Checks three guards for JSON: a scan for the byte where brackets nest past a limit, a parser
 * that gives back a discarded value and a reason for bad text, and a short form of values for
 * messages that stays small.
 */
#include "engine/JsonLimits.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace engine {
namespace {

TEST(JsonLimitsTest, CountsOnlyTheBracketsOutsideTexts) {
    struct Case {
        std::string text;
        int limit;
        // The zero-based byte of the first bracket past the limit, or empty if none is. In
        // "[[[1]]]" with limit 2 that is the third bracket, at byte 2. Braces and square brackets
        // share one count.
        std::optional<std::size_t> past_at;
    };
    const Case cases[] = {
        {"[[1]]", 2, std::nullopt},
        {"[[[1]]]", 2, 2},
        {R"({"a": {"b": [0]}})", 2, 12},
        {R"(["[[[[", "{{{{"])", 1, std::nullopt},
        {R"(["\"[[[["])", 1, std::nullopt},       // an escaped quote keeps the text open
        {R"(["\\", [[1]]])", 2, 8},              // an escaped backslash closes it
        {"]]]][[", 1, 5},                         // stray closers do not buy depth
        {"", 1, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FindNestingPastLimit(c.text, c.limit), c.past_at) << c.text;
    }
}

TEST(JsonLimitsTest, ParsingRefusesDeepNestingAndSaysWhy) {
    std::string problem;
    EXPECT_EQ(ParseBoundedJson(R"({"a": [1, 2]})", &problem)["a"][1], 2);
    EXPECT_TRUE(problem.empty());

    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    EXPECT_TRUE(ParseBoundedJson(deep, &problem).is_discarded());
    EXPECT_NE(problem.find("deeper than 256 levels (at byte 256)"), std::string::npos) << problem;

    EXPECT_TRUE(ParseBoundedJson("{\"a\": ", &problem).is_discarded());
    EXPECT_TRUE(problem.starts_with("is not valid JSON: ")) << problem;
    // The library's own prefix is kept out of the message.
    EXPECT_EQ(problem.find("[json.exception"), std::string::npos);

    EXPECT_TRUE(ParseBoundedJson("// note\n{}", &problem).is_discarded());
    EXPECT_TRUE(ParseBoundedJson("// note\n{}", &problem, JsonComments::Ignored).is_object());
}

TEST(JsonLimitsTest, ShortJsonNeverWritesOutABigValue) {
    using nlohmann::json;
    EXPECT_EQ(ShortJson(json(7)), "7");
    EXPECT_EQ(ShortJson(json(nullptr)), "null");
    EXPECT_EQ(ShortJson(json("ok")), "\"ok\"");
    EXPECT_EQ(ShortJson(json::parse("[1, 2]")), "[1,2]");
    EXPECT_EQ(ShortJson(json::parse(R"({"k": [1]})")), "an object of 1 key");
    // Just two items, but one is itself an array, so they are counted and not written out.
    EXPECT_EQ(ShortJson(json::array({json::array(), 1})), "an array of 2 items");
    EXPECT_EQ(ShortJson(json(std::vector<int>(1000, 1))), "an array of 1000 items");
    const std::string shown = ShortJson(json(std::string(10000, 'x')));
    EXPECT_LT(shown.size(), 70u);
    EXPECT_NE(shown.find("(10000 bytes)"), std::string::npos);
    // A cut never splits a character.
    const std::string vietnamese = ShortJson(json(std::string(39, 'a') + "ế and more text"));
    // "ế" takes three bytes in UTF-8, so the cut falls back to the 39 letters before it: 39 + 3 +
    // 14 bytes make the 56 reported.
    EXPECT_EQ(vietnamese, "\"" + std::string(39, 'a') + "\"... (56 bytes)");
}

}  // namespace
}  // namespace engine
