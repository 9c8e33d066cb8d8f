#pragma once

// The small records that the floating mini games and the slots keep for the
// player's current choices (bet, paylines, trial or real play, free spins),
// and the callback types through which they announce results. They hold data
// only; the rules for when they change live with the games.
//
// Two families, one per game framework. A framework holds one game-info
// record and the game-info record holds the bet data; each game derives its
// own records from the framework's empty bases, so the bases are polymorphic
// and held through shared pointers.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "core/IncomingPacket.h"
#include "engine/Event.h"

namespace core {

// The line indexes 0 to count - 1: every payline selected.
std::vector<std::int32_t> AllLines(std::int32_t count);

// ---------------------------------------------------------------------------
// Mini-game framework

struct MiniGameBetData {
    virtual ~MiniGameBetData() = default;
};

struct MiniGameInfo {
    MiniGameInfo() = default;
    explicit MiniGameInfo(std::shared_ptr<MiniGameBetData> bet_data)
        : BetData(std::move(bet_data)) {}
    virtual ~MiniGameInfo() = default;

    std::shared_ptr<MiniGameBetData> BetData;
};

// Bet of the BxB 3x3 slot; starts at bet 100 on all 20 lines.
struct BxbBetData : MiniGameBetData {
    BxbBetData() = default;
    BxbBetData(std::int32_t bet, std::int32_t line_count, std::vector<std::int32_t> lines)
        : Bet(bet), LineCount(line_count), Lines(std::move(lines)) {}

    std::int32_t Bet = 100;
    std::int32_t LineCount = 20;
    std::vector<std::int32_t> Lines = AllLines(20);
};

// Game info of the BxB 3x3 slot: a result state and two flags that start
// cleared.
struct BxbGameInfo : MiniGameInfo {
    BxbGameInfo() = default;
    explicit BxbGameInfo(std::shared_ptr<MiniGameBetData> bet_data)
        : MiniGameInfo(std::move(bet_data)) {}
    BxbGameInfo(std::int32_t has_result, bool big_win, bool jackpot)
        : HasResult(has_result), BigWin(big_win), Jackpot(jackpot) {}

    std::int32_t HasResult = 0;
    bool BigWin = false;
    bool Jackpot = false;
};

// Bet of the one-line slot; starts at 100.
struct OneLineBetData : MiniGameBetData {
    OneLineBetData() = default;
    explicit OneLineBetData(std::int32_t bet) : Bet(bet) {}

    std::int32_t Bet = 100;
};

// Game info of the one-line slot: three bet levels, all 0 until the join
// reply brings the server's.
struct OneLineGameInfo : MiniGameInfo {
    OneLineGameInfo() = default;
    explicit OneLineGameInfo(std::vector<std::int32_t> bet_levels)
        : BetLevels(std::move(bet_levels)) {}

    std::vector<std::int32_t> BetLevels = std::vector<std::int32_t>(3, 0);
};

// State of the Egypt slot's second client.
struct BirdGameInfo : MiniGameInfo {
    explicit BirdGameInfo(std::int32_t bet_per_line = 100, bool is_playing = false,
                          bool is_turn_on_auto_play = false, bool is_turn_up_speed = false,
                          std::int32_t free_spins = 0)
        : BetPerLine(bet_per_line),
          IsPlaying(is_playing),
          IsTurnOnAutoPlay(is_turn_on_auto_play),
          IsTurnUpSpeed(is_turn_up_speed),
          FreeSpins(free_spins) {}

    // Bet per line times the number of selected lines, in 64 bits so that no
    // bet level can overflow it.
    std::int64_t TotalBet() const {
        return static_cast<std::int64_t>(BetPerLine) * static_cast<std::int64_t>(Lines.size());
    }

    std::int32_t BetPerLine = 100;
    std::vector<std::int32_t> Lines = AllLines(20);
    bool IsPlaying = false;
    bool IsTurnOnAutoPlay = false;
    bool IsTurnUpSpeed = false;
    std::int32_t FreeSpins = 0;
    std::int32_t FreeSpinBet = 0;
    std::vector<std::int32_t> FreeSpinLines;
    bool IsTrial = false;
    std::int32_t BonusMultiplier = 0;
};

// One winning line of an Egypt spin reply.
struct BirdWinLine {
    std::int32_t LineIndex = 0;  // row of the payline table
    std::int32_t Symbol = 0;     // symbol id, 1-based
    std::int32_t Count = 0;      // matching symbols on the line
};

// ---------------------------------------------------------------------------
// Slot framework

struct SlotBetData {
    virtual ~SlotBetData() = default;
};

struct SlotLineData {
    virtual ~SlotLineData() = default;
};

struct SlotGameInfo {
    SlotGameInfo() = default;
    SlotGameInfo(std::shared_ptr<SlotBetData> bet_data, std::shared_ptr<SlotLineData> line_data)
        : BetData(std::move(bet_data)), LineData(std::move(line_data)) {}
    virtual ~SlotGameInfo() = default;

