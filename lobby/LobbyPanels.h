#pragma once

// LobbyPanels: the openers of the panels that sit over the lobby without
// sliding it away: the mailbox (a lobby object), the shell's settings panel
// and the profile panel (lobby/ProfileController.h). The first two need an
// account; a guest gets the login form instead. While the mailbox is open
// the shell's floating mini-game launcher is hidden; closing the mailbox
// hides it again (a closed panel never catches taps) and brings back the
// launcher, and the lucky-event button while that event is open. The
// mailbox's own close (InboxControl::Close) ends here.

#include <string>

#include "lobby/LobbyPart.h"

namespace lobby {

class LobbyPanels final : public LobbyPart {
    ENGINE_COMPONENT(LobbyPanels)
  public:
    LobbyPanels() = default;

    void OpenInbox();
    // The shell's events panel, for a signed-in player.
    void OpenNoti();
    void CloseInbox();
    // Shows the settings panel when `open`; false leaves it as it is.
    void ShowSettingPanel(bool open);
    // Shows the player's own profile panel.
    void OpenPlayerInfo(bool unused);

  protected:
    void Awake() override;

  private:
    // The shell's player info panel closed: the top-up screen when the
    // player asked for it, else the profile panel.
    void OnPlayerInfoClosed(bool top_up);
    // An avatar picked in the player info panel shows in the lobby too.
    void OnAvatarChosen(const std::string& sprite);
};

}  // namespace lobby
