/*
 * Turns one spin outcome into a plan, with no state kept between calls. Popup and lines are
 * settled first; then the bonus, auto-spin and manual branches, in that order of precedence, each
 * fill only their own times.
 */
#include "slots/framework/Presentation.h"

namespace slots::kit {

PresentationPlan PlanPresentation(const SpinOutcome& outcome, bool autoSpin, bool realPlay,
                                  const PresentationStyle& style) {
    PresentationPlan plan;
    const bool lines = !outcome.lines.empty();
    plan.popup = outcome.jackpot ? Popup::Jackpot : outcome.bigWin ? Popup::BigWin : Popup::None;
    // The popup must be chosen first: a win flies in only where no popup takes its place.
    plan.flyWin = outcome.won > 0 && plan.popup == Popup::None;
    plan.linesTogether = lines;
    plan.sound = lines ? style.winSound : "missed";
    if (lines && !autoSpin) plan.cycle = outcome.lines;

    plan.bonus = outcome.bonusMultiplier > 0;
    if (plan.bonus) {
        plan.bonusAt = lines ? style.bonusWithLines : style.bonusWithoutLines;
        return plan;  // the bonus gives the controls back, and resumes auto-spin, when it ends
    }
    if (autoSpin) {
        if (!lines) {
            plan.nextAutoSpin = style.missAutoSpin;
        } else {
            plan.nextAutoSpin = outcome.bigWin ? style.bigWinAutoSpin : style.winAutoSpin;
        }
        return plan;
    }
    // With the default style, a manual real-play big win with lines gives the controls back after
    // 5 seconds; with a free spin left, at 0.
    if (!lines || outcome.freeSpinsLeft >= 1 || !realPlay) {
        plan.controlsBack = 0.0f;
    } else if (plan.popup == Popup::Jackpot) {
        plan.controlsBack = style.jackpotControls;
    } else if (plan.popup == Popup::BigWin) {
        plan.controlsBack = style.bigWinControls;
    } else if (plan.flyWin) {
        plan.controlsBack = style.flyWinControls;
    } else {
        plan.controlsBack = 0.0f;
    }
    return plan;
}

}  // namespace slots::kit
