/*
 * Builds one constant settings record for each table, which the shared table code reads in place
 * of per-table branches. Each function holds its record in a local static filled by a lambda: it
 * is built on the first call, and later calls return a reference to the same object, which lives
 * until the program ends. A field that a lambda does not set keeps the default from TablePolicy,
 * so changing a default there reaches every record that is silent about it. The text fields are
 * string_views and own nothing; they may only be given text that outlives the record, as the
 * literals here do.
 */
#include "tables/TablePolicy.h"

namespace tables {

// Turns off several defaults the other records keep: the server's states are not kept, and neither
// sitting alone nor a leave registration lets the player go during a match.
const TablePolicy& ManTablePolicy() {
    static const TablePolicy policy = [] {
        TablePolicy p;
        p.controller = "BoardManager";
        p.gameCode = "1";
        // Prefix and suffix bring their own spaces, since the title is a plain joining of the
        // parts: a bet of 500 reads "TLMN - 500 Man".
        p.titlePrefix = "TLMN - ";
        p.titleSuffix = " Man";
        p.clientModeStep = true;
        p.subscriptions = {"KICK_PLAYER",  "ENTER_STATE",     "SET_TURN",     "SLOT_IN_TABLE_CHANGED",
                           "OWNER_CHANGED", "START_MATCH",    "GAMEOVER",     "SET_PLAYER_ATTR",
                           "SHOW_PLAYER_CARD", "CLEAR_CARDS", "SET_CARDS",    "SELECT_CARDS",
                           "MOVE"};
        // The flag has to agree with what the server sends, because the entry reader cannot detect
        // the extra amount. In this file it is set in the records whose title ends in Man and left
        // off in those ending in Gold.
        p.thirdAmountInEntries = true;
        // A slot without a player still gets a seat here, the one the seat rule gives, where the
        // default answers with none.
        p.unknownSlot = UnknownSlot::SeatRule;
        p.keepsStates = false;
        p.leavesWhenAlone = false;
        p.registrationLetsLeave = false;
        p.ownerMayKick = true;
        p.leaveScene = "TLMN";
        p.kickedLeaveScene = "TLMNK";
        return p;
    }();
    return policy;
}

const TablePolicy& TienLenPolicy() {
    static const TablePolicy policy = [] {
        TablePolicy p;
        p.controller = "TLMNControler";
        p.gameCode = "1";
        p.titlePrefix = "TLMN - ";
        p.titleSuffix = " Gold";
        p.baiDepCommand = "TLMN.BAIDEP";
        p.singleTouch = true;
        p.subscriptions = {"SLOT_IN_TABLE_CHANGED", "SET_TURN",    "START_MATCH",
                           "MOVE",                  "ENTER_STATE", "CLEAR_CARDS",
                           "GAMEOVER",              "SHOW_PLAYER_CARD", "SET_PLAYER_ATTR"};
        // The numbers are positions in the table's button list, so reordering that list means
        // changing these rows too. Entering "turn" shows the first three buttons.
        p.stateButtons = {{"turn", {0, 1, 2}}};
        p.stateSounds = {{"turn", "set_turn"}};
        p.leaveScene = "TLMN";
        // The index is the seat on the screen, not the server's slot. With the player on slot 2,
        // slot 3 is seat 1 and its coins use {1576, 542}.
        p.tablePoints = {{90, 180}, {1576, 542}, {793, 818}, {28, 547}};
        return p;
    }();
    return policy;
}

// The first four of its tablePoints equal those of Tien Len and belong to the four seats. The list
// goes on after them, and the {0, 0} entries hold their positions, so removing one would move the
// index of every later point.
const TablePolicy& PhomPolicy() {
    static const TablePolicy policy = [] {
        TablePolicy p;
        p.controller = "PhomController";
        p.gameCode = "0";
        p.titlePrefix = "PHỎM - ";
        p.titleSuffix = " Gold";
        p.baiDepCommand = "PHOM.BAIDEP";
        p.singleTouch = true;
        p.subscriptions = {"KICK_PLAYER", "SLOT_IN_TABLE_CHANGED", "SET_TURN", "MOVE",
                           "GAMEOVER",    "START_MATCH",          "SHOW_PLAYER_CARD",
                           "ENTER_STATE", "SET_CARDS",            "SET_PLAYER_ATTR"};
        p.stateButtons = {{"take", {1}}, {"eat", {0, 1}}, {"remove", {2}}, {"drop", {3, 4, 5}}};
        p.leaveScene = "Phom";
        p.kickedLeaveScene = "PhomK";
        p.tablePoints = {{90, 180},  {1576, 542}, {793, 818},  {28, 547},  {1460, 540},
                         {0, 0},     {0, 0},      {1243, 403}, {1240, 590}, {325, 590},
                         {323, 403}, {325, 266},  {1359, 542}, {934, 706},  {243, 545},
                         {814, 514}, {399, 110}};
        return p;
    }();
    return policy;
}

// Sets no state buttons and does not subscribe ENTER_STATE; kickedLeaveScene stays empty.
const TablePolicy& ChanPolicy() {
    static const TablePolicy policy = [] {
        TablePolicy p;
        p.controller = "ChanController";
        p.gameCode = "chan";
        p.titlePrefix = "CHẮN - ";
        p.titleSuffix = " Man";
        p.subscriptions = {"SET_TURN", "GAMEOVER", "SPREAD", "SLOT_IN_TABLE_CHANGED", "MOVE",
                           "SHOW_PLAYER_CARD"};
        p.thirdAmountInEntries = true;
        p.leaveScene = "Chan";
        return p;
    }();
    return policy;
}

const TablePolicy& PokerPolicy() {
    static const TablePolicy policy = [] {
        TablePolicy p;
        p.controller = "PokerController";
        p.gameCode = "poker";
        p.titlePrefix = "POKER - ";
        p.titleSuffix = " Gold";
        p.seatCount = 9;
        p.subscriptions = {"SET_TURN",    "SLOT_IN_TABLE_CHANGED", "FOLD",     "RAISE",
                           "DEAL",        "START_MATCH",           "CHECK",    "DIVIDE_CHIP",
                           "GAMEOVER",    "SHOW_PLAYER_CARD",      "ENTER_STATE"};
        // Sets only how a ring ends; which seats run a ring stays at the default of
        // TurnClockRules.
        p.turnClock.end = RingEnd::HidesUnderOneSecond;
        // The buttons: 0 fold, 1 call, 2 raise, 3 open, 4 check.
        p.stateButtons = {{"callTurn", {0, 1, 2}}, {"checkTurn", {0, 4}}, {"lastTurn", {3, 2}},
                          {"limitedTurn", {0, 1, 2}}};
        // The Poker and Xi To tables leave the same marker behind.
        p.leaveScene = "Xito";
        p.kickedLeaveScene = "XitoK";
        return p;
    }();
    return policy;
}

// Button numbers are not interchangeable with Poker's: index 3 is check here but open there, and 4
// is the reverse. A row copied from one record to the other would show the wrong button.
const TablePolicy& XiToPolicy() {
    static const TablePolicy policy = [] {
        TablePolicy p;
        p.controller = "XiToController";
        p.gameCode = "xito";
        p.titlePrefix = "XÌ TỐ - ";
        p.titleSuffix = " Man";
        p.seatCount = 5;
        p.subscriptions = {"ENTER_STATE", "SLOT_IN_TABLE_CHANGED", "SET_TURN", "GAMEOVER",
                           "START_MATCH", "MOVE",                  "SHOW_PLAYER_CARD", "FOLD",
                           "RAISE",       "CHECK",                 "DIVIDE_CHIP"};
        p.thirdAmountInEntries = true;
        // The buttons: 0 fold, 1 call, 2 raise, 3 check, 4 open.
        p.stateButtons = {{"checkTurn", {0, 3}}, {"callTurn", {0, 1, 2}}, {"lastTurn", {4, 2}},
                          {"limitedTurn", {1, 2}}};
        p.leaveScene = "Xito";
        p.kickedLeaveScene = "XitoK";
        return p;
    }();
    return policy;
}

// Keeps the default four seats. Since every taken seat runs its own ring, the table names no
// per-state buttons and does without ENTER_STATE.
const TablePolicy& MauBinhPolicy() {
    static const TablePolicy policy = [] {
        TablePolicy p;
        p.controller = "MauBinhController";
        p.gameCode = "maubinh";
        p.titlePrefix = "MẬU BINH - ";
        p.titleSuffix = " Gold";
        p.subscriptions = {"KICK_PLAYER",          "START_MATCH",   "DROP",     "SHOW_PLAYER_CARD",
                           "SET_PLAYER_ATTR",      "SLOT_IN_TABLE_CHANGED", "OWNER_CHANGED", "GAMEOVER",
                           "SET_TURN"};
        // Everyone arranges at once: one ring per taken seat, empty when the time is up.
        p.turnClock = {RingEnd::Stays, TurnRings::Everyone};
        p.singleTouch = true;
        p.ownerMayKick = true;
        p.leaveScene = "MauBinh";
        p.kickedLeaveScene = "MauBinhK";
        return p;
    }();
    return policy;
}

const TablePolicy& XiDachPolicy() {
    static const TablePolicy policy = [] {
        TablePolicy p;
        p.controller = "XiDachController";
        p.gameCode = "blackjack";
        p.titlePrefix = "XÌ DÁCH - ";
        p.titleSuffix = " Man";
        p.seatCount = 6;
        p.subscriptions = {"OWNER_CHANGED", "SET_TURN",    "SLOT_IN_TABLE_CHANGED", "ENTER_STATE",
                           "SHOW_PLAYER_CARD", "START_MATCH", "TAKE_CARD",         "MOVE",
                           "SET_PLAYER_ATTR",  "DIVIDE_CHIP", "GAMEOVER"};
        p.thirdAmountInEntries = true;
        // The owner deals: every player's ring runs while all act, else the owner's.
        p.turnClock.rings = TurnRings::OwnerOrEveryoneElse;
        // The buttons: 0 hit, 1 stay, 2 bet (the owner places no stake).
        p.stateButtons = {{"bet", {2}}, {"prepare", {0, 1}}};
        // The same two markers as in the Poker and Xi To records, so the scene that reads
        // PreviousScene cannot tell these three tables apart by it.
        p.leaveScene = "Xito";
        p.kickedLeaveScene = "XitoK";
        return p;
    }();
    return policy;
}

}  // namespace tables
