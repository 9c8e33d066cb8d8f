#pragma once

// BoardManager: the Tien Len table priced in Man (scene "ManBoard").
//
// It plays the Tien Len match of TLMNControler (the deal, every seat's
// moves, the centre, reveals, special hands, game over and its coin
// flight) under the Man table's policy, and adds what only this table
// does: three buttons instead of server-driven states ("FireCard" always
// sends a byte list, "PassTurn", "sortCard" asks the server to sort the
// hand), the sorted hand of SET_CARDS after its own sort request, and the
// game-over lines "Thắng", "Thua" or "Hòa" with the plain signed amount,
// headed by a special hand ("CÓNG", "THẮNG TRẮNG") marked during the match.
//
// The player may also move to another place from the table
// (requestEnterPlace): the password it sends is the one the table list
// entered this table with, else the board's "tablePassword" setting
// (empty by default); none is written in the code.
//
// Layout fields: TLMNControler's, and "invitePanel" (slid down out of view
// by its close button). Operations: "FireCard", "PassTurn", "sortCard",
// "openInvitePanel" (1 opens and invites the zone's players, 0 closes),
// "requestEnterPlace" (the place path).

#include <array>
#include <cstdint>
#include <string>

#include "tables/tienlen/TLMNControler.h"

namespace tables::manboard {

class BoardManager : public tienlen::TLMNControler {
    ENGINE_COMPONENT(BoardManager)
  public:
    static inline engine::Ref<BoardManager> instance;

    BoardManager();

    // Set by the answer to "SORT_CARD"; the next SET_CARDS is applied and clears it.
    bool sortPending = false;
    // "CÓNG" or "THẮNG TRẮNG" by seat, for the game-over lines; emptied by START_MATCH.
    std::array<std::string, kSeatCount> seatAttrTexts{};

    // ---- layout and settings ----
    engine::Ref<engine::Node> invitePanel;
    std::string tablePassword;

    static constexpr float kInvitePanelSeconds = 0.35f;
    static constexpr engine::Vec2 kInvitePanelHidden{0, -960};

    void FireCard();
    void PassTurn();
    void sortCard();
    void openInvitePanel(int open);
    void requestEnterPlace(const std::string& path);
    void onPlaceEntered();

    void recvSetCards(core::IncomingPacket& packet);
    void recvSelectCards(core::IncomingPacket& packet);
    void recvManSetPlayerAttr(core::IncomingPacket& packet);
    void recvManStartMatch(core::IncomingPacket& packet);

    void Bind(engine::Binder& b) override;

  protected:
    bool ClaimInstance() override;
    std::string ResultWord(const Result& result, std::int32_t seat) const override;
    std::string ResultAmount(std::int64_t amount) const override;
};

}  // namespace tables::manboard
