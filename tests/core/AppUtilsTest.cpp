#include "core/AppUtils.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/SessionData.h"
#include "core/ShellHooks.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "engine/net/Net.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Image.h"
#include "tests/core/LinkFixture.h"

namespace core {
namespace {

using Calls = std::vector<std::string>;

struct MoneyCase {
    std::int64_t value;
    bool spaced;
    const char* text;
};

void ExpectMoney(std::string (*format)(std::int64_t, bool), const std::vector<MoneyCase>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + (c.spaced ? " spaced" : ""));
        EXPECT_EQ(format(c.value, c.spaced), c.text);
    }
}

TEST(AppUtilsMoneyTest, ShortMoneyUsesKMAndBAndCarriesAtTheUnitBorders) {
    ExpectMoney(&AppUtils::ShortMoney, {
                                           {0, false, "0"},
                                           {999, false, "999"},
                                           {1000, false, "1K"},
                                           {1499, false, "1K"},
                                           {1500, false, "2K"},
                                           {999499, false, "999K"},
                                           {999500, false, "1M"},
                                           {999999, false, "1M"},
                                           {1000000, true, "1 M"},
                                           {2500000000, true, "3 B"},
                                           {999999999, false, "1B"},
                                           {999999999999, false, "1000B"},
                                           {1000000000000, false, ""},
                                           {-5, false, "-5"},
                                           {-999, false, "-999"},
                                           // a loss is as short as a balance
                                           {-24400, true, "-24 K"},
                                           {-123456, false, "-123K"},
                                           {-2500000000, false, "-3B"},
                                       });
}

TEST(AppUtilsMoneyTest, ShortMoneyKMGoesOnInBillions) {
    ExpectMoney(&AppUtils::ShortMoneyKM, {
                                             {999, false, "999"},
                                             {1500, true, "2 K"},
                                             {999999, false, "1M"},
                                             {999999999, false, "1B"},
                                             {1000000000, false, "1B"},
                                             {2500000000, true, "3 B"},
                                         });
}

TEST(AppUtilsMoneyTest, ShortMoneyDecimalMKeepsTheDecimalsOfMillions) {
    ExpectMoney(&AppUtils::ShortMoneyDecimalM, {
                                                   {999, false, "999"},
                                                   {1000, false, "1K"},
                                                   {999499, false, "999K"},
                                                   {999999, false, "0.999999M"},
                                                   {1500000, false, "1.5M"},
                                                   {2000000, true, "2 M"},
                                                   {123456789, false, "123.4568M"},
                                                   {1000000000, false, "1B"},
                                                   {2500000000, false, "2.5B"},
                                                   {1000000000000, false, ""},
                                               });
}

TEST(AppUtilsMoneyTest, ShortMoneyKGroupsThousands) {
    ExpectMoney(&AppUtils::ShortMoneyK, {
                                            {999, false, "999"},
                                            {5000, false, "05K"},
                                            {1234567, false, "1,235K"},
                                            {1234567, true, "1,235 K"},
                                            {999999999, false, "1,000,000K"},
                                            {1000000000, false, ""},
                                        });
}

TEST(AppUtilsFormatTest, ParseWholeTakesTheWholeTextOrNothing) {
    struct Case {
        const char* in;
        std::optional<std::int64_t> out;
    } cases[] = {
        {"0", 0},
        {"-1", -1},
        {"9223372036854775807", INT64_MAX},
        {"9223372036854775808", std::nullopt},
        {"", std::nullopt},
        {" 1", std::nullopt},
        {"+1", std::nullopt},
        {"1e3", std::nullopt},
        {"12a", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(core::AppUtils::ParseWhole(c.in), c.out) << "'" << c.in << "'";
    }
}

TEST(AppUtilsFormatTest, SplitKeepsEmptyPiecesBetweenAndAtTheEnds) {
    using Pieces = std::vector<std::string_view>;
    struct Case {
        const char* in;
        Pieces out;
    } cases[] = {
        {"", {""}},
        {"a", {"a"}},
        {"a-b", {"a", "b"}},
        {"a--b", {"a", "", "b"}},
        {"-a-", {"", "a", ""}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(core::AppUtils::Split(c.in, '-'), c.out) << "'" << c.in << "'";
    }
}

TEST(AppUtilsFormatTest, GroupDigitsCountsFromTheRight) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"", ""},
        {"999", "999"},
        {"1000", "1,000"},
        {"123456", "123,456"},
        {"1234567", "1,234,567"},
        {"-123", "-123"},
        {"-1234", "-1,234"},
        {"-123456", "-123,456"},
    };
    for (const auto& c : cases) EXPECT_EQ(AppUtils::GroupDigits(c.in), c.out) << c.in;
}

