/*
 * Exercises a small typed key-value store kept as one JSON file in a data folder. Most tests write
 * through a Prefs object or place a file by hand, then look at the values, the log and the file
 * itself. Loading happens in the constructor, so a file must be in place, and a log capture
 * running, before Prefs is built. The last test covers the shared default store, which follows
 * whichever data folder is current.
 */
#include "engine/Prefs.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <limits>
#include <string>

#include "engine/DataFolder.h"
#include "engine/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class PrefsTest : public ::testing::Test {
  protected:
    // Declared before folder_, because members are initialised in declaration order and folder_
    // takes its path from here.
    ScratchFolder scratch_;
    DataFolder folder_{scratch_.Path()};
};

TEST_F(PrefsTest, KeepsTypedValuesAcrossARestart) {
    {
        // The inner scope destroys this store, so the values read later can come only from the
        // file.
        Prefs prefs(folder_);
        EXPECT_EQ(prefs.GetInt("mute"), 0);
        EXPECT_EQ(prefs.GetInt("mute", 7), 7);
        EXPECT_EQ(prefs.GetString("user", "none"), "none");
        EXPECT_FALSE(prefs.HasKey("user"));

        EXPECT_TRUE(prefs.SetInt("mute", 1));
        // This spells the smallest int: 2147483648 does not fit an int, so its negation cannot be
        // written directly.
        EXPECT_TRUE(prefs.SetInt("VersionFish", -2147483647 - 1));
        // The exact comparison after reloading requires enough digits in the file to give back the
        // same float.
        EXPECT_TRUE(prefs.SetFloat("volume", 0.1f));
        EXPECT_TRUE(prefs.SetFloat("whole", 2.0f));
        EXPECT_TRUE(prefs.SetString("user", "Người chơi"));
        EXPECT_TRUE(prefs.SetString("rememberPass", "true"));
        EXPECT_TRUE(prefs.DeleteKey("rememberPass"));
        EXPECT_TRUE(prefs.DeleteKey("never-set"));
    }
    Prefs again(folder_);  // what the next run sees
    EXPECT_EQ(again.GetInt("mute"), 1);
    EXPECT_EQ(again.GetInt("VersionFish"), -2147483647 - 1);
    EXPECT_EQ(again.GetFloat("volume"), 0.1f);
    EXPECT_EQ(again.GetFloat("whole"), 2.0f);  // stays a float, not an int
    EXPECT_EQ(again.GetInt("whole", -1), -1);
    EXPECT_EQ(again.GetString("user"), "Người chơi");
    EXPECT_FALSE(again.HasKey("rememberPass"));
    // Asking for another kind gives the default, as an absent key does.
    EXPECT_EQ(again.GetInt("user", 5), 5);
    EXPECT_EQ(again.GetString("mute", "d"), "d");
    EXPECT_EQ(again.GetFloat("mute", 0.5f), 0.5f);

    struct stat info {};
    ASSERT_EQ(::stat(again.FilePath().c_str(), &info), 0);
    // The mask keeps the permission bits: the owner may read and write, and nobody else has
    // access.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(PrefsTest, EveryWriteIsOnDiskAtOnceWithoutTemporaryFiles) {
    Prefs prefs(folder_);
    prefs.SetString("user", "abc");
    auto text = ReadWholeFile(prefs.FilePath());
    ASSERT_TRUE(text.has_value());
    EXPECT_NE(text->find("\"abc\""), std::string::npos);
    prefs.DeleteAll();
    EXPECT_EQ(ReadWholeFile(prefs.FilePath()), "{}");
    // The store's own file is the one entry expected; a temporary file left by a write would raise
    // the count.
    int entries = 0;
    for ([[maybe_unused]] auto& e : fs::directory_iterator(scratch_.Path())) ++entries;
    EXPECT_EQ(entries, 1);
}

TEST_F(PrefsTest, DamagedFileIsSetAsideAndTheStoreStartsEmpty) {
    // In turn: JSON cut off midway, valid JSON that is not an object, an empty file, and bytes
    // that are not JSON.
    const std::string damaged[] = {"{\"user\": \"ab", "[1, 2]", "", "\x01\x02garbage"};
    for (const std::string& content : damaged) {
        SCOPED_TRACE(content);
        ASSERT_TRUE(WriteFileAtomically(scratch_.Path() / Prefs::kFileName, content));
        LogCapture log;
        Prefs prefs(folder_);
        EXPECT_TRUE(log.Contains("damaged"));
        EXPECT_FALSE(prefs.HasKey("user"));
        // The set-aside file from the previous round still exists, so this also shows that a newer
        // damaged file replaces it.
        EXPECT_EQ(ReadWholeFile(scratch_.Path() / "prefs.json.bad"), content);
        EXPECT_FALSE(fs::exists(prefs.FilePath()));
        EXPECT_TRUE(prefs.SetInt("mute", 1));  // usable again
        fs::remove(prefs.FilePath());
    }
}

TEST_F(PrefsTest, ValuesOfOtherKindsInTheFileAreIgnored) {
    // The number 4294967296 is 2^32, too large for a 32-bit int. It must count as absent, so that
    // GetInt gives the default 3, and not wrap round to 0.
    ASSERT_TRUE(WriteFileAtomically(
        scratch_.Path() / Prefs::kFileName,
        R"({"user":"u","list":[1],"flag":true,"none":null,"big":4294967296,"mute":1})"));
    LogCapture log;
    Prefs prefs(folder_);
    EXPECT_TRUE(log.Contains("ignored"));
    EXPECT_EQ(prefs.GetString("user"), "u");
    EXPECT_EQ(prefs.GetInt("mute"), 1);
    EXPECT_EQ(prefs.GetInt("big", 3), 3);
    EXPECT_FALSE(prefs.HasKey("list"));
    EXPECT_FALSE(prefs.HasKey("flag"));
}

TEST_F(PrefsTest, RefusesFloatsJsonCannotHold) {
    Prefs prefs(folder_);
    LogCapture log;
    // JSON has no notation for infinity or NaN, so the call must fail and leave the key absent.
    EXPECT_FALSE(prefs.SetFloat("x", std::numeric_limits<float>::infinity()));
    EXPECT_FALSE(prefs.SetFloat("x", std::numeric_limits<float>::quiet_NaN()));
    EXPECT_FALSE(prefs.HasKey("x"));
}

TEST_F(PrefsTest, SaveFailureIsReportedAndTheValueStaysForTheRun) {
    // The data folder cannot be made: a plain file stands where it should be.
    ASSERT_TRUE(WriteFileAtomically(scratch_.Path() / "blocked", "file"));
    DataFolder blocked(scratch_.Path() / "blocked");
    Prefs prefs(blocked);
    LogCapture log;
    EXPECT_FALSE(prefs.SetString("user", "abc"));
    EXPECT_FALSE(log.Text().empty());
    EXPECT_EQ(prefs.GetString("user"), "abc");
}

TEST(PrefsDefault, FollowsTheDefaultDataFolder) {
    ScopedDataFolder first;
    Prefs::Default().SetString("user", "first");
    EXPECT_TRUE(fs::exists(first.Path() / Prefs::kFileName));
    {
        ScopedDataFolder second;
        // Default() must be asked again after the folder changes: the inner folder starts without
        // the key, and the outer value is back once the inner scope ends.
        EXPECT_FALSE(Prefs::Default().HasKey("user"));
        Prefs::Default().SetString("user", "second");
    }
    EXPECT_EQ(Prefs::Default().GetString("user"), "first");
}

}  // namespace
}  // namespace engine
