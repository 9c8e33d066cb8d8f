#pragma once

// GameTable: the one base of every table screen, card or board. It carries
// what every table does from the moment its scene loads until the player is
// back in the table list:
//
//   - start-up: the single-instance rule, the title and bet level, the
//     push subscriptions, the table snapshot read section by section and
//     handed to the game as records (TableSnapshot);
//   - the server's states (kept or read and dropped, as the policy says);
//   - seats: as many as the policy says, laid out by its seat order, the
//     own seat found by nick or user id; arrivals, departures, the owner,
//     balance updates and the seat views;
//   - the turn ring and the pre-match countdown;
//   - the match: each match has a token, and the clearing a game over
//     starts belongs to its match, so the next START_MATCH cancels it (the
//     framework begins the match before the game's START_MATCH handler);
//     one registry of what a match puts on the table (AddSpawned), which
//     the next deal and the clearing destroy; the coins of a game over,
//     from each loser's seat to each winner's (FlyResultCoins);
//   - chat bubbles and emoticons over the seats, the player card of a seat;
//   - leaving: the back button with its leave registration, the kick, the
//     leave sequence and the scene change (to the policy's scene, the table
//     list unless it says otherwise; a table that lives on through it goes
//     once it is done).
//
// Two bases stand on it: CardTable (tables/CardTable.h: the state buttons,
// the holds-cards leave rule) and BoardTable (tables/BoardTable.h: two
// fixed seats, the board flip, sitting down and standing up). What differs
// between the tables is data: a TablePolicy record the derived table
// passes in. A game adds its own pushes with OnPush and reads its
// board-data section:
//
//   class DuelTable : public CardTable {
//       ENGINE_COMPONENT(DuelTable)
//     public:
//       static inline engine::Ref<DuelTable> instance;
//       DuelTable() : CardTable(DuelPolicy()) { OnPush("MOVE", &DuelTable::recvMove); }
//     protected:
//       bool ClaimInstance() override { return ClaimSingleton(instance); }
//       void loadBoardData(core::IncomingPacket& packet) override;
//       bool HoldsOwnCards() const override;
//   };
//
// The framework's own pushes (ENTER_STATE, SET_TURN, SLOT_IN_TABLE_CHANGED,
// OWNER_CHANGED, KICK_PLAYER) are never taken over by a game: OnPush
// refuses them with a log line. A game that wants to act on one overrides
// its hook instead (OnSeatTaken, OnSeatVacated, OnOwnerChanged,
// OnTurnChanged, OnStateEntered), which runs after the framework's work.
//
// Every handler runs on the main thread and reaches the table through a
// weak handle, so a push that arrives after the table is gone does nothing.
// Values read from the server that index something (slots, seats, state
// ids) are checked against the table's seat count; a bad one is logged and
// dropped.
//
// Layout fields: "titleText", "leaveNotice", "leaveNoticeText",
// "backButtonImage", "helpPanel", "countdownText", "seats" (one TableSeat
// per seat, by seat), "emptySeatPicture", and for a table whose look
// follows its room in the table list "tableBackground" (Image) with
// "tableBackgrounds" (its pictures by room group, RoomBackground). Operations: "showNoti",
// "backToTableList", "showChatBox", "showSettingPanel", "showHelpPanel",
// "showPlayerInfo" (the seat buttons, with their seat).

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/IncomingPacket.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "shell/TableController.h"
#include "tables/SeatMap.h"
#include "tables/TablePolicy.h"
#include "tables/TableReaders.h"
#include "tables/TableStates.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace tables {

class TableSeat;

// Which of a table's `count` backgrounds its table-list room shows: rooms 0
// to 3 the first, 4 to 7 the second, 8 and above the third (the last one
// there is when fewer are given); null without backgrounds.
std::optional<std::size_t> RoomBackground(std::int32_t room, std::size_t count);

// The sections of the snapshot the framework reads, as the game gets them
// once they are applied (the board-data section is the game's to read).
struct TableSnapshot {
    TableData table;
    std::vector<std::pair<std::int32_t, std::int32_t>> matchPoints;  // (slot, points)
};

