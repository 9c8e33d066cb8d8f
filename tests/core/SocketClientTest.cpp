// The socket client against the engine's fake WebSocket: handler keys,
// routing of replies and pushes, the error texts, the reply watchdog and the
// failure paths.

#include "core/SocketClient.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/PacketError.h"
#include "core/ServerConnection.h"
#include "engine/platform/Platform.h"
#include "tests/core/HexBytes.h"
#include "tests/core/LinkFixture.h"

namespace core {
namespace {

using test::ErrorReply;
using test::Hex;
using test::ServerFrame;
using Calls = std::vector<std::string>;

TEST(HandlerKeyTest, IsTheDecimalTextOfTheTwoIdBytesRunTogether) {
    struct Case {
        const char* command;
        const char* key;
    } cases[] = {
        {"PONG", "144"},               // 01 2C
        {"LOGIN", "146"},              // 01 2E
        {"GET_CURRENT_PATH", "1174"},  // 01 AE
        {"APP.MAINTAIN", "4101"},      // 04 65
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        EXPECT_EQ(HandlerKey(test::Command(c.command)), c.key);
    }
    EXPECT_EQ(HandlerKey(Hex("01 2E 00 07")), "146") << "only the id bytes count";
    EXPECT_THROW(HandlerKey(Hex("01")), PacketError);
}

TEST(SocketClientAddressTest, OnlyWsAndWssAddressesMakeAClient) {
    EXPECT_NO_THROW(SocketClient("wss://game.example/ws/gameServer"));
    EXPECT_NO_THROW(SocketClient("WS://127.0.0.1:9000/ws/gameServer"));
    struct Case {
        const char* url;
        const char* message;
    } cases[] = {
        {"https://game.example/ws/gameServer", "Unsupported protocol: https"},
        {"ftp://game.example/", "Unsupported protocol: ftp"},
        {"game.example/ws/gameServer", "is not a server address"},
        {"wss:///ws/gameServer", "is not a valid server address"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        try {
            SocketClient client(c.url);
            ADD_FAILURE() << "accepted";
        } catch (const ConnectionError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

class SocketClientTest : public test::LinkTest {
  protected:
    SocketClientTest() { client_ = ConnectedClient(); }

    // Sends a LOGIN request whose reply lands in `reply_` (or with no
    // handler at all).
    void SendLogin(bool show_waiting = false, bool with_handler = true) {
        OutgoingPacket request("LOGIN");
        request.WriteCommand();
        request.WriteUnicodeString("an");
        SocketClient::Handler handler;
        if (with_handler) {
            handler = [this](IncomingPacket& reply) {
                reply_ = reply.ReadInt32();
                watchdog_in_handler_ = Watchdog();
                ++reply_calls_;
            };
        }
        client_->Send(request.ToBytes(), handler, true, show_waiting);
    }

    void SubscribeLogin() {
        client_->Subscribe(
            test::Command("LOGIN"),
            [this](IncomingPacket& push) {
                push_ = push.ReadInt32();
                ++push_calls_;
            },
            "");
    }

    void Receive(const std::vector<std::uint8_t>& frame) {
        socket_->PushMessage(frame);
        Step();
    }

    std::unique_ptr<SocketClient> client_;
    std::optional<std::int32_t> reply_;
    std::optional<std::int32_t> push_;
    int reply_calls_ = 0;
    int push_calls_ = 0;
    float watchdog_in_handler_ = -2;
};

TEST_F(SocketClientTest, ConnectsThroughTheEngineSocketAndCallsItsCompletionOnce) {
    EXPECT_TRUE(client_->IsConnected());
    EXPECT_EQ(connected_calls_, 1);
    EXPECT_EQ(socket_->ConnectedUrl(), "wss://game.example:8443/ws/gameServer");
    Step(3);
    EXPECT_EQ(connected_calls_, 1);
}

TEST_F(SocketClientTest, SendsTheFrameAsOneBinaryMessage) {
    SendLogin();
    ASSERT_EQ(socket_->Sent().size(), 1u);
    EXPECT_EQ(test::ToHex(socket_->Sent()[0]), "01 2E 00 02 00 61 00 6E");
}

TEST_F(SocketClientTest, RoutesEachFrameByItsCommandToTheReplyOrThePushTable) {
    struct Case {
        const char* name;
        bool pending_reply;
        bool push_handler;
        std::vector<std::uint8_t> frame;
        std::optional<std::int32_t> reply;  // what the reply handler read first
        std::optional<std::int32_t> push;   // what the push handler read first
        bool logged_unhandled;
    } cases[] = {
        // Status 0: the handler reads from the first field after the status.
        {"reply", true, false, Hex("01 2E 00 00 00 00 05"), 5, std::nullopt, false},
        // A push has no status byte: its handler reads from the first field.
        {"push", false, true, Hex("01 2E 00 00 00 07"), std::nullopt, 7, false},
        // A pending reply wins: the push's first byte is read as the status.
        {"reply before push", true, true, Hex("01 2E 00 00 00 00 09"), 9, std::nullopt, false},
        // Nobody's: logged and dropped.
        {"unhandled", false, false, Hex("01 2E 00 00 00 07"), std::nullopt, std::nullopt, true},
        // 0E 04 has the key "144" of PONG (01 2C) but is another command.
        {"same key, other id", false, false, Hex("0E 04 00 00 00 07"), std::nullopt, std::nullopt,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reply_.reset();
        push_.reset();
        log_.Clear();
        client_->Unsubscribe(test::Command("LOGIN"));
        if (c.pending_reply) SendLogin();
        if (c.push_handler) SubscribeLogin();
        client_->Subscribe(
            test::Command("PONG"), [this](IncomingPacket&) { push_ = -1; }, "");

        Receive(c.frame);
        EXPECT_EQ(reply_, c.reply);
        EXPECT_EQ(push_, c.push);
        EXPECT_EQ(log_.Contains("No Handler or Mess with cmd = "), c.logged_unhandled);
        EXPECT_FALSE(client_->HasReplyHandler(test::Command("LOGIN")));
        EXPECT_TRUE(client_->IsConnected());
    }
}

TEST_F(SocketClientTest, AReplyEntryIsUsedOnceAndTheNextFrameOfTheCommandIsAPush) {
    SendLogin();
    Receive(Hex("01 2E 00 00 00 00 05"));
    Receive(Hex("01 2E 00 00 00 08"));
    EXPECT_TRUE(log_.Contains("No Handler or Mess with cmd = 146"));

    SendLogin();
    SubscribeLogin();
    Receive(Hex("01 2E 00 00 00 00 05"));
    Receive(Hex("01 2E 00 00 00 08"));
    EXPECT_EQ(reply_calls_, 2);
    EXPECT_EQ(push_, 8);
}

TEST_F(SocketClientTest, AFollowUpSentByAReplyOrPushHandlerLeavesInTheFrameTheFrameArrivedIn) {
    // One frame: the inbox delivers the frame, the handler runs in that
    // frame's drain of the main-thread queue, and what it sends is on the
    // socket before the frame ends.
    const auto follow_up = [this](IncomingPacket&) {
        OutgoingPacket next("PONG");
        next.WriteCommand();
        client_->Send(next.ToBytes(), {}, true, false);
    };
    struct Case {
        const char* name;
        bool reply;
    } cases[] = {{"reply", true}, {"push", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OutgoingPacket request("LOGIN");
        request.WriteCommand();
        if (c.reply) {
            client_->Send(request.ToBytes(), follow_up, true, false);
        } else {
            client_->Subscribe(test::Command("LOGIN"), follow_up, "");
        }
        socket_->ClearSent();
        Receive(c.reply ? Hex("01 2E 00 00 00 00 05") : Hex("01 2E 00 00 00 05"));
        ASSERT_EQ(socket_->Sent().size(), 1u);
        EXPECT_EQ(socket_->Sent()[0], test::Command("PONG"));
        client_->Unsubscribe(test::Command("LOGIN"));
    }
}

TEST_F(SocketClientTest, ASecondRequestOfTheSameCommandReplacesThePendingHandler) {
    int first_calls = 0;
    OutgoingPacket request("LOGIN");
    request.WriteCommand();
    client_->Send(
        request.ToBytes(), [&](IncomingPacket&) { ++first_calls; }, true, false);
    SendLogin();
    Receive(Hex("01 2E 00 00 00 00 05"));
    Receive(Hex("01 2E 00 00 00 00 06"));
    EXPECT_EQ(first_calls, 0);
    EXPECT_EQ(reply_calls_, 1);
    EXPECT_EQ(reply_, 5);
    EXPECT_TRUE(log_.Contains("No Handler or Mess with cmd = 146"));
}

TEST_F(SocketClientTest, ARequestWithoutAHandlerConsumesItsReplyAndStillShowsItsError) {
    SendLogin(false, /*with_handler=*/false);
    Receive(Hex("01 2E 00 00 00 00 05"));
    EXPECT_TRUE(shell_.calls.empty());
    EXPECT_FALSE(log_.Contains("No Handler"));

    SendLogin(false, /*with_handler=*/false);
    Receive(ErrorReply("LOGIN", "Sai mật khẩu"));
    EXPECT_EQ(shell_.calls,
              (Calls{"HideLoadingOverlay", "HideProcessing", "ShowErrorLandscape:Sai mật khẩu"}));
}

TEST_F(SocketClientTest, SubscribingAgainReplacesAndUnsubscribingNothingIsHarmless) {
    int first = 0;
    client_->Subscribe(
        test::Command("LOGIN"), [&](IncomingPacket&) { ++first; }, "balance");
    EXPECT_TRUE(log_.Contains("[SEND] balance"));
    SubscribeLogin();
    Receive(Hex("01 2E 00 00 00 03"));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(push_, 3);

    client_->Unsubscribe(test::Command("ALERT"));
    client_->Unsubscribe(test::Command("LOGIN"));
    client_->Unsubscribe(test::Command("LOGIN"));
    EXPECT_FALSE(client_->HasPushHandler(test::Command("LOGIN")));
    EXPECT_TRUE(socket_->Sent().empty()) << "subscribing sends nothing";
}

TEST_F(SocketClientTest, ErrorTextsAreShownByTheirRules) {
    struct Case {
        const char* name;
        std::string text;
        bool table_list_exists;
        Calls calls;
    } cases[] = {
        {"machine text, not enough",
         "NotEnoughAmount",
         false,
         {"HideProcessing", "ShowErrorLandscape:Bạn không đủ Gold."}},
        {"machine text, no spins",
         "NoSpinAvailable",
         false,
         {"HideLoadingOverlay", "HideProcessing",
          "ShowErrorLandscape:Số lượt quay của bạn đã hết."}},
        {"tags stripped",
         "<color=#ff0000>Bàn</color> đầy",
         false,
         {"HideLoadingOverlay", "HideProcessing", "ShowErrorLandscape:Bàn đầy"}},
        {"invitation refused",
         "Người chơi <b>an</b> chưa đăng nhập vào game",
         false,
         {"HideProcessing", "ShowErrorLandscape:Người chơi an chưa đăng nhập vào game"}},
        {"invitation refused, money",
         "Người chơi không đủ chip để vào bàn",
         false,
         {"HideProcessing", "ShowErrorLandscape:Người chơi không đủ chip để vào bàn"}},
        {"closed table, no list", "Bàn đã bị đóng bởi chủ bàn", false, {}},
        {"closed table, list shown",
         "Bàn đã bị đóng bởi chủ bàn",
         true,
         {"HideProcessing", "ShowErrorLandscape:Bàn chơi đã bị đóng bởi chủ bàn"}},
        {"not enough money",
         "Bạn <b>không được vào chơi do không đủ Gold</b>",
         false,
         {"NotEnoughChip:Bạn không được vào chơi do không đủ Gold"}},
        {"left the table", "Bạn không ở bàn chơi", false, {}},
        {"left the table, not enough",
         "Bạn không ở bàn chơi hoặc không đủ Gold",
         false,
         {"HideProcessing", "ShowErrorLandscape:Bạn không ở bàn chơi hoặc không đủ Gold"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        shell_.calls.clear();
        shell_.table_list_exists = c.table_list_exists;
        reply_calls_ = 0;
        SendLogin();
        Receive(ErrorReply("LOGIN", c.text));
        EXPECT_EQ(shell_.calls, c.calls);
        EXPECT_EQ(reply_calls_, 0) << "an error reply never reaches the handler";
        EXPECT_FALSE(client_->HasReplyHandler(test::Command("LOGIN")));
    }
}

TEST_F(SocketClientTest, AnyNonZeroStatusIsAnError) {
    SendLogin();
    Receive(ErrorReply("LOGIN", "Lỗi", 0xFF));
    EXPECT_EQ(reply_calls_, 0);
    EXPECT_EQ(shell_.Count("ShowErrorLandscape:Lỗi"), 1);
}

TEST_F(SocketClientTest, AnAccountToVerifyOpensTheConfirmDialogWhoseOkOpensTheSmsComposer) {
    engine::TestPlatform platform;
    AppUtils::VerificationShortCode = "8085";
    AppUtils::VerificationKeyword = "VK";
    SessionData::UserId = 4242;
    SendLogin();
    Receive(ErrorReply("LOGIN", "Tài khoản cần xác thực tài khoản"));
    EXPECT_TRUE(log_.Contains("RCV [CASH_OUT.EXCHANGE_ITEM]"));
    ASSERT_EQ(shell_.calls.size(), 1u);
    EXPECT_EQ(shell_.calls[0],
              "OpenConfirmDialog:- Xác thực số điện thoại để bảo mật tài khoản và kích hoạt VIP\n"
              "- Tặng ngay 2000 Chip sau khi xác thực thành công\n"
              "- Nhận miễn phí VQMM hàng ngày\n"
              "(*)Phí: 1000 vnđ");
    ASSERT_TRUE(shell_.confirm_ok);
    shell_.confirm_ok();
    EXPECT_EQ(shell_.calls.back(), "CloseConfirmDialog");
    ASSERT_EQ(platform.urls.sms_messages.size(), 1u);
    EXPECT_EQ(platform.urls.sms_messages[0], (engine::SmsMessage{"8085", "VK XT 4242"}));
    SessionData::UserId = 0;
    AppUtils::VerificationShortCode.clear();
    AppUtils::VerificationKeyword.clear();
}

TEST_F(SocketClientTest, NotInRoomAsksForTheCurrentPathAndShowsEachEntry) {
    SendLogin();
    Receive(ErrorReply("LOGIN", "NotInRoom"));
    ASSERT_EQ(socket_->Sent().size(), 2u);
    EXPECT_EQ(test::ToHex(socket_->Sent()[1]), "01 AE");
    Step();
    EXPECT_EQ(SessionData::WaitingCommandKey, "1174");

    OutgoingPacket path("GET_CURRENT_PATH");
    path.WriteCommand();
    path.WriteByte(0);  // status
    path.WriteByte(1);
    path.WriteString("zone");
    path.WriteString("5");
    path.WriteUnicodeString("Tiến Lên");
    shell_.calls.clear();
    Receive(path.ToBytes());
    EXPECT_EQ(shell_.calls,
              (Calls{"HideProcessing",
                     "ShowErrorLandscape:[NotInRoom] type = zone|id= 5|name = Tiến Lên"}));
    EXPECT_EQ(Watchdog(), -1.0f);
}

TEST_F(SocketClientTest, TheAwaitedReplyStopsTheWatchdogAfterItsHandlerHasRun) {
    EXPECT_EQ(Watchdog(), -1.0f);
    SendLogin(/*show_waiting=*/true);
    Step();
    EXPECT_EQ(Watchdog(), 0.0f);
    EXPECT_EQ(SessionData::WaitingCommandKey, "146");
    EXPECT_TRUE(log_.Contains("[SEND MESS = 146]"));

    Receive(Hex("01 2E 00 00 00 00 05"));
    EXPECT_TRUE(log_.Contains("[RECV MESS = 146]"));
    EXPECT_EQ(watchdog_in_handler_, 0.0f);
    EXPECT_EQ(Watchdog(), -1.0f);
}

TEST_F(SocketClientTest, TheAwaitedReplyStopsTheWatchdogWithoutAHandlerOrWithAnErrorStatus) {
    SendLogin(true, /*with_handler=*/false);
    Receive(Hex("01 2E 00 00 00 00 05"));
    EXPECT_EQ(Watchdog(), -1.0f);

    SendLogin(true);
    Receive(ErrorReply("LOGIN", "NotEnoughAmount"));
    EXPECT_EQ(Watchdog(), -1.0f);
    EXPECT_EQ(shell_.calls.front(), "HideLoadingOverlay") << "the waiting request's overlay goes";
}

TEST_F(SocketClientTest, APushRestartsARunningWatchdogButNeverTurnsOneOn) {
    SubscribeLogin();
    Receive(Hex("01 2E 00 00 00 01"));
    EXPECT_EQ(Watchdog(), -1.0f);

    shell_.SetReplyWatchdogSeconds(120.0f);
    Receive(Hex("01 2E 00 00 00 01"));
    EXPECT_EQ(Watchdog(), 0.0f);
}

TEST_F(SocketClientTest, AFailingHandlerStopsTheWatchdogAndLeavesTheConnectionUp) {
    OutgoingPacket request("LOGIN");
    request.WriteCommand();
    client_->Send(
        request.ToBytes(), [](IncomingPacket&) { throw std::runtime_error("screen bug"); }, true,
        true);
    Step();
    Receive(Hex("01 2E 00 00 00 00 05"));
    EXPECT_TRUE(log_.Contains("A queued action failed: screen bug"));
    EXPECT_EQ(Watchdog(), -1.0f);

    // A handler that reads past the end of its frame: logged and dropped.
    client_->Subscribe(
        test::Command("LOGIN"), [](IncomingPacket& push) { push.ReadInt64(); }, "");
    Receive(Hex("01 2E 00 01"));
    EXPECT_TRUE(log_.Contains("The push of LOGIN could not be read and is dropped"));
    EXPECT_TRUE(client_->IsConnected());
    EXPECT_EQ(shell_.Count("ShowDisconnectPanel"), 0);
}

TEST_F(SocketClientTest, AFrameThatCannotBeRoutedClosesTheConnectionAndShowsTheDisconnectPanel) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> frame;
        bool pending_reply;
    } cases[] = {
        {"one byte", Hex("01"), false},
        {"empty", {}, false},
        {"one byte while a reply waits", Hex("01"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        client_ = ConnectedClient();
        shell_.calls.clear();
        if (c.pending_reply) SendLogin(true);
        Step();
        client_->OnMessage(c.frame);
        EXPECT_EQ(shell_.calls, (Calls{"HideProcessing", "ShowDisconnectPanel"}));
        EXPECT_FALSE(AppUtils::Connected);
        EXPECT_FALSE(client_->IsConnected());
        EXPECT_EQ(socket_->CloseCount(), 1);
        EXPECT_TRUE(log_.Contains("cannot be routed"));
        Step();
        EXPECT_EQ(Watchdog(), -1.0f);
    }
}

TEST_F(SocketClientTest, APushTakenAsAWaitingReplyThatCannotBeReadIsDroppedAndTheConnectionStays) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> frame;
    } cases[] = {
        {"no status byte", Hex("01 2E")},
        {"error text past the end", Hex("01 2E 01 00 05 00 41")},
        {"negative text length", Hex("01 2E 01 80 00")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        client_ = ConnectedClient();
        shell_.calls.clear();
        log_.Clear();
        SendLogin(true);
        Step();
        ASSERT_EQ(Watchdog(), 0.0f);
        client_->OnMessage(c.frame);
        Step();
        EXPECT_TRUE(client_->IsConnected());
        EXPECT_TRUE(AppUtils::Connected);
        EXPECT_EQ(socket_->CloseCount(), 0);
        EXPECT_EQ(shell_.Count("ShowDisconnectPanel"), 0);
        EXPECT_TRUE(log_.Contains("taken as the reply of its request has no readable status"));
        EXPECT_FALSE(client_->HasReplyHandler(test::Command("LOGIN")))
            << "the frame used up the reply entry";
        EXPECT_EQ(Watchdog(), -1.0f) << "the wait it was taken for is over";

        // The next frames of the connection route as before.
        int pushes = 0;
        client_->Subscribe(test::Command("LOGIN"), [&](IncomingPacket&) { ++pushes; }, "");
        client_->OnMessage(Hex("01 2E 00"));
        Step();
        EXPECT_EQ(pushes, 1);
    }
}

TEST_F(SocketClientTest, ASocketErrorTakesTheDisconnectPath) {
    SendLogin(true);
    socket_->PushFailure("connection reset");
    Step();
    EXPECT_EQ(shell_.calls, (Calls{"HideProcessing", "ShowDisconnectPanel"}));
    EXPECT_FALSE(AppUtils::Connected);
    EXPECT_FALSE(client_->IsConnected());
    EXPECT_EQ(Watchdog(), -1.0f);
    EXPECT_TRUE(log_.Contains("connection reset"));
}

TEST_F(SocketClientTest, AConnectionClosedByTheServerTakesTheDisconnectPathWhileTheShellExists) {
    socket_->PushClose(1001, "going away");
    Step();
    EXPECT_EQ(shell_.calls, (Calls{"HideProcessing", "ShowDisconnectPanel"}));
    EXPECT_TRUE(log_.Contains("CONNECT FAILED! FROM WS CL"));
    EXPECT_FALSE(AppUtils::Connected);

    client_ = ConnectedClient();
    shell_.calls.clear();
    shell_.shell_exists = false;
    socket_->PushClose(1001, "going away");
    Step();
    EXPECT_TRUE(shell_.calls.empty());
    EXPECT_FALSE(AppUtils::Connected) << "the lobby must still see that the link is down";
}

TEST_F(SocketClientTest, CloseByTheClientShowsNothingAndStopsTheWatchdog) {
    SendLogin(true);
    Step();
    client_->Close();
    socket_->PushClose(1000, "");
    Step();
    EXPECT_TRUE(shell_.calls.empty());
    EXPECT_EQ(Watchdog(), -1.0f);
    EXPECT_FALSE(AppUtils::Connected);
    EXPECT_FALSE(client_->IsConnected());
}

TEST_F(SocketClientTest, ConnectingAgainKeepsTheHandlerTables) {
    SubscribeLogin();
    client_->Close();
    screen_->StartRoutine(client_->Connect());
    EXPECT_EQ(net_->CreatedWebSocketCount(), 2);
    socket_ = net_->LastWebSocket();
    socket_->PushOpen();
    Step();
    EXPECT_TRUE(client_->IsConnected());
    Receive(Hex("01 2E 00 00 00 04"));
    EXPECT_EQ(push_, 4);
}

TEST_F(SocketClientTest, SendingBeforeTheSocketExistsIsAnErrorToTheCaller) {
    SocketClient fresh("wss://game.example/ws/gameServer");
    EXPECT_THROW(fresh.Send(test::Command("LOGIN"), {}, true, true), ConnectionError);
    EXPECT_THROW(client_->Send(Hex("01"), {}, true, true), ConnectionError);
}

TEST_F(SocketClientTest, ASendWhileTheSocketIsNotOpenWaitsForNothing) {
    client_->Close();
    Step();
    OutgoingPacket request("LOGIN");
    request.WriteCommand();
    EXPECT_FALSE(client_->Send(request.ToBytes(), {}, true, /*show_waiting=*/true));
    Step();
    EXPECT_TRUE(log_.Contains("Request LOGIN was not sent"));
    EXPECT_FALSE(client_->HasReplyHandler(test::Command("LOGIN")));
    EXPECT_EQ(Watchdog(), -1.0f) << "no reply can come, so no watchdog may run";
    EXPECT_TRUE(SessionData::WaitingCommandKey.empty());
}

// Another command's reply arriving while a request is awaited leaves the
// wait alone, whatever the reply is; only the awaited one ends it.
TEST_F(SocketClientTest, OnlyTheAwaitedCommandsReplyEndsTheWait) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> other_reply;
        Calls calls;
    } cases[] = {
        {"success", Hex("01 2E 00 00 00 00 05"), {}},
        // The text keeps the error rules from hiding the overlay themselves.
        {"error",
         ErrorReply("LOGIN", "Bạn không đủ Gold"),
         {"HideProcessing", "ShowErrorLandscape:Bạn không đủ Gold"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        shell_.calls.clear();
        SendLogin(/*show_waiting=*/false);
        OutgoingPacket awaited("PLAYER_PROFILE");
        awaited.WriteCommand();
        client_->Send(awaited.ToBytes(), {}, true, true);
        Step();
        ASSERT_EQ(SessionData::WaitingCommandKey, HandlerKey(awaited.ToBytes()));

        Receive(c.other_reply);
        EXPECT_EQ(shell_.calls, c.calls);
        EXPECT_EQ(Watchdog(), 0.0f) << "the awaited request's watchdog still runs";

        Receive(ServerFrame("PLAYER_PROFILE", Hex("00")));
        EXPECT_EQ(Watchdog(), -1.0f);
    }
}

// A close event of a connect attempt that a newer attempt has replaced must
// not reach the new connection.
TEST_F(SocketClientTest, AnOlderAttemptsCloseEventAfterAReconnectChangesNothing) {
    SendLogin(/*show_waiting=*/true);
    Step();
    client_->OnClosed(1006, "lost");  // its close step is queued
    screen_->StartRoutine(client_->Connect([this] { ++connected_calls_; }));
    engine::FakeWebSocket* second = net_->LastWebSocket();
    Step();  // the close step of the first attempt runs now

    EXPECT_EQ(shell_.Count("ShowDisconnectPanel"), 0);
    EXPECT_TRUE(AppUtils::Connected);
    EXPECT_EQ(second->CloseCount(), 0);
    second->PushOpen();
    Step();
    EXPECT_TRUE(client_->IsConnected());
    EXPECT_EQ(connected_calls_, 2);
}

class ConnectTimeOutTest : public test::LinkTest {
  protected:
    ConnectTimeOutTest() : previous_(engine::Net::Settings()) {
        engine::NetSettings settings = previous_;
        settings.connect_timeout_seconds = 2.0;
        engine::Net::Configure(settings);
    }
    ~ConnectTimeOutTest() override { engine::Net::Configure(previous_); }

    engine::NetSettings previous_;
};

TEST_F(ConnectTimeOutTest, AConnectThatNeverOpensEndsInTheDisconnectPathAtTheTimeOut) {
    SocketClient client("wss://game.example/ws/gameServer");
    AppUtils::Connected = true;
    engine::RoutineHandle sequence =
        screen_->StartRoutine(client.Connect([this] { ++connected_calls_; }));
    engine::FakeWebSocket* socket = net_->LastWebSocket();

    world_.StepSeconds(1.9);
    EXPECT_TRUE(shell_.calls.empty());
    EXPECT_TRUE(screen_->IsRunning(sequence));

    world_.StepSeconds(0.2);
    EXPECT_EQ(shell_.calls, (Calls{"HideProcessing", "ShowDisconnectPanel"}));
    EXPECT_EQ(socket->CloseCount(), 1);
    EXPECT_FALSE(AppUtils::Connected);
    EXPECT_FALSE(screen_->IsRunning(sequence));
    EXPECT_EQ(connected_calls_, 0);

    // The socket opening late changes nothing.
    socket->PushOpen();
    Step();
    EXPECT_FALSE(client.IsConnected());
}

TEST_F(ConnectTimeOutTest, AFailedConnectEndsTheSequenceWithOneDisconnectPanel) {
    SocketClient client("wss://game.example/ws/gameServer");
    engine::RoutineHandle sequence = screen_->StartRoutine(client.Connect());
    net_->LastWebSocket()->PushFailure("connection refused");
    Step();
    EXPECT_FALSE(screen_->IsRunning(sequence));
    world_.StepSeconds(3);
    EXPECT_EQ(shell_.Count("ShowDisconnectPanel"), 1);
}

TEST_F(SocketClientTest, CreateConnectionClosesTheOldSocketBeforeItReplacesTheConnection) {
    AppUtils::CreateConnection("wss://one.example/ws/gameServer");
    std::shared_ptr<ServerConnection> first = AppUtils::Connection;
    screen_->StartRoutine(first->GetSocket().Connect());
    engine::FakeWebSocket* first_socket = net_->LastWebSocket();
    first_socket->PushOpen();
    Step();

    AppUtils::CreateConnection("wss://two.example/ws/gameServer");
    EXPECT_NE(AppUtils::Connection, first);
    EXPECT_TRUE(AppUtils::Connected);
    EXPECT_EQ(first_socket->CloseCount(), 1);
    first_socket->PushFailure("late");
    Step();
    EXPECT_TRUE(shell_.calls.empty()) << "the old socket raises nothing";

    EXPECT_THROW(AppUtils::CreateConnection("http://three.example/"), ConnectionError);
    EXPECT_EQ(AppUtils::Connection->GetSocket().ServerAddress(), "wss://two.example/ws/gameServer");
}

}  // namespace
}  // namespace core
