/*
 * Keeps the line toggles and the payline set of a bet held elsewhere in step. A toggle press
 * changes the bet through bet_, while a preset button changes the bet first and then redraws the
 * toggles from it. bet_ is a plain pointer set by SetCurrentBetData; while it is null the toggles
 * show off, presses do nothing and Close only raises the hint.
 */
#include "slots/bxb/ChooseLinesPanel.h"

#include <algorithm>

#include "engine/Binder.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Toggle.h"
#include "slots/bxb/BxbLines.h"
#include "slots/bxb/MiniGame3X3.h"
#include "slots/framework/SlotViews.h"

namespace slots::bxb {

void ChooseLinesPanel::Bind(engine::Binder& b) {
    b.List("lineBtns", lineBtns);
    b.Ref("suggestion", suggestion);
    b.Ref("suggestionAlpha", suggestionAlpha);
    b.Operation("OnLineToggleChanged", &ChooseLinesPanel::OnLineToggleChanged);
    b.Operation("OnControlSelected", &ChooseLinesPanel::OnControlSelected);
    b.Operation("Close", &ChooseLinesPanel::Close);
}

void ChooseLinesPanel::CheckBindings(std::vector<engine::BindingProblem>& problems) const {
    if (lineBtns.size() != kLineCount) {
        problems.push_back({"lineBtns", "needs the twenty line toggles, line 1 first"});
    }
}

void ChooseLinesPanel::OnEnable() {
    SyncToggles();
}

void ChooseLinesPanel::OnDisable() {
    kit::ShowNode(suggestion, false);
}

void ChooseLinesPanel::SyncToggles() {
    syncing_ = true;
    for (std::size_t i = 0; i < lineBtns.size(); ++i) {
        if (engine::Toggle* toggle = lineBtns[i].Get()) {
            toggle->SetIsOnWithoutNotify(bet_ && bet_->Lines.Chosen(static_cast<int>(i)));
        }
    }
    syncing_ = false;
}

void ChooseLinesPanel::OnLineToggleChanged(int id) {
    if (syncing_ || !bet_ || id < 0 || id >= static_cast<int>(lineBtns.size())) return;
    const engine::Toggle* toggle = lineBtns[static_cast<std::size_t>(id)].Get();
    // Lines.Toggle flips the line, so an event for a state the bet already holds must stop here,
    // or it would undo the choice.
    if (!toggle || toggle->IsOn() == bet_->Lines.Chosen(id)) return;
    bet_->Lines.Toggle(id);
}

void ChooseLinesPanel::OnControlSelected(int index) {
    if (!bet_) return;
    // The kit names presets by the player's line numbers: odd indexes are the
    // even line numbers.
    switch (index) {
        case 0: bet_->Lines.Choose(kit::LineChoice::Preset::Even); break;
        case 1: bet_->Lines.Choose(kit::LineChoice::Preset::Odd); break;
        case 2: bet_->Lines.Choose(kit::LineChoice::Preset::All); break;
        case 3: bet_->Lines.Choose(kit::LineChoice::Preset::None); break;
        default: return;
    }
    // Choose changes the bet alone, so the toggles are redrawn from it.
    SyncToggles();
}

void ChooseLinesPanel::Close() {
    if (bet_ && bet_->Lines.Count() > 0) {
        GetNode().SetActive(false);
        return;
    }
    ShowNoLineHint();
}

void ChooseLinesPanel::ShowNoLineHint() {
    // The game also asks for the hint when a spin is refused, and the panel may be closed then, so
    // it is opened first.
    if (!GetNode().ActiveInHierarchy()) GetNode().SetActive(true);
    // Closing again restarts the fade from full strength.
    StopRoutine(fade_);
    fade_ = StartRoutine(FadeHint());
}

// A hint without a CanvasGroup counts as fully visible while its node is active.
float ChooseLinesPanel::HintAlpha() const {
    const engine::Node* hint = suggestion.Get();
    if (!hint || !hint->ActiveInHierarchy()) return 0.0f;
    const engine::CanvasGroup* group = suggestionAlpha.Get();
    return group ? group->Alpha() : 1.0f;
}

engine::Routine ChooseLinesPanel::FadeHint() {
    kit::ShowNode(suggestion, true);
    engine::CanvasGroup* group = suggestionAlpha.Get();
    if (!group) co_return;
    // Full strength, then down to nothing over the hint's seconds.
    group->SetAlpha(1.0f);
    while (group->Alpha() > 0.0f) {
        co_await engine::NextFrame();
        // A frame of 0.02 s takes off 0.02 / 2.0 = 0.01, so the fade lasts about 100 frames. The
        // clamp at 0 ends the loop; the node itself stays active until OnDisable hides it.
        group->SetAlpha(std::max(0.0f, group->Alpha() - GetWorld().GetTime().DeltaTime() / kHintSeconds));
    }
}

}  // namespace slots::bxb
