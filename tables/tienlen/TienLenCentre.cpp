/*
 * Draws the cards lying on the table: board data, moves and revealed hands. A move first sends the
 * previous one upwards through EarlierMovesStepUp, then flies its cards to the centre, where
 * LandOnCentre adds them to lastMoveCards so that the next move can push them up in turn. Another
 * seat's cards are made from a template, while own cards are taken out of the HandRow, which must
 * then close its gap. Steps are chained through tween completions, which hold Refs because a card
 * or the table may be destroyed in mid-flight.
 */
#include "tables/tienlen/TLMNControler.h"

#include <algorithm>

#include "core/AppUtils.h"
#include "core/OutgoingPacket.h"
#include "core/ServerConnection.h"
#include "engine/Binder.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/LoadingControl.h"
#include "engine/Input.h"
#include "tables/Cards.h"
#include "tables/CardViews.h"
#include "tables/HandRow.h"
#include "tables/TableNodes.h"
#include "tables/TableSeat.h"

namespace tables::tienlen {

namespace {

// A random tilt between -10 and 10 degrees, so that cards on the centre look thrown down rather
// than laid out.
float TiltDegrees() {
    return static_cast<float>(engine::Random::Range(-10, 10));
}

}  // namespace

// ---- the centre: board data -------------------------------------------------

void TLMNControler::loadBoardData(core::IncomingPacket& packet) {
    // A snapshot shows a match already under way, so everything is placed without the deal's
    // flights.
    ReadBoard(packet, true);
}

void TLMNControler::ReadBoard(core::IncomingPacket& packet, bool instant) {
    // Without a running match the packet is left unread, so callers must have the playing flag set
    // beforehand.
    if (!seats.isPlaying) return;
    for (const BoardEntry& entry : ReadBoardData(packet, SeatCount(), /*has_centre=*/true)) {
        // Stays empty for the centre slot; the group handling below relies on that to tell the
        // centre from a seat.
        std::optional<std::int32_t> seat;
        if (entry.slot != kCentreSlot) {
            seat = seatOfSlot(entry.slot);
            if (!seat) {
                engine::Log::Warning("TLMNControler: the board data's slot " +
                                     std::to_string(entry.slot) + " has no player; not drawn");
                continue;
            }
        }
        for (const BoardGroup& group : entry.groups) {
            // Face-down groups go to their seat, a face-up hand group goes to the own hand if it
            // belongs to seat 0, and face-up groups without a seat go to the centre. Other
            // combinations are not drawn.
            if (group.faceDown) {
                // The routine is started, not awaited, so the seats are dealt side by side instead
                // of one after another.
                if (seat) StartRoutine(dealToSeat(*seat, group.count, instant));
            } else if (seat && *seat == 0 && group.kind == kHandKind) {
                StartRoutine(dealMyHand(group.ids, instant));
            } else if (!seat) {
                LayCentreCards(group.ids);
            }
        }
    }
}

void TLMNControler::LayCentreCards(const std::vector<std::int32_t>& ids) {
    engine::Image* templ = centreCardTemplate.Get();
    engine::Node* holder = lastMoves ? lastMoves->Parent() : nullptr;
    if (!templ || !holder) return;
    for (std::int32_t id : ids) {
        engine::Node* card = MakeCard(templ, templ->GetNode().Parent(), id);
        card->SetLocalEulerAngles({0, 0, TiltDegrees()});
        // Keeping the world position means the change of parent does not shift the card on the
        // screen.
        card->SetParent(holder, engine::KeepWorldPosition::Yes);
        // Counted as the latest move, so the first move after a snapshot steps these cards up like
        // any others.
        lastMoveCards.emplace_back(card);
        // Tracked like dealt cards, so a new match or the table clearing removes them.
        AddSpawned(card);
    }
}

engine::Node* TLMNControler::MakeCard(engine::Image* templ, engine::Node* parent, std::int32_t face) {
    return CardFromTemplate(templ->GetNode(), parent, face);
}

// ---- the centre: moves and reveals --------------------------------------------

void TLMNControler::recvMove(core::IncomingPacket& packet) {
    const Move move = ReadMove(packet, SeatCount());
    PlayUISound("card_drop");
    // The message is read and the sound played before this check; a negative slot draws nothing.
    if (move.slot < 0) return;
    if (move.slot != seats.mySlot) {
        const std::optional<std::int32_t> seat = seatOfSlot(move.slot);
        if (!seat) {
            engine::Log::Warning("TLMNControler: a move of slot " + std::to_string(move.slot) +
                                 ", where nobody sits; not drawn");
            return;
        }
        otherPlayerMove(move.ids, *seat);
        // The count falls by the number of cards in the move, whether or not their animation could
        // be drawn.
        if (TableSeat* view = SeatView(*seat)) view->LowerCount(move.ids.size());
        return;
    }
    HandRow* row = hand.Get();
    // With the flag set, the move was not announced by a reply to "fire", so the player may be
    // handling the cards. It goes through the hand's pending action, replacing one still waiting
    // there.
    if (IsAutoDiscard && row) {
        row->pendingAction.RemoveAll();
        engine::Ref<TLMNControler> self(this);
        const std::vector<std::int32_t> ids = move.ids;
        row->pendingAction.Add([self, ids] {
            if (TLMNControler* table = self.Get()) table->showOwnMove(ids);
        });
        row->runPendingAction();
        return;
    }
    // After a "fire" reply, or without a hand, the move is drawn directly; showOwnMove itself
    // returns if there is no hand.
    showOwnMove(move.ids);
}

void TLMNControler::EarlierMovesStepUp(float rise_seconds, float shrink_to) {
    engine::Node* holder = earlierMoves ? earlierMoves->Parent() : nullptr;
    // The list is copied and emptied at once, so cards of the new move that land during the rise
    // start a fresh list. The old cards join earlierMoveCards when their rise ends, and this
    // method does not move them again.
    const std::vector<engine::Ref<engine::Node>> moving = lastMoveCards;
    lastMoveCards.clear();
    engine::Ref<TLMNControler> self(this);
    for (const auto& ref : moving) {
        engine::Node* card = ref.Get();
        if (!card) continue;
        // The new parent has to be set before the position is read, because anchored positions are
        // relative to the parent. A card then at y = 20 rises to 110.
        if (holder) card->SetParent(holder, engine::KeepWorldPosition::Yes);
        const engine::Vec2 at = card->AnchoredPosition();
        engine::Tweens::AnchoredPosition(card, {at.x, at.y + 90}, rise_seconds).OnComplete([self, ref] {
            if (TLMNControler* table = self.Get()) table->earlierMoveCards.push_back(ref);
        });
        if (shrink_to > 0) engine::Tweens::Scale(card, shrink_to, 1.0f);
    }
}

void TLMNControler::LandOnCentre(engine::Node* card, bool first, float landed_scale) {
    if (!card) return;
    // One flash and one sound per move, however many cards it has.
    if (first) {
        if (engine::Image* flash = landingFlash.Get()) {
            engine::Node& flash_node = flash->GetNode();
            const engine::Vec2 at = card->AnchoredPosition();
            // The flash is placed 150 to the left of the first card and keeps its own height.
            flash_node.SetAnchoredPosition({at.x - 150, flash_node.AnchoredPosition().y});
            // A flash still fading from the last move starts again from its own colour.
            GetWorld().Tweens().Kill(flash, true);
            // Must be read after the kill above: a colour taken in the middle of a fade would be
            // restored as the flash's full colour from then on.
            const engine::Color colour = flash->Color();
            flash_node.SetActive(true);
            PlayUISound("card_drop");
            engine::Ref<engine::Image> flash_ref(flash);
            engine::Tweens::Color(flash, engine::Color::Clear(), 0.5f)
                .SetEase(engine::Ease::InQuint)
                .OnComplete([flash_ref, colour] {
                    // The fade ends fully clear, so the colour is put back while the node is
                    // hidden, ready for the next landing.
                    if (engine::Image* f = flash_ref.Get()) {
                        f->GetNode().SetActive(false);
                        f->SetColor(colour);
                    }
                });
        }
    }
    engine::Ref<engine::Node> ref(card);
    engine::Ref<TLMNControler> self(this);
    // The card settles to its final scale in 0.05 s and only then changes parent and counts as
    // part of the latest move.
    engine::Tweens::Scale(card, landed_scale, 0.05f).OnComplete([self, ref] {
        TLMNControler* table = self.Get();
        engine::Node* c = ref.Get();
        if (!table || !c) return;
        if (engine::Node* holder = table->lastMoves ? table->lastMoves->Parent() : nullptr) {
            c->SetParent(holder, engine::KeepWorldPosition::Yes);
        }
        table->lastMoveCards.push_back(ref);
    });
}

void TLMNControler::otherPlayerMove(const std::vector<std::int32_t>& ids, std::int32_t seat) {
    TableSeat* view = SeatView(seat);
    engine::Image* templ = centreCardTemplate.Get();
    engine::Node* moving_parent = centreAnchor ? centreAnchor->Parent() : nullptr;
    if (!view || !templ || !moving_parent) return;
    // Must run before the new cards land, since it takes whatever lastMoveCards holds at that
    // moment.
    EarlierMovesStepUp();
    const engine::Vec2 c = CentrePoint();
    const float n = static_cast<float>(ids.size());
    // Cards start from the seat's card template, or from the seat itself when it has none.
    const engine::Vec3 start = view->cardTemplate ? view->cardTemplate->GetNode().WorldPosition()
                                                  : view->GetNode().WorldPosition();
    engine::Ref<TLMNControler> self(this);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        engine::Node* card = MakeCard(templ, moving_parent, ids[i]);
        // In flight the card is a third larger; LandOnCentre brings it down to 1.0.
        card->SetLocalScale({1.3333f, 1.3333f, 1});
        card->SetLocalEulerAngles({0, 0, TiltDegrees()});
        card->SetWorldPosition(start);
        AddSpawned(card);
        // Cards stand 65 apart, starting half the row's width left of the centre. With three cards
        // and c.x = 0 they land at -97.5, -32.5 and 32.5.
        const engine::Vec2 target{c.x + kMoveStep * static_cast<float>(i) - kMoveStep * n / 2, c.y};
        engine::Ref<engine::Node> ref(card);
        const bool first = i == 0;
        engine::Tweens::AnchoredPosition(card, target, 0.5f).OnComplete([self, ref, first] {
            if (TLMNControler* table = self.Get()) table->LandOnCentre(ref.Get(), first, 1.0f);
        });
    }
}

