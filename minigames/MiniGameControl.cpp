/*
 * Runs a launcher button that can be dragged about and opens a panel of games, and on the same
 * node shows a live countdown of the Tai Xiu round. A drag ends by snapping to a side; that place
 * is remembered in rest_ and on_left_ for when the panel folds. The round is watched only while
 * the Tai Xiu window is closed: an enter request gives the current phase, then four pushes move it
 * on. Each one restarts or stops the countdown and sets the phase, and Update turns the ring from
 * secondsLeft and isBetting.
 */
#include "minigames/MiniGameControl.h"

#include "core/AppUtils.h"
#include "core/ServerConnection.h"
#include "core/SessionData.h"
#include "engine/Binder.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "minigames/TaiXiuPackets.h"
#include "shell/GameOpeners.h"

namespace minigames {
namespace {

// Both kinds of tween have this component as owner, so separate ids let one be killed without
// touching the other.
constexpr const char* kPulseTweenId = "idtweensl";
constexpr const char* kPanelTweenId = "gamesPanel";
constexpr float kOpenScale = 1.7f;

// The order is tied to the handlers array in RegisterHandlers, which is matched by index.
constexpr const char* kWatchedPushes[] = {"TAIXIU.PREPARE", "TAIXIU.START", "TAIXIU.SELL_GATE",
                                          "TAIXIU.SHOW_RESULT"};

}  // namespace

// Folds a shown panel and hides it when the tween ends; a missing or hidden panel is left alone.
// The owner and id must be the ones the opening tween used, or an opening still in progress would
// not be stopped.
void FoldGamesPanel(engine::Component& owner, engine::Node* panel, bool on_left) {
    if (!panel || !panel->ActiveSelf()) return;
    owner.GetWorld().Tweens().Kill(&owner, kPanelTweenId);
    engine::Ref<engine::Node> ref(panel);
    engine::Tweens::Scale(panel, {on_left ? -0.01f : 0.01f, 0.1f, 1}, 0.2f)
        .SetId(&owner, kPanelTweenId)
        .OnComplete([ref] {
            if (engine::Node* target = ref.Get()) target->SetActive(false);
        });
}

// Keeps the whole button on the screen and sends it to one side. With width 100 on a 1000 by 600
// screen, half is 50 and the dividing line is (1000 - 50) / 2 = 475. A drop at (480, 590) rests at
// (950, 550) on the right; one at (475, 20) rests at (50, 50) on the left.
LauncherRest SnapLauncher(engine::Vec2 drop, engine::Vec2 screen, float width) {
    const float half = width / 2;
    LauncherRest rest;
    rest.position.y = drop.y;
    if (rest.position.y >= screen.y - half) rest.position.y = screen.y - half;
    if (rest.position.y <= half) rest.position.y = half;
    if (drop.x > (screen.x - half) / 2) {
        rest.position.x = screen.x - half;
        rest.on_left = false;
    } else {
        rest.position.x = half;
        rest.on_left = true;
    }
    return rest;
}

void MiniGameControl::Bind(engine::Binder& b) {
    b.Ref("graphics", graphics_);
    b.Value("spriteList", spriteList_);
    b.Ref("gamesPanel", gamesPanel_);
    b.Ref("gojTaiXiu", gojTaiXiu_);
    b.Ref("txtCountDown", txtCountDown_);
    b.Ref("txtCountDown2", txtCountDown2_);
    b.Ref("panelCountDown", panelCountDown_);
    b.Ref("panelCountDown2", panelCountDown2_);
    b.Ref("timeSpinFX", timeSpinFX_);
    b.Operation("show", &MiniGameControl::show);
    b.Operation("OpenGame", &MiniGameControl::OpenGame);
}

void MiniGameControl::CheckBindings(std::vector<engine::BindingProblem>& problems) const {
    // show calls front() on this list, which is undefined for an empty one.
    if (spriteList_.empty()) problems.push_back({"spriteList", "needs the button's normal icon"});
}

void MiniGameControl::Awake() {
    // One launcher for the whole app: a second one goes at once.
    if (!ClaimSingleton(instance)) GetWorld().Destroy(&GetNode());
}

bool MiniGameControl::TaiXiuOpen() const {
    // A window that is not bound counts as closed, so the watch still runs.
    return gojTaiXiu_ && gojTaiXiu_->ActiveSelf();
}

void MiniGameControl::OnEnable() {
    if (TaiXiuOpen()) return;
    // StartListening only forgets the recorded names, so old subscriptions and a running countdown
    // have to be ended first.
    StopListening();
    StartListening();
}

void MiniGameControl::OnDisable() {
    if (!TaiXiuOpen()) StopListening();
}

// ---- the panel -----------------------------------------------------------------------

void MiniGameControl::show() {
    // A tap that arrives while a drag is in progress must not toggle the panel.
    if (isDragging) return;
    if (is_open_) {
        if (engine::Image* icon = graphics_.Get()) icon->SetSprite(spriteList_.front());
        ClosePanel();
        return;
    }
    engine::Node* panel = gamesPanel_.Get();
    if (!panel) return;
    // Before the first drop no resting place is known, so the current one is saved. This has to
    // come before the button is moved to the centre below, or ClosePanel would leave it there.
    if (!rest_) {
        const engine::Vec3 at = GetNode().WorldPosition();
        rest_ = engine::Vec2{at.x, at.y};
    }
    // A fold may still be under way; killing it before the panel is activated keeps its ending
    // from hiding the reopened panel.
    GetWorld().Tweens().Kill(this, kPanelTweenId);
    panel->SetActive(true);
    GetNode().SetWorldPosition({engine::kReferenceWidth / 2, engine::kReferenceHeight / 2, 0});
    panel->SetLocalScale({0.1f, 0.1f, 1});
    engine::Tweens::Scale(panel, kOpenScale, 0.5f).SetEase(engine::Ease::OutBack).SetId(this, kPanelTweenId);
    is_open_ = true;
}

// Also runs with the panel already closed, as OpenGame calls it without asking; the fold then does
// nothing.
void MiniGameControl::ClosePanel() {
    // The button goes back to the side it was last snapped to.
    if (rest_) GetNode().SetWorldPosition({rest_->x, rest_->y, 0});
    FoldGamesPanel(*this, gamesPanel_.Get(), on_left_);
    is_open_ = false;
}

void MiniGameControl::OpenGame(std::string code) {
    ClosePanel();
    shell::GameOpeners::OpenWindow(code);
}

// ---- dragging ------------------------------------------------------------------------

void MiniGameControl::OnBeginDrag(const engine::PointerEvent&) { isDragging = true; }

void MiniGameControl::OnDrag(const engine::PointerEvent& event) {
    if (!isDragging) return;
    // ClosePanel puts the button back at its resting place, so the move to the finger must follow
    // it.
    if (is_open_) ClosePanel();
    GetNode().SetWorldPosition({event.canvas_position.x, event.canvas_position.y, 0});
}

void MiniGameControl::OnEndDrag(const engine::PointerEvent& event) {
    if (!isDragging) return;
    const float width = GetNode().Size().x;
    const LauncherRest rest = SnapLauncher(
        event.canvas_position, {engine::kReferenceWidth, engine::kReferenceHeight}, width);
    GetNode().SetWorldPosition({rest.position.x, rest.position.y, 0});
    // Both values are kept for ClosePanel: where the button returns to and which way the panel
    // folds.
    rest_ = rest.position;
    on_left_ = rest.on_left;
    isDragging = false;
}

// ---- the Tai Xiu watch ---------------------------------------------------------------

void MiniGameControl::OnEnableTX() { StopListening(); }
void MiniGameControl::OnDisableTX() { StartListening(); }

void MiniGameControl::StartListening() {
    // With no login or no connection the countdown panels stay hidden and nothing is sent.
    if (!core::SessionData::LoggedIn || !core::AppUtils::Connection) return;
    subscribed.clear();
    if (engine::Node* panel = panelCountDown_.Get()) panel->SetActive(true);
    if (engine::Node* panel = panelCountDown2_.Get()) panel->SetActive(true);
    // The watch can begin in the middle of a round, so the reply supplies the phase and the
    // seconds left that earlier pushes would have given.
    core::Request(*this, TaiXiuEnterRequest(), &MiniGameControl::OnEnterReply);
    RegisterHandlers();
}

void MiniGameControl::RegisterHandlers() {
    using Handler = void (MiniGameControl::*)(core::IncomingPacket&);
    constexpr Handler handlers[] = {&MiniGameControl::OnPrepare, &MiniGameControl::OnStart,
                                    &MiniGameControl::OnSellGate, &MiniGameControl::OnShowResult};
    for (std::size_t i = 0; i < std::size(kWatchedPushes); ++i) {
        core::AppUtils::Connection->Subscribe(core::CommandOnly(kWatchedPushes[i]), *this,
                                              handlers[i]);
        subscribed.emplace_back(kWatchedPushes[i]);
    }
}

// Can be called repeatedly: with nothing subscribed it just resets the display. The names are
// needed for unsubscribing, so they are cleared after the loop. Without a connection the display
// is still reset.
void MiniGameControl::StopListening() {
    if (core::ServerConnection* connection = core::AppUtils::Connection.get()) {
        for (const std::string& name : subscribed) connection->Unsubscribe(core::CommandOnly(name));
    }
    subscribed.clear();
    StopRoutine(countdown_);
    countdown_ = {};
    SetCountdownText("");
    for (const auto& node : {timeSpinFX_, panelCountDown_, panelCountDown2_}) {
        if (node) node->SetActive(false);
    }
}

void MiniGameControl::SetCountdownText(const std::string& text) {
    for (const auto& label : {txtCountDown_, txtCountDown2_}) {
        if (label) label->SetText(text);
    }
}

void MiniGameControl::SetCountdownColour(int slot) {
    for (const auto& label : {txtCountDown_, txtCountDown2_}) {
        if (label) label->SetColor(kColorTextTime[slot]);
    }
}

void MiniGameControl::RestartCountdown(int seconds) {
    StopRoutine(countdown_);
    countdown_ = {};
    // No routine is started on an inactive node; the old one is stopped either way.
    if (GetNode().ActiveInHierarchy()) countdown_ = StartRoutine(Countdown(seconds));
}

// Countdown(3) shows 3, 2, 1 and 0 a second apart and ends on 0 without a further wait. A negative
// start shows nothing. secondsLeft is updated with the text because Update reads it for the ring.
engine::Routine MiniGameControl::Countdown(int seconds) {
    for (int left = seconds; left >= 0; --left) {
        SetCountdownText(std::to_string(left));
        secondsLeft = left;
        if (left == 0) break;
        co_await engine::WaitSeconds(1.0f);
    }
}

void MiniGameControl::StopPulse() {
    GetWorld().Tweens().Kill(this, kPulseTweenId);
    // A killed pulse can stop anywhere between 1 and 1.2, so the scale is put back by hand.
    if (engine::Node* panel = panelCountDown_.Get()) panel->SetLocalScale({1, 1, 1});
}

// Each phase starts from the first colour with betting off. Only "bet" shows the ring, reset to
// angle zero; any other name hides it. The result's pulse is ended only by "prepare", so it
// carries on through the call at the end of OnShowResult.
void MiniGameControl::SetPhase(const std::string& name) {
    SetCountdownColour(0);
    isBetting = false;
    engine::Node* ring = timeSpinFX_.Get();
    if (name == "bet") {
        isBetting = true;
        ring_.Reset();
        if (ring) {
            ring->SetLocalEulerAngles({0, 0, 0});
            ring->SetActive(true);
        }
        return;
    }
    if (name == "prepare") StopPulse();
    if (ring) ring->SetActive(false);
}

void MiniGameControl::Update() {
    engine::Node* ring = timeSpinFX_.Get();
    // The ring is active just in the betting phase, so the rest is skipped in the others. Turn
    // gives a colour slot only at times; without one the labels keep their colour.
    if (!ring || !ring->ActiveSelf()) return;
    if (const std::optional<int> colour =
            ring_.Turn(*ring, GetWorld().GetTime().DeltaTime(), secondsLeft, isBetting)) {
        SetCountdownColour(*colour);
    }
}

void MiniGameControl::OnEnterReply(core::IncomingPacket& reply) {
    const TaiXiuState state = ReadTaiXiuEnter(reply);
    RestartCountdown(state.seconds);
    SetPhase(state.phase);
}

void MiniGameControl::OnPrepare(core::IncomingPacket& push) {
    const int seconds = ReadTaiXiuSeconds(push);
    SetPhase("prepare");
    RestartCountdown(seconds);
}

void MiniGameControl::OnStart(core::IncomingPacket& push) {
    const int seconds = ReadTaiXiuStart(push).first;
    RestartCountdown(seconds);
    SetPhase("bet");
}

void MiniGameControl::OnSellGate(core::IncomingPacket& push) {
    RestartCountdown(ReadTaiXiuSeconds(push));
    SetPhase("sellGate");
}

void MiniGameControl::OnShowResult(core::IncomingPacket& push) {
    const TaiXiuResult result = ReadTaiXiuResult(push);
    // The countdown must stop before the result is written, or its next tick would replace the
    // word with a number.
    StopRoutine(countdown_);
    countdown_ = {};
    // Any door other than kTai is shown as XỈU.
    SetCountdownText(result.door != kTai ? "XỈU" : "TÀI");
    StopPulse();
    if (engine::Node* panel = panelCountDown_.Get()) {
        engine::Ref<engine::Node> ref(panel);
        // 1400 loops of 0.125 s come to 175 s, so in practice the pulse lasts until StopPulse ends
        // it.
        engine::Tweens::Scale(panel, 1.2f, 0.125f)
            .SetLoops(1400, engine::LoopType::Yoyo)
            .SetId(this, kPulseTweenId)
            .OnComplete([ref] {
                if (engine::Node* target = ref.Get()) target->SetLocalScale({1, 1, 1});
            });
    }
    SetPhase("showResult");
}

}  // namespace minigames
