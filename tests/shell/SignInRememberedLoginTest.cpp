/*
 * Exercises the store that remembers a login, checking both what Read returns and the raw values
 * left in Prefs. Values go in through Save or are planted directly in the default Prefs, which is
 * the state shared with Read. A password has to rest there sealed, come back in clear and stay out
 * of the captured log.
 */
#include "shell/RememberedLogin.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SecureStore.h"

namespace shell {
namespace {

class RememberedLoginTest : public ::testing::Test {
  protected:
    // Members are built in this order, so the test platform is in place before the default Prefs
    // is fetched.
    engine::TestPlatform platform;
    engine::LogCapture log;
    engine::Prefs& prefs = engine::Prefs::Default();
};

TEST_F(RememberedLoginTest, ThePasswordRestsSealedAndReadsBackInClear) {
    RememberedLoginStore::Save("LanAnh", "bi mat 123", true);
    EXPECT_EQ(prefs.GetString("user"), "LanAnh");
    EXPECT_EQ(prefs.GetString("rememberPass"), "true");
    const std::string stored = prefs.GetString("pass");
    EXPECT_TRUE(engine::SecureStore::LooksSealed(stored));
    EXPECT_EQ(stored.find("bi mat"), std::string::npos);

    const RememberedLogin login = RememberedLoginStore::Read();
    EXPECT_EQ(login.user, "LanAnh");
    EXPECT_EQ(login.remember_pass, "true");
    EXPECT_EQ(login.password, "bi mat 123");
    EXPECT_FALSE(log.Contains("bi mat")) << log.Text();
}

TEST_F(RememberedLoginTest, RememberOffKeepsNoPassword) {
    RememberedLoginStore::Save("lan", "secret1", true);
    // The first save left a password behind, so this one has to erase it, not just skip writing.
    RememberedLoginStore::Save("lan", "secret1", false);
    EXPECT_EQ(prefs.GetString("rememberPass"), "false");
    EXPECT_EQ(prefs.GetString("pass"), "");
    EXPECT_EQ(RememberedLoginStore::Read().password, "");
}

TEST_F(RememberedLoginTest, AClearTextPasswordOfAnOlderVersionIsSealedAtOnce) {
    // Planted past Save, so it is unsealed; Read must return it and also write the sealed form
    // back.
    prefs.SetString("pass", "old-secret");
    const RememberedLogin login = RememberedLoginStore::Read();
    EXPECT_EQ(login.password, "old-secret");
    const std::string stored = prefs.GetString("pass");
    EXPECT_TRUE(engine::SecureStore::LooksSealed(stored));
    EXPECT_EQ(engine::Platform::Secrets().Open(stored), "old-secret");
    EXPECT_FALSE(log.Contains("old-secret")) << log.Text();
}

TEST_F(RememberedLoginTest, NothingStoredReadsEmpty) {
    const RememberedLogin login = RememberedLoginStore::Read();
    EXPECT_EQ(login.user, "");
    EXPECT_EQ(login.remember_pass, "");
    EXPECT_EQ(login.password, "");
}

TEST_F(RememberedLoginTest, ADamagedSealedValueNeverReachesTheField) {
    // Shaped like a sealed value but not one that opens, so Read gives an empty password, not this
    // raw text.
    prefs.SetString("pass", "sb1:AAAAnotreallysealed");
    EXPECT_EQ(RememberedLoginStore::Read().password, "");
}

}  // namespace
}  // namespace shell
