#include "engine/platform/SecureStore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "engine/DataFolder.h"
#include "engine/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

unsigned ModeOf(const fs::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return 0;
    return info.st_mode & 0777;
}

class SecureStoreTest : public ::testing::Test {
  protected:
    fs::path StoreFile() const { return scratch_.Path() / SecureStore::kStoreFile; }
    fs::path KeyFile() const { return scratch_.Path() / SecureStore::kKeyFile; }

    ScratchFolder scratch_;
    DataFolder folder_{scratch_.Path()};
};

TEST_F(SecureStoreTest, RoundTripsAcrossRestartsAndKeepsNoClearText) {
    LogCapture log;
    {
        SecureStore store(folder_);
        EXPECT_FALSE(store.Get("pass").has_value());
        ASSERT_TRUE(store.Set("pass", "Mật khẩu-42"));
        ASSERT_TRUE(store.Set("token", std::string("bin\0ary", 7)));
        ASSERT_TRUE(store.Set("pass", "hunter2-secret"));  // replaces
        EXPECT_EQ(store.Get("pass"), "hunter2-secret");
    }
    SecureStore again(folder_);
    EXPECT_EQ(again.Get("pass"), "hunter2-secret");
    EXPECT_EQ(again.Get("token"), std::string("bin\0ary", 7));
    EXPECT_TRUE(again.Delete("token"));
    EXPECT_TRUE(again.Delete("never-there"));
    EXPECT_FALSE(again.Get("token").has_value());

    auto file = ReadWholeFile(StoreFile());
    ASSERT_TRUE(file.has_value());
    for (const char* clear : {"hunter2", "Mật khẩu", "pass", "token", "bin"}) {
        EXPECT_EQ(file->find(clear), std::string::npos) << clear;
        EXPECT_FALSE(log.Contains(clear)) << clear;
    }
    EXPECT_EQ(ModeOf(KeyFile()), 0600u);
    EXPECT_EQ(ModeOf(StoreFile()), 0600u);
    EXPECT_EQ(fs::file_size(KeyFile()), 32u);
}

TEST_F(SecureStoreTest, ADamagedFileFailsCleanlyAndTheStoreStartsAgain) {
    {
        SecureStore store(folder_);
        ASSERT_TRUE(store.Set("pass", "hunter2-secret"));
    }
    const std::string good = *ReadWholeFile(StoreFile());
    struct Damage {
        const char* what;
        std::string content;
    };
    auto flipped = [&](std::size_t at) {
        std::string bad = good;
        bad[at] = static_cast<char>(bad[at] ^ 0x01);
        return bad;
    };
    const Damage damages[] = {
        {"magic", flipped(0)},
        {"nonce", flipped(10)},
        {"body", flipped(good.size() - 1)},
        {"truncated", good.substr(0, good.size() - 3)},
        {"header only", good.substr(0, 20)},
        {"empty", ""},
        {"longer", good + "x"},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        ASSERT_TRUE(WriteFileAtomically(StoreFile(), damage.content, 0600));
        LogCapture log;
        SecureStore store(folder_);
        EXPECT_FALSE(store.Get("pass").has_value());
        EXPECT_TRUE(log.Contains("damaged"));
        EXPECT_FALSE(log.Contains("hunter2"));
        EXPECT_EQ(ReadWholeFile(fs::path(StoreFile().string() + ".bad")), damage.content);
        // Usable again: a new secret saves and reads back.
        ASSERT_TRUE(store.Set("pass", "again"));
        EXPECT_EQ(store.Get("pass"), "again");
    }
}

TEST_F(SecureStoreTest, SecretsOfALostOrDamagedKeyAreSetAside) {
    {
        SecureStore store(folder_);
        ASSERT_TRUE(store.Set("pass", "hunter2-secret"));
    }
    const std::string keys[] = {"", "short"};
    for (const std::string& key : keys) {
        SCOPED_TRACE(key.size());
        if (key.empty()) {
            fs::remove(KeyFile());
        } else {
            ASSERT_TRUE(WriteFileAtomically(KeyFile(), key, 0600));
        }
        LogCapture log;
        SecureStore store(folder_);
        EXPECT_FALSE(store.Get("pass").has_value());
        EXPECT_TRUE(log.Contains("set aside"));
        EXPECT_EQ(fs::file_size(KeyFile()), 32u);  // a fresh key
        ASSERT_TRUE(store.Set("pass", "hunter2-secret"));
    }
}

TEST_F(SecureStoreTest, AKeyReadableByOthersIsMadeOwnerOnly) {
    { SecureStore(folder_).Set("pass", "x"); }
    ::chmod(KeyFile().c_str(), 0644);
    LogCapture log;
    SecureStore store(folder_);
    EXPECT_EQ(store.Get("pass"), "x");
    EXPECT_EQ(ModeOf(KeyFile()), 0600u);
    EXPECT_TRUE(log.Contains("owner-only"));
}

TEST_F(SecureStoreTest, SealedTextsOpenOnlyWithTheirKey) {
    SecureStore store(folder_);
    auto sealed = store.Seal("hunter2-secret");
    ASSERT_TRUE(sealed.has_value());
    EXPECT_TRUE(SecureStore::LooksSealed(*sealed));
    EXPECT_EQ(sealed->find("hunter2"), std::string::npos);
    EXPECT_NE(store.Seal("hunter2-secret"), sealed);  // a fresh nonce each time
    EXPECT_EQ(store.Open(*sealed), "hunter2-secret");
    EXPECT_EQ(store.Open(*store.Seal("")), "");

    std::string tampered = *sealed;
    tampered[tampered.size() / 2] = tampered[tampered.size() / 2] == 'A' ? 'B' : 'A';
    const std::string not_openable[] = {
        "hunter2-secret",  // clear text left by an older version
        "",
        "sb1:",
        "sb1:!!!not base64!!!",
        "sb1:AAAA",
        tampered,
    };
    for (const std::string& text : not_openable) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(store.Open(text).has_value());
    }

    // How the login form reads its remembered password.
    EXPECT_EQ(store.OpenOrClearText(*sealed), "hunter2-secret");
    EXPECT_EQ(store.OpenOrClearText("typed-before-encryption"), "typed-before-encryption");
    EXPECT_EQ(store.OpenOrClearText(tampered), "");
    EXPECT_EQ(store.OpenOrClearText(""), "");

    ScratchFolder other_scratch;
    DataFolder other_folder(other_scratch.Path());
    SecureStore other(other_folder);
    EXPECT_FALSE(other.Open(*sealed).has_value());
}

TEST_F(SecureStoreTest, FollowsTheDataFolderWhenItMoves) {
    DataFolder moving(scratch_.Path() / "a");
    SecureStore store(moving);
    ASSERT_TRUE(store.Set("pass", "in-a"));
    moving.SetRoot(scratch_.Path() / "b");
    EXPECT_FALSE(store.Get("pass").has_value());
    ASSERT_TRUE(store.Set("pass", "in-b"));
    moving.SetRoot(scratch_.Path() / "a");
    EXPECT_EQ(store.Get("pass"), "in-a");
}

}  // namespace
}  // namespace engine
