/*
 * Runs the client's shared shell: it claims the single live instance, performs the one-time
 * start-up, and serves dialogs, layout slots and a connection watchdog to the other screens. Awake
 * claims `instance` before installing the core hooks and the purchase flow, Start then runs the
 * start-up steps once, and Update feeds the watchdog. Dialog calls find their objects through the
 * Slot overloads or the bound references and tolerate a missing one. Chat calls pass straight to
 * the bound ChatBox. A session ends through showDisconnectPanel(false), which clears the session,
 * queues the first scene and gives up `instance` before destroying the shell's node.
 */
#include "shell/LoadingControl.h"

#include <exception>
#include <functional>

#include "core/AppUtils.h"
#include "core/GameCatalogue.h"
#include "core/ServerConnection.h"
#include "core/SessionData.h"
#include "engine/Binder.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "shell/ChatBox.h"
#include "shell/GameOpeners.h"
#include "shell/PlayerInfoCard.h"
#include "shell/ShellHooksImpl.h"
#include "shell/SmallComponents.h"
#include "shell/SoundManager.h"
#include "shell/TableController.h"

namespace shell {

namespace {

// The function-local static is built on first use, so the id can be set before any shell exists
// and outlives each shell, including one replaced by a restart.
std::string& PushAppId() {
    static std::string id;
    return id;
}

}  // namespace

// RunStartUp reads the id once, when it initializes the push service; a later call changes the
// stored text but does not initialize the service again.
void LoadingControl::SetPushApplicationId(std::string id) {
    PushAppId() = std::move(id);
}
const std::string& LoadingControl::PushApplicationId() {
    return PushAppId();
}

// Ties layout names to members: List for the numbered slot lists, Ref for single objects, Value
// for plain strings and string lists. The strings are the contract with the layout, so renaming a
// method must leave its operation name as it is, or the buttons that use that name lose their
// target.
void LoadingControl::Bind(engine::Binder& b) {
    b.List("loadingGojList", loadingGojList);
    b.List("ldTextList", ldTextList);
    b.List("ldIpfList", ldIpfList);
    b.List("ldTogList", ldTogList);
    b.Value("ldColorList", ldColorList);
    b.List("ldBtns", ldBtns);
    b.Ref("panelProcessing", panelProcessing);
    b.Ref("blackPanel", blackPanel);
    b.Ref("smallInfoPanel", smallInfoPanel);
    b.Ref("btnDoConfirm", btnDoConfirm);
    b.Ref("confirmText", confirmText);
    b.Ref("confirmDialogAnim", confirmDialogAnim);
    b.Ref("coin", coin);
    b.Value("loadingPicture", loadingPicture);
    b.Value("fallbackPicture", fallbackPicture);
    b.Value("avatarPictures", avatarPictures);

    b.Operation("showErrorPanel", &LoadingControl::showErrorPanel);
    b.Operation("showErrorPanel2", &LoadingControl::showErrorPanel2);
    b.Operation("showCheckVerPanel", &LoadingControl::showCheckVerPanel);
    b.Operation("showCheckVerPanel2", &LoadingControl::showCheckVerPanel2);
    b.Operation("closeCheckVerPanel", &LoadingControl::closeCheckVerPanel);
    b.Operation("closeCheckVerPanel2", &LoadingControl::closeCheckVerPanel2);
    b.Operation("showDisconnectPanel", &LoadingControl::showDisconnectPanel);
    b.Operation("closeConfirmDialog", &LoadingControl::closeConfirmDialog);
    b.Operation("CloseConfirm", &LoadingControl::CloseConfirm);
    b.Operation("showProcessing", &LoadingControl::showProcessing);
    b.Operation("showBlackPanel", &LoadingControl::showBlackPanel);
    b.Operation("changeVisibility", &LoadingControl::changeVisibility);
    b.Operation("test", &LoadingControl::test);
    b.Operation("StopTweenNum", &LoadingControl::StopTweenNum);
    b.Operation("openSettingPanel", &LoadingControl::openSettingPanel);
    b.Operation("openMiniGames", &LoadingControl::openMiniGames);
    b.Operation("closeSmallInfo", &LoadingControl::closeSmallInfo);
    b.Operation("ShowPlayerInforPanel", &LoadingControl::ShowPlayerInforPanel);
    // delCoins takes an optional container, so it binds through a call.
    b.Operation("delCoins", [this] { delCoins(nullptr); });
    b.Ref("chatBox", chatBox);
    b.Operation("showChatBox", &LoadingControl::showChatBox);
    b.Operation("OpenChat", &LoadingControl::OpenChat);
    b.Operation("CloseChat", &LoadingControl::CloseChat);
    b.Operation("chatScrollViewChanged", &LoadingControl::chatScrollViewChanged);
    b.Operation("chatPmScrollViewChanged", &LoadingControl::chatPmScrollViewChanged);
}

// ---- slots -------------------------------------------------------------------------

engine::Node* LoadingControl::Slot(ShellObject slot) const {
    return engine::SlotOf(loadingGojList, slot);
}
engine::Text* LoadingControl::Slot(ShellText slot) const {
    return engine::SlotOf(ldTextList, slot);
}
engine::InputField* LoadingControl::Slot(ShellInput slot) const {
    return engine::SlotOf(ldIpfList, slot);
}
engine::Toggle* LoadingControl::Slot(ShellToggle slot) const {
    return engine::SlotOf(ldTogList, slot);
}
engine::Button* LoadingControl::Slot(ShellButton slot) const {
    return engine::SlotOf(ldBtns, slot);
}
// Falls back to white in two cases: the list is too short for the slot, or its text does not
// parse. With 3 colours in the list, a slot of index 3 is already out of range and gives white.
// CheckBindings reports the same two cases as problems.
engine::Color LoadingControl::Slot(ShellColour slot) const {
    const std::size_t index = engine::SlotIndex(slot);
    if (index >= ldColorList.size()) return engine::Color::White();
    return engine::ParseColor(ldColorList[index]).value_or(engine::Color::White());
}

void LoadingControl::CheckBindings(std::vector<engine::BindingProblem>& problems) const {
    engine::CheckNamedSlots("loadingGojList", loadingGojList, kShellObjectSlots, problems);
    engine::CheckNamedSlots("ldTextList", ldTextList, kShellTextSlots, problems);
    engine::CheckNamedSlots("ldIpfList", ldIpfList, kShellInputSlots, problems);
    engine::CheckNamedSlots("ldTogList", ldTogList, kShellToggleSlots, problems);
    engine::CheckNamedSlots("ldBtns", ldBtns, kShellButtonSlots, problems);
    // Colours are stored as texts rather than object references, so CheckNamedSlots is not used
    // for them and each entry has to be parsed here.
    for (const auto& entry : kShellColourSlots) {
        const std::size_t index = engine::SlotIndex(entry.slot);
        // The size test must come first, because it guards the indexing in the parse. An entry
        // passes only when it is present and readable; otherwise the problem names its slot, for
        // example "ldColorList[2]" for index 2.
        if (index < ldColorList.size() && engine::ParseColor(ldColorList[index])) continue;
        problems.push_back({"ldColorList[" + std::to_string(index) + "]",
                            "the colour " + std::string(entry.name) +
                                " is missing or unreadable; give it as \"#RRGGBBAA\""});
    }
}

// Looks the shell up afresh on each call. Callers should not keep the pointer across a restart,
// since the node belongs to the layout of a shell that ends there.
engine::Node* ShellSlot(ShellObject slot) {
    LoadingControl* shell = LoadingControl::instance.Get();
    return shell ? shell->Slot(slot) : nullptr;
}

void SetShellSlotShown(ShellObject slot, bool shown) {
    if (engine::Node* node = ShellSlot(slot)) node->SetActive(shown);
}

// ---- lifecycle ---------------------------------------------------------------------

void LoadingControl::Awake() {
    // A shell made while one lives (the first scene loaded again) ends at once.
    if (!ClaimSingleton(instance)) return;
    // The shell's node has to outlive scene changes, since RunStartUp itself replaces the current
    // scene with the lobby.
    GetWorld().DontDestroyOnLoad(&GetNode());
    // Installed only after the singleton claim, so a duplicate shell that returned above never
    // takes the hooks or the purchase flow from the live one.
    core_hooks_.Install();
    purchase_flow_.Attach();
    // A screen whose layout is broken leaves the player on the previous one:
    // say so instead of showing a screen that does nothing.
    scene_failed_token_ = GetWorld().SceneLoadFailed.Add(
        [](const std::string&) { core::AppUtils::ShowMessage(kSceneLoadFailedText, false); });
}

// A duplicate shell, or one that the restart path has already retired, is not the instance and
// leaves here. Without this test its destruction would clear the `instance` and hooks belonging to
// another shell.
void LoadingControl::OnDestroy() {
    if (!IsInstance()) return;
    GetWorld().SceneLoadFailed.Remove(scene_failed_token_);
    instance.Reset();
    core_hooks_.Uninstall();
    purchase_flow_.Detach();
}

// Start-up runs at most once per shell, and not at all for a duplicate that failed its claim in
// Awake. The flag is set before the work, so a repeated Start cannot enter it again.
void LoadingControl::Start() {
    if (!IsInstance() || started_up_) return;
    started_up_ = true;
    RunStartUp();
}

// The push service is optional throughout: a failure to initialize or to link the device is logged
// and start-up goes on to the lobby and the sound settings.
void LoadingControl::RunStartUp() {
    showProcessing(false);
    if (engine::Node* start_up = Slot(ShellObject::StartUpObject)) start_up->SetActive(true);

    engine::PushService& push = engine::Platform::Push();
    try {
        push.Initialize(
            PushApplicationId(), [](const engine::PushNotification&) {},
            engine::PushInFocusDisplay::Notification);
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("The push service did not start: ") + e.what());
    }

