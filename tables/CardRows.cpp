/*
 * Lays out each seat's cards and keeps them in two maps by seat: one grows batch by batch as cards
 * are dealt, the other holds a hand laid out whole. The number of cards already dealt decides
 * where the next batch starts, so the maps must be emptied whenever the cards leave the table. The
 * maps hold references only; the nodes are also registered with the table.
 */
#include "tables/CardRows.h"

#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "tables/CardViews.h"
#include "tables/Cards.h"
#include "tables/GameTable.h"
#include "tables/TableNodes.h"

namespace tables {

namespace {

constexpr float kOwnStep = 120;
constexpr float kSeatStep = 65;
constexpr float kRightRowStart = 260;
constexpr engine::Vec2 kCorner{0, 0};

float ScaleOf(std::int32_t seat) {
    return seat == 0 ? CardRows::kOwnCardScale : 1.0f;
}

// The last card of a batch hides the dealing marker when it is done.
std::function<void()> HideWhenLast(bool last, const engine::Ref<engine::Node>& dealing) {
    // Captures by value, since the callback runs after the dealing call has returned.
    return [last, dealing] {
        if (last) Show(dealing, false);
    };
}

}  // namespace

// For k = 3 the player's row gives 360, seat 1 gives 260 - 195 = 65 and seat 3 gives 195.
engine::Vec2 CardRows::Slot(std::int32_t seat, std::size_t k) {
    const auto index = static_cast<float>(k);
    if (seat == 0) return {kOwnStep * index, 0};
    if (RunsLeft(seat)) return {kRightRowStart - kSeatStep * index, 0};
    return {kSeatStep * index, 0};
}

std::vector<engine::Node*> CardRows::Deal(GameTable& table, const engine::Node& deck, engine::Node& row,
                                          std::int32_t seat, const std::vector<std::int32_t>& ids, DealLook look,
                                          const engine::Ref<engine::Node>& dealing) {
    std::vector<engine::Node*> added;
    // Leaves before the marker is shown, as no card would be there to hide it again.
    if (ids.empty()) return added;
    const float scale = ScaleOf(seat);
    std::vector<RowCard>& cards = dealt_[seat];
    // Taken before the loop adds cards: after a batch of two, the next card for seat 0 goes to
    // slot 2, at 240.
    const std::size_t k0 = cards.size();
    if (look.animate) Show(dealing, true);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const std::int32_t id = ids[i];
        engine::Node* card = CardFromTemplate(deck, deck.Parent(), kBackFaceIndex);
        if (auto* image = card->GetComponent<engine::Image>()) image->SetRaycastTarget(false);
        table.AddSpawned(card);
        cards.push_back({engine::Ref<engine::Node>(card), id});
        added.push_back(card);
        // Keeping the world position lets the card start its slide from the deck although it now
        // belongs to the row.
        card->SetParent(&row, engine::KeepWorldPosition::Yes);
        if (RunsLeft(seat)) card->SetAsFirstSibling();
        const engine::Vec2 to = Slot(seat, k0 + i);
        if (!look.animate) {
            card->SetLocalScale({scale, scale, 1});
            card->SetAnchors(kCorner, kCorner);
            card->SetPivot(kCorner);
            card->SetAnchoredPosition(to);
            ShowCardFace(card, id);
            continue;
        }
        const float step = static_cast<float>(i);
        engine::Tweens::Scale(card, scale, 0.05f);
        // Slot's positions count from the corner, so anchors and pivot have to move there along
        // with the card. A flight of 0.5 makes three cards slide for 0.5, 0.55 and 0.6 s.
        engine::Tweens::AnchorMin(card, kCorner, 0.25f);
        engine::Tweens::AnchorMax(card, kCorner, 0.25f);
        engine::Tweens::Pivot(card, kCorner, 0.25f);
        engine::Tweens::AnchoredPosition(card, to, look.flight + 0.05f * step);
        FlipCard(card, id, 0.25f + 0.01f * step, 0.125f, HideWhenLast(i + 1 == ids.size(), dealing));
    }
    return added;
}

void CardRows::ShowHand(GameTable& table, const engine::Node& deck, engine::Node& row, std::int32_t seat,
                        const std::vector<std::int32_t>& ids, const engine::Ref<engine::Node>& dealing) {
    // Only this seat's cards give way: the hands shown before stay.
    ClearSeat(seat);
    const float scale = ScaleOf(seat);
    Show(dealing, true);
    std::vector<RowCard>& shown = shown_[seat];
    for (std::size_t i = 0; i < ids.size(); ++i) {
        engine::Node* card = CardFromTemplate(deck, &row, ids[i]);
        if (engine::Node* mark = card->ChildCount() > 0 ? card->Child(0) : nullptr) mark->SetActive(false);
        card->SetLocalScale({scale, scale, 1});
        card->SetAnchors(kCorner, kCorner);
        card->SetPivot(kCorner);
        card->SetLocalEulerAngles({0, 0, 0});
        // The whole hand starts stacked on slot 0 and fans out. Seat 0's third card slides from 0
        // to 240 in 0.35 s; the last card has the longest slide, so its completion can hide the
        // marker.
        card->SetAnchoredPosition(RunsLeft(seat) ? engine::Vec2{kRightRowStart, 0} : engine::Vec2{0, 0});
        if (RunsLeft(seat)) card->SetAsFirstSibling();
        table.AddSpawned(card);
        shown.push_back({engine::Ref<engine::Node>(card), ids[i]});
        engine::Tweens::AnchoredPosition(card, Slot(seat, i), 0.25f + 0.05f * static_cast<float>(i))
            .OnComplete(HideWhenLast(i + 1 == ids.size(), dealing));
    }
    // An empty hand starts no slide, so the marker shown above is hidden here.
    if (ids.empty()) Show(dealing, false);
}

// A seat without an entry gets a shared empty list, and the lookup adds nothing to the map. The
// reference follows later deals and must not be kept past Forget.
const std::vector<RowCard>& CardRows::Dealt(std::int32_t seat) const {
    static const std::vector<RowCard> kNone;
    const auto it = dealt_.find(seat);
    return it == dealt_.end() ? kNone : it->second;
}

const std::vector<RowCard>& CardRows::Shown(std::int32_t seat) const {
    static const std::vector<RowCard> kNone;
    const auto it = shown_.find(seat);
    return it == shown_.end() ? kNone : it->second;
}

std::vector<RowCard> CardRows::CardsOf(std::int32_t seat) const {
    std::vector<RowCard> cards = Dealt(seat);
    const std::vector<RowCard>& shown = Shown(seat);
    cards.insert(cards.end(), shown.begin(), shown.end());
    return cards;
}

// Empties both lists, so Dealt counts 0 after ShowHand's clearing and the next Deal starts again
// at slot 0.
void CardRows::ClearSeat(std::int32_t seat) {
    for (auto* rows : {&dealt_, &shown_}) {
        const auto it = rows->find(seat);
        if (it == rows->end()) continue;
        for (RowCard& card : it->second) engine::Destroy(card.node.Get());
        it->second.clear();
    }
}

// Destroys no node: cards still on the table would be out of ClearSeat's reach, and new ones would
// be laid over them.
void CardRows::Forget() {
    dealt_.clear();
    shown_.clear();
}

}  // namespace tables
