// The downloadable games' bundles: the version file, the checks a download
// passes before it replaces the old bundle, the two-step install, the stall
// watch, and the lobby's downloads and openings over the fake network.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/DataFolder.h"
#include "engine/Prefs.h"
#include "engine/SceneLoader.h"
#include "engine/net/FakeHttpClient.h"
#include "engine/ui/Image.h"
#include "lobby/GameBundles.h"
#include "lobby/LobbyBundles.h"
#include "tests/lobby/LobbyFixture.h"

namespace lobby {
namespace {

// The lookup gives a pointer that is dereferenced unchecked, so pass only codes of games that
// exist.
const BundleGame& Game(const char* code) { return *FindBundleGame(code); }

// Builds a small bundle with one root, Game, whose child Title shows the given text. The "bundle"
// field names the game it belongs to, which the download check compares. Titles of equal length
// give bundles of equal size, which the digest tests rely on.
std::string BundleOf(const std::string& code, const std::string& title = "WILD") {
    return R"({"bundle": ")" + code + R"(", "layout": {"roots": [{"name": "Game", "children": [)"
           R"({"name": "Title", "components": [{"type": "Text", "props": {"text": ")" + title +
           R"("}}]}]}]}})";
}

// The digest as hex text, the form in which the version file carries it.
std::string Digest(const std::string& bytes) { return HexOf(Sha256(bytes)); }