class GameTable : public engine::Behaviour, public shell::TableController {
  public:
    // The notice texts of the leave registration.
    static constexpr const char* kRegisteredText = "Bạn đã đăng ký rời bàn.";
    static constexpr const char* kUnregisteredText = "Bạn đã hủy đăng ký rời bàn.";
    static constexpr float kLeaveNoticeSeconds = 2.0f;
    // How long the table waits for the answer to its leave request before
    // it goes back to the table list anyway.
    static constexpr float kLeaveReplySeconds = 5.0f;
    // A chat bubble shows for this long after the seat's latest line; an
    // emoticon bounces for this long after its latest start.
    static constexpr float kChatBubbleSeconds = 3.0f;
    static constexpr float kEmoticonSeconds = 4.0f;

    explicit GameTable(const TablePolicy& policy);
    ~GameTable() override;

    const TablePolicy& Policy() const { return *policy_; }
    std::int32_t SeatCount() const { return policy_->seatCount; }

    // ---- layout ----
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Node> leaveNotice;
    engine::Ref<engine::Text> leaveNoticeText;
    engine::Ref<engine::Node> backButtonImage;
    engine::Ref<engine::Node> helpPanel;
    engine::Ref<engine::Text> countdownText;
    std::vector<engine::Ref<TableSeat>> seatViews;
    std::string emptySeatPicture = "add_player";
    engine::Ref<engine::Image> tableBackground;
    std::vector<std::string> tableBackgrounds;

    // ---- state ----
    SeatMap seats;
    TableStates states;
    std::optional<std::int32_t> currentStateId;
    std::string currentStateName;
    std::vector<std::string> subscribedCommands;
    // The match points of the snapshot or of the latest START_MATCH.
    std::vector<std::pair<std::int32_t, std::int32_t>> matchPoints;
    bool isKicked = false;
    bool isLeaving = false;

    // Turn rings: the seats whose rings run (the policy's turn clock says
    // which), the first of them, and the turn's time.
    float turnDuration = 0;
    float turnElapsed = 0;
    std::int32_t turnSeat = 0;
    std::vector<std::int32_t> turnSeats;
    bool ringRunning = false;
    // The match clock of a board table, in whole seconds left.
    std::int32_t matchClockSeconds = 0;

    // ---- operations bound to the scene ----
    // The back button: leaves at once, or toggles the leave registration.
    void showNoti();
    // Leaves when the table's rules allow it.
    void backToTableList();
    // Leaves the same way, for `scene` instead of the policy's.
    void leaveTableFor(std::string scene);
    void showChatBox();
    void showSettingPanel();
    void showHelpPanel(int show);
    // A tap on a seat: the player's card (own or another's), or an
    // invitation for an empty seat.
    void showPlayerInfo(int seat);

    // ---- framework steps, public for the tests and the derived tables ----
    void registerHandler();
    void destroyHandlers();
    void getTableDataEx();
    void recvGetTableDataEx(core::IncomingPacket& packet);
    void loadStateData(core::IncomingPacket& packet);
    void loadTableData(const TableData& data);
    // Reads the match-point section (the snapshot's, START_MATCH's) into matchPoints.
    void loadPlayerMatchPoint(core::IncomingPacket& packet);
    void recvEnterState(core::IncomingPacket& packet);
    void recvSetTurn(core::IncomingPacket& packet);
    void recvSlotInTableChanged(core::IncomingPacket& packet);
    void recvOwnerChanged(core::IncomingPacket& packet);
    void recvKickPlayer(core::IncomingPacket& packet);
    void onBetLevelList(core::IncomingPacket& packet, std::int32_t index);

