// The fakes follow the same delivery rules as the real clients, so that game
// code tested against them behaves the same against a server.

#include <gtest/gtest.h>

#include <memory>

#include "engine/Inbox.h"
#include "engine/net/BeastWebSocket.h"
#include "engine/net/Net.h"
#include "tools/peer/SocketRecorder.h"

namespace engine {
namespace {

void Drain() {
    Inbox::Main().Drain();
}

TEST(NetFactoryTest, GameCodeGetsFakesWhileATestInstallsThem) {
    {
        ScopedFakeNet fake;
        auto socket = Net::CreateWebSocket();
        EXPECT_EQ(fake->LastWebSocket(), socket.get());
        EXPECT_EQ(fake->CreatedWebSocketCount(), 1);
        EXPECT_EQ(&Net::Http(), &fake->FakeHttp());
        socket.reset();
        EXPECT_EQ(fake->LastWebSocket(), nullptr);
    }
    auto real = Net::CreateWebSocket();
    EXPECT_NE(dynamic_cast<BeastWebSocket*>(real.get()), nullptr);
}

TEST(FakeWebSocketTest, EventsArriveOnlyWhenTheInboxIsDrained) {
    FakeWebSocket socket;
    peer::SocketRecorder recorder(socket);
    socket.Connect("wss://127.0.0.1:1/ws/gameServer");
    EXPECT_EQ(socket.State(), WebSocketState::Connecting);
    EXPECT_FALSE(socket.Send({1, 2}));  // not open yet

    socket.PushOpen();
    socket.PushMessage({1, 46, 0});
    EXPECT_TRUE(recorder.events.empty());
    Drain();
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"open", "message"}));
    EXPECT_EQ(recorder.messages.at(0), (Bytes{1, 46, 0}));
    EXPECT_FALSE(recorder.off_main_thread);

    EXPECT_TRUE(socket.Send({1, 46}));
    EXPECT_EQ(socket.Sent(), (std::vector<Bytes>{{1, 46}}));
    EXPECT_EQ(socket.ConnectedUrl(), "wss://127.0.0.1:1/ws/gameServer");
}

TEST(FakeWebSocketTest, NothingArrivesAfterClose) {
    FakeWebSocket socket;
    peer::SocketRecorder recorder(socket);
    socket.Connect("wss://host/ws/gameServer");
    socket.PushOpen();
    Drain();
    socket.PushMessage({1, 2});
    socket.PushClose(1000, "bye");
    socket.Close();  // before the drain: the queued events belong to a closed socket
    Drain();
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"open"}));
    EXPECT_EQ(socket.State(), WebSocketState::Closed);
    EXPECT_FALSE(socket.Send({1, 2}));
    EXPECT_EQ(socket.CloseCount(), 1);
}

TEST(FakeWebSocketTest, AFailureIsAnErrorThenACloseAndNoMessagesBeforeOpen) {
    FakeWebSocket socket;
    peer::SocketRecorder recorder(socket);
    socket.Connect("wss://host/ws/gameServer");
    socket.PushMessage({1, 2});  // a message before open is not a message of this connection
    socket.PushFailure("connection refused");
    socket.PushOpen();  // after the close: dropped
    Drain();
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"error", "close"}));
    EXPECT_EQ(recorder.close_code, kWebSocketAbnormalClose);
    EXPECT_EQ(recorder.errors.at(0), "connection refused");
    EXPECT_EQ(socket.State(), WebSocketState::Closed);
}

TEST(FakeWebSocketTest, AReconnectDropsTheEventsOfTheEarlierConnection) {
    FakeWebSocket socket;
    peer::SocketRecorder recorder(socket);
    socket.Connect("wss://host/ws/gameServer");
    socket.PushOpen();
    socket.Connect("wss://host/ws/gameServer");
    Drain();
    EXPECT_TRUE(recorder.events.empty());
    EXPECT_EQ(socket.ConnectCount(), 2);
    socket.PushOpen();
    Drain();
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"open"}));
}

TEST(FakeWebSocketTest, EventsOfADestroyedSocketReachNobody) {
    int raised = 0;
    {
        FakeWebSocket socket;
        socket.OnOpen().Add([&] { ++raised; });
        socket.Connect("wss://host/ws/gameServer");
        socket.PushOpen();
    }
    Drain();  // the queued open names a socket that is gone
    EXPECT_EQ(raised, 0);
}

