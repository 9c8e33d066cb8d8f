/*
 * Pins down the helpers that check or rewrite text: links a server sends, SMS links, addresses for
 * the log and account text. The link rules run as a table over both page kinds, while an SMS link
 * is built, compared and parsed again to show that encoding loses nothing. The functions are
 * called directly, so no fixture or order of calls is involved.
 */
#include "shell/SafeLinks.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/platform/UrlOpener.h"

namespace shell {
namespace {

struct LinkCase {
    const char* link;
    bool secure_page;
    bool plain_page;
};

class ServerLinkTest : public ::testing::TestWithParam<LinkCase> {};

TEST_P(ServerLinkTest, OpensOnlyTheSchemesThePageKindAllows) {
    const LinkCase& c = GetParam();
    EXPECT_EQ(IsAllowedServerLink(c.link, ServerLinkKind::SecurePage), c.secure_page) << c.link;
    EXPECT_EQ(IsAllowedServerLink(c.link, ServerLinkKind::PlainPage), c.plain_page) << c.link;
}

INSTANTIATE_TEST_SUITE_P(
    Links, ServerLinkTest,
    ::testing::Values(LinkCase{"https://pay.example.org/captcha?id=1", true, true},
                      LinkCase{"http://shop.example.org/app", false, true},
                      LinkCase{"javascript:alert(1)", false, false},
                      LinkCase{"file:///etc/passwd", false, false},
                      LinkCase{"intent://scan#Intent;end", false, false},
                      LinkCase{"sms:8085?body=x", false, false}, LinkCase{"https://", false, false},
                      LinkCase{"", false, false},
                      LinkCase{"https://example.org/\nSet-Cookie: x", false, false}));

TEST(SmsLinkTest, EncodesTheBodySoNothingCanAddParameters) {
    // A raw & would end the body and start a second parameter, so & becomes %26, = becomes %3D and
    // a space %20.
    const std::optional<std::string> link = BuildSmsLink("8085", "VK MK lan&body=x y");
    ASSERT_TRUE(link.has_value());
    EXPECT_EQ(*link, "sms:8085?body=VK%20MK%20lan%26body%3Dx%20y");
    // The platform's opener reads back exactly the text that was meant.
    const std::optional<engine::SmsMessage> parsed = engine::ParseSmsLink(*link);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->number, "8085");
    EXPECT_EQ(parsed->body, "VK MK lan&body=x y");
}

TEST(SmsLinkTest, RefusesANumberThatIsNotAShortCode) {
    EXPECT_FALSE(BuildSmsLink("", "x").has_value());
    // This number would open the query itself.
    EXPECT_FALSE(BuildSmsLink("80?body=", "x").has_value());
    // A plus sign needs digits after it, as in +84912 below.
    EXPECT_FALSE(BuildSmsLink("+", "x").has_value());
    EXPECT_TRUE(BuildSmsLink("+84912", "x").has_value());
}

TEST(SmsLinkTest, EncodesTheNumberTooAndTheOpenerReadsItBack) {
    const std::optional<std::string> link = BuildSmsLink("+8079", "NAP 50");
    ASSERT_TRUE(link.has_value());
    EXPECT_EQ(*link, "sms:%2B8079?body=NAP%2050");
    const std::optional<engine::SmsMessage> parsed = engine::ParseSmsLink(*link);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->number, "+8079");
    EXPECT_EQ(parsed->body, "NAP 50");
}

TEST(LoggableAddressTest, DropsTheQueryAndFragmentWhereTokensTravel) {
    EXPECT_EQ(LoggableAddress("https://pay.example/verify?token=abc#step"),
              "https://pay.example/verify?...");
    // A fragment alone also gives "?...", so the mark says that something was cut, not that a
    // query was there.
    EXPECT_EQ(LoggableAddress("https://pay.example/verify#token"),
              "https://pay.example/verify?...");
    EXPECT_EQ(LoggableAddress("https://pay.example/help"), "https://pay.example/help");
}

TEST(AccountTextTest, PlainNamesAndPrintableAscii) {
    EXPECT_TRUE(IsPlainAccountName("Lan1990"));
    EXPECT_FALSE(IsPlainAccountName(""));
    EXPECT_FALSE(IsPlainAccountName("lan 1990"));
    EXPECT_FALSE(IsPlainAccountName("lan&x"));
    EXPECT_FALSE(IsPlainAccountName("lân"));

    EXPECT_TRUE(IsPrintableAscii("Pass w0rd!~"));
    // Empty text passes here though it fails as an account name, since it holds no character that
    // breaks the rule.
    EXPECT_TRUE(IsPrintableAscii(""));
    EXPECT_FALSE(IsPrintableAscii("mật khẩu"));
    EXPECT_FALSE(IsPrintableAscii("tab\there"));
}

}  // namespace
}  // namespace shell