    // The seat of a slot (the record's, else what the policy says); null
    // for a slot with no seat.
    std::optional<std::int32_t> seatOfSlot(std::int32_t slot) const;
    // The seat view of a seat; null when the layout has none.
    TableSeat* SeatView(std::int32_t seat) const;
    // The cards of the seat run upwards (a side seat; false without a view).
    bool SeatRunsUpwards(std::int32_t seat) const;
    const TableState* CurrentState() const;
    // The entry is the player's own (by nick or user id, as the policy says).
    bool IsOwnEntry(const PlayerEntry& entry) const;

    // A balance push of the lobby for `slot`.
    void balanceChanged(std::int32_t slot, std::int64_t gold, std::int64_t man) override;
    void showChatPanels(const std::string& sender, const std::string& text,
                        const std::string& emoticon,
                        const std::optional<std::string>& picture) override;
    // The shell's "not enough money": the player leaves after the match.
    void RegisterToQuit() override { regQuit = true; }

    // Starts the pre-match countdown of `seconds`, stopping one that runs.
    void StartCountdown(std::int32_t seconds);
    void StopCountdown();
    bool CountdownRunning() const;
    // Hides the rings of the turn and stops their emptying.
    void StopTurnRing();
    // The match clock: counts `seconds` down once a second (OnMatchClockTick
    // each second), stopping at 0 or when stopped.
    void StartMatchClock(std::int32_t seconds);
    void StopMatchClock();
    bool MatchClockRunning() const;

    // ---- the match ----
    // A match's token. A game over starts the clearing of the match it
    // ends; a new match begun since makes that clearing do nothing.
    using MatchToken = std::uint32_t;
    MatchToken CurrentMatch() const { return match_token_; }
    // A new match: the token moves on and a clearing still waiting for the
    // last match is cancelled. Runs before the game's START_MATCH handler.
    void BeginMatch();
    // After `seconds`, `clear` of the derived table runs for the match
    // `token`, unless another match has begun by then (or already had).
    // A second clearing replaces a waiting one.
    template <typename Table>
    void ClearMatchLater(MatchToken token, float seconds, void (Table::*clear)()) {
        ScheduleClearing(token, seconds, [clear](GameTable& table) {
            if (auto* typed = dynamic_cast<Table*>(&table)) (typed->*clear)();
        });
    }
    // A clearing is waiting for its time.
    bool ClearingPending() const;

    // Every card (or other node) the match put on the table.
    std::vector<engine::Ref<engine::Node>> spawnedCards;
    void AddSpawned(engine::Node* node);
    // Destroys every spawned node (one already gone is skipped).
    void DestroySpawned();

    // Game over's coins: `kCoinsPerPair` coins fly from each loser's seat to
    // each winner's, under `container` (the shell's coin layer when null).
    static constexpr int kCoinsPerPair = 10;
    void FlyResultCoins(const std::vector<std::int32_t>& loser_seats,
                        const std::vector<std::int32_t>& winner_seats, engine::Node* container = nullptr) const;
    // Where the coins of `seat` leave and land, as a point of the coin layer
    // (its origin is the middle of the canvas): the policy's table point of
    // the seat, else the seat's avatar; null for neither.
    std::optional<engine::Vec2> CoinPoint(std::int32_t seat) const;

    // Plays a UI or effect sound through the shell's sound manager.
    static void PlayUISound(std::string_view clip);
    static void PlayEffectSound(std::string_view clip);

    void Bind(engine::Binder& b) override;
    void Update() override;

  protected:
    // Makes this table its class's instance; false when another one is
    // live (this one's node is then destroyed).
    virtual bool ClaimInstance() = 0;
    // Reads the board-data section of the snapshot (its animation off).
    virtual void loadBoardData(core::IncomingPacket& packet) = 0;
    // The player takes part in the running match, so the back button
    // registers to leave instead of leaving (CardTable: holds cards).
    virtual bool TakesPartInMatch() const = 0;