    std::shared_ptr<SlotBetData> BetData;
    std::shared_ptr<SlotLineData> LineData;
};

struct FishBetData : SlotBetData {
    FishBetData() = default;
    explicit FishBetData(std::int32_t bet_per_line) : BetPerLine(bet_per_line) {}

    std::int32_t BetPerLine = 0;
};

struct FishLineData : SlotLineData {
    FishLineData() = default;
    explicit FishLineData(std::vector<std::int32_t> lines) : Lines(std::move(lines)) {}

    std::vector<std::int32_t> Lines;
};

struct FishGameInfo : SlotGameInfo {
    FishGameInfo() = default;
    FishGameInfo(std::vector<std::int32_t> bet_levels, std::int32_t line_count, bool real_play)
        : BetLevels(std::move(bet_levels)), LineCount(line_count), RealPlay(real_play) {}

    std::vector<std::int32_t> BetLevels;
    std::int32_t LineCount = 0;
    bool RealPlay = false;
};

// Start data of the Fish slot's balloon-drop bonus.
struct BalloonDropInfo {
    bool IsTrial = false;
    std::int32_t Bet = 0;    // the bet that gave the bonus
    std::int32_t Drops = 0;  // free drops
};

// ---------------------------------------------------------------------------
// Results and callbacks

// Typed results: one record per game that hands a play's outcome to its
// screens, with one field per key the games read (the key names stay in the
// field names, so a reader finds the server's meaning where the game's
// reader documents it).

// A Fish slot spin.
struct FishSpinResult {
    std::int32_t totalPiece = 0;                  // cells in the reply (15)
    std::vector<std::int32_t> perPieces;          // symbol id of each cell
    std::int32_t totalPrize = 0;                  // winning lines
    std::vector<std::int32_t> perLinePrizeIndexs; // 0-based index of each winning line
    std::vector<std::int32_t> piecePrizeIndexs;   // winning symbol of each winning line
    std::vector<std::int32_t> piecePrizeNums;     // matching symbols of each winning line
    std::int32_t totalMoneyWin = 0;
    std::int32_t freeSpinNum = 0;
    std::int32_t remainSpin = 0;  // balls of the balloon-drop bonus; 0 = no bonus
    bool isBigWin = false;
    bool isPotBreak = false;
    std::int32_t totalFreeSpin = 0;
    bool isTrial = false;
};

// An Egypt slot spin (the second client's turn).
struct EgyptSpinResult {
    std::int32_t count = 0;               // symbols (15)
    std::vector<std::int32_t> listItem;   // symbol id of each cell
    std::int32_t coutPrize = 0;           // winning lines
    std::vector<BirdWinLine> listPrize;   // reply order
    std::int32_t totalChip = 0;
    std::int32_t numTurnFree = 0;
    std::int32_t xStartMiniGame = 0;
    bool isBigWin = false;
    bool isPotBreak = false;
    std::int32_t totalTurnFree = 0;
    bool isTrial = false;
};

// A one-line slot spin.
struct OneLineSpinResult {
    std::string item;         // the three symbol letters joined with "-"
    std::int32_t totalMoney = 0;
    std::string positionWin;  // winning positions joined with "-", or ""
    bool bigWin = false;
    bool jackpot = false;
};

// A pick of the red/black egg bonus.
struct RedBlackPickResult {
    std::int32_t goldBonus = 0;
    std::string xBonus;  // the outcome word; "BLACK" is the miss
    bool isTrial = false;
};

// The result a mini game's template raises: the record of whichever game
// it is.
using MiniGameResult = std::variant<OneLineSpinResult, RedBlackPickResult, EgyptSpinResult>;

using FishResultHandler = std::function<void(const FishSpinResult& result)>;
using MiniGameResultHandler = std::function<void(const MiniGameResult& result)>;
using ShowUpResultHandler = std::function<void(std::int32_t total)>;
using BxbResultHandler = std::function<void(
    std::int32_t has_result, std::int32_t big_win, std::int32_t jackpot,
    const std::vector<std::int32_t>& cells, const std::vector<std::vector<std::int32_t>>& lines)>;
using BetLevelChangedHandler = std::function<void(std::int32_t level)>;
using SelectionChangedHandler = std::function<void(std::int32_t index)>;
using MiniPokerResultHandler = std::function<void(IncomingPacket& reply)>;
using LineToggleEvent = std::function<void(std::int32_t id, bool is_on)>;
using PortChosenEvent = std::function<void(std::int32_t port)>;
using LinkClickedEvent = std::function<void(const std::string& link)>;

// The multicast event that keeps an ordered list of one of the callback
// types above: EventOf<FishResultHandler> is engine::Event<const FishSpinResult&>.
template <typename Handler>
struct EventForHandler;
template <typename... Args>
struct EventForHandler<std::function<void(Args...)>> {
    using Type = engine::Event<Args...>;
};
template <typename Handler>
using EventOf = typename EventForHandler<Handler>::Type;

}  // namespace core
