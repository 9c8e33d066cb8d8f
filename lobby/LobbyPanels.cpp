#include "lobby/LobbyPanels.h"

#include "core/SessionData.h"
#include "engine/Node.h"
#include "lobby/LobbyControl.h"
#include "lobby/LobbyInternal.h"
#include "lobby/ProfileController.h"

namespace lobby {

using internal::SetShellSlotShown;

void LobbyPanels::OpenInbox() {
    if (!RequireLogin()) return;
    // The lucky-event button stays as it is: the mailbox does not cover it.
    SetShellSlotShown(shell::ShellObject::MiniGameLauncher, false);
    if (engine::Node* mailbox = Lobby().Slot(LobbyObject::Mailbox)) mailbox->SetActive(true);
}

void LobbyPanels::CloseInbox() {
    if (engine::Node* mailbox = Lobby().Slot(LobbyObject::Mailbox)) mailbox->SetActive(false);
    SetShellSlotShown(shell::ShellObject::MiniGameLauncher, true);
    if (core::SessionData::LuckyEventOpen) {
        SetShellSlotShown(shell::ShellObject::LuckyEventButton, true);
    }
}

void LobbyPanels::ShowSettingPanel(bool open) {
    if (!RequireLogin()) return;
    if (open) SetShellSlotShown(shell::ShellObject::SettingsPanel, true);
}

void LobbyPanels::OpenPlayerInfo(bool) {
    if (ProfileController* profile = ProfileController::instance.Get()) profile->Show();
}

}  // namespace lobby
