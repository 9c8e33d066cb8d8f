#pragma once

// The card tables' test fixture: the shell started as on a device, the one
// server connection over the engine's fake socket, and a table scene
// loaded on top, as the table list leaves it. The test plays the server:
//
//   TableTest::OpenTable("TLMN");               // the player "demo", bet 1,000,000
//   EXPECT_EQ(Sent().back().Text(), "GET_TABLE_DATA_EX \"\"");
//   Reply(snapshot.Frame());                    // answers it
//   Push(Fields().Byte(0).Int16(20).Int16(0).Push("SET_TURN"));
//   EXPECT_EQ(SentTexts("FIRE_CARD"), (std::vector<std::string>{"FIRE_CARD [3,16]"}));
//
// A framework behaviour is tried on a probe table of any policy, without
// a scene or a game: OpenProbe<ProbeTable>(policy) (a card table) or
// OpenProbe<ProbeBoardTable>(policy) (a board table), with a title and as
// many seat views as the policy has seats.
//
// Sent frames are recorded as their command and decoded fields; replies
// and pushes go in as frames (WireFrames.h writes them) and are delivered
// at the next frame, through the real socket client, its routing, status
// bytes and main-thread queue. The scenes "Lobby" and "TableList" are
// stand-ins without components.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/AppUtils.h"
#include "core/IncomingPacket.h"
#include "core/Loom.h"
#include "core/OutgoingPacket.h"
#include "core/ServerConnection.h"
#include "core/SessionData.h"
#include "engine/ComponentRegistry.h"
#include "engine/Layout.h"
#include "engine/Random.h"
#include "engine/TestWorld.h"
#include "engine/net/Net.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/LoadingControl.h"
#include "shell/RegisterShell.h"
#include "tables/BoardTable.h"
#include "tables/CardTable.h"
#include "tables/RegisterTables.h"
#include "tables/TableSeat.h"
#include "tests/tables/TableStandIns.h"
#include "tests/tables/WireFrames.h"

namespace tables::test {

// Runs the connect routine; survives scene changes.
class LinkRunner : public engine::Component {
    ENGINE_COMPONENT(LinkRunner)
  public:
    LinkRunner() = default;
};

// A card table with a policy of the test's choosing and no game of its
// own: the board section is left unread, "holds cards" is a switch, and
// the snapshot the framework hands over is kept.
class ProbeTable : public CardTable {
    ENGINE_COMPONENT(ProbeTable)
  public:
    static inline engine::Ref<ProbeTable> instance;
    static inline const TablePolicy* next_policy = &TienLenPolicy();
    ProbeTable() : CardTable(*next_policy) {}
    bool holdsCards = false;
    std::optional<TableSnapshot> snapshot;
    std::vector<std::int32_t> seatsTaken;
    std::vector<std::string> countdownSteps;
    std::vector<std::int32_t> clockTicks;

  protected:
    bool ClaimInstance() override { return ClaimSingleton(instance); }
    void loadBoardData(core::IncomingPacket&) override {}
    bool HoldsOwnCards() const override { return holdsCards; }
    void OnSnapshot(const TableSnapshot& read) override { snapshot = read; }
    void OnSeatTaken(const TablePlayerInfo& record) override { seatsTaken.push_back(record.seat); }
    void OnCountdownStep(const std::string& shown) override { countdownSteps.push_back(shown); }
    void OnMatchClockTick(std::int32_t seconds_left) override { clockTicks.push_back(seconds_left); }
};

// A board table with a policy of the test's choosing; it notes each turn
// of its board.
class ProbeBoardTable : public BoardTable {
    ENGINE_COMPONENT(ProbeBoardTable)
  public:
    static inline engine::Ref<ProbeBoardTable> instance;
    static inline const TablePolicy* next_policy = &TienLenPolicy();
    ProbeBoardTable() : BoardTable(*next_policy) {}
    std::vector<bool> flips;