    // ---- hooks: each runs after the framework's own work ----
    // The snapshot's sections were applied (the board data follows).
    virtual void OnSnapshot(const TableSnapshot& snapshot) { (void)snapshot; }
    // A player sat down on `record.seat` and the seat view shows them.
    virtual void OnSeatTaken(const TablePlayerInfo& record) { (void)record; }
    // A seat was vacated (after the common empty-seat look).
    virtual void OnSeatVacated(std::int32_t seat) { (void)seat; }
    // The owner moved to `slot`.
    virtual void OnOwnerChanged(std::int32_t slot) { (void)slot; }
    // A turn of a real slot began or ended (`turn.duration` below 1).
    virtual void OnTurnChanged(const TurnFields& turn) { (void)turn; }
    // The state entered (for a seated player).
    virtual void OnStateEntered(const TableState& state) { (void)state; }
    // The pre-match countdown shows `shown` ("CHUẨN BỊ", a number, "BẮT ĐẦU").
    virtual void OnCountdownStep(const std::string& shown) { (void)shown; }
    // The match clock moved on to `seconds_left`.
    virtual void OnMatchClockTick(std::int32_t seconds_left) { (void)seconds_left; }
    // SET_TURN of the countdown slot: by default the pre-match countdown
    // starts (or stops, for less than a second); a table whose countdown
    // announces something else says so here.
    virtual void OnCountdownTurn(const TurnFields& turn);

    // A game push: `method` of the derived table handles `command` when
    // the policy subscribes it. The framework's pushes are refused.
    template <typename Table>
    void OnPush(std::string_view command, void (Table::*method)(core::IncomingPacket&)) {
        AddGameHandler(command, [method](GameTable& table, core::IncomingPacket& p) {
            if (auto* typed = dynamic_cast<Table*>(&table)) (typed->*method)(p);
        });
    }

    // Shows the record on its seat view, the avatar included.
    void fillSeatView(const TablePlayerInfo& record);
    // Applies a state: makes it current and, when `enter`, shows its buttons.
    void prepareStateButtons(const TableState& state);
    void enterState(const TableState* state);
    void StartRingFromTurn(const TurnFields& turn, bool hide_previous);
    // Sends ENTER_PARENT_PLACE with the client mode the table leaves in.
    virtual std::int32_t LeavingClientMode() const { return 0; }
    // The back button asks to register to leave after the match (or to take
    // the registration back): here at once; a table that asks the server
    // first calls SetLeaveRegistration from its answer.
    virtual void RequestLeaveRegistration(bool registered);
    // The registration and its notice (then OnLeaveRegistrationChanged).
    void SetLeaveRegistration(bool registered);
    // The leave registration changed (its notice shown).
    virtual void OnLeaveRegistrationChanged() {}

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    using Handler = std::function<void(GameTable&, core::IncomingPacket&)>;
    void AddGameHandler(std::string_view command, Handler handler);
    Handler HandlerFor(std::string_view command) const;
    using Clearing = std::function<void(GameTable&)>;
    void ScheduleClearing(MatchToken token, float seconds, Clearing clear);
    engine::Routine clearMatchAfter(MatchToken token, float seconds, Clearing clear);
    void ShowTitle(const std::string& bet);
    void requestEnterParentPlace();
    void onParentPlaceEntered();
    engine::Routine loadTableListScene();
    engine::Node& RootNode();
    engine::Routine leaveAfterReplyOrTimeOut();
    engine::Routine matchCountdown(std::int32_t seconds);
    engine::Routine runMatchClock();
    void FillRings(float fill);
    void RefillAllSeats();
    void OpenCardOf(std::int32_t seat, const std::string& mode, bool is_friend);

    const TablePolicy* policy_;
    std::map<std::string, Handler, std::less<>> game_handlers_;
    engine::RoutineHandle countdown_;
    engine::RoutineHandle clearing_;
    engine::RoutineHandle match_clock_;
    MatchToken match_token_ = 0;
    bool countdown_started_ = false;
    bool leave_requested_ = false;
    bool leave_answered_ = false;
    bool leave_scene_started_ = false;
    std::string leave_to_;
};

// The framework's pushes, which a game never takes over.
bool IsFrameworkPush(std::string_view command);

}  // namespace tables