    // The engine changes the scene after this frame's work, so the steps
    // below finish before the lobby starts.
    GetWorld().LoadScene(kLobbyScene);

    // An absent id and an empty one are treated alike. The fallback is the four-letter text
    // "null", not an empty string, because userID goes out with every login.
    if (std::optional<std::string> id = push.SubscriptionUserId(); id && !id->empty()) {
        userID = *id;
        // The subscription id addresses this device; it is kept, not logged.
        engine::Log::Info("userId1: (push subscription present)");
    } else {
        userID = "null";
        engine::Log::Info("userId2: null");
    }

    engine::Prefs& prefs = engine::Prefs::Default();
    // The stored values mean "muted", while SoundManager takes "enabled", so the sense is inverted
    // below. With "mute" = 1 and "mute_bg" = 0, `mute` becomes {true, false}, isEnableMusic gets
    // false and isEnableBGM gets true. Keys that were never stored read as 0, which leaves both
    // sounds on.
    const int muted_effects = prefs.GetInt("mute", 0);
    const int muted_music = prefs.GetInt("mute_bg", 0);
    mute = {muted_effects == 1, muted_music == 1};
    if (SoundManager* sound = SoundManager::instance.Get()) {
        sound->isEnableMusic(muted_effects == 0);
        sound->isEnableBGM(muted_music == 0);
    }

