// The account rules the profile panels share: what a password change must
// pass before it is sent, what it sends, and what a remembered login keeps
// after the server accepted it.

#include "shell/PlayerAccount.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/IncomingPacket.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/platform/Platform.h"
#include "shell/RememberedLogin.h"

namespace shell {
namespace {

// Reads a request the way its receiver would, from its bytes.
core::IncomingPacket Sent(const core::OutgoingPacket& packet) {
    return core::IncomingPacket(packet.ToBytes());
}

// The new passwords are std::string because some rows build theirs by length; a plain pointer into
// such a temporary would dangle.
struct PasswordCase {
    const char* old_password;
    std::string first;
    std::string second;
    PasswordProblem problem;
};

TEST(PasswordChangeTest, ChecksInOrderAndComparesWhatWillBeSent) {
    // A row with several faults expects the one checked first, so three empty fields name the old
    // password. "abc12" is one character short of six, while 255 characters pass and 256 do not. A
    // tab counts as NotAscii although it is an ASCII character, but an inner space is accepted.
    // The last row shows that the character rule applies to the new password and not to the old
    // one.
    const std::vector<PasswordCase> cases = {
        {"", "", "", PasswordProblem::OldEmpty},  // every field empty: the old one is named
        {"old-pass", "", "abcdef", PasswordProblem::NewEmpty},
        {"old-pass", "abcdef", "", PasswordProblem::RepeatEmpty},
        {"old-pass", "abcdef ", "abcdef", PasswordProblem::Mismatch},  // sent as typed
        {"old-pass", " abcdef", "abcdef", PasswordProblem::Mismatch},
        {"old-pass", "abc12", "abc12", PasswordProblem::TooShort},
        {"old-pass", "mậtkhẩu1", "mậtkhẩu1", PasswordProblem::NotAscii},
        {"old-pass", "abc\tdef", "abc\tdef", PasswordProblem::NotAscii},
        {"old-pass", std::string(256, 'a'), std::string(256, 'a'), PasswordProblem::TooLong},
        {"old-pass", std::string(255, 'a'), std::string(255, 'a'), PasswordProblem::None},
        {"old-pass", "abcdef", "abcdef", PasswordProblem::None},
        {"cũ có dấu", "abc def", "abc def", PasswordProblem::None},
    };
    for (const PasswordCase& c : cases) {
        EXPECT_EQ(PasswordChange::Check(c.old_password, c.first, c.second), c.problem)
            << "old \"" << c.old_password << "\", new \"" << c.first << "\", again \"" << c.second
            << "\"";
    }
    EXPECT_STREQ(PasswordChange::MessageOf(PasswordProblem::OldEmpty),
                 "Mật khẩu cũ không được để trống");
    EXPECT_STREQ(PasswordChange::MessageOf(PasswordProblem::RepeatEmpty),
                 "Mật khẩu mới không được để trống");
    EXPECT_STREQ(PasswordChange::MessageOf(PasswordProblem::Mismatch), "Hai mật khẩu không khớp");
    EXPECT_STREQ(PasswordChange::MessageOf(PasswordProblem::TooShort),
                 "Mật khẩu phải dài tối thiểu 6 ký tự");
}

TEST(PasswordChangeTest, TheRequestCarriesBothPasswordsAsTyped) {
    // Spaces at the ends are part of a password. Trimming either one would send something other
    // than what the player typed and what Check compared.
    core::IncomingPacket sent = Sent(PasswordChange::Request(" cũ ", "new pass "));
    EXPECT_EQ(sent.CommandId(), core::OutgoingPacket("CHANGE_PASSWORD").CommandId());
    EXPECT_EQ(sent.ReadUnicodeString(), " cũ ");
    EXPECT_EQ(sent.ReadUnicodeString(), "new pass ");
    EXPECT_EQ(sent.Remaining(), 0u);
}

TEST(VipPointsTest, AsksWithTheLowerCaseNameAndReadsThePoints) {
    core::IncomingPacket sent = Sent(VipPoints::Request("DemoUser"));
    EXPECT_EQ(sent.ReadUnicodeString(), "demouser");

    // The reply repeats the name ahead of the numbers, so Read has to pass over it before it takes
    // the points and then the next level.
    core::OutgoingPacket reply("CASH_OUT.GET_PLAYER_VIP_POINT");
    reply.WriteCommand();
    reply.WriteUnicodeString("demouser");
    reply.WriteInt32(1520);
    reply.WriteInt32(5000);
    core::IncomingPacket packet(reply.ToBytes());
    const VipPoints vip = VipPoints::Read(packet);
    EXPECT_EQ(vip.points, 1520);
    EXPECT_EQ(vip.next_level, 5000);
}

// Prefs::Default() is shared by the whole process, so everything in it is deleted before and after
// each test. Members are built before the constructor's body runs, in the order declared, so the
// test platform is in place before the preferences are touched.
class RememberedPasswordTest : public ::testing::Test {
  protected:
    RememberedPasswordTest() { prefs.DeleteAll(); }
    ~RememberedPasswordTest() override { prefs.DeleteAll(); }

    engine::TestPlatform platform;
    engine::LogCapture log;
    engine::Prefs& prefs = engine::Prefs::Default();
};

TEST_F(RememberedPasswordTest, AnAcceptedChangeReplacesOnlyARememberedPassword) {
    RememberedLoginStore::Save("demo", "old-secret", true);
    PasswordChange::Accepted("new-secret");
    EXPECT_EQ(RememberedLoginStore::Read().password, "new-secret");
    // Read gives the password back, but the stored value must not be its plain text.
    EXPECT_NE(prefs.GetString(RememberedLoginStore::kPasswordKey, ""), "new-secret");

    // Any of these values counts as not remembered, even "TRUE" in capitals. The stored entry is
    // set to a marker first, so a write of any kind would show.
    for (const char* remember : {"false", "", "TRUE"}) {
        prefs.SetString(RememberedLoginStore::kRememberKey, remember);
        prefs.SetString(RememberedLoginStore::kPasswordKey, "kept as it was");
        PasswordChange::Accepted("other-secret");
        EXPECT_EQ(prefs.GetString(RememberedLoginStore::kPasswordKey, ""), "kept as it was")
            << "rememberPass \"" << remember << "\"";
    }
    // Every password used here contains "secret", so one search covers all three.
    EXPECT_EQ(log.Text().find("secret"), std::string::npos);
}

}  // namespace
}  // namespace shell
