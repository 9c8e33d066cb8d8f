// The demo sign-in of local runs: once, through the login panel, and never
// past a disconnect panel or a blocking dialog.

#include "app/DemoSignIn.h"

#include <gtest/gtest.h>

#include <string>

#include "core/IncomingPacket.h"
#include "core/SessionData.h"
#include "tests/lobby/LobbyFixture.h"

namespace velkora {
namespace {

class DemoSignInTest : public lobby::test::LobbyTest {
  protected:
    // Install comes before StartClient in each test, so the sign-in is already in the world when
    // the client starts up.
    DemoSignInTest() { demo = DemoSignIn::Install(t.GetWorld(), "Demo", "demo1234"); }

    DemoSignIn* demo = nullptr;
};

TEST_F(DemoSignInTest, NoAccountPlacesNothing) {
    // An empty account is enough for Install to return null, even with a password given.
    EXPECT_EQ(DemoSignIn::Install(t.GetWorld(), "", "x"), nullptr);
}

TEST_F(DemoSignInTest, SignsTheAccountInOnceThroughTheLoginPanel) {
    ASSERT_NE(demo, nullptr);
    StartClient();
    t.Step(5);
    EXPECT_EQ(demo->GetState(), DemoSignIn::State::Waiting) << "no connection yet";
    Socket()->PushOpen();
    t.StepSeconds(0.5);
    EXPECT_EQ(CountSent("LOGIN_EX"), 0) << "not before the start-up checks have answered";
    AnswerStartUp();
    t.StepSeconds(0.5);
    ASSERT_EQ(CountSent("LOGIN_EX"), 1) << t.Logs().Text();
    core::IncomingPacket login = SentOf("LOGIN_EX")[0];
    // A packet is read front to back, so the three strings ahead of the account must be consumed
    // first. The account arrives as "demo" although Install was given "Demo", and the password is
    // read as a Unicode string.
    for (int field = 0; field < 3; ++field) login.ReadString();
    EXPECT_EQ(login.ReadString(), "demo");
    EXPECT_EQ(login.ReadUnicodeString(), "demo1234");
    EXPECT_EQ(demo->GetState(), DemoSignIn::State::LoginSent);
    EXPECT_FALSE(t.Logs().Contains("demo1234")) << "no password in the log";

    // The refusal is followed by a full second, twice the time that was enough for the first login
    // to go out, so a second attempt would show in the count.
    Push(lobby::test::Reply("LOGIN_EX").Byte(1).Unicode("Sai mật khẩu"));
    t.StepSeconds(1);
    EXPECT_EQ(CountSent("LOGIN_EX"), 1) << "a refused login is not tried again";
}

// What shows before the connection opens: the disconnect panel, a blocking
// maintenance, a required update.
enum class Shown { DisconnectPanel, BlockingMaintenance, RequiredUpdate };

class DemoSignInStopTest : public DemoSignInTest, public ::testing::WithParamInterface<Shown> {};

TEST_P(DemoSignInStopTest, StopsForGoodAndNeverSignsIn) {
    lobby::LobbyControl* lobby = StartClient();
    // The pointer is dereferenced in two of the cases below, so a null must end the test here.
    ASSERT_NE(lobby, nullptr);
    switch (GetParam()) {
        case Shown::DisconnectPanel:
            Shell()->showDisconnectPanel(true);
            break;
        case Shown::BlockingMaintenance:
            lobby->showRequiredMaintain("Bảo trì hệ thống");
            break;
        case Shown::RequiredUpdate:
            lobby->showRequiredUpdate("Có bản mới", "https://store.example/velkora");
            break;
    }
    // The obstacle is up before the socket opens, and two frames are enough for the state to
    // become Stopped.
    t.Step(2);
    EXPECT_EQ(demo->GetState(), DemoSignIn::State::Stopped);
    EXPECT_TRUE(t.Logs().Contains("Demo sign-in: stopped for good"));
    // Opening the connection afterwards must not wake the sign-in: after another second the state
    // is still Stopped.
    Socket()->PushOpen();
    t.StepSeconds(1);
    EXPECT_EQ(CountSent("LOGIN_EX"), 0);
    EXPECT_EQ(demo->GetState(), DemoSignIn::State::Stopped);
}

INSTANTIATE_TEST_SUITE_P(Shown, DemoSignInStopTest,
                         ::testing::Values(Shown::DisconnectPanel, Shown::BlockingMaintenance,
                                           Shown::RequiredUpdate));

}  // namespace
}  // namespace velkora