    // The push service links this device under the app's own device id; the
    // id itself never goes to the log.
    try {
        // Linking can fail in two ways, by returning false with a reason in `error` or by
        // throwing, and both end in a log line only.
        std::string error;
        if (push.SetExternalUserId(engine::Platform::Device().Value(), &error)) {
            engine::Log::Info("deviceid set");
        } else {
            engine::Log::Info("set fail: " + error);
        }
    } catch (const std::exception& e) {
        engine::Log::Info(std::string("set fail: ") + e.what());
    }
}

// Static and free of shell state: the routine belongs to the screen that starts it, so the shell's
// StopAllRoutines does not end it.
engine::Routine LoadingControl::_start() {
    co_await engine::WaitSeconds(kScreenStartDelay);
    LoadingUIPanel::Hide();
}

// Updates the in-memory flag only; neither the stored setting nor SoundManager is touched here, so
// a caller that wants those changed has to do it as well. An index other than 0 or 1 is logged and
// ignored, which also keeps the unsigned cast below valid.
void LoadingControl::ChangeSound(int index, bool muted) {
    if (index < 0 || index >= static_cast<int>(mute.size())) {
        engine::Log::Warning("ChangeSound: no sound switch " + std::to_string(index) +
                             " (0 is effects, 1 background music)");
        return;
    }
    mute[static_cast<std::size_t>(index)] = muted;
}

void LoadingControl::changeVisibility(int rate) {
    GetWorld().GetTime().SetTargetFrameRate(rate);
}

void LoadingControl::changeMiniGamePot(const std::string&, int) {}

void LoadingControl::showBlackPanel(bool) {}

void LoadingControl::openMiniGames() {
    // The floating launcher opens the first of the floating games until the
    // mini-game menu exists. Its stand-in window steps aside while a table is
    // open, so there the tap says so instead of doing nothing.
    if (TableControllers::Count() > 0) {
        core::AppUtils::ShowMessage(core::AppUtils::kNotReadyText, false);
        return;
    }
    GameOpeners::OpenTaiXiu();
}

void LoadingControl::openSettingPanel() {
    if (engine::Node* panel = Slot(ShellObject::SettingsPanel)) panel->SetActive(true);
}

