#include "slots/framework/Presentation.h"

namespace slots::kit {
namespace {

constexpr float kMissAutoSpinSeconds = 0.5f;
constexpr float kWinAutoSpinSeconds = 2.2f;
constexpr float kBigWinAutoSpinSeconds = 5.2f;
constexpr float kBonusWithoutLinesSeconds = 0.5f;

}  // namespace

PresentationPlan PlanPresentation(const SpinOutcome& outcome, bool autoSpin, bool realPlay) {
    PresentationPlan plan;
    const bool lines = !outcome.lines.empty();
    plan.popup = outcome.jackpot ? Popup::Jackpot : outcome.bigWin ? Popup::BigWin : Popup::None;
    plan.flyWin = outcome.won > 0 && plan.popup == Popup::None;
    plan.linesTogether = lines;
    plan.sound = lines ? "win_1" : "missed";
    if (lines && !autoSpin) plan.cycle = outcome.lines;

    plan.bonus = outcome.bonusMultiplier > 0;
    if (plan.bonus) {
        plan.bonusAt = lines ? kCycleStartSeconds : kBonusWithoutLinesSeconds;
        return plan;  // the bonus gives the controls back, and resumes auto-spin, when it ends
    }
    if (autoSpin) {
        if (!lines) {
            plan.nextAutoSpin = kMissAutoSpinSeconds;
        } else {
            plan.nextAutoSpin = outcome.bigWin ? kBigWinAutoSpinSeconds : kWinAutoSpinSeconds;
        }
        return plan;
    }
    if (!lines || outcome.freeSpinsLeft >= 1 || !realPlay) {
        plan.controlsBack = 0.0f;
    } else if (plan.popup == Popup::Jackpot) {
        plan.controlsBack = kJackpotControlsSeconds;
    } else if (plan.popup == Popup::BigWin) {
        plan.controlsBack = kBigWinControlsSeconds;
    } else if (plan.flyWin) {
        plan.controlsBack = kFlyWinSeconds;
    } else {
        plan.controlsBack = 0.0f;
    }
    return plan;
}

}  // namespace slots::kit
