/*
 * Gives the scene components their behaviour through engine callbacks: one-time setup happens in
 * Awake or Start, and work that must repeat on each activation sits in OnEnable. Listeners and
 * timers hold an engine::Ref instead of a bare pointer, so one that fires after its object is gone
 * can tell and do nothing. The components keep their own state and meet the rest of the shell at
 * two points, the LoadingControl instance and the table-open event. GUIScript is the largest: it
 * builds its controls when it wakes, then copies the effect's state into them on each update.
 */
#include "shell/SmallComponents.h"

#include <functional>

#include "engine/Binder.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "shell/LoadingControl.h"
#include "shell/TableController.h"

namespace shell {

// ---- LoadingUIPanel ----------------------------------------------------------------

void LoadingUIPanel::Show() {}

void LoadingUIPanel::Hide() {
    if (LoadingUIPanel* panel = instance.Get()) panel->GetNode().SetActive(false);
}

// The claim comes first, so a panel that fails to get the instance slot leaves before it is marked
// to outlive scene loads.
void LoadingUIPanel::Awake() {
    if (!ClaimSingleton(instance)) return;
    GetWorld().DontDestroyOnLoad(&GetNode());
}

// Hides the overlay once at start-up, whatever state the scene saved it in. The instance was
// claimed in Awake, which runs earlier, so a panel that lost the claim leaves its node alone here.
void LoadingUIPanel::Start() {
    if (instance.Get() != this) return;
    GetNode().SetActive(false);
}

// ---- DisconnectControl -------------------------------------------------------------

void DisconnectControl::Bind(engine::Binder& b) {
    b.Ref("goj", goj_);
}

void DisconnectControl::OnEnable() {
    if (engine::Node* target = goj_.Get()) {
        // The orientation is read only on activation, so a turn of the screen while the panel is
        // up shows at its next activation.
        const float scale = GetWorld().IsLandscape() ? 1.0f : 0.75f;
        target->SetLocalScale({scale, scale, scale});
    }
}

// ---- MyScrollView ------------------------------------------------------------------

void MyScrollView::Bind(engine::Binder& b) {
    b.Value("type", type_);
}

void MyScrollView::Awake() {
    auto* scroll = GetComponent<engine::ScrollRect>();
    if (!scroll) {
        engine::Log::Warning("MyScrollView on \"" + GetNode().Path() +
                             "\" has no ScrollRect beside it; put it on the scroll view's node");
        return;
    }
    engine::Ref<MyScrollView> self(this);
    scroll->OnEndDrag().AddListener([self] {
        if (self) self->OnEndDrag();
    });
}

void MyScrollView::OnEndDrag() const {
    LoadingControl* shell = LoadingControl::instance.Get();
    if (!shell) return;
    if (type_ == 0) {
        shell->chatScrollViewChanged();
    } else if (type_ == 1) {
        shell->chatPmScrollViewChanged();
    }
}

// ---- Other_1 -----------------------------------------------------------------------

void Other_1::Bind(engine::Binder& b) {
    b.List("rtfs", rtfs_);
    b.Operation("OnClick", &Other_1::OnClick);
}

void Other_1::OnEnable() {
    if (rtfs_.empty() || !rtfs_[0]) return;
    // Each activation would otherwise add one more endless turn on top of the last.
    spin_.Kill();
    // From an angle of 0, -3000 degrees about y is a little over eight turns in 5 seconds.
    // Beyond360 keeps those whole turns instead of taking the short way round, and Restart begins
    // each loop from the same starting angle.
    spin_ = engine::Tweens::LocalRotate(rtfs_[0].Get(), {-30, -3000, 0}, 5.0f,
                                        engine::RotateMode::Beyond360)
                .SetEase(engine::Ease::OutQuad)
                .SetLoops(engine::kEndlessLoops, engine::LoopType::Restart);
}

// The count rises before it is tested, so click 1 moves by +300 and click 2 by -300. The running
// slide is killed first so that two tweens never drive the parent's y together, and the new goal
// is measured from where the parent stands now.
void Other_1::OnClick() {
    ++clicks_;
    GetWorld().Tweens().Kill(this, kSwipeTweenId);
    engine::Node* parent = GetNode().Parent();
    if (!parent) return;
    const float offset = clicks_ % 2 == 1 ? 300.0f : -300.0f;
    engine::Tweens::LocalMoveY(parent, parent->LocalPosition().y + offset, 0.2f)
        .SetId(this, kSwipeTweenId);
}

// ---- DestroyAfterSeconds -----------------------------------------------------------

void DestroyAfterSeconds::Start() {
    engine::Ref<engine::Node> node(&GetNode());
    Invoke("destroy", kSeconds, [node] { engine::Destroy(node.Get()); });
}

// ---- WindowPlaceholder -------------------------------------------------------------

void WindowPlaceholder::Bind(engine::Binder& b) {
    b.Operation("Close", &WindowPlaceholder::Close);
}

// Clearing the flag marks the window as closed by choice; otherwise the end of a table would bring
// it back.
void WindowPlaceholder::Close() {
    hidden_for_table_ = false;
    GetNode().SetActive(false);
}

// The subscription lasts from waking to destruction, not just while active, because a window
// hidden for a table must still hear that the table closed.
void WindowPlaceholder::Awake() {
    engine::Ref<WindowPlaceholder> self(this);
    table_token_ = TableControllers::TableOpenChanged().Add([self](bool open) {
        if (WindowPlaceholder* window = self.Get()) window->OnTableOpenChanged(open);
    });
}

void WindowPlaceholder::OnEnable() {
    // Shown while a table is open (the openers of sign-in may finish after
    // the table came up): it steps aside at once and waits for the table
    // to close.
    if (TableControllers::Count() == 0) return;
    hidden_for_table_ = true;
    engine::Ref<WindowPlaceholder> self(this);
    // The hide is deferred so the node is not deactivated from inside its own activation. The flag
    // is tested again because Close or the end of the table may have cleared it in the meantime,
    // and then the window is left as it is.
    Invoke("stepAside", 0, [self] {
        WindowPlaceholder* window = self.Get();
        if (window && window->hidden_for_table_) window->GetNode().SetActive(false);
    });
}

void WindowPlaceholder::OnDestroy() {
    TableControllers::TableOpenChanged().Remove(table_token_);
}

// Only a window that was showing when the table opened gets the flag, so one already hidden stays
// hidden when the table closes.
void WindowPlaceholder::OnTableOpenChanged(bool open) {
    engine::Node& node = GetNode();
    if (open && node.ActiveSelf()) {
        hidden_for_table_ = true;
        node.SetActive(false);
    } else if (!open && hidden_for_table_) {
        // Cleared before the node is shown, since activation can run OnEnable, which may set the
        // flag again.
        hidden_for_table_ = false;
        node.SetActive(true);
    }
}

// ---- AssetBundleScene --------------------------------------------------------------

void AssetBundleScene::Start() {
    engine::Platform::Screen().SetKeepAwake(true);
    GetWorld().LoadScene(kNextScene);
}

// ---- GUIScript ---------------------------------------------------------------------

namespace {
constexpr const char* kPanelName = "GUIScriptPanel";
}

void GUIScript::Bind(engine::Binder& b) {
    b.Ref("TOS", tos_);
}

// Searches by interface, because TypeOutControls is not itself an engine component; the first
// match wins. The search runs on each call, and callers must expect null when no node is bound or
// none of its components fits.
TypeOutControls* GUIScript::TOS() const {
    engine::Node* node = tos_.Get();
    if (!node) return nullptr;
    for (const auto& component : node->Components()) {
        if (auto* controls = dynamic_cast<TypeOutControls*>(component.get())) return controls;
    }
    return nullptr;
}

engine::Button* GUIScript::PlayButton() const {
    return play_.Get();
}
engine::Button* GUIScript::ResetButton() const {
    return reset_.Get();
}
engine::Slider* GUIScript::TimeSlider() const {
    return slider_.Get();
}
engine::Text* GUIScript::PlayLabel() const {
    return play_label_.Get();
}

// Needs panel_ to exist. Anchors and pivot sit at the top-left corner and y is negated because the
// layout's y axis points up: y = 40 becomes -40, which puts the top edge 40 below the panel's top.
engine::Node* GUIScript::MakeControl(const std::string& name, float x, float y, float width,
                                     float height) {
    engine::Node* node = panel_->CreateChild(name);
    node->SetAnchors({0, 1}, {0, 1});
    node->SetPivot({0, 1});
    node->SetAnchoredPosition({x, -y});
    node->SetSizeDelta({width, height});
    return node;
}

// The label stretches over its whole parent, and its raycast target is off so that it does not
// take the taps meant for the button under it.
engine::Text* GUIScript::AddLabel(engine::Node* node, const std::string& text) {
    engine::Node* label = node->CreateChild("Label");
    label->SetAnchors({0, 0}, {1, 1});
    label->SetSizeDelta({0, 0});
    auto* component = label->AddComponent<engine::Text>(text);
    component->SetRaycastTarget(false);
    component->SetAlignment(engine::TextAnchor::MiddleCenter);
    component->SetFontSize(14);
    component->SetColor(engine::Color::Black());
    return component;
}

// Builds the panel anew. One that came with a copied node is destroyed at once, before a child of
// the same name is made, so the controls in use are those whose listeners point to this component.
void GUIScript::Awake() {
    // A copy of a woken panel already carries the controls; take them over.
    if (engine::Node* existing = GetNode().FindChild(kPanelName))
        GetWorld().DestroyImmediate(existing);
    panel_ = GetNode().CreateChild(kPanelName);
    panel_->SetAnchors({0, 0}, {1, 1});
    panel_->SetSizeDelta({0, 0});

    engine::Ref<GUIScript> self(this);
    engine::Node* play = MakeControl("Play", 20, 40, 100, 25);
    play->AddComponent<engine::Image>();
    play_ = play->AddComponent<engine::Button>();
    play_label_ = AddLabel(play, "Play");
    play_->OnClick().AddListener([self] {
        if (!self) return;
        if (TypeOutControls* tos = self->TOS()) tos->SetOn(!tos->On());
        // Refreshes the caption within the click instead of at the next update.
        self->Update();
    });

    engine::Node* reset = MakeControl("Reset", 20, 70, 100, 25);
    reset->AddComponent<engine::Image>();
    reset_ = reset->AddComponent<engine::Button>();
    AddLabel(reset, "Reset");
    reset_->OnClick().AddListener([self] {
        if (!self) return;
        if (TypeOutControls* tos = self->TOS()) tos->RequestReset();
    });

    engine::Node* time = MakeControl("Time", 20, 100, 100, 25);
    AddLabel(time, "Time");

    engine::Node* slider_node = MakeControl("TotalTypeTime", 20, 130, 100, 25);
    slider_node->AddComponent<engine::Image>();
    slider_ = slider_node->AddComponent<engine::Slider>();
    slider_->SetMinValue(kMinTime);
    slider_->SetMaxValue(kMaxTime);
    // The limits are set before the first value, and the value goes in without notifying, so that
    // filling the slider does not write back to the effect.
    if (TypeOutControls* tos = TOS()) slider_->SetValueWithoutNotify(tos->TotalTypeTime());
    slider_->OnValueChanged().AddListener([self](float seconds) {
        if (!self) return;
        if (TypeOutControls* tos = self->TOS()) tos->SetTotalTypeTime(seconds);
    });
}

// Without an effect the caption falls back to "Play". The slider is left alone while pressed, or
// each update would pull the handle from under the player's finger.
void GUIScript::Update() {
    TypeOutControls* tos = TOS();
    if (engine::Text* label = play_label_.Get()) label->SetText(tos && tos->On() ? "Stop" : "Play");
    if (engine::Slider* slider = slider_.Get(); slider && tos && !slider->IsPressed()) {
        slider->SetValueWithoutNotify(tos->TotalTypeTime());
    }
}

}  // namespace shell