void TLMNControler::otherPlayerShow(const std::vector<std::int32_t>& ids, std::int32_t seat) {
    TableSeat* view = SeatView(seat);
    if (!view || !view->revealArea || !view->cardTemplate) return;
    engine::Node* area = view->revealArea.Get();
    engine::Image* templ = view->cardTemplate.Get();
    const bool vertical = view->RunsUpwards();
    // The step runs along one axis only, the other staying 0. Three cards in an upward seat end at
    // y = -82.5, -27.5 and 27.5, all with x = 0.
    const engine::Vec2 d = vertical ? engine::Vec2{0, kRevealStep} : engine::Vec2{kRevealStep, 0};
    const float n = static_cast<float>(ids.size());
    for (std::size_t i = 0; i < ids.size(); ++i) {
        engine::Node* card = MakeCard(templ, area, ids[i]);
        if (engine::Node* border = card->ChildCount() > 0 ? card->Child(0) : nullptr) border->SetActive(false);
        card->SetWorldPosition(templ->GetNode().WorldPosition());
        card->SetLocalScale({0.75f, 0.75f, 1});
        // In an upward row each later card is put before its siblings, which reverses their order
        // compared with a sideways row.
        if (vertical) card->SetAsFirstSibling();
        AddSpawned(card);
        const float k = static_cast<float>(i);
        engine::Tweens::AnchoredPosition(card, {d.x * k - d.x * n / 2, d.y * k - d.y * n / 2}, 0.5f);
    }
}

