#pragma once

// What differs between the tables that share GameTable: a policy record
// per table, read by the one table base instead of a copy of its code per
// table. Each table passes its record to its base's constructor:
//
//   TLMNControler::TLMNControler() : CardTable(TienLenPolicy()) {}
//
// The records of the tables live here side by side, so a difference
// between them is one line of data and one row of a test table.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "tables/SeatMap.h"
#include "tables/TurnClock.h"

namespace tables {

// How the table recognises the player's own seat in a seat push.
enum class OwnSeatBy {
    Nick,    // the account name (the card tables)
    UserId,  // the user id (the board tables)
};

struct TablePolicy {
    // The controller's name, for log lines.
    std::string_view controller;
    // The game code the table registers under with the shell.
    std::string_view gameCode;

    // The title: prefix + grouped bet + suffix.
    std::string_view titlePrefix;
    std::string_view titleSuffix;
    // Written to SessionData::BaiDepCommand at start; empty: left unchanged.
    std::string_view baiDepCommand;

    // The seats: how many, how slots are laid on them (the dealer's seat for
    // SeatOrder::DealerFirst), and how the own seat is recognised.
    std::int32_t seatCount = kFourSeats;
    SeatOrder seatOrder = SeatOrder::AroundPlayer;
    std::int32_t dealerSeat = 0;
    OwnSeatBy ownSeatBy = OwnSeatBy::Nick;

    // The table sets the client mode it was entered with before the snapshot.
    bool clientModeStep = false;
    // The pushes the table subscribes, in order.
    std::vector<std::string_view> subscriptions;

    // The table-data entries carry the third amount.
    bool thirdAmountInEntries = false;
    // Which seats' turn rings run and how a ring ends.
    TurnClockRules turnClock;
    // What seatOfSlot gives for a slot with no player.
    UnknownSlot unknownSlot = UnknownSlot::NoSeat;
    // The table keeps the server's states (the Man board reads and drops them).
    bool keepsStates = true;
    // The state buttons (their indexes in the table's button list) each
    // state name shows, and the UI sound entering it plays.
    std::map<std::string, std::vector<int>, std::less<>> stateButtons;
    std::map<std::string, std::string, std::less<>> stateSounds;

    // Fewer than two seated players let the player leave at once.
    bool leavesWhenAlone = true;
    // A set leave registration lets backToTableList pass during a match.
    bool registrationLetsLeave = true;
    // The table takes one pointer at a time (its hand cards are dragged).
    bool singleTouch = false;
    // The owner of the table is offered the kick on another player's card.
    bool ownerMayKick = false;
    // Where leaving goes (the chess tables: their waiting room), and whether
    // the table lives on through that scene change, going once it is done.
    std::string_view leaveTo = "TableList";
    bool livesThroughSceneChange = false;
    // A refused ENTER_PARENT_PLACE keeps the player at the table, which
    // keeps its pushes until the server's answer lets the player go.
    bool staysWhenLeaveRefused = false;
    // The scene name left in SessionData::PreviousScene, and the one after a kick.
    std::string_view leaveScene;
    std::string_view kickedLeaveScene;

    // The coin-flight anchor of each seat, on the reference canvas (may be empty).
    std::vector<engine::Vec2> tablePoints;
};

// After a game over, how long the last match stays on the table before it clears.
inline constexpr float kMatchClearSeconds = 5.0f;

// The older Tien Len table priced in Man (BoardManager).
const TablePolicy& ManTablePolicy();
// The Tien Len table priced in Gold (TLMNControler).
const TablePolicy& TienLenPolicy();
// The Phom table (PhomController).
const TablePolicy& PhomPolicy();
// The Chan table (ChanController).
const TablePolicy& ChanPolicy();
// The nine-seat Poker table (PokerController).
const TablePolicy& PokerPolicy();
// The five-seat Xi To table (XiToController).
const TablePolicy& XiToPolicy();
// The four-seat Mau Binh table (MauBinhController).
const TablePolicy& MauBinhPolicy();
// The six-seat Xi Dach table (XiDachController).
const TablePolicy& XiDachPolicy();

}  // namespace tables
