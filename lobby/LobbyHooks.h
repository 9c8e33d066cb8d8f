#pragma once

// Where the lobby's standing push handlers hand their work on to screens that
// other parts of the client own: the shell's chat box and jackpot banner, the
// profile panel, the table list's invitations, the jackpot board. Each screen
// installs its hook when it exists; until then the lobby writes what it
// would have handed on to the debug log and carries on, so a push never
// fails for want of a screen.
//
// Main thread only, like every push handler.

#include <cstdint>
#include <functional>
#include <string>

namespace lobby {

struct LobbyHooks {
    LobbyHooks() = delete;

    // A general-chat line (CHAT.MSG): the shell's chatMSGRecv with
    // CHANNEL_GENERAL.
    static inline std::function<void(const std::string& sender, const std::string& text)>
        ChatMessage;
    // A jackpot announcement (NOTIFY_ALL), in the banner's argument order.
    static inline std::function<void(const std::string& player, const std::string& game,
                                     const std::string& bet, const std::string& prize)>
        NotifyAll;
    // The player's own balance changed while the profile panel exists.
    static inline std::function<void(std::int64_t gold, std::int64_t man)> ProfileBalanceChanged;
    // An invitation to a table; set while the table list screen exists.
    static inline std::function<void(int bet_index, int room, int table_id,
                                     const std::string& password)>
        TableInvitation;
    // The jackpot board shows tab 0 to 3 (set by the board when it exists).
    static inline std::function<void(int tab)> ShowJackpotBoard;

    // True when the player refuses invitations (the shell's bandInvitation,
    // from the persisted "invite").
    static inline bool bandInvitation = false;
};

}  // namespace lobby