TEST(AppUtilsFormatTest, FormatNumberWritesAtLeastTwoGroupedDigits) {
    EXPECT_EQ(AppUtils::FormatNumber(5), "05");
    EXPECT_EQ(AppUtils::FormatNumber(5, true), "5");
    EXPECT_EQ(AppUtils::FormatNumber(0), "00");
    EXPECT_EQ(AppUtils::FormatNumber(10, true), "10");
    EXPECT_EQ(AppUtils::FormatNumber(1234567), "1,234,567");
    EXPECT_EQ(AppUtils::FormatNumber(-5), "-05");
    EXPECT_EQ(AppUtils::FormatNumber(INT64_MIN), "-9,223,372,036,854,775,808");
    EXPECT_EQ(AppUtils::FormatNumber(std::string_view("abc"), true), "abc");
}

TEST(AppUtilsFormatTest, ParseGroupedReadsGroupedAmountsAndRefusesTheRest) {
    EXPECT_EQ(AppUtils::ParseGrouped("1,234,567"), 1234567);
    EXPECT_EQ(AppUtils::ParseGrouped(" -1,000 "), -1000);
    EXPECT_EQ(AppUtils::ParseGrouped("+42"), 42);
    EXPECT_EQ(AppUtils::ParseGrouped("9,223,372,036,854,775,807"), INT64_MAX);
    for (const char* bad : {"", ",", "12a", "1 2", "--1", "+-1", "1.5"}) {
        EXPECT_THROW(AppUtils::ParseGrouped(bad), std::invalid_argument) << bad;
    }
    EXPECT_THROW(AppUtils::ParseGrouped("99999999999999999999"), std::out_of_range);
}

TEST(AppUtilsFormatTest, StripTagsRemovesEachShortestTagOnOneLine) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"Bạn có <color=#ffcc00>1.000</color> Gold", "Bạn có 1.000 Gold"},
        {"x<b>y</b>z", "xyz"},
        {"<a<b>c>", "c>"},
        {"a < b", "a < b"},
        {"<a\nb>", "<a\nb>"},
        {"<>", ""},
        {"<<a\n<b>c", "<<a\nc"},
    };
    for (const auto& c : cases) EXPECT_EQ(AppUtils::StripTags(c.in), c.out) << c.in;
}

TEST(AppUtilsFormatTest, EllipsizeCountsCharactersNotBytes) {
    EXPECT_EQ(AppUtils::Ellipsize("Nguyen", 6), "Nguyen");
    EXPECT_EQ(AppUtils::Ellipsize("Nguyen", 5), "Nguye...");
    EXPECT_EQ(AppUtils::Ellipsize("Phạm Văn Đức", 8), "Phạm Văn...");
    EXPECT_EQ(AppUtils::Ellipsize("ab", 0), "...");
    EXPECT_EQ(AppUtils::Ellipsize("", 0), "");
}

TEST(AppUtilsIdentityTest, TheClientSaysItIsTheAndroidBuild) {
    EXPECT_EQ(AppUtils::PlatformName(), "android");
    EXPECT_EQ(AppUtils::ClientCode(), "Z730V2_ANDROID");
    EXPECT_EQ(AppUtils::AppVersion(), engine::Platform::Info().app_version);
    EXPECT_EQ(AppUtils::AvatarUrl("https://cdn.example/a.png", 42), "fake42");
}

