// The peer's scenarios speak each command as the client's codec reads it:
// every reply and push of the commands below that a scenario sends is read
// whole (no byte left over, nothing refused) by the one reader the client
// has for it. A fake server that drifts from the client fails here, not in a
// demo. (The table records of TableScenario.h are written by the codecs
// themselves; the other replies are JSON, held to the codecs here.)

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "cashier/CashierPackets.h"
#include "chess/ChessWaitRoom.h"
#include "core/IncomingPacket.h"
#include "core/PacketError.h"
#include "core/PlayerProfile.h"
#include "core/PlayerSearch.h"
#include "shell/ChartControl.h"
#include "shell/ChatRules.h"
#include "shell/MatchHistory.h"
#include "shell/ShellAnnouncements.h"
#include "tables/TableReaders.h"
#include "tools/peer/Responder.h"
#include "tools/peer/Scenario.h"

namespace peer {
namespace {

using Reader = std::function<void(core::IncomingPacket&)>;

// A reader that answers "nothing" for a frame it refuses.
template <typename Read>
Reader Refusing(const char* command, Read read) {
    return [command, read](core::IncomingPacket& r) {
        if (!read(r)) throw core::PacketError(std::string(command) + " refused by its reader");
    };
}

// The replies, each read after its status byte.
const std::map<std::string, Reader>& ReplyReaders() {
    static const std::map<std::string, Reader> readers = {
        {"FRIEND.LIST", [](core::IncomingPacket& r) { core::ReadPlayerSearch(r); }},
        {"PAYMENT.LIST_EX", [](core::IncomingPacket& r) { cashier::ReadPaymentMethods(r); }},
        {"GET_SMS_RECHARGE_DATA", [](core::IncomingPacket& r) { cashier::ReadSmsPackages(r); }},
        {"PAYMENT.SMS_PLUS_EX", [](core::IncomingPacket& r) { cashier::ReadSmsPlusTelcos(r); }},
        {"GET_SC_RECHARGE_DATA", [](core::IncomingPacket& r) { cashier::ReadCardData(r); }},
        {"RECHARGE_BY_IAP_ANDROID_LIST", [](core::IncomingPacket& r) { cashier::ReadIapProducts(r); }},
        {"CASH_OUT.GET_DATA", [](core::IncomingPacket& r) { cashier::ReadCashOutCatalogue(r); }},
        {"CASH_OUT.GET_HISTORY", [](core::IncomingPacket& r) { cashier::ReadCashOutRequests(r); }},
        {"CASH_OUT.GET_HISTORY_ALL", [](core::IncomingPacket& r) { cashier::ReadTextRows(r, 4, "exchanges"); }},
        {"CASH_OUT.GET_POLICY", [](core::IncomingPacket& r) { cashier::ReadCashOutPolicy(r); }},
        // The lobby's and the shell's lists.
        {"LIST_BET_AMT", Refusing("LIST_BET_AMT", [](core::IncomingPacket& r) { return core::BetLevels::Read(r); })},
        // The games' own histories end with their rows; the lobby's lists its games after them.
        {"MATCH.HISTORY",
         [](core::IncomingPacket& r) {
             core::IncomingPacket rows = r;
             shell::HistoryReply::ReadRows(rows);
             if (rows.Remaining() > 0) shell::HistoryReply::Read(r);
             else r = rows;
         }},
        {"EVENT.LIST", Refusing("EVENT.LIST", [](core::IncomingPacket& r) { return shell::ReadEventList(r); })},
        {"CHAT.LOAD", Refusing("CHAT.LOAD", [](core::IncomingPacket& r) { return shell::chat::ReadHistory(r); })},
        {"UTIL.TOP_GAME_PLAYER",
         Refusing("UTIL.TOP_GAME_PLAYER", [](core::IncomingPacket& r) { return shell::ReadTopPlayers(r); })},
        // The lobby reads the profile; a player card goes on to the whole record.
        {"PLAYER_PROFILE",
         [](core::IncomingPacket& r) {
             core::IncomingPacket card = r;
             core::PlayerProfile::Read(r);
             if (r.Remaining() > 0) {
                 core::PlayerCardRecord::Read(card);
                 r = card;
             }
         }},
        // The chess waiting room's rooms.
        {"LIST_ZONE_ROOM", Refusing("LIST_ZONE_ROOM", [](core::IncomingPacket& r) { return chess::ReadRooms(r); })},
    };
    return readers;
}

// The table framework's pushes whose layout is the same at every table.
const std::map<std::string, Reader>& PushReaders() {
    static const std::map<std::string, Reader> readers = {
        {"SET_TURN", [](core::IncomingPacket& p) { tables::ReadSetTurn(p); }},
        {"SLOT_IN_TABLE_CHANGED", [](core::IncomingPacket& p) { tables::ReadSlotChange(p); }},
        {"OWNER_CHANGED", [](core::IncomingPacket& p) { p.ReadByte(); }},
        {"KICK_PLAYER", [](core::IncomingPacket& p) { tables::ReadKick(p); }},
        {"SET_PLAYER_ATTR", [](core::IncomingPacket& p) { tables::ReadPlayerAttr(p); }},
    };
    return readers;
}

void ExpectReadWhole(const Reader& read, core::IncomingPacket frame) {
    try {
        read(frame);
    } catch (const core::PacketError& error) {
        ADD_FAILURE() << "refused: " << error.what();
        return;
    }
    EXPECT_EQ(frame.Remaining(), 0u) << "bytes the codec does not read";
}

TEST(WireContractTest, EveryScenarioSpeaksTheCodecsLayouts) {
    std::map<std::string, int> checked;
    for (const auto& entry : std::filesystem::directory_iterator(ScenarioDir())) {
        if (entry.path().extension() != ".json") continue;
        SCOPED_TRACE(entry.path().filename().string());
        const Scenario scenario = Scenario::FromFile(entry.path());
        Responder responder(scenario, "127.0.0.1");
        auto check_pushes = [&](const std::vector<Action>& actions) {
            for (const Action& action : actions) {
                const auto reader = PushReaders().find(action.command);
                if (action.kind != Action::Kind::Push || reader == PushReaders().end()) continue;
                SCOPED_TRACE(action.command);
                ExpectReadWhole(reader->second,
                                core::IncomingPacket(responder.BuildFrame(action.command, std::nullopt, action.fields)));
                ++checked[action.command];
            }
        };
        check_pushes(scenario.on_connect);
        for (const Rule& rule : scenario.rules) {
            check_pushes(rule.then);
            const auto reader = ReplyReaders().find(rule.command);
            if (!rule.reply || rule.reply->status != 0 || reader == ReplyReaders().end()) continue;
            SCOPED_TRACE(rule.command);
            core::IncomingPacket reply(responder.BuildFrame(rule.command, rule.reply->status, rule.reply->fields));
            ASSERT_EQ(reply.ReadByte(), 0) << "status";
            ExpectReadWhole(reader->second, std::move(reply));
            ++checked[rule.command];
        }
    }
    // Each command is spoken by some scenario, so the contract holds something.
    for (const auto* readers : {&ReplyReaders(), &PushReaders()}) {
        for (const auto& [command, read] : *readers) {
            if (command == "KICK_PLAYER" || command == "OWNER_CHANGED") continue;  // no scenario sends them yet
            EXPECT_GT(checked[command], 0) << command << " is in no scenario";
        }
    }
}

}  // namespace
}  // namespace peer
