/*
 * Runs a table from waking to destruction: it claims its instance, subscribes the pushes its
 * policy lists, then requests the table data and loads the reply. The snapshot and the seat pushes
 * change the seat records first, and the seat views are drawn from those records. Game-specific
 * work enters through hooks such as OnStateEntered, OnSeatTaken and loadBoardData, and through
 * handlers that must be added before registerHandler looks them up. A match token, raised when a
 * match begins, keeps the delayed clearing of one match away from the next.
 */
#include "tables/GameTable.h"

#include <algorithm>
#include <cstdlib>
#include <exception>

#include "core/AppUtils.h"
#include "core/OutgoingPacket.h"
#include "core/PlayerProfile.h"
#include "core/ServerConnection.h"
#include "core/SessionData.h"
#include "engine/Binder.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/LoadingControl.h"
#include "shell/SoundManager.h"
#include "tables/TableSeat.h"
#include "tables/TableNodes.h"

namespace tables {

// Only the policy's address is kept, so the policy object must outlive the table.
GameTable::GameTable(const TablePolicy& policy)
    : seats(policy.seatCount, policy.seatOrder, policy.dealerSeat),
      policy_(&policy) {}

GameTable::~GameTable() = default;

// ---- start-up ---------------------------------------------------------------

void GameTable::Awake() {
    // An instance that fails the claim stops here, before it registers as the table or changes any
    // world-wide setting.
    if (!ClaimInstance()) return;
    // A seat whose layout names no side sits where a four-seat table has it.
    for (std::size_t seat = 0; seat < seatViews.size(); ++seat) {
        if (TableSeat* view = seatViews[seat].Get()) {
            view->SetSide(view->NamedSide().value_or(TableSeat::FourSeatSide(static_cast<std::int32_t>(seat))));
        }
    }
    RegisterTable(std::string(policy_->gameCode));
    if (policy_->singleTouch) GetWorld().Input().SetMultiTouchEnabled(false);
    if (policy_->livesThroughSceneChange) GetWorld().DontDestroyOnLoad(&RootNode());
}

std::optional<std::size_t> RoomBackground(std::int32_t room, std::size_t count) {
    if (count == 0) return std::nullopt;
    // Rooms 0 to 3 take the first picture, 4 to 7 the second and the rest the third, held to the
    // last one there is. Room 9 with two pictures gives group 2, and min(2, 1) picks index 1.
    const std::size_t group = room < 4 ? 0 : room < 8 ? 1 : 2;
    return std::min(group, count - 1);
}

void GameTable::Start() {
    if (const auto background = RoomBackground(core::SessionData::BetLevelIndex, tableBackgrounds.size())) {
        if (engine::Image* image = tableBackground.Get()) image->SetSprite(tableBackgrounds[*background]);
    }
    // A policy without a command leaves the session's earlier value in place.
    if (!policy_->baiDepCommand.empty()) {
        core::SessionData::BaiDepCommand = std::string(policy_->baiDepCommand);
    }
    StartRoutine(shell::LoadingControl::_start());
    ShowTitle(core::SessionData::TableBet);
    // The pushes are subscribed before the table data is requested, so a change sent right after
    // the reply already has a handler.
    registerHandler();
    getTableDataEx();
}

void GameTable::OnDestroy() {
    UnregisterTable();
}

void GameTable::ShowTitle(const std::string& bet) {
    // A table opened without a bet (no table list before it) keeps the scene's title.
    if (bet.empty()) return;
    // A minus sign marks a reference to a bet level instead of an amount. "-3" parses to -3 and is
    // negated to index 3, which onBetLevelList looks up in the server's list. The title stays
    // unchanged until that reply comes.
    if (bet.find('-') != std::string::npos) {
        std::int32_t index = 0;
        try {
            index = -std::stoi(bet);
        } catch (const std::exception&) {
            engine::Log::Warning("Card table: the table bet \"" + bet +
                                 "\" is not a bet level; the title stays as it is");
            return;
        }
        core::OutgoingPacket packet("LIST_BET_AMT");
        packet.WriteCommand();
        core::Request(*this, packet, [index](GameTable& table, core::IncomingPacket& reply) {
            table.onBetLevelList(reply, index);
        });
        return;
    }
    if (engine::Text* title = titleText.Get()) {
        title->SetText(std::string(policy_->titlePrefix) + core::AppUtils::GroupDigits(bet) +
                       std::string(policy_->titleSuffix));
    }
}

void GameTable::onBetLevelList(core::IncomingPacket& packet, std::int32_t index) {
    const std::optional<std::int32_t> amount = ReadBetLevel(packet, index);
    if (!amount) return;
    // The amount replaces the level reference in the session, so later readers of TableBet find a
    // grouped number and need no second lookup.
    core::SessionData::TableBet = core::AppUtils::GroupDigits(std::to_string(*amount));
    if (engine::Text* title = titleText.Get()) {
        title->SetText(std::string(policy_->titlePrefix) + core::SessionData::TableBet +
                       std::string(policy_->titleSuffix));
    }
}

// These names must match the ones HandlerFor answers by itself. A framework push added there but
// not here could be shadowed by a game handler, because HandlerFor searches the game's handlers
// first.
bool IsFrameworkPush(std::string_view command) {
    for (std::string_view own : {"ENTER_STATE", "SET_TURN", "SLOT_IN_TABLE_CHANGED", "OWNER_CHANGED", "KICK_PLAYER"}) {
        if (command == own) return true;
    }
    return false;
}

void GameTable::AddGameHandler(std::string_view command, Handler handler) {
    if (IsFrameworkPush(command)) {
        engine::Log::Error(std::string(policy_->controller) + ": \"" + std::string(command) +
                           "\" is the framework's push; override its hook instead");
        return;
    }
    // Adding a second handler for the same command replaces the first.
    game_handlers_[std::string(command)] = std::move(handler);
}

// Looks in the game's handlers, then in the framework's own, and returns an empty Handler when
// neither knows the command; registerHandler tests for that. START_MATCH has no framework
// fallback, so a game without a handler for it gets no subscription and no BeginMatch from that
// push.
GameTable::Handler GameTable::HandlerFor(std::string_view command) const {
    using Packet = core::IncomingPacket;
    if (auto game = game_handlers_.find(command); game != game_handlers_.end()) {
        if (command != "START_MATCH") return game->second;
        // The new match begins before the game lays it out, so the last
        // match's clearing can no longer reach the new cards.
        return [game = game->second](GameTable& t, Packet& p) {
            t.BeginMatch();
            game(t, p);
        };
    }
    if (command == "ENTER_STATE") return [](GameTable& t, Packet& p) { t.recvEnterState(p); };
    if (command == "SET_TURN") return [](GameTable& t, Packet& p) { t.recvSetTurn(p); };
    if (command == "SLOT_IN_TABLE_CHANGED") {
        return [](GameTable& t, Packet& p) { t.recvSlotInTableChanged(p); };
    }
    if (command == "OWNER_CHANGED") return [](GameTable& t, Packet& p) { t.recvOwnerChanged(p); };
    if (command == "KICK_PLAYER") return [](GameTable& t, Packet& p) { t.recvKickPlayer(p); };
    return {};
}

void GameTable::registerHandler() {
    if (!core::AppUtils::Connection) {
        engine::Log::Warning("Card table: no server connection; no push is subscribed");
        return;
    }
    for (std::string_view command : policy_->subscriptions) {
        Handler handler = HandlerFor(command);
        // A listed command without a handler is skipped on its own; the remaining subscriptions
        // still go through.
        if (!handler) {
            engine::Log::Error(std::string(policy_->controller) + " has no handler for \"" +
                               std::string(command) + "\"; it is not subscribed");
            continue;
        }
        // The name is kept as an owned string because destroyHandlers unsubscribes by name, and
        // only the commands recorded here.
        subscribedCommands.emplace_back(command);
        core::AppUtils::Connection->Subscribe(core::CommandOnly(command), *this,
                                              std::move(handler));
    }
}

void GameTable::destroyHandlers() {
    if (!core::AppUtils::Connection) return;
    for (const std::string& command : subscribedCommands) {
        core::AppUtils::Connection->Unsubscribe(core::CommandOnly(command));
    }
}

// Sends one or two requests in sequence. With requested mode 2 and current mode 1, it first sends
// SET_CLIENT_MODE with 2; the reply stores 2 as the current mode and calls this method again,
// which now finds the modes equal and asks for the table data. The current mode changes only on
// the reply, so the table data is never requested under a mode still waiting for its answer.
void GameTable::getTableDataEx() {
    if (policy_->clientModeStep &&
        core::SessionData::RequestedClientMode != core::SessionData::ClientMode) {
        const std::int32_t mode = core::SessionData::RequestedClientMode;
        core::OutgoingPacket packet("SET_CLIENT_MODE");
        packet.WriteCommand();
        packet.WriteByte(mode);
        core::Request(*this, packet, [mode](GameTable& table, core::IncomingPacket&) {
            core::SessionData::ClientMode = mode;
            table.getTableDataEx();
        });
        return;
    }
    core::OutgoingPacket packet("GET_TABLE_DATA_EX");
    packet.WriteCommand();
    packet.WriteString("");
    core::Request(*this, packet, [](GameTable& table, core::IncomingPacket& reply) {
        table.recvGetTableDataEx(reply);
    });
}

// The readers take their parts from one packet in sequence, so their order is the wire order:
// states, table data, match points, board. The states must also come first because loadTableData
// looks its state id up among them. OnSnapshot runs when seats and points are in place but before
// the board is read.
void GameTable::recvGetTableDataEx(core::IncomingPacket& packet) {
    loadStateData(packet);
    TableSnapshot snapshot;
    snapshot.table = ReadTableData(packet, SeatCount(), policy_->thirdAmountInEntries);
    loadTableData(snapshot.table);
    loadPlayerMatchPoint(packet);
    snapshot.matchPoints = matchPoints;
    OnSnapshot(snapshot);
    loadBoardData(packet);
}

// ---- states -----------------------------------------------------------------

void GameTable::loadStateData(core::IncomingPacket& packet) {
    if (policy_->keepsStates) {
        states.Read(packet);
    } else {
        // A table that keeps no states must still move past their block, or the table data would
        // be read from the wrong position.
        TableStates::Skip(packet);
    }
}

const TableState* GameTable::CurrentState() const {
    // Null until a known state has been recorded. The state is looked up by id on each call, so no
    // pointer into the state list is stored.
    return currentStateId ? states.ById(*currentStateId) : nullptr;
}

void GameTable::prepareStateButtons(const TableState& state) {
    currentStateId = state.id;
}

void GameTable::enterState(const TableState* state) {
    if (!state) return;
    currentStateName = state->name;
    OnStateEntered(*state);
}

void GameTable::recvEnterState(core::IncomingPacket& packet) {
    // The byte is read even by a table that ignores states; an id the table does not know leaves
    // the current id and name as they were.
    const std::int32_t id = packet.ReadByte();
    if (!policy_->keepsStates) return;
    const TableState* state = states.ById(id);
    if (!state) {
        engine::Log::Warning(std::string(policy_->controller) + ": ENTER_STATE names state " +
                             std::to_string(id) + ", which the table does not know; it keeps \"" +
                             currentStateName + "\"");
        return;
    }
    prepareStateButtons(*state);
    // For a watcher only the state id advances: currentStateName keeps its old value and
    // OnStateEntered does not run. CurrentState is therefore up to date for watchers too, while
    // the name is not.
    if (seats.IsSeated()) enterState(state);
}

// ---- seats ------------------------------------------------------------------

std::optional<std::int32_t> GameTable::seatOfSlot(std::int32_t slot) const {
    return seats.SeatOfSlot(slot, policy_->unknownSlot);
}

// Null means a seat out of range, a layout with fewer views than the table has seats, or a view
// that is gone. Callers must test the result, and a seat record can exist without a view.
TableSeat* GameTable::SeatView(std::int32_t seat) const {
    if (seat < 0 || static_cast<std::size_t>(seat) >= seatViews.size()) return nullptr;
    return seatViews[static_cast<std::size_t>(seat)].Get();
}

bool GameTable::SeatRunsUpwards(std::int32_t seat) const {
    const TableSeat* view = SeatView(seat);
    return view && view->RunsUpwards();
}

void GameTable::fillSeatView(const TablePlayerInfo& record) {
    TableSeat* view = SeatView(record.seat);
    if (!view) return;
    // Ownership is decided by slot, not by seat 0, because a watcher sees another player there.
    const bool own = record.slot == seats.mySlot;
    view->Fill(record, record.seat == 0 ? BalanceFormat::Full : BalanceFormat::Short);
    if (view->avatar) {
        if (engine::Image* image = view->avatar.Get()) image->SetOverrideSprite("");
        StartRoutine(core::AppUtils::LoadImage(view->avatar, core::AppUtils::AvatarKey("", record.userId),
                                               own, false));
    }
}

void GameTable::loadTableData(const TableData& data) {
    seats.Clear();
    // The own slot is set before any record is made, since the seats are arranged around it.
    seats.mySlot = data.mySlot;
    seats.isPlaying = data.playing;
    for (const PlayerEntry& entry : data.players) {
        // The owner is noted before entries with a negative slot are skipped, and only if the slot
        // exists at this table.
        if (entry.owner && IsSlot(entry.slot, SeatCount())) seats.ownerSlot = entry.slot;
        if (entry.slot < 0) continue;
        const std::optional<TablePlayerInfo> record = seats.MakeRecord(entry);
        if (!record) {
            engine::Log::Warning(std::string(policy_->controller) + ": a player of slot " +
                                 std::to_string(entry.slot) + " has no seat; the entry is dropped");
            continue;
        }
        // A record that Place does not accept is not drawn, so the view keeps matching the record
        // that holds the seat.
        if (!seats.Place(*record)) continue;
        // Caught for each seat separately, so a failure while drawing one player does not stop the
        // others, the turn ring or the state from loading.
        try {
            fillSeatView(*record);
        } catch (const std::exception& error) {
            engine::Log::Error(std::string(policy_->controller) + ": seat " +
                               std::to_string(record->seat) + " could not be shown: " + error.what());
        }
    }
    StartRingFromTurn(data.turn, false);
    if (!policy_->keepsStates) return;
    const TableState* state = states.ById(data.stateId);
    if (!state) {
        engine::Log::Warning(std::string(policy_->controller) + ": the table data names state " +
                             std::to_string(data.stateId) + ", which the table does not know");
        return;
    }
    prepareStateButtons(*state);
    if (seats.IsSeated()) enterState(state);
}

void GameTable::loadPlayerMatchPoint(core::IncomingPacket& packet) {
    matchPoints = ReadMatchPoints(packet);
}

// Redraws all seats from the records, including those that became empty. It is needed after
// Reseat, when a record may have moved to a seat whose view still shows someone else.
void GameTable::RefillAllSeats() {
    for (std::int32_t seat = 0; seat < SeatCount(); ++seat) {
        if (const TablePlayerInfo* record = seats.AtSeat(seat)) {
            fillSeatView(*record);
        } else if (TableSeat* view = SeatView(seat)) {
            view->ShowEmpty(emptySeatPicture);
        }
    }
}

// One push covers both directions: an entry with a nick fills the slot, and one without a nick
// empties it. The records are settled before the views are drawn and the hook runs, so OnSeatTaken
// and OnSeatVacated see the final seating.
void GameTable::recvSlotInTableChanged(core::IncomingPacket& packet) {
    const PlayerEntry entry = ReadSlotChange(packet);
    // Everything below relies on this check, since the results of SeatRule and MakeRecord are used
    // for this slot without a further test.
    if (!IsSlot(entry.slot, SeatCount())) {
        engine::Log::Warning(std::string(policy_->controller) + ": SLOT_IN_TABLE_CHANGED for slot " +
                             std::to_string(entry.slot) + ", which the table does not have; dropped");
        return;
    }
    bool reseated = false;
    if (!entry.nick.empty() && IsOwnEntry(entry) && seats.mySlot != entry.slot) {
        seats.mySlot = entry.slot;
        // Everyone moves round with the player's own seat.
        seats.Reseat();
        reseated = true;
    }
    if (entry.owner) seats.ownerSlot = entry.slot;
    // A seated player keeps the seat, unless the push makes them the owner,
    // whose seat the seat order may fix (the dealer's).
    const std::optional<std::int32_t> held = seats.SeatOfSlot(entry.slot, UnknownSlot::NoSeat);
    // `held` is looked up with NoSeat rather than the policy's own answer for unknown slots, so it
    // is empty exactly when no seat can be found for the slot. A newcomer then gets the seat the
    // rule gives.
    const std::int32_t key_seat = held && !entry.owner ? *held : *seats.SeatRule(entry.slot);

    if (!entry.nick.empty()) {
        PlayUISound("join_table");
        TablePlayerInfo record = *seats.MakeRecord(entry);
        // MakeRecord picks a seat by itself; it is overridden so that a player who is already
        // seated does not jump.
        record.seat = key_seat;
        // The old record of this slot (a player who moved) goes first.
        if (held && *held != key_seat) {
            seats.Remove(*held);
            if (TableSeat* view = SeatView(*held)) view->ShowEmpty(emptySeatPicture);
        }
        // A player on the seat the record takes moves to the seat it left,
        // or to the first free one, instead of vanishing.
        std::optional<TablePlayerInfo> displaced;
        // For example, slot 2 sits on seat 3 and becomes owner, and the rule gives it seat 1,
        // where slot 4 sits. Slot 2 leaves seat 3, slot 4 is lifted off seat 1, slot 2 is stored
        // there, and slot 4 goes to the freed seat 3.
        if (const TablePlayerInfo* there = seats.AtSeat(key_seat); there && there->slot != entry.slot) {
            displaced = *there;
            displaced->owner = false;
            seats.Remove(key_seat);
        }
        seats.Replace(record);
        if (displaced) {
            // When the incoming player left no seat behind, the rule's seat for the displaced slot
            // is tried instead. It is used only if nobody is there, so this step cannot push out a
            // third player.
            if (const std::optional<std::int32_t> seat = held ? held : seats.SeatRule(displaced->slot);
                seat && !seats.AtSeat(*seat)) {
                displaced->seat = *seat;
                seats.Replace(*displaced);
                // After a reseat the single fills are skipped, because RefillAllSeats below draws
                // this record as well.
                if (!reseated) fillSeatView(*displaced);
            } else {
                engine::Log::Warning(std::string(policy_->controller) + ": no free seat for slot " +
                                     std::to_string(displaced->slot) + "; it is not shown");
            }
        }
        if (reseated) {
            RefillAllSeats();
        } else {
            fillSeatView(record);
        }
        OnSeatTaken(record);
        return;
    }

    PlayUISound("door_close");
    seats.Remove(key_seat);
    if (reseated) RefillAllSeats();
    if (TableSeat* view = SeatView(key_seat)) view->ShowEmpty(emptySeatPicture);
    OnSeatVacated(key_seat);
    // With one player or none left there is nobody to wait for, so the countdown stops and its
    // text is hidden.
    if (seats.players.size() <= 1) {
        StopCountdown();
        if (engine::Text* text = countdownText.Get()) text->GetNode().SetActive(false);
    }
}

void GameTable::recvOwnerChanged(core::IncomingPacket& packet) {
    const std::int32_t slot = packet.ReadByte();
    if (!IsSlot(slot, SeatCount())) {
        engine::Log::Warning(std::string(policy_->controller) + ": OWNER_CHANGED names slot " +
                             std::to_string(slot) + "; dropped");
        return;
    }
    seats.ownerSlot = slot;
    // The icons are all hidden first, so the old owner's mark goes without the table having to
    // remember which seat had it.
    for (const auto& view : seatViews) {
        if (TableSeat* seat = view.Get()) Show(seat->ownerIcon, false);
    }
    if (const auto seat = seats.SeatRule(slot)) {
        if (TableSeat* view = SeatView(*seat)) Show(view->ownerIcon, true);
    }
    OnOwnerChanged(slot);
}

void GameTable::balanceChanged(std::int32_t slot, std::int64_t gold, std::int64_t man) {
    // The player's own balance (a negative slot) belongs on seat 0 only
    // while the player sits; a watcher's seat 0 is someone else's.
    const std::optional<std::int32_t> seat =
        slot < 0 ? (seats.IsSeated() ? std::optional<std::int32_t>(0) : std::nullopt) : seatOfSlot(slot);
    if (!seat) return;
    TablePlayerInfo* record = seats.AtSeat(*seat);
    if (!record) return;
    // The record is updated along with the view, otherwise the next RefillAllSeats would bring the
    // old balance back. Both amounts are stored, but only `gold` is passed to the view here.
    record->chip = gold;
    record->man = man;
    if (TableSeat* view = SeatView(*seat)) {
        view->ShowBalance(gold, *seat == 0 ? BalanceFormat::Full : BalanceFormat::Short, false);
    }
}

// ---- the match --------------------------------------------------------------

void GameTable::BeginMatch() {
    // Raising the token makes those handed out earlier stale. A clearing asked for with token 4
    // does nothing once the token is 5, whether it is still to be scheduled or already waiting;
    // stopping the routine also ends the wait itself.
    ++match_token_;
    if (clearing_) StopRoutine(clearing_);
    clearing_ = {};
}

// At most one clearing waits at a time: a new one for the same match replaces the one before it
// and starts its delay afresh. A call with an old match's token is ignored and leaves the waiting
// clearing alone.
void GameTable::ScheduleClearing(MatchToken token, float seconds, Clearing clear) {
    if (token != match_token_) return;
    if (clearing_) StopRoutine(clearing_);
    clearing_ = StartRoutine(clearMatchAfter(token, seconds, std::move(clear)));
}

bool GameTable::ClearingPending() const {
    // The handle is not reset when the routine finishes, so a set handle alone does not mean that
    // a clearing is still to come.
    return clearing_ && IsRunning(clearing_);
}

void GameTable::AddSpawned(engine::Node* node) {
    if (node) spawnedCards.emplace_back(node);
}

void GameTable::DestroySpawned() {
    DestroyAll(spawnedCards);
}

std::optional<engine::Vec2> GameTable::CoinPoint(std::int32_t seat) const {
    const std::vector<engine::Vec2>& points = policy_->tablePoints;
    if (!points.empty()) {
        // Once the policy lists points there is no fallback to the avatars: a seat beyond the list
        // has no point, and its coins do not fly.
        if (!seats.IsSeat(seat) || static_cast<std::size_t>(seat) >= points.size()) return std::nullopt;
        return points[static_cast<std::size_t>(seat)] - kCanvasCentre;
    }
    // A table without its own points flies between the avatars (laid out on
    // the canvas by their anchored positions).
    const TableSeat* view = SeatView(seat);
    // The avatar may be missing from the layout or already gone, which leaves the seat without a
    // point.
    if (!view || !view->avatar) return std::nullopt;
    return view->avatar->GetNode().AnchoredPosition() - kCanvasCentre;
}

void GameTable::FlyResultCoins(const std::vector<std::int32_t>& loser_seats,
                               const std::vector<std::int32_t>& winner_seats, engine::Node* container) const {
    shell::LoadingControl* shell = shell::LoadingControl::instance.Get();
    if (!shell) return;
    // Each loser pays each winner in a separate flight, so three losers and one winner give three
    // flights, and two of each give four. A seat without a point drops only the pairs it belongs
    // to.
    for (std::int32_t winner : winner_seats) {
        const std::optional<engine::Vec2> to = CoinPoint(winner);
        if (!to) continue;
        for (std::int32_t loser : loser_seats) {
            if (const std::optional<engine::Vec2> from = CoinPoint(loser)) {
                shell->flyCoins("line", kCoinsPerPair, *from, *to, 0, 0, container);
            }
        }
    }
}

engine::Routine GameTable::clearMatchAfter(MatchToken token, float seconds, Clearing clear) {
    co_await engine::WaitSeconds(seconds);
    // The token is compared again after the wait because a new match may have begun meanwhile. The
    // parameters are taken by value, so they live in the coroutine's frame until it resumes.
    if (token != match_token_) co_return;
    clear(*this);
}

bool GameTable::IsOwnEntry(const PlayerEntry& entry) const {
    // An id of 0 never counts as the player's own, so an entry without an id cannot match a
    // session whose id is also 0.
    if (policy_->ownSeatBy == OwnSeatBy::UserId) return entry.userId != 0 && entry.userId == core::SessionData::UserId;
    return entry.nick == core::SessionData::UserName;
}

// ---- side panels ------------------------------------------------------------

void GameTable::showChatBox() {
    if (shell::LoadingControl* shell = shell::LoadingControl::instance.Get()) {
        shell->showChatBox(shell::LoadingControl::CHANNEL_TABLE);
    }
}

void GameTable::showSettingPanel() {
    if (shell::LoadingControl* shell = shell::LoadingControl::instance.Get()) shell->openSettingPanel();
}

void GameTable::showHelpPanel(int show) {
    // The parameter is an int, and any non-zero value shows the panel.
    Show(helpPanel, show != 0);
}

void GameTable::PlayUISound(std::string_view clip) {
    // Without a sound manager the call does nothing, so table logic can play sounds without
    // checking for one.
    if (shell::SoundManager* sound = shell::SoundManager::instance.Get()) sound->PlayUISound(clip);
}

void GameTable::PlayEffectSound(std::string_view clip) {
    if (shell::SoundManager* sound = shell::SoundManager::instance.Get()) sound->PlayEffectSound(clip);
}

void GameTable::Bind(engine::Binder& b) {
    b.Ref("titleText", titleText);
    b.Ref("leaveNotice", leaveNotice);
    b.Ref("leaveNoticeText", leaveNoticeText);
    b.Ref("backButtonImage", backButtonImage);
    b.Ref("helpPanel", helpPanel);
    b.Ref("countdownText", countdownText);
    // The layout's "seats" fills seatViews, the visible seats; the member called `seats` holds the
    // player records and is not bound.
    b.List("seats", seatViews);
    b.Value("emptySeatPicture", emptySeatPicture);
    b.Ref("tableBackground", tableBackground);
    b.Value("tableBackgrounds", tableBackgrounds);
    b.Operation("showNoti", &GameTable::showNoti);
    b.Operation("backToTableList", &GameTable::backToTableList);
    b.Operation("showChatBox", &GameTable::showChatBox);
    b.Operation("showSettingPanel", &GameTable::showSettingPanel);
    b.Operation("showHelpPanel", &GameTable::showHelpPanel);
    b.Operation("showPlayerInfo", &GameTable::showPlayerInfo);
}

}  // namespace tables
