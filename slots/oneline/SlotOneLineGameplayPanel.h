#pragma once

// The play surface of the one-line slot window: the bet buttons, the run
// button, the auto-run toggle, the win text, the big-win and jackpot panels,
// the close button and the guide, history and glory buttons. It runs the
// spin cycle:
//
//   Spin -> the reels start (bet controls locked) -> the reels ask for the
//   result: MiniGame::Play -> the reply's result: the reels stop on it ->
//   the last reel stops: the result for 1.5 s (a big win or a jackpot 6.5 s)
//   -> idle, or the next spin in auto-run.
//
// A jackpot ends auto-run and switches its toggle off; its panel stays up
// until the next spin. A refused, lost or unreadable spin stops the reels on
// the symbols they showed, ends auto-run and gives the controls back. After
// the server's game-exit push no spin starts (exit mode) until the next
// opening or the next bet chosen; a spin that runs completes. No spin starts
// before the bet levels have come, so the bet sent is always the bet shown.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "slots/oneline/OneLineRules.h"

namespace engine {
class Button;
class ComponentRegistry;
class Node;
class Selectable;
class Text;
class Toggle;
}  // namespace engine

namespace slots {
class CustomToggleGroup;
}

namespace slots::oneline {

class MiniGameOneLineSlot;
class Spinner;

class SlotOneLineGameplayPanel final : public engine::Behaviour {
    ENGINE_COMPONENT(SlotOneLineGameplayPanel)
  public:
    SlotOneLineGameplayPanel() = default;
    void Bind(engine::Binder& b) override;
    void CheckBindings(std::vector<engine::BindingProblem>& problems) const override;

    // The controls' operations.
    void Spin();
    void SetAuto();
    void OnSpinAutoRunModeChange(bool on);
    void Close();
    void ShowGuide();
    void ShowHistory();
    void ShowGlory();
    void setButtonClose(bool on);

    // The game's calls.
    void Reset();
    void TurnExitButton(bool on);
    void UpdateBetLevel();
    void OnBetLevelSelected(int index);
    void OnSpinFailed();

    bool IsSpinning() const { return isSpinning; }
    bool IsAutoRun() const { return isAutoRun; }
    bool ExitMode() const { return exitMode; }
    const std::string& WinText() const { return winText; }

    engine::Ref<Spinner> spinner;
    engine::Ref<CustomToggleGroup> betLevelToggleGroup;
    engine::Ref<engine::Toggle> autoRunModeToggle;
    engine::Ref<engine::Node> autoRunInner;  // the toggle's on mark
    std::vector<engine::Ref<engine::Selectable>> controllers;
    engine::Ref<engine::Text> receiveMoney;
    engine::Ref<engine::Node> receiveMoneyBackground;
    engine::Ref<engine::Text> txtBigWin;
    engine::Ref<engine::Text> txtJackPost;
    std::vector<engine::Ref<engine::Text>> betLevelsTxt;
    std::vector<engine::Ref<engine::Node>> toggleControll;
    std::vector<engine::Ref<engine::Toggle>> betLevelToggles;
    engine::Ref<MiniGameOneLineSlot> game;
    engine::Ref<engine::Button> btnClose;
    engine::Ref<engine::Button> btnRun;
    engine::Ref<engine::Node> btnRunInner;  // the run button's spinning mark
    engine::Ref<engine::Node> panelIsHot;
    engine::Ref<engine::Node> panelIsBig;

  protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void HideResult();
    void SetSpinning(bool v);
    void SetRunControls(bool v);
    void SetBetControlsInteractable(bool v);
    void AutoRunOff();
    void OnSpinnerStart();
    void OnSpinnerSendServerRequest();
    void OnSpinResult(const SpinResult& result);
    void OnSpinnerFinish();
    engine::Routine ShowResultSequence();

    bool isJackpot = false;
    bool isBigWin = false;
    bool exitMode = false;
    bool isSpinning = false;
    bool isAutoRun = false;
    bool requested_ = false;  // this spin has asked for its result
    bool resultIn_ = false;   // this spin's reply has been applied
    std::string winText;
    engine::RoutineHandle sequence_;
    std::vector<engine::EventToken> tokens_;
};

void RegisterOneLinePlayComponents(engine::ComponentRegistry& registry);

}  // namespace slots::oneline
