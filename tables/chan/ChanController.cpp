/*
 * Draws the cards of a Chan table in lines on each seat, from the board data of a snapshot or from
 * MOVE pushes. A snapshot's cards are set in place at once; a move either flies new cards to the
 * played line or carries a played card over to another seat's pair line. The records in lines_
 * hold each drawn card's node and id, and their number decides where the next card goes, so a card
 * must enter and leave them together with its node. Cards in flight are listed in moving_, and the
 * overlay stays up until that list is empty. After a game over the board is cleared by a delayed
 * call, or earlier by the next move.
 */
#include "tables/chan/ChanController.h"

#include <algorithm>
#include <string>

#include "engine/Binder.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "tables/chan/ChanCards.h"
#include "tables/TableNodes.h"

namespace tables::chan {

namespace {

// Anchors and pivot are both set to this corner, so that a card's anchored position is measured
// from the same corner of its line, whatever the template's own anchors were.
constexpr engine::Vec2 kLineCorner{0, 0};

// The names stand in order of kind, because ShowFace uses the result of FaceIndexOf as an index
// into this list: card 65 is of kind 5 and shows "chan_5".
std::vector<std::string> DefaultFaces() {
    std::vector<std::string> faces;
    for (std::int32_t kind = 0; kind < kKinds; ++kind) faces.push_back("chan_" + std::to_string(kind));
    return faces;
}


}  // namespace

ChanController::ChanController() : CardTable(ChanPolicy()), cardFaces(DefaultFaces()) {
    // One entry for each seat, made before any push can arrive, since CardList indexes it without
    // a check.
    lines_.resize(static_cast<std::size_t>(SeatCount()));
    OnPush("MOVE", &ChanController::recvMove);
    OnPush("SPREAD", &ChanController::recvSpread);
    OnPush("SHOW_PLAYER_CARD", &ChanController::recvShowPlayerCard);
    OnPush("GAMEOVER", &ChanController::recvGameover);
}

bool ChanController::ClaimInstance() {
    return ClaimSingleton(instance);
}

bool ChanController::HoldsOwnCards() const {
    // The hand itself is never shown here: a seated player holds cards
    // whenever the match runs.
    return seats.IsSeated();
}

// ---- the lines --------------------------------------------------------------

engine::Node* ChanController::Container(std::int32_t seat, Row row) const {
    if (!seats.IsSeat(seat)) return nullptr;
    // Any row other than the upper pair row and the played row uses lowerLines.
    const std::vector<engine::Ref<engine::Node>>& list =
        row == Row::PairUpper ? pairLines : row == Row::Played ? playedLines : lowerLines;
    const auto index = static_cast<std::size_t>(seat);
    // The layout may list fewer lines than there are seats; a missing entry and an unbound one
    // both come back as null.
    return index < list.size() ? list[index].Get() : nullptr;
}

// Does not check the seat: callers test IsSeat first. CardsOf is the checked way to read a line
// and gives an empty list for a number that is no seat.
ChanController::Cards& ChanController::CardList(std::int32_t seat, Row row) {
    return lines_[static_cast<std::size_t>(seat)][static_cast<std::size_t>(row)];
}

const ChanController::Cards& ChanController::CardsOf(std::int32_t seat, Row row) const {
    static const Cards kNone;
    if (!seats.IsSeat(seat)) return kNone;
    return lines_[static_cast<std::size_t>(seat)][static_cast<std::size_t>(row)];
}

engine::Node* ChanController::MakeCard(engine::Node* container) {
    engine::Image* templ = cardTemplate.Get();
    if (!templ) return nullptr;
    engine::Node& source = templ->GetNode();
    // The copy is made beside the template and moved to its line only afterwards with its world
    // position kept, so a flying card starts from where the template lies.
    engine::Node* card = source.Clone(source.Parent());
    if (auto* image = card->GetComponent<engine::Image>()) image->SetRaycastTarget(false);
    card->SetActive(true);
    card->SetParent(container, engine::KeepWorldPosition::Yes);
    return card;
}

void ChanController::ShowFace(engine::Node* card, std::int32_t id) const {
    auto* image = card ? card->GetComponent<engine::Image>() : nullptr;
    const std::optional<std::int32_t> face = FaceIndexOf(id);
    // An id that is no card, or a face the layout lacks, keeps the back.
    if (!image || !face || static_cast<std::size_t>(*face) >= cardFaces.size()) return;
    image->SetSprite(cardFaces[static_cast<std::size_t>(*face)]);
    // Coloured only together with a face, so a card that keeps its back also keeps the template's
    // colour.
    image->SetColor(faceColor);
}

void ChanController::placeCards(const std::vector<std::int32_t>& ids, std::int32_t seat, Line line,
                                bool animate) {
    if (ids.empty() || !seats.IsSeat(seat)) return;
    // Counted once before the loop, because the loop itself lengthens the lines. With 3 cards
    // played and 2 to add, PlaceCard gets index 0 and 1, each with 3 already there; a count taken
    // inside the loop would include the new cards twice.
    const std::size_t already = line == Line::Pair     ? CardList(seat, Row::PairUpper).size()
                                : line == Line::Played ? CardList(seat, Row::Played).size()
                                                       : 0;
    // The tween callbacks run after this method has returned, when the table or the card may be
    // gone, so they hold references and test them.
    engine::Ref<ChanController> self(this);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const Placement place = PlaceCard(line, seat, i, already);
        // Looked up for each card, since PlaceCard may put the cards of one call in different
        // rows. When a line is missing the rest of the cards are given up, but those already
        // placed stay.
        engine::Node* container = Container(seat, place.row);
        if (!container) {
            engine::Log::Warning("ChanController: seat " + std::to_string(seat) +
                                 " has no card line in the layout; its cards are not drawn");
            return;
        }
        engine::Node* card = MakeCard(container);
        if (!card) {
            engine::Log::Warning("ChanController: the layout has no card template; no card is drawn");
            return;
        }
        // Recorded before the flight begins, so that clearBoard and eatCard also find a card that
        // has not landed yet.
        CardList(seat, place.row).push_back({engine::Ref<engine::Node>(card), ids[i]});
        if (place.growsLeft) card->SetAsFirstSibling();
        const engine::Vec2 to = SlotPosition(place);
        if (!animate) {
            card->SetLocalScale({kCardScale, kCardScale, 1});
            // Anchors and pivot come before the position, which is measured from them. A card
            // placed this way never enters moving_, so the overlay is not raised for it.
            card->SetAnchors(kLineCorner, kLineCorner);
            card->SetPivot(kLineCorner);
            card->SetLocalEulerAngles({0, 0, 0});
            card->SetAnchoredPosition(to);
            ShowFace(card, ids[i]);
            continue;
        }
        StartMoving(card);
        const float k = static_cast<float>(i);
        const engine::Ref<engine::Node> ref(card);
        const std::int32_t id = ids[i];
        engine::Tweens::Scale(card, kCardScale, 0.05f);
        engine::Tweens::AnchorMax(card, kLineCorner, 0.25f);
        engine::Tweens::AnchorMin(card, kLineCorner, 0.25f);
        engine::Tweens::Pivot(card, kLineCorner, 0.25f);
        // It turns face up on the way: edge-on, the face, and back.
        engine::Tweens::LocalRotate(card, {0, 90, 0}, 0.25f + 0.01f * k).OnComplete([self, ref, id] {
            ChanController* table = self.Get();
            engine::Node* turned = ref.Get();
            if (!table || !turned) return;
            table->ShowFace(turned, id);
            engine::Tweens::LocalRotate(turned, {0, 0, 0}, 0.125f);
        });
        // This is the longest of the card's tweens, so its end marks the landing. For the third
        // card (k = 2) the turn is over after 0.27 + 0.125 = 0.395 seconds and the flight after
        // 0.6.
        engine::Tweens::AnchoredPosition(card, to, 0.5f + 0.05f * k).OnComplete([self, ref] {
            if (ChanController* table = self.Get()) table->Landed(ref);
        });
    }
}