TEST(FakeWebSocketTest, AHandlerMayDestroyItsOwnSocket) {
    auto socket = std::make_unique<FakeWebSocket>();
    int later_handlers = 0;
    socket->OnClose().Add([&](int, const std::string&) { socket.reset(); });
    socket->OnClose().Add([&](int, const std::string&) { ++later_handlers; });
    socket->Connect("wss://host/ws/gameServer");
    socket->PushOpen();
    socket->PushClose(1001, "going away");
    Drain();
    EXPECT_EQ(socket, nullptr);
    EXPECT_EQ(later_handlers, 1);
}

TEST(FakeHttpClientTest, ScriptedAnswersArriveAtTheNextDrain) {
    FakeHttpClient http;
    http.SetResponse("https://h/server.txt", FakeHttpResponse::Ok("wss://a/ws/gameServer"));
    http.SetResponse("https://h/missing", FakeHttpResponse::Status(404, "no"));
    http.SetResponse("https://h/down", FakeHttpResponse::NetworkFailure("refused"));
    auto ok = http.Get("https://h/server.txt");
    auto missing = http.Get("https://h/missing");
    auto down = http.Get("https://h/down");
    int completions = 0;
    ok->OnComplete().Add([&](const HttpTransfer&) { ++completions; });
    EXPECT_FALSE(ok->IsDone());
    Drain();

    EXPECT_TRUE(ok->Succeeded());
    EXPECT_EQ(ok->Text(), "wss://a/ws/gameServer");
    EXPECT_EQ(ok->StatusCode(), 200);
    EXPECT_EQ(ok->Progress(), 1.0);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(missing->Outcome(), HttpOutcome::HttpError);
    EXPECT_EQ(missing->StatusCode(), 404);
    EXPECT_TRUE(missing->Failed());
    EXPECT_EQ(down->Outcome(), HttpOutcome::NetworkError);
    EXPECT_EQ(down->Error(), "refused");
    EXPECT_EQ(http.Requests(), (std::vector<std::string>{"https://h/server.txt",
                                                         "https://h/missing", "https://h/down"}));
}

TEST(FakeHttpClientTest, AnUnscriptedTransferMovesOnWhenTheTestSaysSo) {
    FakeHttpClient http;
    auto transfer = http.Get("https://h/bundle.dlc");
    std::vector<double> fractions;
    transfer->OnProgress().Add([&](const HttpTransfer& t) { fractions.push_back(t.Progress()); });
    EXPECT_EQ(http.PendingCount(), 1u);

    EXPECT_TRUE(http.SendProgress("https://h/bundle.dlc", 250, 1000));
    Drain();
    EXPECT_EQ(transfer->BytesReceived(), 250u);
    EXPECT_EQ(transfer->TotalBytes(), 1000u);
    EXPECT_EQ(fractions, (std::vector<double>{0.25}));

    EXPECT_TRUE(
        http.Complete("https://h/bundle.dlc", FakeHttpResponse::Ok(std::string(1000, 'x'))));
    Drain();
    EXPECT_TRUE(transfer->Succeeded());
    EXPECT_EQ(transfer->Bytes().size(), 1000u);
    EXPECT_EQ(http.PendingCount(), 0u);
    EXPECT_FALSE(http.Complete("https://h/bundle.dlc", FakeHttpResponse::Ok("")));
}

TEST(FakeHttpClientTest, AbortEndsATransferSilentlyAndIsRecorded) {
    FakeHttpClient http;
    auto transfer = http.Get("https://h/bundle.dlc");
    int completions = 0;
    transfer->OnComplete().Add([&](const HttpTransfer&) { ++completions; });
    http.SendProgress("https://h/bundle.dlc", 10);
    transfer->Abort();
    Drain();
    EXPECT_EQ(transfer->Outcome(), HttpOutcome::Aborted);
    EXPECT_EQ(transfer->BytesReceived(), 0u);  // the progress came after the abort
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(http.Aborted(), (std::vector<std::string>{"https://h/bundle.dlc"}));

    // Letting go of a running transfer aborts it too.
    http.Get("https://h/other");
    EXPECT_EQ(http.Aborted().size(), 2u);
    EXPECT_EQ(http.PendingCount(), 0u);
}

}  // namespace
}  // namespace engine