void TLMNControler::showOwnMove(const std::vector<std::int32_t>& ids) {
    // Set before the early return, so each own move uses up the "fire" reply; the next one counts
    // as made by the server unless another reply clears the flag.
    IsAutoDiscard = true;
    HandRow* row = hand.Get();
    engine::Node* moving_parent = centreAnchor ? centreAnchor->Parent() : nullptr;
    if (!row || !moving_parent) return;
    // Blocks input while cards leave the hand, because the indexes of the remaining cards change;
    // it is lifted when the hand has closed up.
    row->SetBlockerShown(true);
    EarlierMovesStepUp();
    const engine::Vec2 c = CentrePoint();
    const float n = static_cast<float>(ids.size());
    engine::Ref<TLMNControler> self(this);
    // Counts the cards really taken out of the hand. Unlike i it skips missing cards, so the first
    // card found still triggers the flash and the closing of the hand, even when ids[0] is absent.
    std::size_t moved = 0;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        // The hand numbers its cards one higher than the message does: id 0 is looked up as 1.
        const std::optional<std::size_t> k = row->IndexOf(ids[i] + 1);
        if (!k) {
            engine::Log::Warning("TLMNControler: the own move's card " + std::to_string(ids[i]) +
                                 " is not in the hand; skipped");
            continue;
        }
        const HandCardView view = row->RemoveAt(*k);
        engine::Node* card = view.card.Get();
        if (!card) continue;
        // The card leaves the hand for good, so its hand control goes with it and it stops
        // reacting as a hand card.
        if (HandCardCtrl* control = card->GetComponent<HandCardCtrl>()) engine::Destroy(control);
        card->SetParent(moving_parent, engine::KeepWorldPosition::Yes);
        // Uses i rather than moved, so a skipped card leaves its place in the row empty.
        const engine::Vec2 target{c.x + kMoveStep * static_cast<float>(i) - kMoveStep * n / 2, c.y};
        engine::Tweens::LocalRotate(card, {0, 0, TiltDegrees()}, 0.5f);
        engine::Ref<engine::Node> ref(card);
        const bool first = moved == 0;
        ++moved;
        engine::Tweens::AnchoredPosition(card, target, 0.5f).OnComplete([self, ref, first] {
            TLMNControler* table = self.Get();
            if (!table) return;
            table->LandOnCentre(ref.Get(), first, 0.75f);
            if (!first) return;
            // The rest of the hand closes up once, when the first card lands.
            HandRow* h = table->hand.Get();
            if (!h) return;
            // With no cards left there is no closing tween whose end could lift the blocker, so it
            // is lifted here.
            if (h->Size() == 0) {
                h->SetBlockerShown(false);
            } else {
                engine::Ref<HandRow> hand_ref(h);
                for (std::size_t j = 0; j < h->playerCardList.size(); ++j) {
                    engine::Node* rest = h->playerCardList[j].card.Get();
                    if (!rest) continue;
                    // The played cards were removed from the list before this runs, so j is
                    // already the new index and RestPosition gives the closed-up place.
                    auto tween = engine::Tweens::AnchoredPosition(rest, h->RestPosition(j), 0.25f);
                    // Lifting the blocker hangs on the last card's tween alone, so input returns
                    // once, at the end of the movement.
                    if (j + 1 == h->playerCardList.size()) {
                        tween.OnComplete([hand_ref] {
                            if (HandRow* live = hand_ref.Get()) live->SetBlockerShown(false);
                        });
                    }
                }
            }
            h->pendingAction.RemoveAll();
        });
    }
    // If no card was found, no landing will follow to lift the blocker, so it has to happen here.
    if (moved == 0) row->SetBlockerShown(false);
}