  protected:
    bool ClaimInstance() override { return ClaimSingleton(instance); }
    void loadBoardData(core::IncomingPacket&) override {}
    void OnBoardFlipped(bool flipped) override { flips.push_back(flipped); }
};

// One frame the client sent: its command and its fields as text.
struct SentFrame {
    std::string command;
    std::vector<std::string> fields;
    // "FIRE_CARD [3,16]", "ENTER_PARENT_PLACE u\"\" 0"
    std::string Text() const {
        std::string text = command;
        for (const std::string& field : fields) text += " " + field;
        return text;
    }
};

// How each request of the tables is laid out, for decoding what was sent.
// Kinds: b int8, h int16, i int32, l int64, s ASCII string, u UTF-16 string,
// L byte list, o an int8 that only some frames carry (at their end), and
// "b|L" (the card actions: one int8 or a byte list, by its length).
inline const std::vector<std::pair<std::string, std::string>>& RequestLayouts() {
    static const std::vector<std::pair<std::string, std::string>> layouts = {
        {"GET_TABLE_DATA_EX", "s"}, {"LIST_BET_AMT", ""},   {"ENTER_PARENT_PLACE", "ub"},
        {"SET_CLIENT_MODE", "b"},   {"FIRE_CARD", "b|L"},   {"PASS_TURN", ""},
        {"ENTER_PLACE", "sub"},     {"KICK_PLAYER", "s"},   {"PLAYER_PROFILE", "lbs"},
        {"LIST_ZONE_PLAYER", ""},   {"INVITE", "s"},        {"TAKE", ""},
        {"EAT", ""},                {"REMOVE", "b|L"},      {"DROP_AVAILABLE_BAND", ""},
        {"DROP_BAND", "b|L"},       {"SEND_CARD", "b|L"},   {"FOLD", ""},
        {"CALL", ""},               {"CHECK", ""},          {"RAISE", "i"},
        {"OPEN", ""},               {"HIT", ""},            {"STAY", ""},
        {"BET", "ho"},              {"UNBET", ""},          {"SIDE_BET", "bbhb"},
        {"SELL_GATE", "b"},         {"BUY_GATE", "b"},
        {"PLAY", "bbo"},            {"START_MATCH", ""},    {"ASK_DRAW", ""},
        {"SURRENDER", ""},          {"ENTER_CHILD_PLACE", "sub"}, {"LIST_ZONE_ROOM", ""},
        {"ENTER_SIBLING_PLACE", "sub"}, {"LIST_ZONE_TABLE", "bs"}, {"GET_TABLE_DATA", "s"},
        {"QUICK_PLAY", ""},          {"SUBMIT", "bLLL"},
        {"GET_MATCH_DATA", "ls"},   {"MATCH.HISTORY", "ubuu"}, {"FRIEND.CREATE", "ls"},
        {"FRIEND.DELETE", "ls"},
    };
    return layouts;
}

inline SentFrame Decode(const std::vector<std::uint8_t>& bytes) {
    core::IncomingPacket packet(bytes);
    SentFrame frame;
    frame.command = "#" + std::to_string(packet.CommandId());
    std::string layout;
    for (const auto& [name, kinds] : RequestLayouts()) {
        if (core::OutgoingPacket(name).CommandId() == packet.CommandId()) {
            frame.command = name;
            layout = kinds;
        }
    }
    if (layout == "b|L") layout = packet.Remaining() == 1 ? "b" : "L";
    for (char kind : layout) {
        if (kind == 'b' || (kind == 'o' && packet.Remaining() > 0)) {
            frame.fields.push_back(std::to_string(packet.ReadByte()));
        }
        if (kind == 'h') frame.fields.push_back(std::to_string(packet.ReadInt16()));
        if (kind == 'i') frame.fields.push_back(std::to_string(packet.ReadInt32()));
        if (kind == 'l') frame.fields.push_back(std::to_string(packet.ReadInt64()));
        if (kind == 's') frame.fields.push_back("\"" + packet.ReadString() + "\"");
        if (kind == 'u') frame.fields.push_back("u\"" + packet.ReadUnicodeString() + "\"");
        if (kind == 'L') {
            std::string list = "[";
            for (std::int32_t v : packet.ReadByteList()) list += (list.size() > 1 ? "," : "") + std::to_string(v);
            frame.fields.push_back(list + "]");
        }
    }
    if (packet.Remaining() > 0) frame.fields.push_back("+" + std::to_string(packet.Remaining()) + " bytes");
    return frame;
}

class TableTest : public ::testing::Test {
  protected:
    static constexpr const char* kServer = "wss://127.0.0.1:9/ws/gameServer";

    // Which network the client gets: the engine's fake one, or the real one
    // (for tests against the local peer).
    enum class Network { Fake, Real };

    explicit TableTest(Network network = Network::Fake) {
        if (network == Network::Fake) net = std::make_unique<engine::ScopedFakeNet>();
        shell::RegisterShellComponents(engine::ComponentRegistry::Global());
        RegisterTableComponents(engine::ComponentRegistry::Global());
        engine::ComponentRegistry::Global().Register<LinkRunner>();
        engine::Random::Seed(5);
        core::SessionData::ResetForLogout();
        core::SessionData::GameCode = "1";
        core::SessionData::PreviousScene = "TableList";
        core::SessionData::PendingTableListMessage.clear();
        core::SessionData::BaiDepCommand.clear();
        core::SessionData::ClientMode = 1;
        core::SessionData::RequestedClientMode = 1;
        core::AppUtils::Connection.reset();
        core::AppUtils::Connected = false;
        core::Loom::DiscardPending();
        InstallStandIns();
    }
    ~TableTest() override {
        core::AppUtils::Connection.reset();
        core::AppUtils::Connected = false;
        core::Loom::DiscardPending();
        core::SessionData::ResetForLogout();
    }

