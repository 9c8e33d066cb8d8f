#pragma once

// ChessControll: the waiting room of the chess games (scene
// "WaitChessScene"), which the lobby opens for "xiangqi", "mystery_xiangqi"
// and "chess", and to which a chess table returns.
//
// Opening from the lobby enters the game's zone (ENTER_CHILD_PLACE with the
// game code, then, from its reply, with room "0"), then lists the rooms;
// back from a table it only lists the rooms. A room tab enters that room
// (ENTER_SIBLING_PLACE) and lists its tables (LIST_ZONE_TABLE); the rows are
// keyed by table number, and TABLE_IN_ROOM_CHANGED adds, updates or removes
// a row (a table that empties and opens again comes back). A row's tap asks
// for the table's rules (GET_TABLE_DATA) and opens the join popup; joining
// sends ENTER_PLACE with the password typed for that table only (it is
// cleared after the answer or a cancel, and never logged), and its reply
// opens the table scene. Quick play lets the server pick a table and enters
// it with an empty password. Every way out unsubscribes the room's pushes.
//
// An invitation from another player (the INVITE push, which the session's
// handler hands on only while the player accepts invitations: with
// "invite" set to refuse it is dropped before it reaches the room) closes
// the join popup, asks for the inviting table's rules and, when the table
// has players, opens the invitation popup 0.3 s later; accepting enters
// that table with the invitation's own password, which is kept only for
// that entry and never logged or shown; declining forgets it.
//
// The create-table popup sends CREATE_RULE with the stake chosen among the
// room's four, the name, the password and the four rule lists (match time,
// turn time, extra time, opening handicap; the last two for xiangqi only);
// the server seats the creator, so its answer opens the table scene.
//
// The own balance follows the session's balance events; the two list
// channels each reload the table list; settings and top-up open the
// shell's panels.
//
// Bet indices from the server are looked up with a bounds check: a bad one
// shows "?" and is logged.
//
// Layout fields: "buttonEx" (top-up, hidden for store review), "userNameText", "chipText", "titleText", "roomTabs" (3
// Texts), "roomCounts" (3 Texts), "rowTemplate" (a hidden row: a Button,
// children "Number", "Bet", "Lock", "Second"), "joinPopup", "joinTitle",
// "joinBet", "joinRules", "joinPassword" (an InputField's node, shown for a
// locked table), "joinPasswordInput", "joinExtra", "joinHandicap",
// "joinPlayerTemplate" and "invitePlayerTemplate" (hidden player rows:
// Texts "Name", "Money", Image "Avatar"), "channelTabs" (2 Images),
// "invitePopup", "inviteTexts" (4 Texts: inviter, stake, handicap, the
// rules line), "createPopup", "createName", "createPassword" (InputFields),
// "createOptions" (4 Dropdowns), "createBetLabels" (4 Texts),
// "createBetMarks" (4 nodes), "createRuleObjects" (nodes shown for
// xiangqi only). Operations: "chessTuongChoseRadio" (room),
// "chessShowPopUpJoinRoom" (0 closes), "chessJoinRoom" (client mode),
// "chessQuickPlay", "chessBackLobby", "showChatBox",
// "chessTuongGetTableByChanel" (channel), "chessOpenSetting",
// "showRecharePanel", "chessShowPopupInvited" (0 declines),
// "chessJoinInvited" (client mode), "chessShowPopUpCreateTable" (0 closes),
// "chessCheckValueBetCreateTable" (label), "chessCreateTable".

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/OutgoingPacket.h"
#include "core/TablePlaceData.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"

namespace core {
class IncomingPacket;
}
namespace engine {
class Dropdown;
class Image;
class InputField;
class Node;
class Text;
}  // namespace engine

namespace chess {

struct RoomEntry {
    std::string name;
    std::int32_t players = 0;
    std::int32_t capacity = 0;  // tables x 2
};
struct TableEntry {
    std::int32_t number = 0;
    std::int32_t betIndex = 0;
    std::int32_t players = 0;
    bool locked = false;
    bool full = false;
};
struct TableRules {
    std::vector<std::string> playerNames;
    std::vector<core::TablePlaceData::Player> players;
    std::optional<std::int32_t> matchMinutes;
    std::optional<std::int32_t> turnSeconds;  // -1: unlimited
    std::optional<std::int32_t> extraSeconds;
    std::optional<std::int32_t> handicap;     // 0 to 4
    std::int32_t betIndex = -1;
};

// The opening handicap's words ("Bình thường" for 0 ... "Nghĩ 50s" for 4); empty for another value.
std::string HandicapText(std::int32_t handicap);
// The rules line of a table: "10'/ván" and the turn ("∞'/nước", seconds under a minute).
std::string RulesLine(std::int32_t match_minutes, std::int32_t turn_seconds);

// What the create-table popup sends: its lists' indices turned into values.
struct NewTable {
    std::int32_t betIndex = 1;
    std::string name;
    std::string password;
    std::int32_t matchMinutes = 5;
    std::int32_t turnSeconds = 30;
    std::int32_t extraTime = 0;
    std::int32_t handicap = 0;