// Each row pairs a version file with the entries expected from it, in order, and whether reading
// stops before the end. A stop is seen by a problem text that is not empty; the entries read up to
// then are kept.
TEST(VersionFileTest, ReadsEachGamesVersionSizeAndDigest) {
    // A SHA-256 digest is 32 bytes, so 64 hex digits. Which digits they are does not matter, as
    // the test just checks that they come back unchanged.
    const std::string digest(64, 'a');
    struct Case {
        const char* text;
        std::vector<std::pair<const char*, BundleVersion>> entries;
        bool stops_early;
    };
    // Commas part the entries and bars the fields: name, version, size and an optional digest. The
    // game's tag may sit inside a longer name, so x-Chest.dlc counts for chest, and the spaces
    // around 2000000 are ignored.
    const Case cases[] = {
        {"x-Chest.dlc|5| 2000000 ,x-Fish.dlc|2|300", {{"chest", {5, 2000000, std::nullopt}}, {"fish", {2, 300, std::nullopt}}}, false},
        // One entry carrying two tags sets both games.
        {"ChestBird|3|40", {{"chest", {3, 40, std::nullopt}}, {"bird", {3, 40, std::nullopt}}}, false},
        // The broken entry ends the reading; the earlier one stands.
        {"Chest|1|10,Fish|two|20,Bird|1|30", {{"chest", {1, 10, std::nullopt}}}, true},
        {"Chest|1|-10", {}, true},
        {"Chest|1", {}, true},
        // Case matters: "fish" is not the Fish tag; entries of no game are skipped.
        {"fish|1|10,other|x|y", {}, false},
        {"Fish|1|10|short", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const VersionFile file = ReadVersionFile(c.text);
        // Must be an ASSERT: the loop below indexes both lists by the expected count and would run
        // past the end of a shorter result.
        ASSERT_EQ(file.entries.size(), c.entries.size());
        for (std::size_t i = 0; i < c.entries.size(); ++i) {
            EXPECT_EQ(file.entries[i].game, BundleIndex(Game(c.entries[i].first)));
            EXPECT_EQ(file.entries[i].value.version, c.entries[i].second.version);
            EXPECT_EQ(file.entries[i].value.size, c.entries[i].second.size);
        }
        EXPECT_EQ(!file.problem.empty(), c.stops_early) << file.problem;
    }
    // A digest of full length is taken as the fourth field, while the table's last row shows that
    // a malformed one ends the reading.
    const VersionFile with_digest = ReadVersionFile("Fish|1|10|" + digest);
    ASSERT_EQ(with_digest.entries.size(), 1u);
    ASSERT_TRUE(with_digest.entries[0].value.sha256);
    EXPECT_EQ(HexOf(*with_digest.entries[0].value.sha256), digest);
}

// Each row but the passing ones spoils something about a download, to show that a match in one
// respect does not make up for a fault in another.
TEST(DownloadedBundleTest, OnlyTheAnnouncedBytesOfABundleOfTheGamePass) {
    const std::string good = BundleOf("fish");
    const std::int32_t size = static_cast<std::int32_t>(good.size());
    const Sha256Digest digest = Sha256(good);
    struct Case {
        const char* what;
        const char* game;
        BundleVersion expected;
        std::string bytes;
        bool passes;
    };
    // The bird row has the right size and digest, so only the game named inside the bundle can
    // refuse it. The row of version 0 and size 0 shows that good bytes are still refused when
    // nothing was announced for the game.
    const Case cases[] = {
        {"size and digest right", "fish", {2, size, digest}, good, true},
        {"no digest given", "fish", {2, size, std::nullopt}, good, true},
        {"one byte short", "fish", {2, size, std::nullopt}, good.substr(1), false},
        {"size unknown", "fish", {0, 0, std::nullopt}, good, false},
        {"digest wrong", "fish", {2, size, Sha256("other")}, good, false},
        {"another game's bundle", "bird", {2, size, digest}, good, false},
        {"not JSON", "fish", {2, 9, std::nullopt}, "MZ\x90\x00code", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The check returns a value that is empty when the bundle passes and set when it is
        // refused, hence the negation.
        EXPECT_EQ(!CheckDownloadedBundle(Game(c.game), c.expected, c.bytes), c.passes);
    }
}

// Feeds the watch one frame at a time and records when it first reports a stall. A stalled_at of 0
// means that it never did.
TEST(StallWatchTest, ATransferMustGainMoreThanTwoPointsEveryTenSeconds) {
    struct Case {
        const char* what;
        double points_per_five_seconds;
        float stalls_at;  // 0: never within a minute
    };
    for (const Case& c : {Case{"no progress", 0, 10.0f}, Case{"1 point each 5 s", 1, 10.0f},
                          Case{"3 points each 5 s", 3, 0}}) {
        SCOPED_TRACE(c.what);
        StallWatch watch;
        float stalled_at = 0;
        const float frame = 1.0f / 60;
        // 60 * 60 frames of a sixtieth of a second make one minute; the loop ends at the first
        // stall.
        for (int i = 1; i <= 60 * 60 && stalled_at == 0; ++i) {
            // Progress rises in jumps every five seconds. At 1 point a jump it stands at no more
            // than 0.02 after ten seconds, which is not above two points, so the watch reports a
            // stall. At 3 points it gains about 0.06 in that time and goes on.
            const double fraction = c.points_per_five_seconds * std::floor(i * frame / 5.0) / 100.0;
            if (watch.Step(fraction, frame)) stalled_at = i * frame;
        }
        // The tolerance of 0.05 seconds is three frames, enough for rounding in the summed frame
        // times.
        EXPECT_NEAR(stalled_at, c.stalls_at, 0.05);
    }
}

// Installing takes two steps: StageBundle writes the new bytes under a separate name, and
// CommitBundle puts them in place and stores the version. Stopping between the two must leave the
// old file and the old version, still matching each other.
TEST(BundleInstallTest, ARunEndedBetweenWriteAndRenameKeepsTheOldBundleAndVersion) {
    engine::ScopedDataFolder scratch;
    engine::DataFolder& folder = engine::DataFolder::Default();
    engine::Prefs prefs(folder);
    const BundleGame& fish = Game("fish");
    ASSERT_TRUE(StageBundle(folder, fish, "old"));
    ASSERT_TRUE(CommitBundle(folder, prefs, fish, 1));

    // Staged but not committed: the new bytes are on disk, yet not at the path the game is opened
    // from.
    ASSERT_TRUE(StageBundle(folder, fish, "new"));
    // The run ends here; the next one starts from what is on disk.
    engine::Prefs after_restart(folder);
    EXPECT_EQ(folder.ReadFile(BundleRelativePath(fish)), "old");
    EXPECT_EQ(after_restart.GetInt("VersionFish"), 1);

    // The staged file left over from the ended run must not get in the way: it is replaced, so
    // "newer" is installed and "new" never is.
    ASSERT_TRUE(StageBundle(folder, fish, "newer"));
    ASSERT_TRUE(CommitBundle(folder, after_restart, fish, 2));
    EXPECT_EQ(folder.ReadFile(BundleRelativePath(fish)), "newer");
    EXPECT_FALSE(folder.FileExists(StagedRelativePath(fish)));
    // A fresh Prefs reads the folder again, which shows that the version reached the disk and not
    // just the object used for the commit.
    EXPECT_EQ(engine::Prefs(folder).GetInt("VersionFish"), 2);
}

// ---- the lobby's downloads ------------------------------------------------------------

constexpr const char* kVersionBase = "https://data.example/";
// The first host asked for a bundle. The CDN host below is the one that takes over when a transfer
// from this one stalls.
constexpr const char* kMainHost = "https://main.example/";
constexpr const char* kCdnHost = "https://cdn.example/";
constexpr const char* kFishFile = "data-release-android-fish.dlc";

// Runs the lobby against a fake network. A test either sets a response in advance, so a download
// finishes by itself, or sets none and moves the open transfer along with SendProgress and
// Complete. StartWith must come before any download, since it brings in the announced versions and
// sizes.
class LobbyBundlesTest : public test::LobbyTest {
  protected:
    // The base fixture is already built when this runs, and no lobby has been started yet, so the
    // addresses are ready in time for StartWith.
    LobbyBundlesTest() {
        core::AppUtils::VersionBaseUrl = kVersionBase;
        core::AppUtils::BundleBaseUrl = kMainHost;
        core::AppUtils::BundleCdnUrl = kCdnHost;
    }
    // The addresses are static, so they are emptied to keep them out of the next test.
    ~LobbyBundlesTest() override {
        core::AppUtils::VersionBaseUrl.clear();
        core::AppUtils::BundleBaseUrl.clear();
        core::AppUtils::BundleCdnUrl.clear();
    }

    // The lobby started with `version_file` served.
    LobbyBundles& StartWith(const std::string& version_file) {
        // The response has to be registered before the lobby starts, because the version file is
        // asked for during the start.
        net->FakeHttp().SetResponse(std::string(kVersionBase) + "version.txt",
                                    engine::FakeHttpResponse::Ok(version_file));
        StartConnected();
        t.Step(2);
        LobbyBundles* bundles = LobbyControl::instance->GetComponent<LobbyBundles>();
        EXPECT_TRUE(bundles->VersionsRead());
        return *bundles;
    }
    // Describes exactly the given bytes: 300 bytes at version 2 give "Fish|2|300|" and 64 hex
    // digits. A test that serves other bytes under this entry therefore expects a refusal.
    std::string FishEntry(const std::string& bytes, int version = 2) {
        return "Fish|" + std::to_string(version) + "|" +
               std::to_string(bytes.size()) + "|" + Digest(bytes);
    }
    // Installs by the same two steps as a real download, so the file and its stored version agree.
    // A failed ASSERT leaves this helper but not the test that called it.
    void KeepFishBundle(const std::string& bytes, int version) {
        engine::DataFolder& folder = engine::DataFolder::Default();
        ASSERT_TRUE(StageBundle(folder, Game("fish"), bytes));
        ASSERT_TRUE(CommitBundle(folder, engine::Prefs::Default(), Game("fish"), version));
    }
    // An empty result equals no text, so comparing it with the expected bytes also fails when the
    // file is missing.
    std::optional<std::string> FishOnDisk() {
        return engine::DataFolder::Default().ReadFile(BundleRelativePath(Game("fish")));
    }
    // Counts exact matches of the whole address, so requests to the main host and the CDN are told
    // apart. Each comparison adds 0 or 1.
    int Requests(const std::string& url) {
        int count = 0;
        for (const std::string& asked : net->FakeHttp().Requests()) count += asked == url;
        return count;
    }
    static constexpr const char* kProgress = "Lobby/Center/Games/Fish/Progress";
};

TEST_F(LobbyBundlesTest, AnOlderBundleIsKeptUntilItsCheckedReplacementIsInPlace) {
    engine::DataFolder& folder = engine::DataFolder::Default();
    for (const char* code : {"chest", "fish"}) {
        ASSERT_TRUE(StageBundle(folder, Game(code), "kept"));
        // Chest is stored at version 4 and fish at 2. The version file below announces 5 and 2, so
        // chest is out of date and fish is current.
        ASSERT_TRUE(CommitBundle(folder, engine::Prefs::Default(), Game(code), code[0] == 'c' ? 4 : 2));
    }
    const std::string chest = BundleOf("chest");
    LobbyBundles& bundles =
        StartWith("x-Chest|5|" + std::to_string(chest.size()) + ",x-Fish|2|300");
    EXPECT_TRUE(folder.FileExists(BundleRelativePath(Game("chest"))))
        << "a newer version deletes nothing";
    EXPECT_TRUE(folder.FileExists(BundleRelativePath(Game("fish"))));
    EXPECT_EQ(bundles.VersionOf(Game("chest")).size, static_cast<std::int32_t>(chest.size()));
    EXPECT_EQ(bundles.VersionOf(Game("bird")).version, 0) << "no bird entry";

    // The old chest no longer opens: entering the game downloads version 5,
    // and a failed download leaves the old file and its version as they were.
    const std::string url = std::string(kMainHost) + "data-release-android-chest.dlc";
    core::SessionData::LoggedIn = true;
    // The 404 makes the first entry fail. The lobby must stay open and the old chest must remain
    // with version 4.
    net->FakeHttp().SetResponse(url, engine::FakeHttpResponse::Status(404));
    LobbyControl::instance->EnterGame("chest");
    t.StepSeconds(1.5);
    EXPECT_EQ(Requests(url), 1);
    EXPECT_EQ(t->ActiveSceneName(), "Lobby");
    EXPECT_EQ(folder.ReadFile(BundleRelativePath(Game("chest"))), "kept");
    EXPECT_EQ(engine::Prefs::Default().GetInt("VersionChest"), 4);

    // Replaces the 404 for the same address, so a second entry tries again. This time the file and
    // the version change together, and only then does the scene open.
    net->FakeHttp().SetResponse(url, engine::FakeHttpResponse::Ok(chest));
    LobbyControl::instance->EnterGame("chest");
    t.StepSeconds(2.0);
    EXPECT_EQ(folder.ReadFile(BundleRelativePath(Game("chest"))), chest);
    EXPECT_EQ(engine::Prefs::Default().GetInt("VersionChest"), 5);
    EXPECT_EQ(t->ActiveSceneName(), "Chest");
}

TEST_F(LobbyBundlesTest, ADownloadShowsItsProgressInstallsTheBundleAndStoresItsVersion) {
    const std::string bundle = BundleOf("fish");
    LobbyBundles& bundles = StartWith(FishEntry(bundle));
    const std::string url = std::string(kMainHost) + kFishFile;
    LobbyControl::instance->LoadData("fish");
    // The second call comes while the first is still running and must be dropped. No response is
    // set for the address, so the transfer stays open until Complete.
    LobbyControl::instance->LoadData("fish");
    t.Step();
    EXPECT_EQ(Requests(url), 1) << "one download at a time";
    EXPECT_TRUE(t.IsActive(kProgress));

    net->FakeHttp().SendProgress(url, bundle.size() / 2);
    t.Step(2);
    // Multiplying before dividing keeps the integer percentage, rounded down. A bundle of 150
    // bytes shows 75 * 100 / 150 = 50%, one of 151 shows 75 * 100 / 151 = 49%.
    EXPECT_EQ(t.GetText(std::string(kProgress) + "/Percent"),
              std::to_string(bundle.size() / 2 * 100 / bundle.size()) + "%");
    // The bar is filled by a fraction from 0 to 1; the tolerance covers the half byte lost when
    // the size is odd.
    EXPECT_NEAR(t.Find(std::string(kProgress) + "/Fill")->GetComponent<engine::Image>()->FillAmount(),
                0.5f, 0.01f);

    net->FakeHttp().Complete(url, engine::FakeHttpResponse::Ok(bundle));
    // Leaves time for the checks, the install and the hiding of the progress display.
    t.StepSeconds(0.7);
    EXPECT_EQ(FishOnDisk(), bundle);
    EXPECT_EQ(engine::Prefs::Default().GetInt("VersionFish"), 2);
    EXPECT_FALSE(t.IsActive(kProgress));
    EXPECT_FALSE(bundles.DownloadBusy());
    EXPECT_EQ(t->ActiveSceneName(), "Lobby") << "the download buttons open nothing";
}

TEST_F(LobbyBundlesTest, ABundleOfTheWrongSizeOrDigestIsRefusedAndTheOldOneKept) {
    const std::string bundle = BundleOf("fish");
    KeepFishBundle("old bundle", 1);
    // The announced version equals the installed one, yet LoadData still downloads, as the two
    // requests counted at the end show.
    LobbyBundles& bundles = StartWith(FishEntry(bundle, 1));
    const std::string url = std::string(kMainHost) + kFishFile;
    struct Case {
        const char* what;
        std::string served;
    };
    // WILE is as long as WILD, so the first case has the right size and fails on the digest alone.
    // The added space in the second is harmless to JSON but makes the bundle one byte too long.
    for (const Case& c : {Case{"wrong digest", BundleOf("fish", "WILE")},
                          Case{"wrong size", bundle + " "}}) {
        SCOPED_TRACE(c.what);
        net->FakeHttp().SetResponse(url, engine::FakeHttpResponse::Ok(c.served));
        LobbyControl::instance->LoadData("fish");
        t.StepSeconds(1);
        EXPECT_EQ(FishOnDisk(), "old bundle");
        EXPECT_EQ(engine::Prefs::Default().GetInt("VersionFish"), 1);
        EXPECT_EQ(t.GetText("Shell/Dialogs/ErrorDialog/Message"), LobbyBundles::kServerErrorText);
        EXPECT_FALSE(t.IsActive(kProgress));
        EXPECT_FALSE(bundles.DownloadBusy()) << "the next download is allowed";
    }
    EXPECT_EQ(Requests(url), 2);
}

TEST_F(LobbyBundlesTest, AStalledTransferIsAbortedAndTheSecondHostTakesOver) {
    const std::string bundle = BundleOf("fish");
    StartWith(FishEntry(bundle));
    const std::string main_url = std::string(kMainHost) + kFishFile;
    const std::string cdn_url = std::string(kCdnHost) + kFishFile;
    LobbyControl::instance->LoadData("fish");
    t.Step();
    // A tenth of the bytes arrives and then nothing more, so the transfer has begun but gains no
    // further ground.
    net->FakeHttp().SendProgress(main_url, bundle.size() / 10);
    // 9.5 seconds are within the ten that the stall watch allows, so the second host must not be
    // asked yet. The next second goes past the limit.
    t.StepSeconds(9.5);
    EXPECT_EQ(Requests(cdn_url), 0);
    t.StepSeconds(1.0);
    ASSERT_EQ(net->FakeHttp().Aborted(), std::vector<std::string>{main_url})
        << "the stalled transfer ends before the second host is asked";
    EXPECT_EQ(Requests(cdn_url), 1);
    EXPECT_TRUE(t.IsActive(kProgress));

    // The second host's bytes go through the same checks and install; the aborted part from the
    // first host plays no role in the result.
    net->FakeHttp().Complete(cdn_url, engine::FakeHttpResponse::Ok(bundle));
    t.StepSeconds(0.7);
    EXPECT_EQ(FishOnDisk(), bundle);
}

// Unlike LoadData, which just downloads, EnterGame goes on to open the scene when the bundle is in
// place.
TEST_F(LobbyBundlesTest, EnteringAGameDownloadsItsBundleThenOpensItsScene) {
    const std::string bundle = BundleOf("fish");
    StartWith(FishEntry(bundle));
    net->FakeHttp().SetResponse(std::string(kMainHost) + kFishFile, engine::FakeHttpResponse::Ok(bundle));
    core::SessionData::LoggedIn = true;
    LobbyControl::instance->EnterGame("fish");
    t.StepSeconds(2.0);
    EXPECT_EQ(t->ActiveSceneName(), "Fish");
    // WILD is the default title of BundleOf, so the text proves that the scene was built from the
    // downloaded bundle.
    EXPECT_EQ(t.GetText("Game/Title"), "WILD");
    ASSERT_TRUE(Shell()->asbs[0]);

    // Back in the lobby the bundle is current: the next entry opens it at once.
    Shell()->asbs[0]->Unload(true);
    // The shell still holds the bundle after the scene was opened, so it is unloaded and released
    // here to make the second entry open it from disk.
    Shell()->asbs[0].reset();
    EXPECT_FALSE(engine::LentScenes::Find("Fish")) << "the scene goes with its bundle";
    t.LoadScene("Lobby");
    t.Step(3);
    // Counts requests to any address, so the second entry may ask neither the main host nor the
    // CDN.
    const std::size_t downloads = net->FakeHttp().Requests().size();
    LobbyControl::instance->EnterGame("fish");
    t.StepSeconds(1.5);
    EXPECT_EQ(t->ActiveSceneName(), "Fish");
    EXPECT_EQ(net->FakeHttp().Requests().size(), downloads) << "no second download";
}

TEST_F(LobbyBundlesTest, ABundleWhoseSceneDoesNotBuildIsNeverInstalled) {
    // Each is a well-formed bundle of the fish game, padded to one size.
    constexpr std::size_t kSize = 400;
    // JSON allows trailing spaces, so padding changes the size but not the content. The bundle
    // must not be longer than kSize, as the unsigned subtraction would wrap round to a huge count.
    const auto padded = [](std::string bundle) {
        return bundle + std::string(kSize - bundle.size(), ' ');
    };
    // The opening shared by the three bundles. It leaves the object, the list and the outer braces
    // open, and each case closes them itself.
    const std::string game = R"({"bundle": "fish", "layout": {"roots": [{"name": "Game", )";
    struct Case {
        const char* what;
        std::string bundle;
        const char* logged;
    };
    const Case cases[] = {
        {"a prefab outside the prefabs",
         padded(game + R"("children": [{"name": "P", "prefab": "../scenes/Lobby"}]}]}})"),
         "../scenes/Lobby"},
        {"an unregistered component",
         padded(game + R"("components": [{"type": "NativeCode"}]}]}})"), "NativeCode"},
        {"a property no component has",
         padded(game + R"("components": [{"type": "Text", "props": {"colourOfNowhere": 1}}]}]}})"),
         "colourOfNowhere"},
    };
    KeepFishBundle("old bundle", 1);
    // No digest is given, so this one entry fits all three bundles, which share the size of 400
    // bytes.
    LobbyBundles& bundles = StartWith("Fish|2|" + std::to_string(kSize));
    const std::string url = std::string(kMainHost) + kFishFile;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(c.bundle.size(), kSize);
        // Shows that size, form and game are in order, so the refusal that follows can come only
        // from trying to build the scene.
        ASSERT_FALSE(CheckDownloadedBundle(Game("fish"), bundles.VersionOf(Game("fish")), c.bundle))
            << "the bundle itself passes";
        net->FakeHttp().SetResponse(url, engine::FakeHttpResponse::Ok(c.bundle));
        LobbyControl::instance->LoadData("fish");
        t.StepSeconds(1);
        EXPECT_EQ(FishOnDisk(), "old bundle");
        // A refusal at this stage must also clear the staged file, not just leave the installed
        // one alone.
        EXPECT_FALSE(engine::DataFolder::Default().FileExists(StagedRelativePath(Game("fish"))));
        EXPECT_EQ(engine::Prefs::Default().GetInt("VersionFish"), 1);
        EXPECT_TRUE(t.Logs().Contains(c.logged)) << t.Logs().Text();
        EXPECT_EQ(t.GetText("Shell/Dialogs/ErrorDialog/Message"), LobbyBundles::kServerErrorText);
        EXPECT_EQ(t->ActiveSceneName(), "Lobby");
    }
}

// A bundle file changed on disk after its install is checked again at opening.
TEST_F(LobbyBundlesTest, ABundleNamingAnUnregisteredComponentDoesNotOpen) {
    const std::string bundle =
        R"({"bundle": "fish", "layout": {"roots": [{"name": "Game", "components": [{"type": "NativeCode"}]}]}})";
    // Version, size and digest all match what is announced, so nothing is downloaded and the
    // bundle goes straight to being opened, where the unknown component stops it.
    KeepFishBundle(bundle, 2);
    StartWith(FishEntry(bundle));
    core::SessionData::LoggedIn = true;
    LobbyControl::instance->EnterGame("fish");
    t.StepSeconds(1.5);
    EXPECT_EQ(t->ActiveSceneName(), "Lobby");
    EXPECT_TRUE(t.Logs().Contains("NativeCode"));
}

}  // namespace
}  // namespace lobby
