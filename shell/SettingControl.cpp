/*
 * Carries three switch states from the key-value store to the panel and back. OnEnable loads the
 * flags and places the knobs at once, DoAction flips a flag, tells the shell and the sound manager
 * and lets the knob slide, and Close writes all three flags again. The sound and music flags live
 * in the panel and mean muted, while the invitation flag is the shared
 * LoadingControl::bandInvitation. Texts sent by the buttons become SettingCommand values before
 * anything acts on them.
 */
#include "shell/SettingControl.h"

#include "shell/ChartControl.h"

#include <array>
#include <utility>

#include "core/SessionData.h"
#include "engine/Binder.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Prefs.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "shell/LoadingControl.h"
#include "shell/ShellSlots.h"
#include "shell/SoundManager.h"

namespace shell {

namespace {

struct CommandName {
    std::string_view text;
    SettingCommand command;
};

// One table serves both the parser and the verbs declared in Bind, so a new command needs a single
// row here. Keep the size equal to the number of rows: a spare element would hold an empty text
// and enumerator 0, Leaderboard, and an empty command would match it.
constexpr std::array<CommandName, 7> kSettingCommands{{
    {"top", SettingCommand::Leaderboard},
    {"logout", SettingCommand::SignOut},
    {"reply", SettingCommand::Feedback},
    {"changeSound", SettingCommand::Sound},
    {"changeB_gSound", SettingCommand::Music},
    {"changeInvite", SettingCommand::Invite},
    {"changeFx", SettingCommand::Effects},
}};

constexpr const char* kClickSound = "sl7_click";

int AsStored(bool flag) { return flag ? 1 : 0; }

}  // namespace

SettingCommand ParseSettingCommand(std::string_view command) {
    for (const CommandName& entry : kSettingCommands) {
        if (entry.text == command) return entry.command;
    }
    return SettingCommand::Unknown;
}

bool SettingCommandCloses(SettingCommand command) {
    // Without a default label a compiler can warn when a new command is missing here; the return
    // after the switch covers values outside the enumeration.
    switch (command) {
        case SettingCommand::Sound:
        case SettingCommand::Music:
        case SettingCommand::Invite:
        case SettingCommand::Effects: return false;
        case SettingCommand::Leaderboard:
        case SettingCommand::SignOut:
        case SettingCommand::Feedback:
        case SettingCommand::Unknown: return true;
    }
    return true;
}

SwitchLook SwitchLookOf(bool flag) {
    return flag ? SwitchLook{27.0f, 1} : SwitchLook{81.0f, 0};
}

void SettingControl::Bind(engine::Binder& b) {
    b.List("settingRtfs", settingRtfs);
    b.List("imgs", imgs);
    b.Value("sprts", sprts);
    b.Ref("gojsExit", gojsExit);
    b.Operation("DoAction", &SettingControl::DoAction);
    b.VerbsOf("DoAction", kSettingCommands);
    b.Operation("Close", &SettingControl::Close);
}

void SettingControl::CheckBindings(std::vector<engine::BindingProblem>& problems) const {
    engine::CheckNamedSlots("settingRtfs", settingRtfs, kSettingNodeSlots, problems);
    engine::CheckNamedSlots("imgs", imgs, kSettingImageSlots, problems);
    // SwitchLookOf yields sprite 0 or 1, used as an index into this list.
    if (sprts.size() != 2) {
        problems.push_back({"sprts", "needs two sprite names: a switch that is off, one that is on"});
    }
}

bool SettingControl::SwitchFlag(int index) const {
    // An index other than 0 or 1 reads as false; the invitation flag is not reachable here.
    return index == 0 || index == 1 ? switch_flags_[index] : false;
}

void SettingControl::OnEnable() {
    const engine::Prefs& prefs = engine::Prefs::Default();
    // Only a stored 1 turns a flag on; any other number reads as off.
    switch_flags_[0] = prefs.GetInt(kMuteKey, 0) == 1;
    switch_flags_[1] = prefs.GetInt(kMuteMusicKey, 0) == 1;
    LoadingControl::bandInvitation = prefs.GetInt(kInviteKey, 0) == 1;

    ShowSwitch(SettingNode::SoundKnob, SettingImage::SoundBackground, switch_flags_[0]);
    ShowSwitch(SettingNode::MusicKnob, SettingImage::MusicBackground, switch_flags_[1]);
    ShowSwitch(SettingNode::InviteKnob, SettingImage::InviteBackground,
               LoadingControl::bandInvitation);

    // Signing out is offered only in the lobby.
    if (engine::Node* exit = gojsExit.Get()) {
        exit->SetActive(GetWorld().ActiveSceneName() == "Lobby");
    }
    if (engine::Node* body = engine::SlotOf(settingRtfs, SettingNode::Body)) {
        // A slide left from an earlier showing would go on moving the body, so it ends before the
        // start position is set.
        GetWorld().Tweens().Kill(this, "body");
        body->SetAnchoredPosition({kBodyStartX, 0.0f});
        engine::Tweens::AnchoredPosition(body, {0.0f, 0.0f}, kBodySeconds).SetId(this, "body");
    }
}

void SettingControl::SetBackground(SettingImage background, bool flag) {
    engine::Image* image = engine::SlotOf(imgs, background);
    const std::size_t sprite = static_cast<std::size_t>(SwitchLookOf(flag).sprite);
    if (image && sprite < sprts.size()) image->SetSprite(sprts[sprite]);
}

void SettingControl::ShowSwitch(SettingNode knob, SettingImage background, bool flag) {
    if (engine::Node* node = engine::SlotOf(settingRtfs, knob)) {
        // A knob still sliding from AnimateSwitch would be carried away from the place set on the
        // next line.
        GetWorld().Tweens().Kill(node);
        node->SetAnchoredPosition({SwitchLookOf(flag).knob_x, 0.0f});
    }
    SetBackground(background, flag);
}

void SettingControl::AnimateSwitch(SettingNode knob, SettingImage background, bool flag,
                                   bool store_invite) {
    engine::Node* node = engine::SlotOf(settingRtfs, knob);
    // Without a knob there is no slide, so neither the background nor the early store of the
    // invitation flag happens; Close still stores it.
    if (!node) return;
    GetWorld().Tweens().Kill(node);
    // The slide can end after the panel is destroyed, so the callback holds a Ref and tests it
    // rather than using this. The background changes only when the knob arrives.
    engine::Ref<SettingControl> self(this);
    engine::Tweens::AnchoredPosition(node, {SwitchLookOf(flag).knob_x, 0.0f}, kKnobSeconds)
        .OnComplete([self, background, flag, store_invite] {
            SettingControl* panel = self.Get();
            if (!panel) return;
            panel->SetBackground(background, flag);
            if (store_invite) {
                engine::Prefs::Default().SetInt(kInviteKey,
                                                AsStored(LoadingControl::bandInvitation));
            }
        });
}

void SettingControl::DoAction(const std::string& command) {
    const SettingCommand parsed = ParseSettingCommand(command);
    LoadingControl* shell = LoadingControl::instance.Get();
    switch (parsed) {
        case SettingCommand::Sound:
            // The flag flips first, so every call below sees the new state. Going from audible to
            // muted, it becomes true: ChangeSound gets true, isEnableMusic gets false and the knob
            // slides from 81 to 27.
            switch_flags_[0] = !switch_flags_[0];
            if (shell) shell->ChangeSound(0, switch_flags_[0]);
            if (SoundManager* sound = SoundManager::instance.Get()) {
                sound->isEnableMusic(!switch_flags_[0]);
            }
            AnimateSwitch(SettingNode::SoundKnob, SettingImage::SoundBackground, switch_flags_[0],
                          false);
            break;
        case SettingCommand::Music:
            switch_flags_[1] = !switch_flags_[1];
            if (shell) shell->ChangeSound(1, switch_flags_[1]);
            if (SoundManager* sound = SoundManager::instance.Get()) {
                sound->isEnableBGM(!switch_flags_[1]);
            }
            AnimateSwitch(SettingNode::MusicKnob, SettingImage::MusicBackground, switch_flags_[1],
                          false);
            break;
        case SettingCommand::Invite:
            LoadingControl::bandInvitation = !LoadingControl::bandInvitation;
            AnimateSwitch(SettingNode::InviteKnob, SettingImage::InviteBackground,
                          LoadingControl::bandInvitation, true);
            break;
        // Returns instead of breaking because SignOut closes the panel itself; reaching the check
        // at the end would store the flags and play the click a second time.
        case SettingCommand::SignOut: SignOut(); return;
        case SettingCommand::Leaderboard: OpenLeaderboard(); break;
        case SettingCommand::Feedback:
            if (shell) shell->showPmPanel(LoadingControl::kFeedbackRecipient, LoadingControl::kFeedbackTitle);
            break;
        case SettingCommand::Effects:
        case SettingCommand::Unknown: break;
    }
    if (SettingCommandCloses(parsed)) Close();
}

void SettingControl::SignOut() {
    // The switches are stored and the panel is closed first: the restart
    // destroys the shell, this panel with it.
    GetWorld().Tweens().Kill(this, "body");
    StopAllRoutines();
    Close();
    if (core::SessionData::LuckyEventOpen) SetShellSlotShown(ShellObject::LuckyEventButton, false);
    SetShellSlotShown(ShellObject::MiniGameLauncher, false);
    if (LoadingControl* shell = LoadingControl::instance.Get()) shell->showDisconnectPanel(false);
}

void SettingControl::Close() {
    // The flags must be stored before the panel hides: the next OnEnable reloads all three from
    // the store, and a change not written would be lost.
    engine::Prefs& prefs = engine::Prefs::Default();
    prefs.SetInt(kMuteKey, AsStored(switch_flags_[0]));
    prefs.SetInt(kMuteMusicKey, AsStored(switch_flags_[1]));
    prefs.SetInt(kInviteKey, AsStored(LoadingControl::bandInvitation));
    if (SoundManager* sound = SoundManager::instance.Get()) sound->PlayUISound(kClickSound);
    GetNode().SetActive(false);
}

}  // namespace shell
