#pragma once

// CardTable: the one base of the card tables (the Tien Len tables, Phom,
// Chan). It carries what every table does from the moment its scene loads
// until the player is back in the table list:
//
//   - start-up: the single-instance rule, the title and bet level, the
//     push subscriptions, the table snapshot read section by section;
//   - the state machine: the server's states and the action buttons of the
//     current one;
//   - seats: the seat rule, arrivals, departures, balance updates and the
//     seat views;
//   - the turn ring and the pre-match countdown;
//   - the match: each match has a token, and the clearing a game over
//     starts belongs to its match, so the next START_MATCH cancels it
//     (the framework begins the match before the game's START_MATCH
//     handler runs);
//   - leaving: the back button with its leave registration, the kick, the
//     leave sequence and the scene change.
//
// What differs between the tables is data: a TablePolicy record the
// derived table passes in. A game adds its own pushes, its board-data
// section and its rules for "the player holds cards":
//
//   class TLMNControler : public CardTable {
//       ENGINE_COMPONENT(TLMNControler)
//     public:
//       static inline engine::Ref<TLMNControler> instance;
//       TLMNControler() : CardTable(TienLenPolicy()) {
//           OnPush("MOVE", &TLMNControler::recvMove);
//       }
//     protected:
//       bool ClaimInstance() override { return ClaimSingleton(instance); }
//       void loadBoardData(core::IncomingPacket& packet, int flag) override;
//       bool HoldsOwnCards() const override;
//   };
//
// Every handler runs on the main thread and reaches the table through a
// weak handle, so a push that arrives after the table is gone does nothing.
// Values read from the server that index something (slots, seats, state
// ids) are checked; a bad one is logged and dropped.
//
// Layout fields: "titleText", "leaveNotice", "leaveNoticeText",
// "backButtonImage", "helpPanel", "countdownText", "seats" (four
// TableSeat, by seat), "stateButtons" (the action buttons the policy's
// state table names by index), "emptySeatPicture". Operations: "showNoti",
// "backToTableList", "showChatBox", "showSettingPanel", "showHelpPanel", "showPlayerInfo"
// (the seat buttons, with their seat).

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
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

class CardTable : public engine::Behaviour, public shell::TableController {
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

    explicit CardTable(const TablePolicy& policy);
    ~CardTable() override;

    const TablePolicy& Policy() const { return *policy_; }

    // ---- layout ----
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Node> leaveNotice;
    engine::Ref<engine::Text> leaveNoticeText;
    engine::Ref<engine::Node> backButtonImage;
    engine::Ref<engine::Node> helpPanel;
    engine::Ref<engine::Text> countdownText;
    std::vector<engine::Ref<TableSeat>> seatViews;
    std::vector<engine::Ref<engine::Node>> stateButtons;
    std::string emptySeatPicture = "add_player";

    // ---- state ----
    SeatMap seats;
    TableStates states;
    std::optional<std::int32_t> currentStateId;
    std::string currentStateName;
    std::vector<std::string> subscribedCommands;
    bool isKicked = false;
    bool isLeaving = false;

    // Turn ring.
    float turnDuration = 0;
    float turnElapsed = 0;
    std::int32_t turnSeat = 0;
    bool ringRunning = false;

    // ---- operations bound to the scene ----
    // The back button: leaves at once, or toggles the leave registration.
    void showNoti();
    // Leaves when the table's rules allow it.
    void backToTableList();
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
    void loadTableData(core::IncomingPacket& packet);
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
    const TableState* CurrentState() const;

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
    // Hides the ring of the turn seat and stops its emptying.
    void StopTurnRing();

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
        ScheduleClearing(token, seconds, [clear](CardTable& table) {
            if (auto* typed = dynamic_cast<Table*>(&table)) (typed->*clear)();
        });
    }
    // A clearing is waiting for its time.
    bool ClearingPending() const;

    // Plays a UI or effect sound through the shell's sound manager.
    static void PlayUISound(std::string_view clip);
    static void PlayEffectSound(std::string_view clip);

    void Bind(engine::Binder& b) override;
    void Update() override;

  protected:
    // Makes this table its class's instance; false when another one is
    // live (this one's node is then destroyed).
    virtual bool ClaimInstance() = 0;
    // Reads the board-data section of the snapshot.
    virtual void loadBoardData(core::IncomingPacket& packet, int flag) = 0;
    // The player holds cards of the running match (so the back button
    // registers instead of leaving).
    virtual bool HoldsOwnCards() const = 0;
    // A seat was vacated (after the common empty-seat look).
    virtual void OnSeatVacated(std::int32_t seat) { (void)seat; }
    // The state entered (after the common button handling).
    virtual void OnStateEntered(const TableState& state) { (void)state; }

    // A game push: `method` of the derived table handles `command` when
    // the policy subscribes it.
    template <typename Table>
    void OnPush(std::string_view command, void (Table::*method)(core::IncomingPacket&)) {
        game_handlers_[std::string(command)] = [method](CardTable& table, core::IncomingPacket& p) {
            if (auto* typed = dynamic_cast<Table*>(&table)) (typed->*method)(p);
        };
    }

    // Shows the record on its seat view, the avatar included.
    void fillSeatView(const TablePlayerInfo& record);
    // Applies a state: makes it current and, when `enter`, shows its buttons.
    void prepareStateButtons(const TableState& state);
    void enterState(const TableState* state);
    void StartRingFromTurn(const TurnFields& turn, bool hide_previous);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    using Handler = std::function<void(CardTable&, core::IncomingPacket&)>;
    Handler HandlerFor(std::string_view command) const;
    using Clearing = std::function<void(CardTable&)>;
    void ScheduleClearing(MatchToken token, float seconds, Clearing clear);
    engine::Routine clearMatchAfter(MatchToken token, float seconds, Clearing clear);
    void ShowTitle(const std::string& bet);
    void requestEnterParentPlace();
    void onParentPlaceEntered();
    engine::Routine loadTableListScene();
    engine::Routine leaveAfterReplyOrTimeOut();
    engine::Routine matchCountdown(std::int32_t seconds);
    void RefillAllSeats();
    void ShowChatLine(TableSeat& view, std::int32_t seat, const std::string& text);
    void BounceEmoticon(TableSeat& view, const std::string& picture);
    void OpenCardOf(std::int32_t seat, const std::string& mode, bool is_friend);

    const TablePolicy* policy_;
    std::map<std::string, Handler> game_handlers_;
    engine::RoutineHandle countdown_;
    engine::RoutineHandle clearing_;
    MatchToken match_token_ = 0;
    std::array<engine::RoutineHandle, kSeatCount> chat_bubble_timers_{};
    bool countdown_started_ = false;
    bool leave_requested_ = false;
    bool leave_answered_ = false;
    bool leave_scene_started_ = false;
};

}  // namespace tables
