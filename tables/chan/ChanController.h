#pragma once

// ChanController: the Chan table (scene "Chan"), a table to watch.
//
// Built on CardTable, which starts the table, keeps its seats, runs the
// turn ring and the countdown, and leaves. The player sends no game
// request here and sees no state button: the table draws the cards the
// server moves into each seat's lines (ChanMessages.h says which lines and
// where) and reads the end-of-match pushes without showing them.
//
//   - the snapshot's board data lays every seat's lines out at once;
//   - MOVE: a card played or drawn flies into the seat's played line and
//     turns face up; an eat takes the last played card of the source seat
//     into the target seat's pair line;
//   - GAMEOVER stops the turn ring; the match's cards are cleared a few
//     seconds later, or at once when the next match's first move comes.
//
// The move overlay is shown while any card of a move is on its way and
// hidden when the last one lands; a move without cards draws nothing.
// While the player sits in a running match the back button registers to
// leave (CardTable); a registered player leaves after the game over.
//
// Layout fields (besides CardTable's): "pairLines", "playedLines",
// "lowerLines" (four nodes each, by seat: the upper row of the pair line,
// the played line, the lower row of the pair line that also holds the
// stack), "cardTemplate" (Image: the face-down card every new card is
// copied from, under its own parent, where new cards start),
// "moveOverlay", "cardFaces" (the sprites of the 30 kinds, by default
// "chan_0" to "chan_29"), "faceColor".

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "tables/CardTable.h"
#include "tables/chan/ChanMessages.h"

namespace engine {
class Image;
}

namespace tables::chan {

class ChanController : public CardTable {
    ENGINE_COMPONENT(ChanController)
  public:
    static inline engine::Ref<ChanController> instance;

    // How long the cards of a finished match stay on the table.
    static constexpr float kClearSeconds = kMatchClearSeconds;
    // How long a registered player still sees the game over before leaving.
    static constexpr float kLeaveAfterGameoverSeconds = 2.0f;
    static constexpr float kCardScale = 0.9f;

    ChanController();

    // ---- layout ----
    std::vector<engine::Ref<engine::Node>> pairLines;
    std::vector<engine::Ref<engine::Node>> playedLines;
    std::vector<engine::Ref<engine::Node>> lowerLines;
    engine::Ref<engine::Image> cardTemplate;
    engine::Ref<engine::Node> moveOverlay;
    std::vector<std::string> cardFaces;
    // The colour of a card once it shows its face (the template's is the back's).
    engine::Color faceColor{0.98f, 0.94f, 0.84f, 1};

    // A card placed on the table, with the id it stands for.
    struct PlacedCard {
        engine::Ref<engine::Node> node;
        std::int32_t id = 0;
    };
    using Cards = std::vector<PlacedCard>;

    // The cards of one seat's row, in placing order; empty for a seat
    // outside 0 to 3.
    const Cards& CardsOf(std::int32_t seat, Row row) const;
    // Cards still on their way.
    std::size_t CardsMoving() const { return moving_.size(); }

    void recvMove(core::IncomingPacket& packet);
    void recvSpread(core::IncomingPacket& packet);
    void recvShowPlayerCard(core::IncomingPacket& packet);
    void recvGameover(core::IncomingPacket& packet);

    // Places `ids` into `line` of `seat`: laid out at once, or flown from
    // the deck and turned face up.
    void placeCards(const std::vector<std::int32_t>& ids, std::int32_t seat, Line line, bool animate);
    // Moves the last played card of `source_seat` into the pair line of
    // `target_seat`; nothing when the source has played no card.
    void eatCard(std::int32_t source_seat, std::int32_t target_seat);
    // Removes every card of the match.
    void clearBoard();

    void Bind(engine::Binder& b) override;
    void CheckBindings(std::vector<engine::BindingProblem>& problems) const override;

  protected:
    bool ClaimInstance() override;
    void loadBoardData(core::IncomingPacket& packet) override;
    bool HoldsOwnCards() const override;

  private:
    engine::Node* Container(std::int32_t seat, Row row) const;
    Cards& CardList(std::int32_t seat, Row row);
    engine::Node* MakeCard(engine::Node* container);
    void ShowFace(engine::Node* card, std::int32_t id) const;
    void StartMoving(engine::Node* card);
    void Landed(const engine::Ref<engine::Node>& card);
    std::optional<std::int32_t> SeatFor(std::int32_t slot, const char* what) const;
    engine::Routine leaveAfterGameover();

    std::vector<std::array<Cards, kRows>> lines_;
    std::vector<engine::Ref<engine::Node>> moving_;
};

}  // namespace tables::chan