// Moves the card played last by the source seat; the ids in the MOVE are not consulted.
void ChanController::eatCard(std::int32_t source_seat, std::int32_t target_seat) {
    if (!seats.IsSeat(source_seat) || !seats.IsSeat(target_seat)) return;
    Cards& played = CardList(source_seat, Row::Played);
    if (played.empty()) {
        engine::Log::Warning("ChanController: an eat from seat " + std::to_string(source_seat) +
                             ", which has played no card; nothing is moved");
        return;
    }
    const Placement place = PlaceCard(Line::Pair, target_seat, 0, CardList(target_seat, Row::PairUpper).size());
    engine::Node* container = Container(target_seat, place.row);
    // Tested before the card leaves the played list, so a missing line changes nothing.
    if (!container) return;
    // A copy, because pop_back destroys the record in the list. If the node is already gone, the
    // record is dropped and nothing flies.
    const PlacedCard eaten = played.back();
    played.pop_back();
    engine::Node* card = eaten.node.Get();
    if (!card) return;
    // A card still on its way to the played line ends its flight here,
    // face up, before it moves on.
    GetWorld().Tweens().Kill(card);
    // Harmless for a card that had already landed: erasing an entry that is not in moving_ does
    // nothing.
    Landed(eaten.node);
    ShowFace(card, eaten.id);
    // The stopped tweens may have left the card edge-on or at another size, so both are set to
    // their final values.
    card->SetLocalEulerAngles({0, 0, 0});
    card->SetLocalScale({kCardScale, kCardScale, 1});
    card->SetParent(container, engine::KeepWorldPosition::Yes);
    // Changing the anchors and pivot can shift the card. Its world position is taken before and
    // restored after, so the flight starts where the player sees the card.
    const engine::Vec3 at = card->WorldPosition();
    card->SetAnchors(kLineCorner, kLineCorner);
    card->SetPivot(kLineCorner);
    card->SetWorldPosition(at);
    if (place.growsLeft) card->SetAsFirstSibling();
    CardList(target_seat, place.row).push_back(eaten);
    StartMoving(card);
    engine::Ref<ChanController> self(this);
    engine::Tweens::AnchoredPosition(card, SlotPosition(place), 0.5f).OnComplete([self, ref = eaten.node] {
        if (ChanController* table = self.Get()) table->Landed(ref);
    });
}

