#pragma once

// ZoneInvitePopup: a board table's invitation popup. Opening it clears the
// rows of the last opening, slides the popup in and, when it has arrived,
// asks for the zone's players (LIST_ZONE_PLAYER); each player gets a row
// with the name, the money and the avatar. A row's invite control sends
// INVITE with that player's account name and removes the row 0.2 s later;
// the popup stays open for more. The reply is outside input: a negative
// count shows no row, a list cut short shows the rows read before the cut
// (with a log line), names are plain text.
//
// Rows are named by their place ("Player0"), not by the account name.
//
// Layout fields: "panel" (what slides), "rowTemplate" (a hidden row:
// Texts "Name", "Money", Image "Avatar", Button "Invite"). Operation:
// "chessOpenInvitePopup" (true opens, false closes).

#include <cstdint>
#include <string>
#include <vector>

#include "core/IncomingPacket.h"
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Node;
}

namespace chess {

struct ZonePlayer {
    std::string name;
    std::int64_t money = 0;
    std::string avatar;
    std::int32_t avatarNumber = 0;
};

// The LIST_ZONE_PLAYER reply's players, as far as they read.
std::vector<ZonePlayer> ReadZonePlayers(core::IncomingPacket& reply);

class ZoneInvitePopup : public engine::Behaviour {
    ENGINE_COMPONENT(ZoneInvitePopup)
  public:
    static constexpr float kSlideSeconds = 0.3f;
    static constexpr float kRowRemoveSeconds = 0.2f;

    engine::Ref<engine::Node> panel;
    engine::Ref<engine::Node> rowTemplate;

    void chessOpenInvitePopup(bool open);
    void chessInvitePlayer(const std::string& name);
    void chessRecvZonePlayers(core::IncomingPacket& reply);

    void Bind(engine::Binder& b) override;

  private:
    void ClearRows();
    std::vector<engine::Ref<engine::Node>> rows_;
};

}  // namespace chess
