/*
 * Pins the chat's text rules as plain input and output pairs, with no world or nodes: first how
 * sender and text become safe rich-text rows, then line heights, the preview, typed-text checks
 * and the lookups.
 */
#include "shell/ChatRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace shell::chat {
namespace {

TEST(ChatRules, WorldRowsColourOnlyTheirOwnMarkUp) {
    struct Case {
        const char* sender;
        const char* text;
        const char* row;
    } cases[] = {
        {"admin", "Bảo trì lúc 2h", "<color=yellow>[admin]: Bảo trì lúc 2h</color>"},
        {"AdMiN", "x", "<color=yellow>[AdMiN]: x</color>"},
        {"lan", "chào", "<color=lime> lan: </color>chào"},
        {"minh", "chào", "<color=aqua> minh: </color>chào"},
        // A player cannot pass as the administration, colour a line or add a
        // link: the tags are dropped, and only the client's own mark-up stays.
        {"<color=yellow>[admin]", "</color><link=http://x>nhấn</link>",
         "<color=aqua> [admin]: </color>nhấn"},
        {"minh", "1 < 2 & <3", "<color=aqua> minh: </color>1 &lt; 2 &amp; &lt;3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sender);
        // The third argument is the viewer's own name, so "lan" turns lime and others aqua;
        // "[admin]", left once its tags are dropped, is not "admin" and stays aqua.
        EXPECT_EQ(WorldRow(c.sender, c.text, "lan"), c.row);
    }
    EXPECT_EQ(PlainLine("a<b", "x&y"), "a&lt;b: x&amp;y");
    EXPECT_EQ(PlainLine("<color=red>Admin</color>", "<b>chào</b>"), "Admin: chào");
}

TEST(ChatRules, LineHeightsPreviewAndTypedTexts) {
    // The width is divided by 2.5: 36 gives 50, 40 and 80 give 80, and 100 is kept.
    EXPECT_EQ(LineHeight(90, 2.5f), 50.0f);
    EXPECT_EQ(LineHeight(100, 2.5f), 80.0f);
    EXPECT_EQ(LineHeight(200, 2.5f), 80.0f);
    EXPECT_EQ(LineHeight(250, 2.5f), 100.0f);

    EXPECT_EQ(PreviewText({}), "");
    // Input runs newest first, so the preview reverses it and ends each line with a break.
    EXPECT_EQ(PreviewText({"c", "b"}), "b\nc\n");
    EXPECT_EQ(PreviewText({"d", "c", "b", "a"}), "b\nc\nd\n") << "three newest, oldest first";

    EXPECT_EQ(CheckTyped(""), TypedText::Empty);
    EXPECT_EQ(CheckTyped("chào"), TypedText::Fits);
    EXPECT_EQ(CheckTyped(std::string(32768, 'a')), TypedText::TooLong);

    EXPECT_EQ(GameIndexOf("1"), 0);
    EXPECT_EQ(GameIndexOf("poker"), 7);
    EXPECT_EQ(GameIndexOf("chess"), std::nullopt);
    EXPECT_EQ(QuickMessages(0).at(2), "Cứ từ từ");
    EXPECT_TRUE(QuickMessages(8).empty());
    // Only the part after "ico_emo_" is the code; other sprite names yield an empty string.
    EXPECT_EQ(EmoticonCode("ico_emo_7"), "7");
    EXPECT_EQ(EmoticonCode("marker_online"), "");
}

}  // namespace
}  // namespace shell::chat
