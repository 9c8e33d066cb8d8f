/*
 * Carries a player from the lobby, or back from a table, to a table scene through a chain of
 * server requests in which an answer triggers the next step: zone, room zero, room list, chosen
 * room, table list. The table list's answer fills the rows, which are then kept current by a push
 * subscribed to once. Tapping a row and quick play meet in RequestRules, which stores the stake
 * and time limits before EnterPlace decides between sitting and watching. Both ways out of the
 * room drop the subscription and the balance handler before the next scene loads.
 */
#include "chess/ChessWaitRoom.h"

#include <algorithm>
#include <charconv>

#include "core/PlaceRequests.h"
#include "core/AppUtils.h"
#include "core/OutgoingPacket.h"
#include "core/PacketError.h"
#include "core/ServerConnection.h"
#include "core/SessionData.h"
#include "core/TablePlaceData.h"
#include "engine/Binder.h"
#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "shell/GameOpeners.h"
#include "shell/LoadingControl.h"
#include "tables/TableNodes.h"

namespace chess {

using tables::SetText;
using tables::Show;

namespace {

// A null node, a child that does not exist or a child without a Text is skipped silently, so a
// layout may leave out a label without breaking the row.
void SetChildText(engine::Node* node, const char* child, const std::string& value) {
    engine::Node* found = node ? node->Find(child) : nullptr;
    if (auto* text = found ? found->GetComponent<engine::Text>() : nullptr) text->SetText(value);
}

// Builds the bytes of a packet that holds nothing but its command. Subscribe and Unsubscribe both
// name the push by these bytes, so the two calls must build them the same way.
std::vector<std::uint8_t> Command(const char* name) {
    core::OutgoingPacket packet(name);
    packet.WriteCommand();
    return packet.ToBytes();
}

}  // namespace

// The sign is tested before the cast, because a negative index cast to size_t would become a huge
// number. With 12 amounts, indices 0 to 11 give a stake and 12 gives nullopt; while the list is
// still empty, no index has a stake.
std::optional<std::int32_t> ChessControll::BetOf(std::int32_t index) const {
    if (index >= 0 && static_cast<std::size_t>(index) < betAmounts.size()) {
        return betAmounts[static_cast<std::size_t>(index)];
    }
    engine::Log::Warning("ChessControll: bet index " + std::to_string(index) + " is not in the bet list of " +
                         std::to_string(betAmounts.size()));
    return std::nullopt;
}

void ChessControll::Awake() {
    if (!ClaimSingleton(instance)) return;
}

void ChessControll::Start() {
    const std::string& name =
        core::SessionData::DisplayName.empty() ? core::SessionData::UserName : core::SessionData::DisplayName;
    SetText(userNameText, core::AppUtils::Ellipsize(name, 9));
    // A negative balance is shown as 0.
    SetText(chipText, core::AppUtils::GroupDigits(std::to_string(std::max<std::int64_t>(core::SessionData::Chip, 0))));
    SetText(titleText, core::SessionData::GameTitle);
    Show(buttonEx, !core::SessionData::StoreReviewMode);
    Show(joinPopup, false);
    Show(invitePopup, false);
    Show(createPopup, false);
    for (const auto& object : createRuleObjects) Show(object, core::SessionData::GameCode == "xiangqi");
    // The order of the labels matters, since the popup works with list indices that are turned
    // into values. The first label of each list agrees with NewTable's defaults: 5 minutes, 30
    // seconds, 0 extra and handicap 0.
    static const std::vector<std::string> kOptions[] = {
        {"5 phút", "10 phút", "15 phút", "20 phút", "30 phút", "60 phút"},
        {"30 giây", "1 phút", "2 phút", "3 phút", "5 phút", "Không giới hạn"},
        {"0", "1", "2", "3"},
        {"Bình thường", "Liệt tốt 1", "Liệt tốt 5", "Liệt mã 2 tốt 5"}};
    // Bounded by the four label lists as well as by the layout, so neither a shorter nor a longer
    // createOptions reads past an end.
    for (std::size_t i = 0; i < createOptions.size() && i < 4; ++i) {
        if (engine::Dropdown* list = createOptions[i].Get()) list->SetOptions(kOptions[i]);
    }
    // The token is kept so that Unsubscribe can remove the handler. The handler is held by the
    // session and not by this room, so it reaches the room through a Ref and checks it before use.
    balance_token_ = core::SessionData::AddBalanceChangedHandler(
        [room = engine::Ref<ChessControll>(this)](const std::string& kind) {
            // Balance events of a kind other than "chip" leave the label alone.
            ChessControll* r = room.Get();
            if (!r || kind != "chip") return;
            SetText(r->chipText,
                    core::AppUtils::GroupDigits(std::to_string(std::max<std::int64_t>(core::SessionData::Chip, 0))));
        });
    // The room is the invitation's: it comes with its own table number, in this room.
    shell::LoadingControl::TableInvitationFrom.Register(
        *this, [](ChessControll& room, const std::string& inviter, int bet_index, int, int table,
                  const std::string& password) { room.chessRecvInvite(inviter, bet_index, table, password); });
    // Sent ahead of the zone and room requests, because the rows and the join popup turn bet
    // indices into stakes through this list.
    core::OutgoingPacket bets("LIST_BET_AMT");
    bets.WriteCommand();
    core::Request(*this, bets, [](ChessControll& room, core::IncomingPacket& reply) {
        try {
            // The list is emptied first and filled entry by entry, so an answer that breaks off
            // keeps the amounts read up to that point. If 12 are announced and 7 arrive, indices 0
            // to 6 still have a stake.
            room.betAmounts.clear();
            const std::int32_t count = reply.ReadByte();
            for (std::int32_t i = 0; i < count; ++i) room.betAmounts.push_back(reply.ReadInt32());
        } catch (const core::PacketError& error) {
            engine::Log::Warning(std::string("ChessControll: LIST_BET_AMT ends early: ") + error.what());
        }
    });
    // A player removed from the table reads why here.
    core::AppUtils::ShowPendingTableListMessage();
    if (core::SessionData::PreviousScene == "ChessTable") {
        ListRooms();
    } else {
        EnterZone(core::SessionData::GameCode, true);
    }
}

// Runs twice when coming from the lobby. For chess the first call enters "chess" with
// then_room_zero set, its answer enters "0" with the flag cleared, and that second answer goes on
// to ListRooms, which ends the recursion.
void ChessControll::EnterZone(const std::string& place, bool then_room_zero) {
    core::OutgoingPacket packet("ENTER_CHILD_PLACE");
    packet.WriteCommand();
    packet.WriteString(place);
    packet.WriteUnicodeString("");
    packet.WriteByte(0);
    // The room is entered from the zone's answer, so the two never race.
    core::Request(*this, packet, [then_room_zero](ChessControll& room, core::IncomingPacket&) {
        if (then_room_zero) {
            room.EnterZone("0", false);
        } else {
            room.ListRooms();
        }
    });
}

void ChessControll::ListRooms() {
    core::OutgoingPacket packet("LIST_ZONE_ROOM");
    packet.WriteCommand();
    core::Request(*this, packet, [](ChessControll& room, core::IncomingPacket& reply) {
        const auto rooms = ReadRooms(reply);
        // A broken answer leaves the tabs as they are and enters no room, so no table list is
        // requested either.
        if (!rooms) return;
        // Three limits hold here: the rooms in the answer, kRoomCount, and the size of each label
        // list, which is tested separately inside the loop.
        for (std::size_t i = 0; i < rooms->size() && i < static_cast<std::size_t>(kRoomCount); ++i) {
            if (engine::Text* tab = i < room.roomTabs.size() ? room.roomTabs[i].Get() : nullptr) {
                tab->SetPlainText((*rooms)[i].name);
            }
            if (engine::Text* count = i < room.roomCounts.size() ? room.roomCounts[i].Get() : nullptr) {
                // Gives, for example, "(12/40)" for 12 players in a room with 20 tables of two
                // seats.
                count->SetText("(" + std::to_string((*rooms)[i].players) + "/" + std::to_string((*rooms)[i].capacity) +
                               ")");
            }
        }
        // Choosing the current room is what enters it and starts the table list, so the rows
        // depend on this call and not just the tab colour.
        room.chessTuongChoseRadio(room.currentRoom);
    });
}

// A number outside 0 to 2 is ignored, which keeps currentRoom valid for the place paths and the
// stake calculation built from it.
void ChessControll::chessTuongChoseRadio(int room) {
    if (room < 0 || room >= kRoomCount) return;
    currentRoom = room;
    // The old rows go at once, before the server answers. A tap builds its path from currentRoom,
    // which has already changed, so an old row would ask for the same table number in the new
    // room.
    RemoveRows();
    for (std::int32_t i = 0; i < kRoomCount; ++i) {
        if (engine::Text* tab = i < static_cast<std::int32_t>(roomTabs.size()) ? roomTabs[i].Get() : nullptr) {
            tab->SetColor(i == room ? engine::Color{1.0f, 0.84f, 0.29f, 1.0f} : engine::Color::White());
        }
    }
    core::OutgoingPacket packet("ENTER_SIBLING_PLACE");
    packet.WriteCommand();
    packet.WriteString(std::to_string(room));
    packet.WriteUnicodeString("");
    packet.WriteByte(0);
    core::Request(*this, packet, [](ChessControll& self, core::IncomingPacket&) {
        // The create-table popup's stakes follow the room; the list starts on channel 0.
        self.newTable.betIndex = self.currentRoom * kStakesPerRoom + 1;
        self.ShowBetChoice();
        self.chessTuongGetTableByChanel(0);
    });
}

void ChessControll::chessTuongGetTableByChanel(int channel) {
    // Channel 0 stays 0 and any other number becomes 1, so the value sent with the list request
    // also matches one of the two tabs.
    listChannel = channel == 0 ? 0 : 1;
    for (std::size_t i = 0; i < channelTabs.size(); ++i) {
        if (engine::Image* tab = channelTabs[i].Get()) {
            const bool chosen = static_cast<int>(i) == listChannel;
            tab->SetColor(chosen ? engine::Color{0.84f, 0.63f, 0.16f, 1.0f} : engine::Color{0.14f, 0.21f, 0.29f, 1.0f});
        }
    }
    RemoveRows();
    ListTables();
}

void ChessControll::ListTables() {
    core::OutgoingPacket packet("LIST_ZONE_TABLE");
    packet.WriteCommand();
    packet.WriteByte(listChannel);
    packet.WriteString(core::SessionData::GameCode);
    core::Request(*this, packet, [](ChessControll& room, core::IncomingPacket& reply) {
        const auto tables = ReadTables(reply);
        if (!tables) return;
        // Cleared a second time because rows can appear while the request is under way, for
        // instance from a table push. The answer replaces the whole list.
        room.RemoveRows();
        for (const TableEntry& entry : *tables) room.ShowRow(entry);
        // The list is requested again on each room or channel change, but the flag lets the push
        // be subscribed to once. The first subscription waits for a readable list.
        if (!room.subscribed_) {
            room.subscribed_ = true;
            core::AppUtils::Connection->Subscribe(Command("TABLE_IN_ROOM_CHANGED"), room,
                                                  &ChessControll::OnTableChanged);
        }
    });
}

// The nodes are destroyed before the list is cleared, since the list holds the references used to
// find them. The template is not in the list and survives.
void ChessControll::RemoveRows() {
    for (auto& [entry, node] : rows) engine::Destroy(node.Get());
    rows.clear();
}

// Adds or refreshes the row of one table, with the table number as the key. Table 7 listed once
// and then pushed with two players keeps its node and gets new texts. An entry whose node is gone
// gets a new clone in its old position, and without a template nothing is stored.
void ChessControll::ShowRow(const TableEntry& entry) {
    auto it = std::find_if(rows.begin(), rows.end(), [&](const auto& row) { return row.first.number == entry.number; });
    engine::Node* node = it != rows.end() ? it->second.Get() : nullptr;
    if (!node) {
        engine::Node* source = rowTemplate.Get();
        if (!source) return;
        node = source->Clone(source->Parent());
        node->SetName("Table" + std::to_string(entry.number));
        // The listener captures the number and not the entry, because the entry is overwritten on
        // each refresh. The tap looks up the current entry by this number.
        const std::int32_t number = entry.number;
        if (auto* button = node->GetComponent<engine::Button>()) {
            button->OnClick().AddListener([room = engine::Ref<ChessControll>(this), number] {
                if (ChessControll* r = room.Get()) r->chessGetTableData(number);
            });
        }
        if (it != rows.end()) {
            it->second = engine::Ref<engine::Node>(node);
        } else {
            rows.emplace_back(entry, engine::Ref<engine::Node>(node));
            // emplace_back may move the vector's storage and invalidate iterators, so the iterator
            // is taken again before it is used below.
            it = rows.end() - 1;
        }
    }
    it->first = entry;
    // The template is a hidden row, so its clone has to be switched on.
    node->SetActive(true);
    const std::optional<std::int32_t> bet = BetOf(entry.betIndex);
    SetChildText(node, "Number", "Bàn " + std::to_string(entry.number));
    SetChildText(node, "Bet", bet ? core::AppUtils::GroupDigits(std::to_string(*bet)) + " Gold" : "?");
    SetChildText(node, "Players", std::to_string(entry.players) + "/2");
    if (engine::Node* lock = node->Find("Lock")) lock->SetActive(entry.locked);
}

void ChessControll::OnTableChanged(core::IncomingPacket& push) {
    const auto entry = ReadTableChange(push);
    if (!entry) return;
    // Zero players means that the table has emptied and its row goes; for a table that has no row
    // this does nothing. With one or more players the row is added or refreshed.
    if (entry->players <= 0) {
        auto it = std::find_if(rows.begin(), rows.end(), [&](const auto& row) { return row.first.number == entry->number; });
        if (it != rows.end()) {
            // The node is destroyed while the entry still refers to it; erasing first would leave
            // the row on screen with nothing pointing to it.
            engine::Destroy(it->second.Get());
            rows.erase(it);
        }
        return;
    }
    ShowRow(*entry);
}

void ChessControll::chessGetTableData(int table) {
    auto it = std::find_if(rows.begin(), rows.end(), [&](const auto& row) { return row.first.number == table; });
    // The row may have been removed by a push or a room change, in which case the tap is dropped.
    if (it == rows.end()) return;
    // The table and its lock are noted before the request, because the popup filled from the
    // answer reads both, and so does chessJoinRoom afterwards.
    join_table_ = table;
    join_locked_ = it->first.locked;
    if (engine::InputField* input = joinPasswordInput.Get()) input->SetText("");
    RequestRules(PlacePath(core::SessionData::GameCode, currentRoom, table), true);
}

// Serves two callers: a row's tap, which opens the popup and waits for the player, and quick play,
// which enters straight away. The place is captured by value, so the answer enters the same path
// whose rules were requested.
void ChessControll::RequestRules(const std::string& place, bool open_popup) {
    core::OutgoingPacket packet("GET_TABLE_DATA");
    packet.WriteCommand();
    packet.WriteString(place);
    core::Request(*this, packet, [place, open_popup](ChessControll& room, core::IncomingPacket& reply) {
        const auto rules = ReadTableRules(reply);
        if (!rules) return;
        // Must come before both branches: EnterPlace compares the balance with join_bet_, and the
        // popup shows it.
        room.StoreRules(*rules);
        if (!open_popup) {
            // Quick play never carries a password typed for another table.
            room.EnterPlace(place, "", 1);
            return;
        }
        SetText(room.joinTitle, "Bàn số " + std::to_string(room.join_table_));
        SetText(room.joinBet, room.join_bet_ >= 0 ? core::AppUtils::GroupDigits(std::to_string(room.join_bet_)) + " Gold"
                                                  : "?");
        // Missing rules fall back to 0 match minutes and to -1 for the turn, the value for
        // unlimited.
        SetText(room.joinRules, RulesLine(rules->matchMinutes.value_or(0), rules->turnSeconds.value_or(-1)));
        SetText(room.joinExtra, rules->extraSeconds ? "Thời gian cộng thêm: " + std::to_string(*rules->extraSeconds) + "s" : "");
        SetText(room.joinHandicap, HandicapText(rules->handicap.value_or(0)));
        room.ShowPlayers(room.joinPlayerTemplate.Get(), rules->players, room.join_rows_);
        Show(room.joinPassword, room.join_locked_);
        Show(room.joinPopup, true);
    });
}

void ChessControll::StoreRules(const TableRules& rules) {
    // A bet index without a stake is kept as -1, which the popup shows as "?". The session's copy
    // is raised to 0, so it never holds a negative stake.
    join_bet_ = BetOf(rules.betIndex).value_or(-1);
    core::SessionData::TableBet = std::to_string(std::max(join_bet_, 0));
    // The match time arrives in minutes and is stored in seconds: 10 becomes 600. The turn time is
    // already in seconds and is stored unchanged.
    core::SessionData::ChessGameSeconds = rules.matchMinutes.value_or(0) * 60;
    core::SessionData::ChessTurnSeconds = rules.turnSeconds.value_or(-1);
}

void ChessControll::chessOpenSetting() {
    if (shell::LoadingControl* shell = shell::LoadingControl::instance.Get()) shell->openSettingPanel();
}

void ChessControll::showRecharePanel() { shell::GameOpeners::showRechargeScene(true); }

// Closing does not reset join_table_, so the last tapped table stays selected until another row is
// tapped.
void ChessControll::chessShowPopUpJoinRoom(int show) {
    Show(joinPopup, show != 0);
    if (show == 0) {
        // A password belongs to one attempt at one table.
        if (engine::InputField* input = joinPasswordInput.Get()) input->SetText("");
        core::SessionData::ChessTablePassword.clear();
    }
}

void ChessControll::chessJoinRoom(int client_mode) {
    // Still -1 until a row has been tapped, so there is no table to enter.
    if (join_table_ < 0) return;
    // For a table without a lock the input is ignored and an empty password is sent.
    const std::string password =
        join_locked_ && joinPasswordInput.Get() ? std::string(joinPasswordInput->GetText()) : std::string();
    // Mode 0 watches; any other number counts as 1, a request for a seat.
    EnterPlace(PlacePath(core::SessionData::GameCode, currentRoom, join_table_), password, client_mode == 0 ? 0 : 1);
}

// The server answers with a complete place path, which is used as it comes. It still goes through
// RequestRules, so that the stake and time limits in the session belong to this table before it is
// entered.
void ChessControll::chessQuickPlay() {
    core::OutgoingPacket packet("QUICK_PLAY");
    packet.WriteCommand();
    core::Request(*this, packet, [](ChessControll& room, core::IncomingPacket& reply) {
        std::string place;
        try {
            place = reply.ReadString();
        } catch (const core::PacketError& error) {
            engine::Log::Warning(std::string("ChessControll: QUICK_PLAY ends early: ") + error.what());
            return;
        }
        room.RequestRules(place, false);
    });
}

void ChessControll::EnterPlace(const std::string& place, const std::string& password, std::int32_t mode) {
    // A player sits only when the balance covers the stake; else the table is watched.
    if (mode == 1 && join_bet_ > 0 && core::SessionData::Chip < join_bet_) {
        engine::Log::Info("ChessControll: the balance does not cover the stake; the table is entered to watch");
        mode = 0;
    }
    core::SessionData::ChessPlacePath = place;
    core::OutgoingPacket packet("ENTER_PLACE");
    packet.WriteCommand();
    packet.WriteString(place);
    packet.WriteUnicodeString(password);
    packet.WriteByte(mode);
    // The mode is captured after the balance check, so the table scene opens with the mode that
    // was actually sent. On a failure the player stays in this room.
    core::Request(
        *this, packet, [mode](ChessControll& room, core::IncomingPacket&) { room.OpenTableScene(mode); },
        [](ChessControll&, const core::RequestFailure&) { core::SessionData::ChessTablePassword.clear(); });
    // The packet already holds the password, so the input can be emptied without waiting for the
    // answer.
    if (engine::InputField* input = joinPasswordInput.Get()) input->SetText("");
}

void ChessControll::OpenTableScene(std::int32_t mode) {
    core::SessionData::ChessTablePassword.clear();
    // The session's modes are written before LoadScene, so the new scene finds them in place when
    // it starts.
    core::SessionData::RequestedClientMode = mode;
    core::SessionData::ClientMode = mode;
    core::SessionData::ChessTableMode = "play";
    Unsubscribe();
    leaving_ = true;
    GetWorld().LoadScene(TableSceneOf(core::SessionData::GameCode));
}

void ChessControll::chessBackLobby() {
    core::SessionData::ClientMode = 0;
    core::SessionData::RequestedClientMode = 0;
    // The answer is ignored on purpose: the lobby loads without waiting for it.
    core::Request(*this, core::EnterParentPlaceRequest(0), [](ChessControll&, core::IncomingPacket&) {});
    core::SessionData::PreviousScene = "WaitChessScene";
    Unsubscribe();
    leaving_ = true;
    GetWorld().LoadScene("Lobby");
}

void ChessControll::showChatBox() {
    if (shell::LoadingControl* shell = shell::LoadingControl::instance.Get()) {
        shell->showChatBox(shell::LoadingControl::CHANNEL_GENERAL);
    }
}

// May run more than once, since a way out calls it and OnDestroy calls it again. The cleared flag
// and the empty token turn the second call into a no-op.
void ChessControll::Unsubscribe() {
    if (subscribed_ && core::AppUtils::Connection) {
        core::AppUtils::Connection->Unsubscribe(Command("TABLE_IN_ROOM_CHANGED"));
    }
    subscribed_ = false;
    // A default token means that no handler was added, or that it has already been removed.
    if (balance_token_ != engine::EventToken{}) core::SessionData::RemoveBalanceChangedHandler(balance_token_);
    balance_token_ = {};
    // Also drops the password that came with the invitation.
    invitation_.reset();
}

// Covers the room being destroyed without either way out having run, which would otherwise leave
// the push and the balance handler registered.
void ChessControll::OnDestroy() { Unsubscribe(); }

// The strings are the names by which the layout reaches these fields and operations. Changing one
// here without changing the layout breaks that link, even though the code still compiles.
void ChessControll::Bind(engine::Binder& b) {
    b.Ref("buttonEx", buttonEx);
    b.Ref("userNameText", userNameText);
    b.Ref("chipText", chipText);
    b.Ref("titleText", titleText);
    b.List("roomTabs", roomTabs);
    b.List("roomCounts", roomCounts);
    b.Ref("rowTemplate", rowTemplate);
    b.Ref("joinPopup", joinPopup);
    b.Ref("joinTitle", joinTitle);
    b.Ref("joinBet", joinBet);
    b.Ref("joinRules", joinRules);
    b.Ref("joinPassword", joinPassword);
    b.Ref("joinPasswordInput", joinPasswordInput);
    b.Operation("chessTuongChoseRadio", &ChessControll::chessTuongChoseRadio);
    b.Operation("chessShowPopUpJoinRoom", &ChessControll::chessShowPopUpJoinRoom);
    b.Operation("chessJoinRoom", &ChessControll::chessJoinRoom);
    b.Operation("chessQuickPlay", &ChessControll::chessQuickPlay);
    b.Operation("chessBackLobby", &ChessControll::chessBackLobby);
    b.Operation("showChatBox", &ChessControll::showChatBox);
    b.List("channelTabs", channelTabs);
    b.Ref("joinExtra", joinExtra);
    b.Ref("joinHandicap", joinHandicap);
    b.Ref("joinPlayerTemplate", joinPlayerTemplate);
    b.Ref("invitePlayerTemplate", invitePlayerTemplate);
    b.Ref("invitePopup", invitePopup);
    b.List("inviteTexts", inviteTexts);
    b.Ref("createPopup", createPopup);
    b.Ref("createName", createName);
    b.Ref("createPassword", createPassword);
    b.List("createOptions", createOptions);
    b.List("createBetLabels", createBetLabels);
    b.List("createBetMarks", createBetMarks);
    b.List("createRuleObjects", createRuleObjects);
    b.Operation("chessTuongGetTableByChanel", &ChessControll::chessTuongGetTableByChanel);
    b.Operation("chessOpenSetting", &ChessControll::chessOpenSetting);
    b.Operation("showRecharePanel", &ChessControll::showRecharePanel);
    b.Operation("chessShowPopupInvited", &ChessControll::chessShowPopupInvited);
    b.Operation("chessJoinInvited", &ChessControll::chessJoinInvited);
    b.Operation("chessShowPopUpCreateTable", &ChessControll::chessShowPopUpCreateTable);
    b.Operation("chessCheckValueBetCreateTable", &ChessControll::chessCheckValueBetCreateTable);
    b.Operation("chessCreateTable", &ChessControll::chessCreateTable);
}

}  // namespace chess