void TLMNControler::showOwnReveal(const std::vector<std::int32_t>& ids) {
    IsAutoDiscard = true;
    HandRow* row = hand.Get();
    TableSeat* own = SeatView(0);
    if (!row || !own || !own->revealArea) return;
    engine::Node* area = own->revealArea.Get();
    const float n = static_cast<float>(ids.size());
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const std::optional<std::size_t> k = row->IndexOf(ids[i] + 1);
        // Cards not in the hand are passed over silently, but their place in the row stays free
        // because x is worked out from i.
        if (!k) continue;
        const HandCardView view = row->RemoveAt(*k);
        engine::Node* card = view.card.Get();
        if (!card) continue;
        if (HandCardCtrl* control = card->GetComponent<HandCardCtrl>()) engine::Destroy(control);
        card->SetParent(area, engine::KeepWorldPosition::Yes);
        engine::Ref<engine::Node> ref(card);
        // The row starts one step further right than a move's does: three cards end at -32.5, 32.5
        // and 97.5 in the reveal area.
        const float x = kMoveStep * (static_cast<float>(i) + 1) - kMoveStep * n / 2;
        // The card shrinks to 0.75 only after reaching its place, through a Ref since it may be
        // destroyed on the way.
        engine::Tweens::AnchoredPosition(card, {x, 0}, 0.25f).OnComplete([ref] {
            if (engine::Node* c = ref.Get()) engine::Tweens::Scale(c, 0.75f, 0.05f);
        });
    }
    row->pendingAction.RemoveAll();
}

void TLMNControler::recvClearCards(core::IncomingPacket&) {
    // Clears the centre during a match; hands and result texts stay as they are.
    DestroyAll(earlierMoveCards);
    DestroyAll(lastMoveCards);
}

}  // namespace tables::tienlen
