#pragma once

// The floating launcher of the mini games: a round button that lives with
// the shell across scenes. A tap opens or closes its games panel, whose
// buttons open the floating windows through the shell's openers; a drag
// moves it and the drop snaps it to the nearer side edge, where it returns
// each time the panel closes.
//
// While the Tai Xiu window is closed the launcher keeps its own watch on the
// Tai Xiu round: it asks for the state (TAIXIU.ENTER) and listens to
// PREPARE, START, SELL_GATE and SHOW_RESULT, showing the seconds left of the
// phase and, at the result, the winning door. The window takes these pushes
// over while it is open (OnEnableTX) and hands them back when it closes
// (OnDisableTX); the launcher watches only while someone is signed in.

#include <string>
#include <vector>

#include "core/IncomingPacket.h"
#include "engine/Component.h"
#include "engine/Input.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "minigames/TXControl.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace minigames {

// Where a launcher `width` wide dropped at `drop` on a `screen` comes to
// rest: held inside the top and bottom edges by half its width, and snapped
// to the nearer side.
struct LauncherRest {
    engine::Vec2 position;
    bool on_left = false;
};
LauncherRest SnapLauncher(engine::Vec2 drop, engine::Vec2 screen, float width);
// Folds a launcher's open games panel into its edge (mirrored on the left)
// and hides it when the fold ends; the tween belongs to `owner`.
void FoldGamesPanel(engine::Component& owner, engine::Node* panel, bool on_left);

class MiniGameControl : public engine::Behaviour,
                        public engine::BeginDragHandler,
                        public engine::DragHandler,
                        public engine::EndDragHandler {
    ENGINE_COMPONENT(MiniGameControl)
  public:
    static inline engine::Ref<MiniGameControl> instance;
    MiniGameControl() = default;

    void Bind(engine::Binder& b) override;
    void CheckBindings(std::vector<engine::BindingProblem>& problems) const override;

    // The button's tap: opens or closes the games panel.
    void show();
    // A button of the games panel: opens that game's window and closes the panel.
    void OpenGame(std::string code);
    void ClosePanel();

    void OnEnableTX();
    void OnDisableTX();
    void StartListening();
    void StopListening();

    void OnBeginDrag(const engine::PointerEvent& event) override;
    void OnDrag(const engine::PointerEvent& event) override;
    void OnEndDrag(const engine::PointerEvent& event) override;

    bool isOpen() const { return is_open_; }
    bool onLeft() const { return on_left_; }
    bool Watching() const { return !subscribed.empty(); }

    void Update() override;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    bool TaiXiuOpen() const;
    void RegisterHandlers();
    void SetPhase(const std::string& name);
    void SetCountdownColour(int slot);
    void SetCountdownText(const std::string& text);
    void RestartCountdown(int seconds);
    void StopPulse();
    engine::Routine Countdown(int seconds);

    void OnEnterReply(core::IncomingPacket& reply);
    void OnPrepare(core::IncomingPacket& push);
    void OnStart(core::IncomingPacket& push);
    void OnSellGate(core::IncomingPacket& push);
    void OnShowResult(core::IncomingPacket& push);

    engine::Ref<engine::Image> graphics_;
    std::vector<std::string> spriteList_;
    engine::Ref<engine::Node> gamesPanel_, gojTaiXiu_, panelCountDown_, panelCountDown2_,
        timeSpinFX_;
    engine::Ref<engine::Text> txtCountDown_, txtCountDown2_;

    bool isDragging = false;
    bool is_open_ = false;
    bool on_left_ = false;
    // Where the button rests between drags; set by the first drop (until
    // then, where the layout put it).
    std::optional<engine::Vec2> rest_;
    std::vector<std::string> subscribed;
    engine::RoutineHandle countdown_;
    int secondsLeft = 0;
    bool isBetting = false;
    TimerRing ring_;
};

}  // namespace minigames
