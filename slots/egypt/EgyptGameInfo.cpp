/*
 * Decides which bet and lines a spin uses, whether the balance allows it, and how a server reply
 * changes the free-spin state. ApplyInfoDetail and ApplySpinReply write the EgyptGameInfo they are
 * given, and SpinOf and BalanceCovers read it for the next spin. OutcomeOf and PauseAfter sort a
 * result and choose the pause after it.
 */
#include "slots/egypt/EgyptGameInfo.h"

#include "slots/framework/Betting.h"
#include "slots/framework/Paylines.h"

namespace slots {

// Fields not passed in keep their defaults: every payline chosen, no trial play, no free-spin bet
// or lines.
EgyptGameInfo::EgyptGameInfo(std::int64_t bet_per_line, bool playing, bool auto_play, bool turbo,
                             int free_left)
    : freeSpinsLeft(free_left),
      bet(bet_per_line),
      isPlaying(playing),
      autoPlay(auto_play),
      turboSpeed(turbo) {}

std::vector<int> EgyptGameInfo::AllLines() {
    std::vector<int> all;
    for (std::size_t i = 0; i < kit::kTwentyPaylines.size(); ++i) all.push_back(static_cast<int>(i));
    return all;
}

std::int64_t EgyptGameInfo::totalBet() const {
    return kit::TotalBet(bet, static_cast<std::int64_t>(lines.size()));
}

EgyptSpin SpinOf(const EgyptGameInfo& info) {
    if (info.freeSpinsLeft >= 1) return {info.freeSpinBet, info.freeSpinLines};
    return {info.bet, info.lines};
}

bool BalanceCovers(const EgyptGameInfo& info, std::int64_t balance) {
    if (info.isTrial || info.freeSpinsLeft >= 1) return true;
    return balance >= info.totalBet();
}

void ApplyInfoDetail(EgyptGameInfo& info, const TwentyLineDetail& detail) {
    info.freeSpinsLeft = detail.freeSpins;
    info.freeSpinLines = detail.freeSpins < 1 ? std::vector<int>{} : detail.freeLines;
    // Stored even when the count is 0; SpinOf ignores it then.
    info.freeSpinBet = detail.lastBet;
}

void ApplySpinReply(EgyptGameInfo& info, const kit::SpinOutcome& outcome) {
    if (outcome.freeSpinsWon > 0) {
        info.freeSpinBet = info.bet;
        info.freeSpinLines = info.lines;
    }
    info.freeSpinsLeft = outcome.freeSpinsLeft;
    // Runs after the lines are stored above, so a reply with no spins left ends with none.
    if (info.freeSpinsLeft < 1) info.freeSpinLines.clear();
    info.bonusMultiplier = outcome.bonusMultiplier;
}

EgyptOutcome OutcomeOf(const kit::SpinOutcome& outcome) {
    if (outcome.jackpot) return EgyptOutcome::Jackpot;
    if (outcome.bigWin) return EgyptOutcome::BigWin;
    if (outcome.won > 0) return EgyptOutcome::Win;
    // A negative amount is not a miss and falls through to Nothing.
    if (outcome.won == 0) return EgyptOutcome::Miss;
    return EgyptOutcome::Nothing;
}

float PauseAfter(EgyptOutcome outcome, float previous) {
    switch (outcome) {
        case EgyptOutcome::Jackpot:
        case EgyptOutcome::BigWin:
            return 5.0f;
        case EgyptOutcome::Win:
            return 2.0f;
        case EgyptOutcome::Miss:
        case EgyptOutcome::Nothing:
            break;
    }
    return previous;
}

}  // namespace slots
