#pragma once

// Small components that scenes put on their objects; each works by itself
// once its scene has placed it.
//
//   LoadingUIPanel       the full-screen loading overlay (one per process)
//   DisconnectControl    scales the disconnect panel's content for portrait screens
//   MyScrollView         tells the shell's chat box that a chat list drag ended
//   Other_1              a turning decoration whose button slides its parent
//   DestroyAfterSeconds  removes its object 5 s after it starts
//   WindowPlaceholder    a floating game window whose game is still to come:
//                        its close button hides it; it steps aside while a
//                        card table is open
//   AssetBundleScene     the first scene's hand-over: keeps the screen awake
//                        and loads the scene "Loading"
//   GUIScript            a developer panel for one typing effect

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Tween.h"

namespace engine {
class Button;
class Slider;
class Text;
}  // namespace engine

namespace shell {

// The full-screen loading overlay. Screens call Show before they load a
// scene; it does nothing, so the overlay never covers the screen. Hide hides
// it; the shell's screen-start routine and the socket client's error step
// call it.
class LoadingUIPanel : public engine::Component {
    ENGINE_COMPONENT(LoadingUIPanel)
  public:
    LoadingUIPanel() = default;

    static inline engine::Ref<LoadingUIPanel> instance;

    // Does nothing; kept because many screens call it.
    static void Show();
    // Hides the overlay's object (nothing when there is no overlay).
    static void Hide();

  protected:
    void Awake() override;
    void Start() override;
};

// On the disconnect panel: each time the panel becomes active, its target
// ("goj") is scaled to 0.75 on a portrait screen and to 1 otherwise.
class DisconnectControl : public engine::Component {
    ENGINE_COMPONENT(DisconnectControl)
  public:
    DisconnectControl() = default;
    void Bind(engine::Binder& b) override;

  protected:
    void OnEnable() override;

  private:
    engine::Ref<engine::Node> goj_;
};

// On a chat scroll view (beside its ScrollRect): when the player ends a drag,
// "type" 0 calls LoadingControl::chatScrollViewChanged and 1
// LoadingControl::chatPmScrollViewChanged; other values do nothing.
class MyScrollView : public engine::Component {
    ENGINE_COMPONENT(MyScrollView)
  public:
    MyScrollView() = default;
    int type() const { return type_; }
    void Bind(engine::Binder& b) override;
    // What the end of a drag does.
    void OnEndDrag() const;

  protected:
    void Awake() override;

  private:
    int type_ = 0;
};

// A decoration: while active, the first of "rtfs" turns without end; its
// OnClick slides the parent 300 up after an odd number of clicks and 300 down
// after an even number, in 0.2 s (tween id "swipeChat").
class Other_1 : public engine::Component {
    ENGINE_COMPONENT(Other_1)
  public:
    static constexpr const char* kSwipeTweenId = "swipeChat";

    Other_1() = default;
    void OnClick();
    int Clicks() const { return clicks_; }
    void Bind(engine::Binder& b) override;

  protected:
    void OnEnable() override;

  private:
    std::vector<engine::Ref<engine::Node>> rtfs_;
    int clicks_ = 0;
    engine::TweenHandle spin_;
};

// Destroys its object 5 s (game time) after it starts.
class DestroyAfterSeconds : public engine::Component {
    ENGINE_COMPONENT(DestroyAfterSeconds)
  public:
    static constexpr float kSeconds = 5.0f;
    DestroyAfterSeconds() = default;

  protected:
    void Start() override;
};

// Stands in for a floating game's window until the game exists: the layout
// shows the game's name and a close button bound to "Close", which hides the
// window (the openers only ever show it). A stand-in has nothing to play at
// a table, so it never covers one: an open window hides while a table scene
// is open and comes back when the player returns.
class WindowPlaceholder : public engine::Component {
    ENGINE_COMPONENT(WindowPlaceholder)
  public:
    WindowPlaceholder() = default;
    void Bind(engine::Binder& b) override;
    void Close();

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

  private:
    void OnTableOpenChanged(bool open);

    engine::EventToken table_token_ = 0;
    bool hidden_for_table_ = false;
};

// The start-up component of the scene "Main": when it starts, it stops the
// screen from ever sleeping and loads the scene "Loading", which holds the
// shell.
class AssetBundleScene : public engine::Component {
    ENGINE_COMPONENT(AssetBundleScene)
  public:
    static constexpr const char* kNextScene = "Loading";
    AssetBundleScene() = default;

  protected:
    void Start() override;
};

// What GUIScript steers of a typing effect; the typing component implements it.
class TypeOutControls {
  public:
    virtual ~TypeOutControls() = default;
    // Typing runs while On is set.
    virtual bool On() const = 0;
    virtual void SetOn(bool on) = 0;
    // Asks the effect to start over.
    virtual void RequestReset() = 0;
    // Seconds the whole text takes to type.
    virtual float TotalTypeTime() const = 0;
    virtual void SetTotalTypeTime(float seconds) = 0;
};

// A developer control panel over the screen for one typing effect ("TOS", a
// node whose component implements TypeOutControls): a button at (20, 40) of
// 100 x 25, labelled "Stop" while typing runs and "Play" while it is stopped,
// that toggles On; a "Reset" button at (20, 70); a label "Time" at (20, 100);
// and a slider at (20, 130) for the total typing time, from 0.1 to 10 s.
// Positions are measured from the top-left corner of the panel's node.
class GUIScript : public engine::Behaviour {
    ENGINE_COMPONENT(GUIScript)
  public:
    static constexpr float kMinTime = 0.1f;
    static constexpr float kMaxTime = 10.0f;

    GUIScript() = default;

    TypeOutControls* TOS() const;
    // The controls it made (null before it wakes).
    engine::Button* PlayButton() const;
    engine::Button* ResetButton() const;
    engine::Slider* TimeSlider() const;
    engine::Text* PlayLabel() const;

    void Bind(engine::Binder& b) override;
    void Update() override;

  protected:
    void Awake() override;

  private:
    engine::Node* MakeControl(const std::string& name, float x, float y, float width, float height);
    engine::Text* AddLabel(engine::Node* node, const std::string& text);

    engine::Ref<engine::Node> tos_;
    engine::Ref<engine::Node> panel_;
    engine::Ref<engine::Button> play_;
    engine::Ref<engine::Button> reset_;
    engine::Ref<engine::Text> play_label_;
    engine::Ref<engine::Slider> slider_;
};

}  // namespace shell
