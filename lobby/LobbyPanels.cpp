/*
 * Opens and closes the panels laid over the lobby by switching nodes reached through the lobby
 * face, the shell or the profile controller. Openers that need an account stop at RequireLogin.
 * Awake ties two shell events to the part, so a closed player info panel leads on to recharge or
 * the profile, and a chosen avatar reaches the lobby's picture.
 */
#include "lobby/LobbyPanels.h"

#include "core/SessionData.h"
#include "engine/Node.h"
#include "engine/ui/Image.h"
#include "lobby/LobbyControl.h"
#include "lobby/LobbyInternal.h"
#include "lobby/ProfileController.h"
#include "shell/LoadingControl.h"
#include "shell/ShellAnnouncements.h"
#include "shell/PlayerInfoControl.h"

namespace lobby {

using internal::SetShellSlotShown;

void LobbyPanels::OpenInbox() {
    if (!RequireLogin()) return;
    // The lucky-event button stays as it is: the mailbox does not cover it.
    SetShellSlotShown(shell::ShellObject::MiniGameLauncher, false);
    if (engine::Node* mailbox = Lobby().Slot(LobbyObject::Mailbox)) mailbox->SetActive(true);
}

void LobbyPanels::OpenNoti() {
    if (!RequireLogin()) return;
    shell::LoadingControl* shell = shell::LoadingControl::instance.Get();
    if (auto* announcements = shell ? shell->GetComponent<shell::ShellAnnouncements>() : nullptr) {
        announcements->OpenNoti(true);
    }
}

// No sign-in check here, so an open mailbox can be closed whatever the session's state.
void LobbyPanels::CloseInbox() {
    if (engine::Node* mailbox = Lobby().Slot(LobbyObject::Mailbox)) mailbox->SetActive(false);
    SetShellSlotShown(shell::ShellObject::MiniGameLauncher, true);
    if (core::SessionData::LuckyEventOpen) {
        SetShellSlotShown(shell::ShellObject::LuckyEventButton, true);
    }
}

void LobbyPanels::ShowSettingPanel(bool open) {
    // Comes before `open` is looked at, so a guest gets the login form even for false.
    if (!RequireLogin()) return;
    if (open) SetShellSlotShown(shell::ShellObject::SettingsPanel, true);
}

void LobbyPanels::Awake() {
    shell::PlayerInfoControl::Closed.Register(*this, &LobbyPanels::OnPlayerInfoClosed);
    shell::PlayerInfoControl::AvatarChosen.Register(*this, &LobbyPanels::OnAvatarChosen);
}

void LobbyPanels::OnPlayerInfoClosed(bool top_up) {
    // Set on both paths, to 1 or 0, and before the recharge screen is opened.
    Lobby().openRechareValue(top_up ? 1 : 0);
    if (top_up) {
        Lobby().OpenRecharge(true);
    } else {
        OpenPlayerInfo(false);
    }
}

void LobbyPanels::OnAvatarChosen(const std::string& sprite) {
    if (engine::Image* avatar = Lobby().Slot(LobbyImage::Avatar)) avatar->SetSprite(sprite);
}

void LobbyPanels::OpenPlayerInfo(bool) {
    if (ProfileController* profile = ProfileController::instance.Get()) profile->Show();
}

}  // namespace lobby
