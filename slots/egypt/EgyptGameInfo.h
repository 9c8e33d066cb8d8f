#pragma once

// What the Egypt casino-game client knows of a play, and the rules it applies
// to the server's answers, as pure state: the bet per line, the lines chosen
// on the line panel (in the panel's order), trial play, the free spins the
// server holds (their bet and lines), the play flags and the bonus
// multiplier of the last spin.
//
// While free spins are left a spin is played at the free spins' bet on
// their lines, whatever the player chose; the client's balance check is then
// skipped (the server decides). Amounts are 64-bit.

#include <cstdint>
#include <vector>

#include "slots/framework/Presentation.h"
#include "slots/framework/TwentyLinePackets.h"

namespace slots {

// One winning line of a spin reply: 0-based payline, 1-based symbol, the
// third byte (kept, not used).
using EgyptPrizeLine = kit::WinLine;

struct EgyptGameInfo {
    static constexpr std::int64_t kStartBet = 100;

    EgyptGameInfo() = default;
    EgyptGameInfo(std::int64_t bet, bool isPlaying, bool autoPlay, bool turboSpeed,
                  int freeSpinsLeft);

    int bonusMultiplier = 0;
    bool isTrial = false;
    int freeSpinsLeft = 0;
    std::vector<int> freeSpinLines;
    std::int64_t freeSpinBet = 0;
    std::int64_t bet = kStartBet;
    std::vector<int> lines = AllLines();  // 0-based, in the line panel's order
    bool isPlaying = false;
    bool autoPlay = false;
    bool turboSpeed = false;  // stored; nothing reads it

    std::int64_t totalBet() const;
    static std::vector<int> AllLines();
};

// The bet and lines one spin is played on.
struct EgyptSpin {
    std::int64_t bet = 0;
    std::vector<int> lines;
};
EgyptSpin SpinOf(const EgyptGameInfo& info);

// Whether the balance lets the player spin: always in trial play and while
// free spins are left; otherwise when the balance covers bet x lines.
bool BalanceCovers(const EgyptGameInfo& info, std::int64_t balance);

// The free-spin state of a bet (GET_INFO_DETAIL): the count, the lines (none
// once the count is below 1) and the bet they were won at.
void ApplyInfoDetail(EgyptGameInfo& info, const TwentyLineDetail& detail);

// A spin reply: free spins just won are played at the current bet on the
// current lines; the count left and the bonus multiplier are the reply's.
void ApplySpinReply(EgyptGameInfo& info, const kit::SpinOutcome& outcome);

// The panel (and sound) an outcome brings, the first that holds.
enum class EgyptOutcome { Jackpot, BigWin, Win, Miss, Nothing };
EgyptOutcome OutcomeOf(const kit::SpinOutcome& outcome);
// The pause after a play before the next auto-play: 5 s after a jackpot or a
// big win, 2 s after a win; a miss keeps `previous`.
float PauseAfter(EgyptOutcome outcome, float previous);

}  // namespace slots
