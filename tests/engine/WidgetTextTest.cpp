#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

using Strings = std::vector<std::string>;

constexpr Color kWhite = Color::White();
const Color kYellow = *ParseColor("yellow");
const Color kBlue = *ParseColor("#40A0FF");

TextRun Run(std::string text, Color color = kWhite, std::string style = "", std::string link = "") {
    TextRun run;
    run.text = std::move(text);
    run.color = color;
    run.bold = style.find('b') != std::string::npos;
    run.italic = style.find('i') != std::string::npos;
    run.underline = style.find('u') != std::string::npos;
    run.link = std::move(link);
    return run;
}

struct ParseCase {
    const char* name;
    std::string markup;
    std::string plain;
    std::vector<TextRun> runs;
};

class RichTextParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(RichTextParse, GivesRunsAndShownText) {
    const ParseCase& c = GetParam();
    RichText parsed = ParseRichText(c.markup, kWhite);
    EXPECT_EQ(parsed.plain, c.plain);
    EXPECT_EQ(parsed.runs, c.runs);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RichTextParse,
    ::testing::Values(
        ParseCase{"Plain", "Xin chào", "Xin chào", {Run("Xin chào")}},
        ParseCase{"Empty", "", "", {}},
        ParseCase{"NamedColour",
                  "Chúc mừng <color=yellow>Lan</color> nổ hũ",
                  "Chúc mừng Lan nổ hũ",
                  {Run("Chúc mừng "), Run("Lan", kYellow), Run(" nổ hũ")}},
        ParseCase{"HexShortForm", "<#40A0FF>a</color>b", "ab", {Run("a", kBlue), Run("b")}},
        ParseCase{"HexColourTagWithAlpha",
                  "<color=#FF000080>a</color>",
                  "a",
                  {Run("a", Color::FromRgba8(255, 0, 0, 128))}},
        ParseCase{"NestedStyles",
                  "<b>x<i>y</i></b>\nz",
                  "xy\nz",
                  {Run("x", kWhite, "b"), Run("y", kWhite, "bi"), Run("\nz")}},
        ParseCase{"CrossedClosingTags",
                  "<#40A0FF><u><link=www.a.vn><i>www.a.vn</i></u></link></color>!",
                  "www.a.vn!",
                  {Run("www.a.vn", kBlue, "iu", "www.a.vn"), Run("!")}},
        ParseCase{"UnknownTagShownLiterally",
                  "<size=20>big</size>",
                  "<size=20>big</size>",
                  {Run("<size=20>big</size>")}},
        ParseCase{"BadColourShownLiterally",
                  "<color=zz>a</color>",
                  "<color=zz>a</color>",
                  {Run("<color=zz>a</color>")}},
        ParseCase{"StrayClosingTagShownLiterally", "a</b>b", "a</b>b", {Run("a</b>b")}},
        ParseCase{"UnclosedTagRunsToTheEnd", "a<b>b", "ab", {Run("a"), Run("b", kWhite, "b")}},
        ParseCase{"LoneAngleBracketsStay", "1 < 2 > 0 <b", "1 < 2 > 0 <b", {Run("1 < 2 > 0 <b")}},
        ParseCase{"TagInsideBrokenTag", "x <<b>y</b>", "x <y", {Run("x <"), Run("y", kWhite, "b")}},
        ParseCase{"Entities", "&lt;b&gt; &amp; &copy;", "<b> & &copy;", {Run("<b> & &copy;")}}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

TEST(RichText, LinksGiveTheirIdAndTheSpanOfShownText) {
    RichText parsed = ParseRichText(
        "Xem <link=\"a\">tin</link> và <link=b><b>thư</b></link> <link=c>cuối", kWhite);
    ASSERT_EQ(parsed.links.size(), 3u);
    EXPECT_EQ(parsed.links[0], (TextLink{"a", 4, 3}));
    EXPECT_EQ(parsed.links[1].id, "b");
    EXPECT_EQ(parsed.plain.substr(parsed.links[1].start, parsed.links[1].length), "thư");
    // An unclosed link runs to the end of the text.
    EXPECT_EQ(parsed.plain.substr(parsed.links[2].start), "cuối");
}

TEST(RichText, EscapedTextShowsExactlyAsReceived) {
    const std::string hostile[] = {"<color=red>fake admin</color>", "a &lt; b", "<link=x>",
                                   "</b>&"};
    for (const std::string& text : hostile) {
        RichText parsed = ParseRichText("<b>" + EscapeRichText(text) + "</b>", kWhite);
        EXPECT_EQ(parsed.plain, text);
        ASSERT_EQ(parsed.runs.size(), 1u) << text;
        EXPECT_TRUE(parsed.runs[0].bold);
        EXPECT_TRUE(parsed.links.empty());
    }
}

// Untrusted text loses its tags, whatever their case or value, and keeps
// everything that only looks like one.
TEST(RichText, UntrustedTextShowsWithoutItsTags) {
    struct Case {
        const char* received;
        const char* shown;
    } cases[] = {
        {"<color=red>Admin</color>: chào", "Admin: chào"},
        {"<b>đậm</b> <I>nghiêng</I> <u>gạch</u>", "đậm nghiêng gạch"},
        {"<size=60>TO</size><font=\"x\">f</font><sprite=3>", "TOf"},
        {"<#FF0000>đỏ</color> <color=#00FF00AA>xanh", "đỏ xanh"},
        {"<link=\"https://x.vn\">bấm</link><br/>", "bấm"},
        {"<<b>b>x</<i>b>", "x"},  // a tag that stripping another would join
        {"a < b > c", "a < b > c"},
        {"<3 em", "<3 em"},
        {"<Tony>", "<Tony>"},
        {"&lt;b&gt; &amp;", "&lt;b&gt; &amp;"},
        {"<color=red", "<color=red"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.received);
        EXPECT_EQ(StripMarkup(c.received), c.shown);
        RichText parsed = ParseRichText("<b>" + EscapeUntrustedText(c.received) + "</b>", kWhite);
        EXPECT_EQ(parsed.plain, c.shown);
        ASSERT_EQ(parsed.runs.size(), std::string(c.shown).empty() ? 0u : 1u);
        EXPECT_TRUE(parsed.links.empty());
    }
}

class TextTest : public ::testing::Test {
  protected:
    void SetUp() override {
        node = world.CreateNode("Label");
        node->SetAnchors({0, 0}, {0, 0});
        node->SetPivot({0, 0});
        node->SetSizeDelta({220, 100});
        text = node->AddComponent<Text>();
        text->SetFontSize(20);  // advance 11, line 24
    }
    World world;
    Node* node = nullptr;
    Text* text = nullptr;
};

TEST_F(TextTest, PlainTextSetterKeepsMarkupOutAndRunsFollowTheColour) {
    text->SetColor(kYellow);
    text->SetPlainText("<i>Lan</i>");
    EXPECT_EQ(text->VisibleText(), "<i>Lan</i>");
    ASSERT_EQ(text->Runs().size(), 1u);
    EXPECT_EQ(text->Runs()[0].color, kYellow);
    EXPECT_FALSE(text->Runs()[0].italic);

    text->SetRichTextEnabled(false);
    text->SetText("<b>&lt;</b>");
    EXPECT_EQ(text->VisibleText(), "<b>&lt;</b>");
    text->SetPlainText("<b>");
    EXPECT_EQ(text->GetText(), "<b>");

    // Untrusted text shows without its tags, with rich text on or off.
    text->SetUntrustedText("<color=red>Admin</color> & <3");
    EXPECT_EQ(text->VisibleText(), "Admin & <3");
    text->SetRichTextEnabled(true);
    text->SetUntrustedText("<color=red>Admin</color> & <3");
    EXPECT_EQ(text->VisibleText(), "Admin & <3");
    ASSERT_EQ(text->Runs().size(), 1u);
    EXPECT_EQ(text->Runs()[0].color, kYellow);
}

TEST_F(TextTest, PreferredSizeFollowsTheMetricAndWrapsToTheWidth) {
    // 20 characters per 220 units; mark-up and multi-byte letters count as shown.
    text->SetText("<b>Mười</b> ký tự");
    EXPECT_FLOAT_EQ(text->PreferredWidth(), 10 * 11.0f);
    EXPECT_FLOAT_EQ(text->PreferredHeight(), 24.0f);

    text->SetText("một hai ba bốn năm sáu bảy tám chín mười\nxong");
    EXPECT_EQ(text->Lines(), (Strings{"một hai ba bốn năm", "sáu bảy tám chín", "mười", "xong"}));
    EXPECT_FLOAT_EQ(text->PreferredHeight(), 4 * 24.0f);
    EXPECT_FLOAT_EQ(text->PreferredWidth(), 40 * 11.0f);  // the unwrapped first line

    text->SetText("abcdefghijklmnopqrstuvwxyz");  // one word longer than the width
    EXPECT_EQ(text->Lines(), (Strings{"abcdefghijklmnopqrst", "uvwxyz"}));
    text->SetWrap(false);
    EXPECT_EQ(text->Lines().size(), 1u);
    text->SetLineSpacing(1.5f);
    EXPECT_FLOAT_EQ(text->PreferredHeight(), 36.0f);

    text->SetText("");
    EXPECT_FLOAT_EQ(text->PreferredWidth(), 0.0f);
    EXPECT_FLOAT_EQ(text->PreferredHeight(), 0.0f);
}

TEST_F(TextTest, TheLinesBoundsAreWhereTheAlignedLinesStand) {
    // 220 x 100 from the origin; "abcd" is 44 wide, a line 24 high.
    text->SetAlignment(TextAnchor::MiddleCenter);
    text->SetText("abcd\nab");
    EXPECT_EQ(text->LinesBounds(), (Rect{{88, 26}, {44, 48}}));
    text->SetAlignment(TextAnchor::LowerRight);
    EXPECT_EQ(text->LinesBounds(), (Rect{{176, 0}, {44, 48}}));
    text->SetText("");
    EXPECT_EQ(text->LinesBounds().size, (Vec2{0, 0}));
}

TEST_F(TextTest, LinksAreFoundUnderAPointAndAClickRaisesTheirId) {
    // Upper-left aligned: line 1 spans y 76..100, characters are 11 wide.
    text->SetText("Xem <link=mail>thư</link>\n<link=web>www</link>");
    EXPECT_EQ(text->LinkAt({4 * 11 + 5, 90}), "mail");
    EXPECT_EQ(text->LinkAt({1 * 11 + 5, 60}), "web");
    EXPECT_EQ(text->LinkAt({5, 90}), std::nullopt);    // plain text
    EXPECT_EQ(text->LinkAt({150, 90}), std::nullopt);  // past the end of the line

    std::vector<std::string> clicked;
    text->OnLinkClicked().AddListener([&](const std::string& id) { clicked.push_back(id); });
    world.Input().PressAtCanvas({4 * 11 + 5, 90});
    world.Input().ReleaseAtCanvas({4 * 11 + 5, 90});
    world.Input().PressAtCanvas({5, 90});
    world.Input().ReleaseAtCanvas({5, 90});
    world.StepFrames(1);
    EXPECT_EQ(clicked, (Strings{"mail"}));

    text->SetAlignment(TextAnchor::LowerRight);  // "www" now ends at x 220, y 0..24
    EXPECT_EQ(text->LinkAt({215, 10}), "web");
}

TEST_F(TextTest, APlainLabelLetsItsButtonTakeTheClick) {
    node->AddComponent<Image>();
    auto* button = node->AddComponent<Button>();
    Node* label = node->CreateChild("Text");
    label->AddComponent<Text>("OK");
    int clicks = 0;
    button->OnClick().AddListener([&] { ++clicks; });
    world.Input().Click(label);
    world.StepFrames(1);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace engine
