#pragma once

// The BxB payline choice: twenty line toggles (toggle i is payline index i,
// labelled i + 1), four quick choices, and the hint that the panel cannot be
// closed with no line chosen. The panel edits the game's bet (BxbBet::Lines)
// at every change, so a choice holds from the next spin even while the panel
// stays open; it reads the bet again each time it is shown.
//
// Quick choices (the layout's buttons call OnControlSelected with the index):
//   0  lines 2, 4, ..., 20 (the odd indexes)      1  lines 1, 3, ..., 19
//   2  all twenty                                  3  none
// With no line chosen, Close keeps the panel open and fades the hint in and
// out over two seconds; the play panel shows the same hint when a spin is
// asked for with no line chosen, and sends nothing.

#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {
class CanvasGroup;
class Node;
class Toggle;
}  // namespace engine

namespace slots::bxb {

struct BxbBet;

class ChooseLinesPanel final : public engine::Behaviour {
    ENGINE_COMPONENT(ChooseLinesPanel)
  public:
    static constexpr float kHintSeconds = 2.0f;

    ChooseLinesPanel() = default;

    void SetCurrentBetData(BxbBet* bet) { bet_ = bet; }

    // ---- the layout's toggles and buttons ----
    void OnLineToggleChanged(int id);
    void OnControlSelected(int index);
    void Close();
    // Shows the hint at full strength and fades it out.
    void ShowNoLineHint();

    float HintAlpha() const;

    void Bind(engine::Binder& b) override;
    void CheckBindings(std::vector<engine::BindingProblem>& problems) const override;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void SyncToggles();
    engine::Routine FadeHint();

    std::vector<engine::Ref<engine::Toggle>> lineBtns;
    engine::Ref<engine::Node> suggestion;
    engine::Ref<engine::CanvasGroup> suggestionAlpha;
    BxbBet* bet_ = nullptr;
    bool syncing_ = false;
    engine::RoutineHandle fade_;
};

}  // namespace slots::bxb
