#pragma once

// Where the lobby's standing push handlers hand their work on to screens that
// other parts of the client own: the world chat panel, the shell's jackpot banner, the
// profile panel, the table list's invitations, the jackpot board. Each screen
// registers while it exists and holds the registration (engine::Hook), which
// ends with it; while no screen is registered the lobby writes what it would
// have handed on to the debug log and carries on, so a push never fails for
// want of a screen.
//
// Main thread only, like every push handler.

#include <array>
#include <cstdint>
#include <string>

#include "engine/Hook.h"
#include "shell/LoadingControl.h"
#include "shell/ShellAnnouncements.h"

namespace lobby {

struct LobbyHooks {
    LobbyHooks() = delete;

    // A world chat line (BROADCAST of type 0), for the world chat panel
    // while it is shown.
    static inline engine::Hook<const std::string& /*sender*/, const std::string& /*text*/>
        WorldChatLine;
    // A jackpot announcement (NOTIFY_ALL), in the banner's argument order:
    // the shell's jackpot banner.
    static inline auto& NotifyAll = shell::ShellAnnouncements::JackpotWon;
    // The player's own balance changed while the profile panel exists.
    static inline engine::Hook<std::int64_t /*gold*/, std::int64_t /*man*/> ProfileBalanceChanged;
    // An invitation to a table, for the table list screen.
    static inline engine::Hook<int /*bet_index*/, int /*room*/, int /*table_id*/,
                               const std::string& /*password*/>
        TableInvitation;
    // The jackpot board shows tab 0 to 3.
    static inline engine::Hook<int /*tab*/> ShowJackpotBoard;
    // The update and maintenance check showed a dialog that lets the player
    // go no further (a blocking maintenance or a required update).
    static inline engine::Hook<> BlockingNoticeShown;

    // True when the player refuses invitations: the shell's bandInvitation,
    // from the persisted "invite" and switched by the settings panel.
    static inline bool& bandInvitation = shell::LoadingControl::bandInvitation;

    // What a signed-in player's lobby last showed, so a lobby the player comes
    // back to (from a table or a bundle game) shows it at once instead of a
    // guest's empty lobby until the server answers again: the unread-mail
    // count and the 24 pot counters.
    static inline std::int32_t knownUnreadMail = 0;
    static inline std::array<std::int32_t, 24> knownPotValues{};
};

}  // namespace lobby