void LoadingControl::test(int) {
    core::AppUtils::Log(std::to_string(engine::Random::Range(0, 3)));
}

// ---- chat box (shell/ChatBox.cpp) --------------------------------------------------

void LoadingControl::showChatBox(int channel) {
    // Without a bound chat box the call is dropped silently; the other chat forwarders behave the
    // same way.
    if (ChatBox* box = chatBox.Get()) box->showChatBox(channel);
}

void LoadingControl::loadChatData(int channel, bool preview) {
    if (ChatBox* box = chatBox.Get()) box->loadChatData(channel, preview);
}

void LoadingControl::chatMSGRecv(int channel, const std::string& sender, const std::string& text) {
    if (ChatBox* box = chatBox.Get()) box->chatMSGRecv(channel, sender, text);
}

void LoadingControl::showBroadcastMessage(int type, const std::string& sender,
                                          const std::string& text, const std::string& emoticon,
                                          int channel) {
    if (ChatBox* box = chatBox.Get()) {
        box->showBroadcastMessage(type, sender, text, emoticon, channel);
    }
}

void LoadingControl::OpenChat() {
    SetShellSlotShown(ShellObject::MiniGameLauncher, false);
}

void LoadingControl::CloseChat() {
    SetShellSlotShown(ShellObject::MiniGameLauncher, true);
}

void LoadingControl::chatScrollViewChanged() {
    if (ChatBox* box = chatBox.Get()) box->chatScrollViewChanged();
}

void LoadingControl::chatPmScrollViewChanged() {
    if (ChatBox* box = chatBox.Get()) box->chatPmScrollViewChanged();
}

// ---- watchdog ----------------------------------------------------------------------

void LoadingControl::Update() {
    if (!IsInstance()) return;
    WatchdogTick(GetWorld().GetTime().DeltaTime());
}

// Any value above -1 counts as running, so writing 0 starts the timer and writing -1 stops it.
// Both tests run in the same call: the frame that carries the counter past the limit also fires.
// Reaching the limit exactly does not fire yet.
void LoadingControl::WatchdogTick(float frame_seconds) {
    if (currMessTime > -1) currMessTime += frame_seconds;
    if (currMessTime > kWatchdogLimitSeconds) FireWatchdog();
}

void LoadingControl::FireWatchdog() {
    // Switched off first, so the timeout fires once instead of again on every following frame.
    currMessTime = -1;
    core::AppUtils::Connected = false;
    core::AppUtils::Log("CONNECT FAILED!", "red");
    // The old connection is closed, so none of its late replies, pushes or
    // close events can reach the session the player signs in to next.
    if (core::AppUtils::Connection) core::AppUtils::Connection->GetSocket().Close();
    core::AppUtils::ShowMessage(kDisconnectText, true);
}

// ---- pop-in and pop-out ------------------------------------------------------------

void LoadingControl::PopIn(engine::Node* panel) {
    if (!panel) return;
    engine::World& world = panel->GetWorld();
    // Ends a close still in progress on this panel; otherwise the two scale tweens would work
    // against each other.
    world.Tweens().Kill(panel);
    panel->SetActive(true);
    // Restarts from 0 even if the panel was already open or half closed, so each call plays the
    // full pop.
    panel->SetLocalScale({0, 0, 0});
    engine::Tweens::Scale(panel, 1.0f, kPopSeconds).SetEase(engine::Ease::OutBack);
}

void LoadingControl::PopOut(engine::Node* panel) {
    if (!panel) return;
    panel->GetWorld().Tweens().Kill(panel);
    // The panel may be destroyed during the 0.25 s, so the completion holds a Ref and checks it
    // instead of keeping a raw pointer.
    engine::Ref<engine::Node> ref(panel);
    // Hidden at the end, so a closed panel never lies at scale 0 where it
    // could still catch the pointer.
    engine::Tweens::Scale(panel, 0.0f, kPopSeconds).SetEase(engine::Ease::InBack).OnComplete([ref] {
        if (engine::Node* node = ref.Get()) node->SetActive(false);
    });
}

// Only the box is animated, while `root` is what gets hidden. The box is left at scale 0
// afterwards, so whatever opens the pop-up again has to restore its scale, as PopIn does.
void LoadingControl::ShrinkAway(engine::Node* box, engine::Node& root, float seconds) {
    if (!box || !root.ActiveInHierarchy()) {
        root.SetActive(false);
        return;
    }
    box->GetWorld().Tweens().Kill(box);
    engine::Tweens::Scale(box, 0.0f, seconds).OnComplete([hidden = engine::Ref<engine::Node>(&root)] {
        if (hidden) hidden->SetActive(false);
    });
}