    // The shell, the connection and the table scene, for the player `nick`
    // entering a table of bet `bet` (the text the table list leaves).
    void OpenTable(std::string_view scene = "TLMN", const std::string& bet = "1000000",
                   const std::string& nick = "demo") {
        StartShellAndLink();
        core::SessionData::UserName = nick;
        core::SessionData::TableBet = bet;
        t.LoadScene(scene);
        t.Step();
    }

    // A probe table of `policy` started over the fake link, with a title and
    // one seat view per seat (each with a turn ring, an action label and a
    // bet chip), and a countdown text.
    template <typename Probe>
    Probe* OpenProbe(const TablePolicy& policy, const std::string& bet = "1000") {
        StartShellAndLink();
        core::SessionData::UserName = "demo";
        core::SessionData::TableBet = bet;
        Probe::next_policy = &policy;
        engine::Node* root = t->CreateNode("Probe");
        engine::Node* title = t->CreateNode("Title", root);
        title->AddComponent<engine::Text>();
        std::vector<engine::Ref<TableSeat>> views;
        for (std::int32_t seat = 0; seat < policy.seatCount; ++seat) {
            engine::Node* node = t->CreateNode("Seat" + std::to_string(seat), root);
            auto* view = node->AddComponent<TableSeat>();
            engine::Node* label = t->CreateNode("Action", node);
            view->actionLabel = label->AddComponent<engine::Text>();
            view->betChip = t->CreateNode("Chip", node);
            view->betText = t->CreateNode("Amount", view->betChip.Get())->AddComponent<engine::Text>();
            view->turnRing = t->CreateNode("Ring", node)->AddComponent<engine::Image>();
            view->turnRing->GetNode().SetActive(false);
            views.emplace_back(view);
        }
        // The fields are set before the table wakes, as a layout sets them.
        root->SetActive(false);
        auto* table = root->AddComponent<Probe>();
        table->titleText = title->GetComponent<engine::Text>();
        table->seatViews = views;
        table->countdownText = t->CreateNode("Countdown", root)->AddComponent<engine::Text>();
        root->SetActive(true);
        t.Step(2);
        return table;
    }

    // A table with bets entered from its table list: the bet level's amount,
    // the table's maximum bet and its game code, as the table list leaves them.
    static void BettingSession(const std::string& bet, std::int64_t table_max, const std::string& game_code) {
        core::SessionData::TableBet = bet;
        core::SessionData::TableMaxBet = table_max;
        core::SessionData::GameCode = game_code;
    }

    // The shell and the open connection over the fake socket, at the lobby stand-in.
    void StartShellAndLink() {
        t.LoadScene("Loading");
        for (int frame = 0; frame < 10 && t->ActiveSceneName() != "Lobby"; ++frame) t.Step();
        core::AppUtils::CreateConnection(kServer);
        engine::Node* node = t->CreateNode("LinkRunner");
        t->DontDestroyOnLoad(node);
        node->AddComponent<LinkRunner>()->StartRoutine(
            core::AppUtils::Connection->GetSocket().Connect());
        ASSERT_NE(net, nullptr) << "OpenTable plays the server over the fake network";
        socket_ = (*net)->LastWebSocket();
        ASSERT_NE(socket_, nullptr);
        socket_->PushOpen();
        t.Step(2);
    }

    // ---- the server's side ----
    std::vector<SentFrame> Sent() const {
        std::vector<SentFrame> frames;
        if (socket_) {
            for (const auto& bytes : socket_->Sent()) frames.push_back(Decode(bytes));
        }
        return frames;
    }
    // The sent frames of one command, as text.
    std::vector<std::string> SentTexts(std::string_view command) const {
        std::vector<std::string> texts;
        for (const SentFrame& frame : Sent()) {
            if (frame.command == command) texts.push_back(frame.Text());
        }
        return texts;
    }
    void ClearSent() {
        if (socket_) socket_->ClearSent();
    }
    // A reply or push, delivered at the next frame; `frames` more are stepped.
    void Deliver(const std::vector<std::uint8_t>& frame, int frames = 1) {
        socket_->PushMessage(frame);
        t.Step(frames);
    }
    void Reply(const std::vector<std::uint8_t>& frame, int frames = 1) { Deliver(frame, frames); }
    void Push(const std::vector<std::uint8_t>& frame, int frames = 1) { Deliver(frame, frames); }
    // A refused request: status 1 and the server's text.
    void Refuse(const char* command, const std::string& text) {
        Deliver(Fields().Unicode(text).Reply(command, 1));
    }

    // What the player sees in the shell's error popup (landscape).
    std::string ErrorText() const {
        shell::LoadingControl* shell = shell::LoadingControl::instance.Get();
        engine::Text* text = shell ? shell->Slot(shell::ShellText::ErrorMessage) : nullptr;
        return text ? text->GetText() : std::string();
    }

    engine::TestPlatform platform;
    std::unique_ptr<engine::ScopedFakeNet> net;
    engine::TestWorld t;
    engine::FakeWebSocket* socket_ = nullptr;

  private:
    void InstallStandIns() { InstallTableStandIns(t); }
};

}  // namespace tables::test