void ChanController::StartMoving(engine::Node* card) {
    moving_.emplace_back(card);
    Show(moveOverlay, true);
}

void ChanController::Landed(const engine::Ref<engine::Node>& card) {
    // Three cards placed together land after 0.5, 0.55 and 0.6 seconds; the overlay goes down only
    // with the last.
    std::erase(moving_, card);
    if (moving_.empty()) Show(moveOverlay, false);
}

void ChanController::clearBoard() {
    for (auto& seat : lines_) {
        for (Cards& row : seat) {
            for (const PlacedCard& card : row) engine::Destroy(card.node.Get());
            row.clear();
        }
    }
    // Cards destroyed in flight may never report their landing, so the list is emptied and the
    // overlay taken down here; otherwise it could stay up.
    moving_.clear();
    Show(moveOverlay, false);
}

engine::Routine ChanController::leaveAfterGameover() {
    co_await engine::WaitSeconds(kLeaveAfterGameoverSeconds);
    backToTableList();
}

// Callers skip the cards of a slot that has no seat and carry on with the rest.
std::optional<std::int32_t> ChanController::SeatFor(std::int32_t slot, const char* what) const {
    const std::optional<std::int32_t> seat = seatOfSlot(slot);
    if (!seat) {
        engine::Log::Warning(std::string("ChanController: ") + what + " names slot " +
                             std::to_string(slot) + ", where nobody sits; its cards are not drawn");
    }
    return seat;
}

// ---- the snapshot and the pushes --------------------------------------------

void ChanController::loadBoardData(core::IncomingPacket& packet) {
    for (const BoardEntry& entry : ReadChanBoard(packet, SeatCount())) {
        const std::optional<std::int32_t> seat = SeatFor(entry.slot, "the board data");
        if (!seat) continue;
        // The position of a group within its entry selects the line, not its kind. Skipped groups
        // still count, so the lines after them keep their places.
        for (std::size_t position = 0; position < entry.groups.size(); ++position) {
            const BoardGroup& group = entry.groups[position];
            // A line without a card list draws nothing.
            if (group.faceDown) continue;
            placeCards(group.ids, *seat, LineOfBoardPosition(position), /*animate=*/false);
        }
    }
}