// ---- dialogs -----------------------------------------------------------------------

void LoadingControl::showError(const std::string& text) {
    // The message is set before the panel pops in, so the previous text is never seen. A missing
    // label does not stop the dialog from opening.
    if (engine::Text* label = Slot(ShellText::ErrorMessage)) label->SetUntrustedText(text);
    showErrorPanel(true);
}

void LoadingControl::showError2(const std::string& text) {
    if (engine::Text* label = Slot(ShellText::ErrorMessagePortrait)) label->SetUntrustedText(text);
    showErrorPanel2(true);
}

void LoadingControl::showErrorPanel(bool show) {
    show ? PopIn(Slot(ShellObject::ErrorDialog)) : PopOut(Slot(ShellObject::ErrorDialog));
}

void LoadingControl::showErrorPanel2(bool show) {
    show ? PopIn(Slot(ShellObject::ErrorDialogPortrait))
         : PopOut(Slot(ShellObject::ErrorDialogPortrait));
}

void LoadingControl::showCheckVer(const std::string& text) {
    if (engine::Text* label = Slot(ShellText::CheckVersionMessage)) label->SetUntrustedText(text);
    showCheckVerPanel(true);
}

void LoadingControl::showCheckVer2(const std::string& text) {
    if (engine::Text* label = Slot(ShellText::CheckVersionMessagePortrait))
        label->SetUntrustedText(text);
    showCheckVerPanel2(true);
}

void LoadingControl::showCheckVerPanel(bool show) {
    show ? PopIn(Slot(ShellObject::CheckVersionDialog))
         : PopOut(Slot(ShellObject::CheckVersionDialog));
}

void LoadingControl::showCheckVerPanel2(bool show) {
    show ? PopIn(Slot(ShellObject::CheckVersionDialogPortrait))
         : PopOut(Slot(ShellObject::CheckVersionDialogPortrait));
}

void LoadingControl::closeCheckVerPanel() {
    PopOut(Slot(ShellObject::CheckVersionDialog));
}

void LoadingControl::closeCheckVerPanel2() {
    PopOut(Slot(ShellObject::CheckVersionDialogPortrait));
}

void LoadingControl::showDisconnectPanel(bool show) {
    if (show) {
        PopIn(Slot(ShellObject::DisconnectPanel));
        return;
    }
    // The restart path: everything of this session ends, and "Main" makes a
    // new shell that starts the client again.
    engine::World& world = GetWorld();
    // Stops tweens across the whole world, not just the shell's, so no completion callback is left
    // to run against the session being torn down.
    world.Tweens().KillAll();
    StopAllRoutines();
    for (std::size_t slot : {0u, 1u}) {
        // The slot is emptied before Unload runs, so `asbs` never holds a bundle that has been
        // released. Passing true also removes the objects made from it.
        if (std::shared_ptr<LoadedBundle> bundle = std::exchange(asbs[slot], nullptr)) {
            bundle->Unload(true);
        }
    }
    core::SessionData::ResetForLogout();
    // The old connection is closed, so its late replies, pushes and close
    // event cannot reach the new session.
    if (core::AppUtils::Connection) core::AppUtils::Connection->GetSocket().Close();
    // The change is only queued and happens after this frame's work, so the remaining steps still
    // run on a living shell.
    world.LoadScene(kFirstScene);
    // This shell stops counting as live now; its object goes at the end of
    // the frame, before "Main" replaces the scene.
    instance.Reset();
    // Has to be done here: with `instance` already reset, OnDestroy finds that this shell is not
    // the live one and returns before its own calls to Uninstall and Detach.
    core_hooks_.Uninstall();
    purchase_flow_.Detach();
    world.Destroy(&GetNode());
}

// The backdrop goes at once while the dialog plays its closing animation. The OK button's listener
// is left in place until OpenConfirmWith replaces it.
void LoadingControl::closeConfirmDialog() {
    if (engine::Node* backdrop = blackPanel.Get(); backdrop && backdrop->ActiveInHierarchy()) {
        backdrop->SetActive(false);
    }
    if (engine::Animator* animator = confirmDialogAnim.Get()) animator->Play("DialogAnimRollBack");
}

