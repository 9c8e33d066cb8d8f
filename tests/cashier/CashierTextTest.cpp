// Titles in upper case, amounts typed by the player, denomination labels and
// the nick check before a transfer.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "cashier/CashierText.h"
#include "cashier/Telcos.h"

namespace cashier {
namespace {

// Checks the cashier's text helpers as plain functions, without a shell or a connection.
// Upper-casing, denomination labels and the telco look are about what is shown, while amount
// parsing and the ASCII check decide what typed input is accepted. Input that does not fit gives
// an empty optional, false or a null pointer, so callers must test for it.
TEST(UpperCaseTest, KeepsVietnameseDiacritics) {
    EXPECT_EQ(UpperCase("đổi thưởng"), "ĐỔI THƯỞNG");
    EXPECT_EQ(UpperCase("Thẻ cào"), "THẺ CÀO");
    EXPECT_EQ(UpperCase("nạp qua sms+"), "NẠP QUA SMS+");
    EXPECT_EQ(UpperCase("ỹ ợ ừ ậ"), "Ỹ Ợ Ừ Ậ");
    EXPECT_EQ(UpperCase(""), "");
    EXPECT_EQ(UpperCase("GIFT 2024"), "GIFT 2024");
}

TEST(UpperCaseTest, BrokenUtf8BecomesReplacementCharacters) {
    // The byte FF never occurs in UTF-8 and becomes U+FFFD, the bytes EF BF BD. The literals are
    // split because "b" and "B" are hex digits and would otherwise be taken into the escape.
    EXPECT_EQ(UpperCase(std::string("a\xFF" "b")), "A\xEF\xBF\xBD" "B");
}

TEST(ParseAmountTest, AcceptsWholeSignedNumbersOnly) {
    struct Case {
        const char* text;
        std::optional<std::int64_t> value;
    };
    // Spaces are dropped at the ends but refused inside. The largest 64-bit number is accepted,
    // and one more gives nullopt instead of wrapping round.
    const Case cases[] = {
        {"1500000", 1500000},
        {"  42 ", 42},
        {"+7", 7},
        {"-5", -5},
        {"0", 0},
        {"9223372036854775807", std::numeric_limits<std::int64_t>::max()},
        {"9223372036854775808", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"-", std::nullopt},
        {"+-5", std::nullopt},
        {"1,000", std::nullopt},
        {"1.5", std::nullopt},
        {"12abc", std::nullopt},
        {"0x10", std::nullopt},
        {"1 000", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseAmount(c.text), c.value) << '"' << c.text << '"';
    }
}

TEST(DenominationLabelTest, WholeThousandsWithK) {
    EXPECT_EQ(DenominationLabel(10000), "10K");
    // The thousands are cut off and not rounded: 10500 / 1000 gives 10, and 999 gives 0.
    EXPECT_EQ(DenominationLabel(10500), "10K");
    EXPECT_EQ(DenominationLabel(500000), "500K");
    EXPECT_EQ(DenominationLabel(999), "0K");
}

TEST(SendableAsciiTest, PrintableAsciiUpTo255Bytes) {
    EXPECT_TRUE(IsSendableAscii("minh_99"));
    EXPECT_TRUE(IsSendableAscii(std::string(255, 'a')));
    EXPECT_FALSE(IsSendableAscii(std::string(256, 'a')));
    EXPECT_FALSE(IsSendableAscii(""));
    EXPECT_FALSE(IsSendableAscii("Minh Đức"));
    EXPECT_FALSE(IsSendableAscii("a\nb"));
}

TEST(TelcoLookTest, TheThreeOperatorsWithALookOfTheirOwn) {
    ASSERT_NE(FindTelcoLook("VTT"), nullptr);
    EXPECT_EQ(FindTelcoLook("VTT")->logo, 0);
    EXPECT_EQ(FindTelcoLook("VNP")->logo, 1);
    EXPECT_EQ(FindTelcoLook("VMS")->logo, 2);
    EXPECT_EQ(FindTelcoLook("VMS")->label, engine::Color::FromRgba8(232, 29, 29));
    EXPECT_EQ(FindTelcoLook("VNM"), nullptr);
    // Codes are compared with their case, so "vtt" finds nothing although "VTT" does.
    EXPECT_EQ(FindTelcoLook("vtt"), nullptr);
}

}  // namespace
}  // namespace cashier
