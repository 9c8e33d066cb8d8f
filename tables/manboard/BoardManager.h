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
// Layout fields and the seat views are TLMNControler's. Operations:
// "FireCard", "PassTurn", "sortCard".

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

    void FireCard();
    void PassTurn();
    void sortCard();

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
