#pragma once

// LobbyPostLogin: what follows a login: the profile, the follow-up requests
// (bonus buttons, the ticker, the store-review switch, pots, x-pot marks,
// mail and events, the lucky-event status) and the standing push handlers
// (balances, game exits, pots, announcements, chat, alerts, invitations,
// unread mail), registered again at every return of a signed-in player. The
// headline ticker is built once per sequence from both of its replies.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/IncomingPacket.h"
#include "lobby/LobbyPart.h"

namespace lobby {

class LobbyPostLogin final : public LobbyPart {
    ENGINE_COMPONENT(LobbyPostLogin)
  public:
    LobbyPostLogin() = default;

    void startPostLogin();
    void registerPushHandlers();
    void checkShowButton();
    void showProfileBox();
    void requestLobbyInfo();
    void requestLuckyStatus();
    void requestMailAndEvents();
    void setMailBadge(std::int32_t count);
    void setCashButtons(bool show);
    const std::vector<std::string>& headlineLines() const { return headline_lines_; }

    // Standing push handlers; they need no lobby screen.
    static void onBalanceChanged(core::IncomingPacket& packet);
    static void onGameExit(core::IncomingPacket& packet);
    static void onNotifyAll(core::IncomingPacket& packet);
    static void onChatMessage(core::IncomingPacket& packet);
    // BROADCAST: a world chat line (type 0) for the world chat panel while it
    // is shown; table chat (emoticons and quick messages) for the shell's
    // chat box and the table's bubbles, in every scene.
    static void onBroadcast(core::IncomingPacket& packet);
    static constexpr std::int32_t kWorldChatLine = 0;
    static void onAlert(core::IncomingPacket& packet);
    static void onInvite(core::IncomingPacket& packet);

  private:
    struct PostLoginTicker;

    void onPlayerProfile(core::IncomingPacket& packet);
    void requestPlayerProfile();
    void onTickerPart(std::uint64_t sequence, std::optional<std::vector<std::string>> honour,
                      std::optional<std::vector<std::string>> headlines);

    std::uint64_t ticker_sequence_ = 0;
    std::shared_ptr<PostLoginTicker> ticker_;
    std::vector<std::string> headline_lines_;
};

}  // namespace lobby
