/*
 * Feeds literal texts to three functions that read outside input and checks that each takes a
 * well-formed value or turns the text down. Address documents run as a parameterised suite, one
 * test per document, while hosts and country codes are checked in plain tests. In the address and
 * country tests an empty optional stands for a text that yields nothing. The cases share no state,
 * so their order does not matter.
 */
#include "lobby/ServerDiscovery.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

namespace lobby {
namespace {

struct DocumentCase {
    const char* document;
    std::optional<std::string> address;
};

class FindGameServerAddressTest : public ::testing::TestWithParam<DocumentCase> {};

TEST_P(FindGameServerAddressTest, TakesOnlyAValidHostBetweenTheMarks) {
    // The document is streamed into the failure message because the generated test names do not
    // show which text failed.
    EXPECT_EQ(FindGameServerAddress(GetParam().document), GetParam().address)
        << GetParam().document;
}

INSTANTIATE_TEST_SUITE_P(
    Documents, FindGameServerAddressTest,
    ::testing::Values(
        DocumentCase{"Game server: wss://game.example.org:8443/ws/gameServer (live) thanks",
                     "wss://game.example.org:8443/ws/gameServer"},
        DocumentCase{"wss://127.0.0.1:40001/ws/gameServer\n",
                     "wss://127.0.0.1:40001/ws/gameServer"},
        DocumentCase{"wss://play-1.example.org/ws/gameServer",
                     "wss://play-1.example.org/ws/gameServer"},
        // The path mark only before the scheme: no address.
        DocumentCase{"/ws/gameServer then wss://game.example.org", std::nullopt},
        DocumentCase{"nothing to see", std::nullopt}, DocumentCase{"", std::nullopt},
        // Hosts that are not a plain host or host:port count as no address.
        DocumentCase{"wss:///ws/gameServer", std::nullopt},
        DocumentCase{"wss://evil.example.org/path?x=/ws/gameServer", std::nullopt},
        DocumentCase{"wss://user@game.example.org/ws/gameServer", std::nullopt},
        DocumentCase{"wss://game.example.org:0/ws/gameServer", std::nullopt},
        DocumentCase{"wss://game.example.org:65536/ws/gameServer", std::nullopt},
        DocumentCase{"wss://game.example.org:/ws/gameServer", std::nullopt},
        DocumentCase{"wss://game example.org/ws/gameServer", std::nullopt},
        DocumentCase{"wss://[::1]:443/ws/gameServer", std::nullopt},
        DocumentCase{"wss://a:1:2/ws/gameServer", std::nullopt}));

TEST(ServerHostTest, AcceptsPortsFromOneTo65535) {
    EXPECT_TRUE(IsValidServerHost("h:1"));
    EXPECT_TRUE(IsValidServerHost("h:65535"));
    // Six digits are refused just as 65536 is in the documents above. The two checks after this
    // cover a port with no host before it and a port with a sign, which a lenient number parser
    // would read as 5.
    EXPECT_FALSE(IsValidServerHost("h:123456"));
    EXPECT_FALSE(IsValidServerHost(":443"));
    EXPECT_FALSE(IsValidServerHost("h:+5"));
}

TEST(CountryCodeTest, TakesOnlyAShortCodeWithoutItsBlanks) {
    // Blanks are dropped at the ends but refused inside, and letter case is kept, so "  us\r\n"
    // gives "us" while "V N" gives nothing. The last case passes its length of 2, since a
    // std::string built from the bare literal would stop at the zero byte and test "V" instead.
    const std::pair<std::string, std::optional<std::string>> cases[] = {
        {"VN\n", "VN"},         {"  us\r\n", "us"},     {"zh-Hant", "zh-Hant"},
        {"", std::nullopt},     {" \n\t", std::nullopt}, {"VIETNAM01", std::nullopt},
        {"V N", std::nullopt},  {"vn.", std::nullopt},    {"<html>", std::nullopt},
        {std::string("V\0", 2), std::nullopt},
    };
    for (const auto& [text, code] : cases) EXPECT_EQ(CountryCodeFromText(text), code) << text;
}

}  // namespace
}  // namespace lobby
