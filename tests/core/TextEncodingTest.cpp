/*
 * Checks conversions between UTF-8, UTF-16 and ASCII on well-formed and malformed text. A table of
 * named cases drives the decoding test, and two plain tests cover the way back to UTF-8 and the
 * lossy ASCII form. Bad input is expected to give replacement characters while the good text
 * around it stays.
 */
#include "core/TextEncoding.h"

#include <gtest/gtest.h>

#include <string>

namespace core {
namespace {

struct DecodeCase {
    const char* name;
    std::string utf8;
    std::u16string utf16;
};

class Utf8Decoding : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Utf8Decoding, ReplacesEachMalformedByte) {
    EXPECT_EQ(Utf8ToUtf16(GetParam().utf8), GetParam().utf16);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Utf8Decoding,
    ::testing::Values(DecodeCase{"Ascii", "ab", u"ab"},
                      DecodeCase{"Vietnamese", "Lỗi", u"L\u1ED7i"},
                      DecodeCase{"AstralPlane", "\U0001F600", u"\xD83D\xDE00"},
                      DecodeCase{"StrayContinuation",
                                 "\x80"
                                 "a",
                                 u"\uFFFD"
                                 "a"},
                      DecodeCase{"Overlong", "\xC0\x80", u"\uFFFD\uFFFD"},
                      DecodeCase{"EncodedSurrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
                      DecodeCase{"AboveLastCodePoint", "\xF4\x90\x80\x80",
                                 u"\uFFFD\uFFFD\uFFFD\uFFFD"},
                      DecodeCase{"Truncated", "a\xE1\x80", u"a\uFFFD\uFFFD"},
                      DecodeCase{"InvalidLead", "\xFF", u"\uFFFD"}),
    [](const ::testing::TestParamInfo<DecodeCase>& info) { return info.param.name; });

TEST(TextEncoding, Utf16RoundTripsAndUnpairedSurrogatesAreReplaced) {
    const std::string text = "Số lượt quay \U0001F600";
    EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16(text)), text);
    // Neither surrogate has a partner, so each becomes U+FFFD. The literal is split because a hex
    // escape would take the following "a" as one more digit.
    EXPECT_EQ(Utf16ToUtf8(u"\xDC00"
                          "a"
                          "\xD800"),
              "\uFFFD"
              "a"
              "\uFFFD");
}

TEST(TextEncoding, AsciiKeepsOneQuestionMarkPerCharacter) {
    // Characters count, not bytes: đ takes two bytes and ồ three, yet each gives one mark.
    EXPECT_EQ(Utf8ToAscii("Gold đồng \xFF"), "Gold ??ng ?");
}

}  // namespace
}  // namespace core
