#pragma once

// SettingControl: the settings panel of the shell (loadingGojList 17), opened
// from the lobby, the table list and every table screen. Three switches
// (sound effects, background music, receiving invitations), the sign-out
// button (offered only in the lobby) and shortcuts that close the panel.
//
// The three switch states live in the key-value store as 1 or 0 ("mute",
// "mute_bg", "invite"; an absent key reads as 0): they are read each time the
// panel is shown and written back each time it closes. "invite" is also
// written when its switch has finished moving, so it survives a client that
// quits with the panel open.
//
// Layout fields: "settingRtfs" (named slots: the body and the three knobs),
// "imgs" (named slots: the three switch backgrounds), "sprts" (two sprite
// names: a switch that is off, a switch that is on), "gojsExit" (the sign-out
// controls). Operations: "DoAction" (a command text), "Close".
//
// Main thread only.

#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/NamedSlots.h"
#include "engine/Object.h"

namespace engine {
class Image;
class Node;
}  // namespace engine

namespace shell {

// clang-format off
#define VELKORA_SETTING_NODE_SLOTS(X, E)                                        \
    X(E, Body, 0)                                                              \
    X(E, SoundKnob, 1)                                                         \
    X(E, MusicKnob, 2)                                                         \
    X(E, InviteKnob, 3)
ENGINE_NAMED_SLOTS(SettingNode, kSettingNodeSlots, VELKORA_SETTING_NODE_SLOTS)

#define VELKORA_SETTING_IMAGE_SLOTS(X, E)                                       \
    X(E, SoundBackground, 0)                                                   \
    X(E, MusicBackground, 1)                                                   \
    X(E, InviteBackground, 2)
ENGINE_NAMED_SLOTS(SettingImage, kSettingImageSlots, VELKORA_SETTING_IMAGE_SLOTS)
// clang-format on

// What the panel's buttons ask for.
enum class SettingCommand {
    Leaderboard,  // "top"
    SignOut,      // "logout"
    Feedback,     // "reply"
    Sound,        // "changeSound"
    Music,        // "changeB_gSound"
    Invite,       // "changeInvite"
    Effects,      // "changeFx": nothing
    Unknown,      // anything else: the panel closes
};
SettingCommand ParseSettingCommand(std::string_view command);
// Whether a command closes the panel.
bool SettingCommandCloses(SettingCommand command);

// Where a switch's knob rests and which background it shows for its flag
// (true: knob left at 27, the "on" picture).
struct SwitchLook {
    float knob_x;
    int sprite;
};
SwitchLook SwitchLookOf(bool flag);

class SettingControl : public engine::Behaviour {
    ENGINE_COMPONENT(SettingControl)
  public:
    static constexpr const char* kMuteKey = "mute";
    static constexpr const char* kMuteMusicKey = "mute_bg";
    static constexpr const char* kInviteKey = "invite";
    static constexpr float kKnobSeconds = 0.1f;
    static constexpr float kBodySeconds = 0.25f;
    static constexpr float kBodyStartX = 520.0f;

    SettingControl() = default;

    void DoAction(const std::string& command);
    // Writes the switches, plays the click and hides the panel.
    void Close();

    // 0 sound effects off, 1 background music off.
    bool SwitchFlag(int index) const;

    void Bind(engine::Binder& b) override;
    void CheckBindings(std::vector<engine::BindingProblem>& problems) const override;

  protected:
    void OnEnable() override;

  private:
    void ShowSwitch(SettingNode knob, SettingImage background, bool flag);
    void AnimateSwitch(SettingNode knob, SettingImage background, bool flag, bool store_invite);
    void SetBackground(SettingImage background, bool flag);
    void SignOut();

    std::vector<engine::Ref<engine::Node>> settingRtfs;
    std::vector<engine::Ref<engine::Image>> imgs;
    std::vector<std::string> sprts;
    engine::Ref<engine::Node> gojsExit;
    bool switch_flags_[2] = {false, false};
};

}  // namespace shell