    // Takes each list's index that is in range; another leaves the value as it is.
    void ChooseMatch(std::int32_t index);
    void ChooseTurn(std::int32_t index);
    void ChooseExtra(std::int32_t index);
    void ChooseHandicap(std::int32_t index);
    // CREATE_RULE: the stake index, 6, then six (key, value) pairs.
    core::OutgoingPacket Request() const;
};

// The LIST_ZONE_ROOM reply; nullopt for a broken one.
std::optional<std::vector<RoomEntry>> ReadRooms(core::IncomingPacket& reply);
// The LIST_ZONE_TABLE reply.
std::optional<std::vector<TableEntry>> ReadTables(core::IncomingPacket& reply);
// The TABLE_IN_ROOM_CHANGED push.
std::optional<TableEntry> ReadTableChange(core::IncomingPacket& push);
// The GET_TABLE_DATA reply: players, rules, bet index.
std::optional<TableRules> ReadTableRules(core::IncomingPacket& reply);
// A signed whole number at the start of a rule's value ("-1", "30 giây").
std::optional<std::int32_t> LeadingNumber(std::string_view text);
// The place path of a table: "Lobby." + game + "." + room + "." + table.
std::string PlacePath(std::string_view game_code, std::int32_t room, std::int32_t table);

class ChessControll : public engine::Behaviour {
    ENGINE_COMPONENT(ChessControll)
  public:
    static inline engine::Ref<ChessControll> instance;
    static constexpr const char* kTableScene = "TableChessTuongScene";
    static constexpr const char* kChessTableScene = "TableChessVuaScene";
    static constexpr std::int32_t kRoomCount = 3;
    // The create-table popup's stakes: four per room.
    static constexpr std::int32_t kStakesPerRoom = 4;
    // The table scene of a game code: chess has its own, the two xiangqi games share one.
    static const char* TableSceneOf(std::string_view game_code) {
        return game_code == "chess" ? kChessTableScene : kTableScene;
    }

    // The top-up control, hidden while the store reviews the client.
    engine::Ref<engine::Node> buttonEx;
    engine::Ref<engine::Text> userNameText;
    engine::Ref<engine::Text> chipText;
    engine::Ref<engine::Text> titleText;
    std::vector<engine::Ref<engine::Text>> roomTabs;
    std::vector<engine::Ref<engine::Text>> roomCounts;
    engine::Ref<engine::Node> rowTemplate;
    engine::Ref<engine::Node> joinPopup;
    engine::Ref<engine::Text> joinTitle;
    engine::Ref<engine::Text> joinBet;
    engine::Ref<engine::Text> joinRules;
    engine::Ref<engine::Node> joinPassword;
    engine::Ref<engine::InputField> joinPasswordInput;
    engine::Ref<engine::Text> joinExtra;
    engine::Ref<engine::Text> joinHandicap;
    engine::Ref<engine::Node> joinPlayerTemplate;
    engine::Ref<engine::Node> invitePlayerTemplate;
    std::vector<engine::Ref<engine::Image>> channelTabs;
    engine::Ref<engine::Node> invitePopup;
    std::vector<engine::Ref<engine::Text>> inviteTexts;
    engine::Ref<engine::Node> createPopup;
    engine::Ref<engine::InputField> createName;
    engine::Ref<engine::InputField> createPassword;
    std::vector<engine::Ref<engine::Dropdown>> createOptions;
    std::vector<engine::Ref<engine::Text>> createBetLabels;
    std::vector<engine::Ref<engine::Node>> createBetMarks;
    std::vector<engine::Ref<engine::Node>> createRuleObjects;

    std::int32_t currentRoom = 0;
    std::int32_t listChannel = 0;
    NewTable newTable;
    std::vector<std::int32_t> betAmounts;
    // The rows on screen, by table number.
    std::vector<std::pair<TableEntry, engine::Ref<engine::Node>>> rows;

    void chessTuongChoseRadio(int room);
    void chessGetTableData(int table);
    void chessShowPopUpJoinRoom(int show);
    void chessJoinRoom(int client_mode);
    void chessQuickPlay();
    void chessBackLobby();
    void showChatBox();
    void chessTuongGetTableByChanel(int channel);
    void chessOpenSetting();
    void showRecharePanel();
    // An invitation handed on by the session's INVITE handler.
    void chessRecvInvite(const std::string& inviter, int bet_index, int table, const std::string& password);
    void chessShowPopupInvited(int show);
    void chessJoinInvited(int client_mode);
    void chessShowPopUpCreateTable(int show);
    void chessCheckValueBetCreateTable(int label);
    void chessCreateTable();
    bool HasInvitation() const { return invitation_.has_value(); }

    // The stake of a bet index from the server; nullopt (and a log line) when out of range.
    std::optional<std::int32_t> BetOf(std::int32_t index) const;

    void Bind(engine::Binder& b) override;

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void EnterZone(const std::string& place, bool then_room_zero);
    void ListRooms();
    void ListTables();
    void ShowRow(const TableEntry& entry);
    void RemoveRows();
    void OnTableChanged(core::IncomingPacket& push);
    void RequestRules(const std::string& place, bool open_popup);
    void EnterPlace(const std::string& place, const std::string& password, std::int32_t mode);
    void OpenTableScene(std::int32_t mode);
    void Unsubscribe();
    // The rules of a table about to be entered, for the table scene.
    void StoreRules(const TableRules& rules);
    void ShowInvitation(const TableRules& rules);
    void ShowBetChoice();
    // One row per player after `source`, the rows of an earlier table gone.
    void ShowPlayers(engine::Node* source, const std::vector<core::TablePlaceData::Player>& players,
                     std::vector<engine::Ref<engine::Node>>& shown);
    std::vector<engine::Ref<engine::Node>> join_rows_;
    std::vector<engine::Ref<engine::Node>> invite_rows_;

    struct Invitation {
        std::string inviter;
        std::int32_t table = -1;
        std::int32_t betIndex = -1;
        std::string password;  // for this table's entry only; never logged or shown
    };
    std::optional<Invitation> invitation_;
    engine::EventToken balance_token_{};
    std::int32_t join_table_ = -1;
    std::int32_t join_bet_ = -1;
    bool join_locked_ = false;
    bool subscribed_ = false;
    bool leaving_ = false;
};

}  // namespace chess
