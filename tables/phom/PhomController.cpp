/*
 * Turns server pushes into cards that move between the seats' lines on screen. Board data goes
 * through ReadBoard, which lays the lines at once and hands the player's own cards to a deal
 * routine; a MOVE is classified first and then goes either to the drawing methods here or to
 * ownHand. Places in a line come from counting the cards already in it, so the count has to be
 * taken before a card joins. lastDiscard links the moves: a discard sets it, and an eat takes the
 * card and empties it. seats.isPlaying must be true before board data is read, or nothing is
 * drawn.
 */
#include "tables/phom/PhomController.h"

#include <algorithm>

#include "core/AppUtils.h"
#include "core/IncomingPacket.h"
#include "core/SessionData.h"
#include "engine/Binder.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/LoadingControl.h"
#include "tables/CardViews.h"
#include "tables/Cards.h"
#include "tables/HandRow.h"
#include "tables/TableReaders.h"
#include "tables/TableNodes.h"
#include "tables/TableSeat.h"
#include "tables/phom/PhomHand.h"
#include "tables/phom/PhomLines.h"
#include "tables/phom/PhomMessages.h"

namespace tables::phom {

namespace {

constexpr const char* kLog = "PhomController: ";
// A shown hand's cards lie this far above the middle of a side seat's line.
constexpr float kRevealColumnLift = 130.0f;

engine::Node* LineOf(const engine::Image* templ) {
    return templ ? templ->GetNode().Parent() : nullptr;
}

float Pitch(std::int32_t count) {
    return static_cast<float>(kLinePitch * count);
}

engine::Image* LineAt(const std::vector<engine::Ref<engine::Image>>& lines, std::int32_t seat) {
    if (seat < 0 || static_cast<std::size_t>(seat) >= lines.size()) return nullptr;
    return lines[static_cast<std::size_t>(seat)].Get();
}

void CheckFourLines(const char* field, const std::vector<engine::Ref<engine::Image>>& lines,
                    std::vector<engine::BindingProblem>& problems) {
    if (lines.size() != static_cast<std::size_t>(kFourSeats)) {
        problems.push_back({field, "give one line template per seat (four)"});
        return;
    }
    for (std::size_t seat = 0; seat < lines.size(); ++seat) {
        if (!lines[seat]) {
            problems.push_back({std::string(field) + "[" + std::to_string(seat) + "]",
                                "the line template of seat " + std::to_string(seat) + " is not bound"});
        }
    }
}

}  // namespace

PhomController::PhomController() : CardTable(PhomPolicy()) {
    seatAmountTexts.assign(static_cast<std::size_t>(SeatCount()), "");
    amountTextHome.assign(static_cast<std::size_t>(SeatCount()), engine::Vec2{});
    OnPush("START_MATCH", &PhomController::recvStartMatch);
    OnPush("MOVE", &PhomController::recvMove);
    OnPush("SET_CARDS", &PhomController::recvSetCards);
    OnPush("SHOW_PLAYER_CARD", &PhomController::recvShowPlayerCard);
    OnPush("SET_PLAYER_ATTR", &PhomController::recvSetPlayerAttr);
    OnPush("GAMEOVER", &PhomController::recvGameover);
}

bool PhomController::ClaimInstance() {
    return ClaimSingleton(instance);
}

void PhomController::Start() {
    // The amounts' resting places are noted before CardTable::Start runs, so nothing the base
    // start does can shift them first. A seat without a view or an amount text keeps the default
    // point.
    for (std::int32_t seat = 0; seat < SeatCount(); ++seat) {
        const TableSeat* view = SeatView(seat);
        if (view && view->amount) amountTextHome[static_cast<std::size_t>(seat)] = view->amount->GetNode().AnchoredPosition();
    }
    CardTable::Start();
}

bool PhomController::HoldsOwnCards() const {
    return HandRow::HoldsCards(hand.Get());
}

engine::Image* PhomController::HandLine(std::int32_t seat) const {
    return LineAt(handLines, seat);
}

engine::Image* PhomController::BandLine(std::int32_t seat) const {
    return LineAt(bandLines, seat);
}

engine::Image* PhomController::DiscardLine(std::int32_t seat) const {
    return LineAt(discardLines, seat);
}

engine::Vec2 PhomController::TablePoint(std::size_t index) const {
    const std::vector<engine::Vec2>& points = Policy().tablePoints;
    return index < points.size() ? points[index] : engine::Vec2{};
}

// Counts the cards in each seat's discard line, a missing line as 0, and lets EatSourceSeat choose
// the seat the eat takes from. otherEat needs this when lastDiscard is empty, for example when the
// discards came from the board data, since LayBoardLine does not set lastDiscard.
engine::Node* PhomController::EarlierDiscardFor(std::int32_t eater) const {
    std::vector<std::int32_t> discards(static_cast<std::size_t>(SeatCount()), 0);
    for (std::int32_t seat = 0; seat < SeatCount(); ++seat) {
        if (const engine::Image* line = DiscardLine(seat)) discards[static_cast<std::size_t>(seat)] = CardsInLine(*line);
    }
    const std::optional<std::int32_t> source = EatSourceSeat(eater, seats.seatOccupied, discards);
    const engine::Image* line = source ? DiscardLine(*source) : nullptr;
    return line ? NewestDiscard(*line, *source) : nullptr;
}

void PhomController::ShowEatBanner(std::int32_t seat) {
    TableSeat* view = SeatView(seat);
    engine::Text* text = view ? view->banner.Get() : nullptr;
    if (!text) return;
    engine::Node* node = &text->GetNode();
    // A tween still running from an earlier eat would otherwise complete in the middle of the new
    // banner and hide it. Killing it can leave the node partly scaled, which is why the scale goes
    // back to 1 before the new tween starts.
    GetWorld().Tweens().Kill(node);
    text->SetFont(winFont);
    text->SetText("ĂN");
    node->SetLocalScale({1, 1, 1});
    node->SetActive(true);
    engine::Tweens::Scale(node, 1.2f, 2.0f)
        .SetEase(engine::Ease::OutBounce)
        .OnComplete([ref = engine::Ref<engine::Node>(node)] {
            if (!ref) return;
            ref->SetActive(false);
            ref->SetLocalScale({1, 1, 1});
        });
}

void PhomController::stateBtnActions(const std::string& action) {
    if (PhomHand* own = ownHand.Get()) own->stateBtnActions(action);
}

void PhomController::Update() {
    CardTable::Update();
    // A turn to draw that runs out draws for the player, once.
    if (!ringRunning || turnSeat != 0 || !seats.IsSeated() || currentStateName != "take") {
        auto_taken_ = false;
        return;
    }
    // Acts with less than one second left: in a 20 second turn nothing happens at 19.0 elapsed,
    // and at 19.1 the draw is made. The flag is set before the call and cleared only when one of
    // the conditions above fails, so further frames of the same turn do not draw again.
    if (auto_taken_ || turnDuration - turnElapsed >= 1.0f) return;
    auto_taken_ = true;
    StopTurnRing();
    stateBtnActions("take");
}

// ---- board data and the deal ------------------------------------------------

void PhomController::loadBoardData(core::IncomingPacket& packet) {
    ReadBoard(packet, true);
}

void PhomController::ReadBoard(core::IncomingPacket& packet, bool instant) {
    // Outside a match the packet is left unread. recvStartMatch therefore sets isPlaying before it
    // calls here; the other order would drop the deal.
    if (!seats.isPlaying) return;
    for (const BoardEntry& entry : ReadBoardData(packet, SeatCount(), /*has_centre=*/false)) {
        const std::optional<std::int32_t> seat = seatOfSlot(entry.slot);
        if (!seat) {
            engine::Log::Warning(std::string(kLog) + "the board data's slot " + std::to_string(entry.slot) +
                                 " has no player; its cards are not drawn");
            continue;
        }
        for (const BoardGroup& group : entry.groups) {
            if (group.faceDown) continue;
            if (*seat == 0 && group.kind == static_cast<std::int32_t>(CardLine::kHand)) {
                StartDeal(group.ids, instant);
                continue;
            }
            if (*seat != 0) {
                if (TableSeat* view = SeatView(*seat)) Show(view->hand.Get(), true);
            }
            LayBoardLine(*seat, group.kind, group.ids);
        }
    }
}

void PhomController::LayBoardLine(std::int32_t seat, std::int32_t line, const std::vector<std::int32_t>& ids) {
    const bool bands = line == static_cast<std::int32_t>(CardLine::kBands);
    const bool discards = line == static_cast<std::int32_t>(CardLine::kDiscards);
    engine::Image* templ = bands ? BandLine(seat) : discards ? DiscardLine(seat) : nullptr;
    if (!templ || ids.empty()) return;
    const engine::Vec2 origin = templ->GetNode().AnchoredPosition();
    // Integer halving puts the middle card on the template, or the upper of the two middle cards
    // for an even count. At a pitch of 65, three cards lie at -65, 0 and 65 from the template and
    // four at -130, -65, 0 and 65. Discards do not use this value.
    const float centre = SeatRunsUpwards(seat) ? Pitch(static_cast<std::int32_t>(ids.size()) / 2) : 0.0f;
    for (std::size_t k = 0; k < ids.size(); ++k) {
        engine::Node* card = CardFromTemplate(templ->GetNode(), LineOf(templ), ids[k]);
        const float step = Pitch(static_cast<std::int32_t>(k));
        if (discards) {
            if (DiscardsGoInFront(seat)) {
                card->SetAsFirstSibling();
                card->SetAnchoredPosition({origin.x - step, origin.y});
            } else {
                card->SetAsLastSibling();
                card->SetAnchoredPosition({origin.x + step, origin.y});
            }
        } else if (SeatRunsUpwards(seat)) {
            card->SetAsFirstSibling();
            card->SetAnchoredPosition({origin.x, origin.y + step - centre});
        } else {
            card->SetAsLastSibling();
            card->SetAnchoredPosition({origin.x + step, origin.y});
        }
        AddSpawned(card);
    }
}

void PhomController::StartDeal(std::vector<std::int32_t> ids, bool instant) {
    // A new hand replaces one still being dealt.
    StopDeal();
    deal_ = StartRoutine(dealMyHand(std::move(ids), instant));
}

void PhomController::StopDeal() {
    if (deal_) StopRoutine(deal_);
    deal_ = {};
}

// The ids are taken by value because the routine outlives the call that starts it, and the
// caller's list may be gone after a wait. For the same reason the hand and its template are
// fetched anew after a wait instead of using row and templ again.
engine::Routine PhomController::dealMyHand(std::vector<std::int32_t> ids, bool instant) {
    HandRow* row = hand.Get();
    engine::Image* templ = HandLine(0);
    if (!row || !templ || !row->row) co_return;
    row->SetBlockerShown(true);
    if (instant) {
        const std::vector<engine::Node*> cards = row->LayOut(*templ, ids);
        for (std::size_t i = 0; i < cards.size(); ++i) NameHandCard(cards[i], row->myIdCardList[i] - 1);
        co_await engine::WaitSeconds(0.5f);
        if (HandRow* live = hand.Get()) live->SetBlockerShown(false);
        co_return;
    }
    row->Clear();
    for (std::size_t i = 0; i < ids.size(); ++i) {
        HandRow* live = hand.Get();
        engine::Image* live_templ = HandLine(0);
        if (!live || !live_templ) co_return;
        const float fi = static_cast<float>(i);
        // Each card flies a little longer than the one before: card 0 takes 0.5 s and card 8 takes
        // 0.9 s, with flip times of 0.125 s and 0.205 s. Cards start kDealGap apart without
        // waiting for the previous one to land, and the last argument is true for the final card
        // alone.
        engine::Node* card = live->DealCard(*live_templ, ids[i], TablePoint(kDeckPoint), 0.5f + 0.05f * fi,
                                            kFlipSeconds + 0.01f * fi, i + 1 == ids.size());
        NameHandCard(card, ids[i]);
        co_await engine::WaitSeconds(kDealGap);
    }
}

engine::Routine PhomController::dealToSeat(std::int32_t seat) {
    co_await DealBacksToSeat(seat, deck, kBacksPerSeat, kLineFlight, kDealGap);
    // The seat now holds its cards face down.
    if (TableSeat* view = SeatView(seat)) Show(view->hand.Get(), true);
}

void PhomController::recvStartMatch(core::IncomingPacket& packet) {
    PlayUISound("card_start");
    ClearTable();
    // Seat 0 is left out because the player's own cards come with the board data, which is read
    // from the same packet after the match points.
    for (std::int32_t seat = 1; seat < SeatCount(); ++seat) {
        if (seats.seatOccupied[static_cast<std::size_t>(seat)]) StartRoutine(dealToSeat(seat));
    }
    seats.isPlaying = true;
    loadPlayerMatchPoint(packet);
    ReadBoard(packet, false);
}

void PhomController::recvSetCards(core::IncomingPacket& packet) {
    const std::optional<std::vector<std::int32_t>> ids = ReadSetCards(packet);
    if (ids) StartDeal(*ids, true);
}

// ---- moves ------------------------------------------------------------------

void PhomController::recvMove(core::IncomingPacket& packet) {
    PlayUISound("card_drop");
    const std::optional<MoveFields> move = ReadMove(packet, SeatCount());
    if (!move) return;
    const MoveKind kind = ClassifyMove(*move, seats.mySlot);
    switch (kind) {
        case MoveKind::kDiscardTransfer: discardTransfer(*move); return;
        case MoveKind::kOtherPlayer: otherPlayerMove(*move); return;
        default: break;
    }
    if (PhomHand* own = ownHand.Get()) own->OwnMove(kind, *move);
}

// The target line is counted while the card still lies in its old line. If source and target are
// the same line, the card would count itself, so one is taken off: four cards in the line give
// index 3, the place after the other three. The count must stay ahead of MoveInto.
void PhomController::discardTransfer(const MoveFields& move) {
    const std::optional<std::int32_t> from = seatOfSlot(move.sourceSlot);
    const std::optional<std::int32_t> to = seatOfSlot(move.targetSlot);
    engine::Image* source = from ? DiscardLine(*from) : nullptr;
    engine::Image* target = to ? DiscardLine(*to) : nullptr;
    if (!source || !target) {
        engine::Log::Warning(std::string(kLog) + "a discard passes between slots without a seat; not drawn");
        return;
    }
    engine::Node* card = NewestDiscard(*source, *from);
    if (!card) return;
    // The card joins at the next free place of its new line.
    const std::int32_t cards = CardsInLine(*target) - (source == target ? 1 : 0);
    const std::int32_t seat = *to;
    MoveInto(card, LineOf(target));
    FlyToPlace(card, {static_cast<float>(TransferredDiscardX(seat, cards)), 0}, kLineFlight,
               DiscardsGoInFront(seat));
}

void PhomController::otherPlayerMove(const MoveFields& move) {
    const std::int32_t from_line = move.sourceLine;
    const std::int32_t to_line = move.targetLine;
    const bool own_line = move.sourceSlot == move.targetSlot;
    if (own_line && move.sourceSlot != seats.mySlot) {
        if (const std::optional<std::int32_t> seat = seatOfSlot(move.sourceSlot)) {
            ownLineMove(*seat, to_line, move.ids);
        }
        return;
    }
    if (move.sourceSlot == kDeckSlot) {
        if (move.targetSlot == seats.mySlot) return;
        if (const std::optional<std::int32_t> seat = seatOfSlot(move.targetSlot)) {
            PlayUISound("card_drop");
            FlyBackToSeat(*seat, deck, kLineFlight);
        }
        return;
    }
    // What gets this far with equal slots is a move within the player's own slot, which is not
    // drawn here. Beyond this point the slots differ, and only two routes are drawn: discards to
    // bands is an eat, hand to bands is a send. Any other pair of lines changes nothing on screen.
    if (own_line) return;
    const std::optional<std::int32_t> from = seatOfSlot(move.sourceSlot);
    const std::optional<std::int32_t> to = seatOfSlot(move.targetSlot);
    if (!from || !to) {
        engine::Log::Warning(std::string(kLog) + "a move between slots without a seat; not drawn");
        return;
    }
    const bool to_bands = to_line == static_cast<std::int32_t>(CardLine::kBands);
    if (from_line == static_cast<std::int32_t>(CardLine::kDiscards) && to_bands) {
        otherEat(*to);
    } else if (from_line == static_cast<std::int32_t>(CardLine::kHand) && to_bands) {
        otherSend(*from, *to, move.ids);
    }
}

void PhomController::revealHand(std::int32_t seat, const std::vector<std::int32_t>& ids) {
    engine::Image* templ = HandLine(seat);
    if (!templ) return;
    const std::int32_t n = static_cast<std::int32_t>(ids.size());
    for (std::int32_t i = 0; i < n; ++i) {
        engine::Node* card = CardFromTemplate(templ->GetNode(), LineOf(templ), kBackFaceIndex);
        AddSpawned(card);
        const engine::Vec2 at = card->AnchoredPosition();
        engine::Vec2 target;
        // An upward hand is centred around zero and then lifted by kRevealColumnLift: at a pitch
        // of 65, nine cards run from -260 + 130 = -130 up to 260 + 130 = 390. A sideways hand
        // instead starts from the card's own position.
        if (SeatRunsUpwards(seat)) {
            card->SetAsFirstSibling();
            target = {at.x, Pitch(i - n / 2) + kRevealColumnLift};
        } else {
            card->SetAsLastSibling();
            target = {at.x + Pitch(i), at.y};
        }
        const std::int32_t id = ids[static_cast<std::size_t>(i)];
        engine::Tweens::AnchoredPosition(card, target, kLineFlight)
            .OnComplete([ref = engine::Ref<engine::Node>(card), id] { FlipCard(ref.Get(), id, kFlipSeconds, kFlipSeconds); });
    }
}

void PhomController::ownLineMove(std::int32_t seat, std::int32_t line, const std::vector<std::int32_t>& ids) {
    const bool lay_down = line == static_cast<std::int32_t>(CardLine::kBands);
    const bool discard = line == static_cast<std::int32_t>(CardLine::kDiscards);
    engine::Image* templ = lay_down ? BandLine(seat) : discard ? DiscardLine(seat) : HandLine(seat);
    TableSeat* view = SeatView(seat);
    engine::Node* stack = view ? view->hand.Get() : nullptr;
    engine::Node* container = LineOf(templ);
    if (!templ || !container || !container->Parent()) return;
    // A second lay-down shows the whole new list: what the line showed goes first.
    if (lay_down) {
        for (engine::Node* card : CardsOf(*templ)) engine::Destroy(card);
    }
    const bool vertical = lay_down && SeatRunsUpwards(seat);
    const std::int32_t n = static_cast<std::int32_t>(ids.size());
    for (std::int32_t id : ids) {
        engine::Node* card = CardFromTemplate(templ->GetNode(), container->Parent(), kBackFaceIndex);
        // The pivot is set before the position, because the position places the pivot; sharing the
        // stack's pivot lets the card start on the stack. The pivot tween below leads back to the
        // template's pivot, without which the card would rest beside its place in the line.
        if (stack) {
            card->SetPivot(stack->Pivot());
            card->SetWorldPosition(stack->WorldPosition());
        }
        AddSpawned(card);
        // Read anew for each id, as the previous card has already joined the container through
        // MoveInto. Three cards laid in an empty upward band get places 0, 1 and 2 and, with n / 2
        // = 1 and a pitch of 65, land at -65, 0 and 65.
        const std::int32_t placed = CardsInLine(*templ);
        engine::Vec2 target;
        if (discard) {
            target = {static_cast<float>(DiscardX(seat, placed)), 0};
        } else if (vertical) {
            target = {0, Pitch(placed) - Pitch(n / 2)};
        } else if (seat == 1) {
            target = {static_cast<float>(kDiscardLineEnd) - Pitch(placed), 0};
        } else {
            target = {Pitch(placed), 0};
        }
        // otherEat looks here first; with several ids the last card stays remembered. Laid-down
        // cards leave the reference as it was.
        if (!lay_down) lastDiscard = card;
        MoveInto(card, container);
        engine::Tweens::Pivot(card, templ->GetNode().Pivot(), kLineFlight);
        const bool front = vertical || DiscardsGoInFront(seat);
        FlyToPlace(card, target, kLineFlight, front, [ref = engine::Ref<engine::Node>(card), id] {
            FlipCard(ref.Get(), id, kFlipSeconds, kFlipSeconds);
        });
    }
}

void PhomController::otherEat(std::int32_t eater) {
    ShowEatBanner(eater);
    engine::Image* band = BandLine(eater);
    engine::Node* card = lastDiscard.Get();
    // lastDiscard can be empty or point to a card already marked for destruction; either way the
    // newest discard is looked up from the lines instead. The banner is up by then, so an eat
    // without a card to move still shows who ate.
    if (!card || card->IsDestroyPending()) card = EarlierDiscardFor(eater);
    if (!band || !card) return;
    // The eaten card leaves the discards: a later eat needs a newer discard.
    lastDiscard = nullptr;
    const bool vertical = SeatRunsUpwards(eater);
    // Seats 0 and 1 fill their bands towards the negative side, the others towards the positive.
    // With two cards in the band and a pitch of 65, the eaten card goes to {0, -130} for seat 1,
    // {0, 130} for seat 3 and {130, 0} for seat 2.
    const float sign = eater == 0 || eater == 1 ? -1.0f : 1.0f;
    const float along = sign * Pitch(CardsInLine(*band));
    const engine::Vec2 target = vertical ? engine::Vec2{0, along} : engine::Vec2{along, 0};
    MoveInto(card, LineOf(band));
    const bool front = vertical ? eater == 3 : DiscardsGoInFront(eater);
    FlyToPlace(card, target, kLineFlight, front);
}

void PhomController::otherSend(std::int32_t from, std::int32_t to, const std::vector<std::int32_t>& ids) {
    engine::Image* source = HandLine(from);
    engine::Image* band = BandLine(to);
    engine::Node* source_line = LineOf(source);
    if (!source || !band || !source_line || !source_line->Parent()) return;
    const bool vertical = SeatRunsUpwards(to);
    for (std::int32_t id : ids) {
        engine::Node* card = CardFromTemplate(source->GetNode(), source_line->Parent(), id);
        AddSpawned(card);
        const std::int32_t n = CardsInLine(*band);
        // For an upward band the halving finds the place above a centred line: three cards lie at
        // -65, 0 and 65, and (3 + 1) / 2 = 2 puts the next at 130. A sideways band continues at
        // place n.
        const engine::Vec2 target = vertical ? engine::Vec2{0, Pitch((n + 1) / 2)} : engine::Vec2{Pitch(n), 0};
        MoveInto(card, LineOf(band));
        const bool front = vertical || DiscardsGoInFront(to);
        FlyToPlace(card, target, kLineFlight, front);
    }
}

void PhomController::Bind(engine::Binder& b) {
    // The strings are the names the layout uses: renaming a member needs no layout change, but
    // changing a string does.
    CardTable::Bind(b);
    b.Ref("hand", hand);
    b.Ref("ownHand", ownHand);
    b.List("handLines", handLines);
    b.List("bandLines", bandLines);
    b.List("discardLines", discardLines);
    b.Ref("deck", deck);
    b.Ref("centreText", centreText);
    b.Value("winFont", winFont);
    b.Value("lossFont", lossFont);
    b.Operation("stateBtnActions", &PhomController::stateBtnActions);
}

void PhomController::CheckBindings(std::vector<engine::BindingProblem>& problems) const {
    CardTable::CheckBindings(problems);
    // Without the three parts tested here and the line templates the table cannot draw its cards.
    // centreText raises no problem, so it may be null at run time.
    if (!hand) problems.push_back({"hand", "the own hand row (HandRow) is not bound"});
    if (!ownHand) problems.push_back({"ownHand", "the own hand part (PhomHand) is not bound"});
    if (!deck) problems.push_back({"deck", "the draw pile is not bound"});
    CheckFourLines("handLines", handLines, problems);
    CheckFourLines("bandLines", bandLines, problems);
    CheckFourLines("discardLines", discardLines, problems);
}

}  // namespace tables::phom