void LoadingControl::CloseConfirm() {
    // The simple confirm has no reference of its own: its box is taken to be the grandparent of
    // the OK button, here and in ShowSimpleConfirm. Changing the nesting in the layout means
    // changing both.
    engine::Button* ok = Slot(ShellButton::SimpleConfirmOk);
    engine::Node* parent = ok ? ok->GetNode().Parent() : nullptr;
    if (engine::Node* box = parent ? parent->Parent() : nullptr) box->SetActive(false);
    // The backdrop is shared with the other dialogs, so it is turned off only if ShowSimpleConfirm
    // turned it on.
    if (simple_confirm_backdrop_) {
        simple_confirm_backdrop_ = false;
        if (engine::Node* backdrop = blackPanel.Get()) backdrop->SetActive(false);
    }
}

// Calls are not counted: a single hide removes the overlay however many times it was shown, so
// overlapping operations share one state.
void LoadingControl::showProcessing(bool show) {
    engine::Node* overlay = panelProcessing.Get();
    if (!overlay) return;
    if (show) {
        overlay->SetActive(true);
    } else if (overlay->ActiveInHierarchy()) {
        overlay->SetActive(false);
    }
}

// A game code with no catalogue row counts as having no such rule.
bool LoadingControl::HasLeaveAfterMatchRule(const std::string& game_code) {
    const core::GameRow* row = core::FindGame(game_code);
    return row && row->table.leave_after_match;
}

// The text is kept for every game, but only games with the leave-after-match rule have their
// tables marked. RegisterToQuit is called on every open table of the current game code.
void LoadingControl::notEnoughChip(const std::string& text) {
    core::SessionData::PendingNotEnoughMoney = text;
    const std::string& code = core::SessionData::GameCode;
    if (!HasLeaveAfterMatchRule(code)) return;
    for (TableController* table : TableControllers::ForGame(code)) table->RegisterToQuit();
}

// Shared by both callers of the large confirm dialog. Each part is optional, so a missing button,
// text or backdrop does not keep the rest from opening.
void LoadingControl::OpenConfirmWith(const std::string& text, const std::function<void()>& on_ok) {
    if (engine::Button* ok = btnDoConfirm.Get()) {
        // The one OK button serves every confirm, so the previous listener must go first, or one
        // tap would also run the action of an earlier dialog. With an empty `on_ok` the button is
        // left without a code listener.
        ok->OnClick().RemoveAllListeners();
        if (on_ok) ok->OnClick().AddListener(on_ok);
    }
    if (engine::Text* message = confirmText.Get()) message->SetUntrustedText(text);
    if (engine::Node* backdrop = blackPanel.Get()) backdrop->SetActive(true);
    if (engine::Animator* animator = confirmDialogAnim.Get()) animator->Play("DialogAnim");
}

void LoadingControl::OpenConfirmDialog(const std::string& text, std::function<void()> on_ok) {
    OpenConfirmWith(text, on_ok);
}

void LoadingControl::_showNotEnoughMoney(const std::string& text) {
    if (engine::Button* ok = btnDoConfirm.Get()) {
        if (auto* label = ok->GetNode().GetComponentInChildren<engine::Text>(true)) {
            label->SetText("OK");
        }
    }
    // The pending text is used up by being shown; clearing it keeps the same notice from being
    // taken as still waiting.
    core::SessionData::PendingNotEnoughMoney.clear();
    // The hook is looked up when OK is tapped, not when the dialog opens, so it reaches whatever
    // the lobby has registered at that moment.
    OpenConfirmWith(text, [] {
        doAuthenAction.Call();
    });
}

// Opens the box directly, without an animation. Without an OK button it stops after setting the
// text, since the box is found only through that button.
void LoadingControl::ShowSimpleConfirm(const std::string& text, std::function<void()> on_ok) {
    if (engine::Text* message = Slot(ShellText::SimpleConfirmMessage)) message->SetUntrustedText(text);
    engine::Button* ok = Slot(ShellButton::SimpleConfirmOk);
    if (!ok) return;
    ok->OnClick().RemoveAllListeners();
    if (on_ok) ok->OnClick().AddListener(std::move(on_ok));
    engine::Node* parent = ok->GetNode().Parent();
    if (engine::Node* box = parent ? parent->Parent() : nullptr) box->SetActive(true);
    // Like the other dialogs it dims and holds back what lies behind it, so
    // the form it asks about does not show half covered.
    if (engine::Node* backdrop = blackPanel.Get(); backdrop && !backdrop->ActiveSelf()) {
        backdrop->SetActive(true);
        simple_confirm_backdrop_ = true;
    }
}

}  // namespace shell