void ChanController::recvMove(core::IncomingPacket& packet) {
    const LineMove move = ReadMove(packet);
    PlayUISound("card_drop");
    const MoveKind kind = KindOf(move);
    // Such a move still plays the sound, but it neither begins a match nor marks the table as
    // playing; the same goes for a move without cards.
    if (kind == MoveKind::Other) return;
    if (move.ids.empty()) {
        engine::Log::Warning("ChanController: a MOVE without cards; nothing is drawn");
        return;
    }
    // The table has no START_MATCH: the first move after a game over begins
    // the next match, on a clear table.
    if (ClearingPending()) {
        BeginMatch();
        clearBoard();
    }
    seats.isPlaying = true;
    if (kind == MoveKind::Eat) {
        // Both slots are looked up before either is tested, so each one without a seat gets its
        // own log line.
        const std::optional<std::int32_t> source = SeatFor(move.sourceSlot, "an eat");
        const std::optional<std::int32_t> target = SeatFor(move.targetSlot, "an eat");
        if (source && target) eatCard(*source, *target);
        return;
    }
    if (const std::optional<std::int32_t> seat = SeatFor(move.targetSlot, "a move")) {
        placeCards(move.ids, *seat, Line::Played, /*animate=*/true);
    }
}

void ChanController::recvSpread(core::IncomingPacket& packet) {
    // A spread is read past and draws nothing.
    SkipSpread(packet);
}

void ChanController::recvShowPlayerCard(core::IncomingPacket& packet) {
    SkipShownHand(packet);
}

void ChanController::recvGameover(core::IncomingPacket& packet) {
    // The message is read before the ring or the match state is touched, so an exception while
    // reading leaves the match as it was.
    SkipGameover(packet);
    StopTurnRing();
    seats.isPlaying = false;
    // The final board stays visible for kClearSeconds. Until then ClearingPending tells recvMove
    // that the next move has to clear it first.
    ClearMatchLater(CurrentMatch(), kClearSeconds, &ChanController::clearBoard);
    if (regQuit) StartRoutine(leaveAfterGameover());
}

void ChanController::Bind(engine::Binder& b) {
    CardTable::Bind(b);
    b.List("pairLines", pairLines);
    b.List("playedLines", playedLines);
    b.List("lowerLines", lowerLines);
    b.Ref("cardTemplate", cardTemplate);
    b.Ref("moveOverlay", moveOverlay);
    // A layout that gives cardFaces replaces the default names from the constructor.
    b.Value("cardFaces", cardFaces);
    b.Value("faceColor", faceColor);
}

void ChanController::CheckBindings(std::vector<engine::BindingProblem>& problems) const {
    const std::pair<const char*, const std::vector<engine::Ref<engine::Node>>*> lines[] = {
        {"pairLines", &pairLines}, {"playedLines", &playedLines}, {"lowerLines", &lowerLines}};
    for (const auto& [field, list] : lines) {
        for (std::int32_t seat = 0; seat < SeatCount(); ++seat) {
            const auto index = static_cast<std::size_t>(seat);
            // The length is tested before the entry is read. A playedLines list of two at this
            // four-seat table is reported as playedLines[2] and playedLines[3].
            if (index >= list->size() || !(*list)[index]) {
                problems.push_back({std::string(field) + "[" + std::to_string(seat) + "]",
                                    "the line of seat " + std::to_string(seat) + " is not bound"});
            }
        }
    }
    if (!cardTemplate) problems.push_back({"cardTemplate", "the card every new card is copied from is not bound"});
    // Too many faces are reported as well as too few, since a face's index has to be its kind.
    if (cardFaces.size() != static_cast<std::size_t>(kKinds)) {
        problems.push_back({"cardFaces", "one sprite for each of the 30 kinds; " +
                                             std::to_string(cardFaces.size()) + " given"});
    }
}

}  // namespace tables::chan