TEST(AppUtilsBundleTest, GameCodesNameTheirBundleFiles) {
    struct Case {
        const char* code;
        const char* file;
    } cases[] = {
        {"fish", "data-release-android-fish.dlc"},
        {"chest", "data-release-android-chest.dlc"},
        {"bird", "data-release-android-bird.dlc"},
        {"ctn", "data-release-android-avenger.dlc"},
        {"frt", "data-release-android-dragonball.dlc"},
        {"sl7", "data-release-android-monkeyking.dlc"},
        {"main", "data-release-android.dlc"},
        {"xocdia", ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(AppUtils::GameCodeText(c.code), c.file) << c.code;
}

class AppUtilsShellTest : public test::LinkTest {};

TEST_F(AppUtilsShellTest, ShowMessagePicksTheDialogByTheFlagAndTheScreenOrientation) {
    AppUtils::ShowMessage("Lỗi", false);
    AppUtils::ShowMessage("ignored", true);
    world_.SetScreenSize({960, 1706});
    AppUtils::ShowMessage("Dọc", false);
    EXPECT_EQ(shell_.calls,
              (Calls{"HideProcessing", "ShowErrorLandscape:Lỗi", "HideProcessing",
                     "ShowDisconnectPanel", "HideProcessing", "ShowErrorPortrait:Dọc"}));
}

TEST_F(AppUtilsShellTest, ShowConfirmHandsTheTextAndTheOkActionToTheConfirmBox) {
    int ok = 0;
    AppUtils::ShowConfirm("Thoát?", [&] { ++ok; });
    EXPECT_EQ(shell_.calls, (Calls{"ShowSimpleConfirm:Thoát?"}));
    ASSERT_TRUE(shell_.simple_confirm_ok);
    shell_.simple_confirm_ok();
    EXPECT_EQ(ok, 1);
}

class LoadImageTest : public test::LinkTest {
  protected:
    LoadImageTest() {
        image_ = world_.CreateNode("Avatar")->AddComponent<engine::Image>();
        image_->SetMaterial("round");
    }
    ~LoadImageTest() override {
        SessionData::AvatarSprite.reset();
        SessionData::AvatarBuiltIn = false;
    }

    engine::Image* image_;
};

TEST_F(LoadImageTest, AFakeReferenceShowsTheBuiltInAvatarOfItsNumberAfterATenthOfASecond) {
    screen_->StartRoutine(AppUtils::LoadImage(image_, AppUtils::AvatarUrl("", 42), true, false));
    EXPECT_EQ(image_->Sprite(), "loading");
    EXPECT_EQ(image_->Material(), "");
    world_.StepSeconds(0.05);
    EXPECT_EQ(image_->Sprite(), "loading");
    world_.StepSeconds(0.1);
    EXPECT_EQ(image_->Sprite(), "avatar12");
    EXPECT_EQ(AppUtils::AvatarSpriteName(), "avatar12");
    EXPECT_TRUE(SessionData::AvatarBuiltIn);
}

TEST_F(LoadImageTest, AvatarNumbersAreReadSafely) {
    struct Case {
        const char* reference;
        const char* sprite;
    } cases[] = {
        {"fake7", "avatar7"},    {"xfake31", "avatar1"},  // the number after five characters
        {"fake-31", "avatar29"},                          // never an index outside the list
        {"fake", "fallback"},    {"fakeabc", "fallback"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reference);
        screen_->StartRoutine(AppUtils::LoadImage(image_, c.reference, false, false));
        world_.StepSeconds(0.2);
        EXPECT_EQ(image_->Sprite(), c.sprite);
    }
    EXPECT_FALSE(SessionData::AvatarSprite) << "only a remembered picture is kept";
}

TEST_F(LoadImageTest, ADownloadedPictureShowsAfterTheDownloadOrTheFallbackWhenItFails) {
    net_->FakeHttp().SetResponse("https://cdn.example/a.png", engine::FakeHttpResponse::Ok("PNG"));
    net_->FakeHttp().SetResponse("https://cdn.example/gone.png",
                                 engine::FakeHttpResponse::Status(404));

    screen_->StartRoutine(AppUtils::LoadImage(image_, "https://cdn.example/a.png", true, false));
    EXPECT_EQ(image_->Material(), "round") << "the mask stays unless asked to go";
    world_.StepSeconds(0.5);
    EXPECT_EQ(image_->Sprite(), "downloaded");
    EXPECT_EQ(AppUtils::AvatarSpriteName(), "downloaded");
    EXPECT_FALSE(SessionData::AvatarBuiltIn);

    screen_->StartRoutine(AppUtils::LoadImage(image_, "https://cdn.example/gone.png", true, true));
    EXPECT_EQ(image_->Material(), "");
    world_.StepSeconds(0.5);
    EXPECT_EQ(image_->Sprite(), "fallback");

    shell_.made_picture.clear();  // the bytes are no picture
    screen_->StartRoutine(AppUtils::LoadImage(image_, "https://cdn.example/a.png", true, false));
    world_.StepSeconds(0.5);
    EXPECT_EQ(image_->Sprite(), "fallback");
    EXPECT_EQ(AppUtils::AvatarSpriteName(), "fallback");
    EXPECT_TRUE(SessionData::AvatarBuiltIn);
}

TEST_F(LoadImageTest, AnImageDestroyedWhileLoadingIsLeftAlone) {
    engine::Node* node = world_.CreateNode("Doomed");
    auto* image = node->AddComponent<engine::Image>();
    screen_->StartRoutine(AppUtils::LoadImage(image, "fake3", false, false));
    world_.Destroy(node);
    world_.StepSeconds(0.3);
    EXPECT_EQ(world_.FindNode("Doomed"), nullptr);
}

}  // namespace
}  // namespace core
