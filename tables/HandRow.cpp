/*
 * Keeps a player's hand as card numbers and card views in matching order, and turns pointer events
 * on single cards into selection, swaps and dealing animations. A press records the card, a drag
 * lifts it out of the row, hovering records a possible partner, and the release hands both records
 * to the row, which swaps the list entries first and slides the nodes afterwards. The end of a
 * swap raises the held-back table action, so an action started in mid-drag runs only when the
 * lists have settled. Cards and row hold each other through weak references, which are looked up
 * again inside tween callbacks.
 */
#include "tables/HandRow.h"

#include <algorithm>
#include <utility>

#include "engine/Binder.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "tables/Cards.h"
#include "tables/CardViews.h"
#include "tables/TableNodes.h"

namespace tables {

namespace {

constexpr const char* kSlideId = "handSwap";

engine::Node* FirstChild(engine::Node* node) {
    return node && node->ChildCount() > 0 ? node->Child(0) : nullptr;
}


}  // namespace

// ---- HandRow ----------------------------------------------------------------

bool HandRow::Add(engine::Node* card, std::int32_t number) {
    return Insert(card, number, myIdCardList.size());
}

// The number is checked before either list is touched, so a refused card leaves the hand as it was
// and stays with the caller, who destroys it in LayOut and Deal. The index is clamped: index 9 in
// a hand of 3 inserts at 3.
bool HandRow::Insert(engine::Node* card, std::int32_t number, std::size_t index) {
    if (!card || !IsCardId(number - 1)) {
        engine::Log::Warning("Hand: card number " + std::to_string(number) + " is no card; not added");
        return false;
    }
    auto* image = card->GetComponent<engine::Image>();
    HandCardView view;
    view.card = card;
    view.image = image;
    view.border = FirstChild(card);
    // Without this link the control cannot report presses and drags to the row.
    if (HandCardCtrl* control = card->GetComponent<HandCardCtrl>()) {
        control->hand = this;
        control->border = view.border;
    }
    const std::size_t at = std::min(index, myIdCardList.size());
    myIdCardList.insert(myIdCardList.begin() + static_cast<std::ptrdiff_t>(at), number);
    playerCardList.insert(playerCardList.begin() + static_cast<std::ptrdiff_t>(at), view);
    return true;
}

void HandRow::Clear() {
    for (const HandCardView& view : playerCardList) engine::Destroy(view.card.Get());
    myIdCardList.clear();
    playerCardList.clear();
}

std::optional<std::size_t> HandRow::IndexOf(std::int32_t number) const {
    for (std::size_t i = 0; i < myIdCardList.size(); ++i) {
        if (myIdCardList[i] == number) return i;
    }
    return std::nullopt;
}

// at() throws for a bad index before anything is erased, so the lists cannot get out of step here.
// The card node is not destroyed; the returned view is the caller's to deal with.
HandCardView HandRow::RemoveAt(std::size_t index) {
    HandCardView view = playerCardList.at(index);
    playerCardList.erase(playerCardList.begin() + static_cast<std::ptrdiff_t>(index));
    myIdCardList.erase(myIdCardList.begin() + static_cast<std::ptrdiff_t>(index));
    return view;
}

// Selection is read from the node's position: a card raised to 65 lies inside the open band from
// 50 to 80, one resting at 0 does not. A bad index or a destroyed card counts as not selected.
bool HandRow::IsSelected(std::size_t index) const {
    if (index >= playerCardList.size()) return false;
    engine::Node* card = playerCardList[index].card.Get();
    return card && IsSelectedHeight(card->AnchoredPosition().y);
}

std::vector<std::int32_t> HandRow::SelectedIds() const {
    std::vector<std::int32_t> ids;
    for (std::size_t i = 0; i < myIdCardList.size(); ++i) {
        if (IsSelected(i)) ids.push_back(myIdCardList[i] - 1);
    }
    return ids;
}

void HandRow::LowerSelected() {
    for (std::size_t i = 0; i < playerCardList.size(); ++i) {
        if (!IsSelected(i)) continue;
        // IsSelected has already ruled out a destroyed card, so the pointer is used without
        // another check.
        engine::Node* card = playerCardList[i].card.Get();
        card->SetAnchoredPosition({card->AnchoredPosition().x, 0});
    }
}

// An entry with append 0 starts a new list, which puts the pressed card at index 0. The swap and
// both remove methods rely on that place; hovered cards follow from index 1.
void HandRow::addCardPrepare(const PreparedCard& card) {
    if (card.append == 0) cardPrepareList.clear();
    cardPrepareList.push_back(card);
}

// Drops the oldest hovered entry. If the pointer enters B before it leaves A, the list is pressed,
// A, B, and this leaves pressed, B.
void HandRow::removeCardPrepare() {
    if (cardPrepareList.size() > 1) cardPrepareList.erase(cardPrepareList.begin() + 1);
}

void HandRow::removeCardPrepare(const engine::Node* card) {
    for (std::size_t i = 1; i < cardPrepareList.size(); ++i) {
        if (cardPrepareList[i].card.Get() == card) {
            cardPrepareList.erase(cardPrepareList.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

void HandRow::SetBlockerShown(bool shown) {
    Show(inputBlocker, shown);
}

namespace {

}  // namespace

HandRow::Layout HandRow::SpacedRow(float spacing) {
    return [spacing](std::size_t index) { return engine::Vec2{spacing * static_cast<float>(index), 0}; };
}

// Walks down the rows, taking each row's count off the index. With counts 3, 5, 5, index 9 becomes
// 6 in row 1 and then 1 in row 2, so the card lies at x = spacing and y = -2 * row_gap. The walk
// stops at the last row, where surplus cards continue to the right; empty counts give a single
// row.
HandRow::Layout HandRow::Rows(std::vector<std::size_t> counts, float spacing, float row_gap) {
    return [counts = std::move(counts), spacing, row_gap](std::size_t index) {
        std::size_t row = 0;
        while (row + 1 < counts.size() && index >= counts[row]) index -= counts[row++];
        return engine::Vec2{spacing * static_cast<float>(index), -row_gap * static_cast<float>(row)};
    };
}

std::vector<engine::Node*> HandRow::LayOut(const engine::Image& templ, const std::vector<std::int32_t>& ids) {
    Clear();
    std::vector<engine::Node*> cards;
    engine::Node* row_node = row.Get();
    if (!row_node) return cards;
    for (std::int32_t id : ids) {
        engine::Node* card = CardFromTemplate(templ.GetNode(), row_node, id);
        // Size() is read before Add, so it is the index this card is about to take. A refused id
        // does not advance it, and the next card fills the same place without a gap.
        card->SetAnchoredPosition(RestPosition(Size()));
        if (!Add(card, id + 1)) {
            engine::Destroy(card);
            continue;
        }
        cards.push_back(card);
    }
    return cards;
}

engine::Node* HandRow::DealCard(const engine::Image& templ, std::int32_t id, engine::Vec2 from, float seconds,
                                float turn_seconds, bool last) {
    return Deal(templ, id, Size(), Size(), from, seconds, turn_seconds, last);
}

engine::Node* HandRow::DealCardAt(const engine::Image& templ, std::int32_t id, std::size_t place, engine::Vec2 from,
                                  float seconds, float turn_seconds, bool last) {
    // Inserting at 0 while flying to `place` suits dealing from the back: cards for places 2, 1
    // and 0 end up at indices 2, 1 and 0 once all three are in.
    return Deal(templ, id, 0, place, from, seconds, turn_seconds, last);
}

engine::Node* HandRow::Deal(const engine::Image& templ, std::int32_t id, std::size_t at, std::size_t place,
                            engine::Vec2 from, float seconds, float turn_seconds, bool last) {
    engine::Node* row_node = row.Get();
    if (!row_node || !row_node->Parent()) return nullptr;
    // The card is created under the row's parent because `from` is given in that parent's
    // coordinates. It moves into the row only after it is placed and accepted, keeping its world
    // position, so that the flight can aim at a rest position in row coordinates.
    engine::Node* card = CardFromTemplate(templ.GetNode(), row_node->Parent(), kBackFaceIndex);
    card->SetAnchoredPosition(from);
    if (!Insert(card, id + 1, at)) {
        engine::Destroy(card);
        return nullptr;
    }
    card->SetParent(row_node, engine::KeepWorldPosition::Yes);
    card->SetAsLastSibling();
    // The card or the hand may be destroyed during the flight or the flip, so the callbacks hold
    // weak references and look them up again.
    engine::Ref<engine::Node> card_ref(card);
    engine::Ref<HandRow> hand_ref(this);
    engine::Tweens::AnchoredPosition(card, RestPosition(place), seconds)
        .OnComplete([card_ref, hand_ref, id, last, turn_seconds] {
            engine::Node* c = card_ref.Get();
            if (!c) return;
            FlipCard(c, id, turn_seconds, 0.125f, [hand_ref, last] {
                if (HandRow* h = hand_ref.Get(); h && last) h->SetBlockerShown(false);
            });
        });
    return card;
}

// The list is cleared and the flag set before the event is raised, so a listener finds a hand that
// already counts as finished.
void HandRow::FinishSwap() {
    cardPrepareList.clear();
    _isAnimationFinish = true;
    pendingAction.Invoke();
}

// The flag goes down first, which makes waitPlayActionFinished wait. Every way out must therefore
// reach FinishSwap, directly or when the second slide completes; a new early return without it
// would hold the table's action back.
void HandRow::swapPrepareCard() {
    _isAnimationFinish = false;
    if (cardPrepareList.empty()) {
        FinishSwap();
        return;
    }
    // Copied, because FinishSwap clears the list the entry lives in.
    const PreparedCard first = cardPrepareList[0];
    auto put_back = [&first] {
        engine::Node* card = first.card.Get();
        engine::Node* parent = first.parent.Get();
        if (!card || !parent || card->IsDestroyPending()) return;
        // The recorded position belongs to the original parent's coordinates, so the world
        // position is not kept and the anchored position is set afterwards.
        card->SetParent(parent, engine::KeepWorldPosition::No);
        card->SetSiblingIndex(first.siblingIndex);
        card->SetAnchoredPosition(first.position);
    };
    if (cardPrepareList.size() < 2) {
        put_back();
        FinishSwap();
        return;
    }
    const PreparedCard second = cardPrepareList[1];
    const std::optional<std::int32_t> a = CardNumberOfFace(first.faceName);
    const std::optional<std::int32_t> b = CardNumberOfFace(second.faceName);
    // The largest size_t cannot be a real index, so this one value covers both a face that gives
    // no number and a number that is no longer in the hand.
    constexpr std::size_t kNotInHand = static_cast<std::size_t>(-1);
    const std::size_t i = a ? IndexOf(*a).value_or(kNotInHand) : kNotInHand;
    const std::size_t j = b ? IndexOf(*b).value_or(kNotInHand) : kNotInHand;
    if (i == kNotInHand || j == kNotInHand || !first.card || !second.card) {
        // One of the two left the hand during the drag (an own move that
        // could not wait): no swap; the pressed card goes back to its place
        // when it is still in the hand.
        if (i != kNotInHand) put_back();
        FinishSwap();
        return;
    }
    // The lists change before the animation starts, so anything that reads the hand during the
    // slide already sees the new order.
    myIdCardList[i] = *b;
    myIdCardList[j] = *a;
    std::swap(playerCardList[i], playerCardList[j]);
    SetBlockerShown(true);

    engine::Node* moving = first.card.Get();
    engine::Node* other = second.card.Get();
    engine::TweenSystem& tweens = GetWorld().Tweens();

    // The drag left the card under the row's parent. Keeping its world position lets the slide
    // start where the card was released.
    if (engine::Node* parent = second.parent.Get()) moving->SetParent(parent, engine::KeepWorldPosition::Yes);
    moving->SetSiblingIndex(second.siblingIndex);
    // An earlier tween on this card must end first, or two tweens would write the same position.
    tweens.Kill(moving, true);
    engine::Ref<engine::Node> first_border = first.border;
    // Each card ends at the height of its new place (its row, in a hand of
    // rows), raised there when it was raised before.
    const float moving_y = RestPosition(j).y + (first.raised ? kRaisedY : 0);
    const float other_y = RestPosition(i).y + (second.raised ? kRaisedY : 0);
    engine::Ref<engine::Node> moving_ref(moving);
    // The slide aims at the other card's recorded position, and the height is corrected on
    // landing. Say a lowered card from index 1 is dropped on a raised one at index 3 in a single
    // row: it flies to (270, 65) and then drops to y 0, while the other flies to (90, 0) and then
    // rises to 65.
    engine::Tweens::AnchoredPosition(moving, second.position, kSwapSeconds)
        .SetId(this, kSlideId)
        .OnComplete([moving_ref, first_border, moving_y] {
            Show(first_border, false);
            if (engine::Node* card = moving_ref.Get()) card->SetAnchoredPosition({card->AnchoredPosition().x, moving_y});
        });

    // Drawn on top while it slides; the completion callback gives it the pressed card's old
    // sibling index.
    other->SetAsLastSibling();
    tweens.Kill(other, true);
    engine::Ref<engine::Node> other_ref(other);
    engine::Ref<HandRow> self(this);
    const int first_sibling = first.siblingIndex;
    engine::Ref<engine::Node> second_border = second.border;
    engine::Tweens::AnchoredPosition(other, first.position, kSwapSeconds)
        .SetId(this, kSlideId)
        .OnComplete([self, other_ref, first_sibling, second_border, other_y] {
            if (engine::Node* card = other_ref.Get()) {
                card->SetSiblingIndex(first_sibling);
                card->SetAnchoredPosition({card->AnchoredPosition().x, other_y});
            }
            Show(second_border, false);
            // Only this second slide finishes the swap. Both slides take the same time, and the
            // blocker stays up until here.
            if (HandRow* hand = self.Get()) {
                hand->SetBlockerShown(false);
                hand->FinishSwap();
            }
        });
}

HandCardCtrl* HandRow::ControlOf(const HandCardView& view) {
    engine::Node* card = view.card.Get();
    return card ? card->GetComponent<HandCardCtrl>() : nullptr;
}

void HandRow::runPendingAction() {
    if (isDragging) {
        EndDrag();
        return;
    }
    StartRoutine(waitPlayActionFinished());
}

// EndProcess returns at once for cards that are not pressed, so calling it on the whole hand
// releases just the pressed one. That release clears isDragging, so a flag still set afterwards
// means that no card in the list was able to end the drag.
void HandRow::EndDrag() {
    if (!isDragging) return;
    // Copies: a release may change the list.
    const std::vector<HandCardView> cards = playerCardList;
    for (const HandCardView& view : cards) {
        if (HandCardCtrl* control = ControlOf(view)) control->EndProcess();
    }
    if (isDragging) {
        // The pressed card has left the hand: nothing will release it.
        isDragging = false;
        FinishSwap();
    }
}

// The order matters: EndDrag may itself start a swap slide, which the Kill then completes. The
// other way round, that slide would still be running on return.
void HandRow::Settle() {
    EndDrag();
    GetWorld().Tweens().Kill(this, kSlideId, true);
}

// The flag is tested before the first wait, so with no swap running the routine raises the action
// without waiting a frame.
engine::Routine HandRow::waitPlayActionFinished() {
    while (!IsPlayActionFinished()) co_await engine::NextFrame();
    pendingAction.Invoke();
}

void HandRow::Bind(engine::Binder& b) {
    b.Ref("row", row);
    b.Ref("inputBlocker", inputBlocker);
}

// ---- HandCardCtrl -----------------------------------------------------------

void HandCardCtrl::Awake() {
    // A border that is already set, by the layout or by HandRow::Insert, is kept; the first child
    // is only the fallback.
    if (!border) border = FirstChild(&GetNode());
    Show(border, false);
}

bool HandCardCtrl::HandIsDragging() const {
    const HandRow* row = hand.Get();
    return row && row->isDragging;
}

void HandCardCtrl::SetCatchesPointer(bool on) {
    if (auto* graphic = GetNode().GetComponent<engine::Graphic>()) graphic->SetRaycastTarget(on);
}

// Takes a snapshot of where the card is now. For the pressed card this has to happen on pointer
// down, since OnBeginDrag changes its parent and with it the sibling index and position that a
// swap or a put-back needs.
PreparedCard HandCardCtrl::Prepared(std::int32_t append) const {
    PreparedCard card;
    card.append = append;
    engine::Node& node = GetNode();
    card.card = &node;
    card.parent = node.Parent();
    card.siblingIndex = node.SiblingIndex();
    card.position = node.AnchoredPosition();
    card.border = border;
    if (auto* image = node.GetComponent<engine::Image>()) card.faceName = image->Sprite();
    card.raised = isRaised;
    return card;
}

void HandCardCtrl::OnPointerClick(const engine::PointerEvent&) {
    if (HandIsDragging() || tapRule == TapRule::None) return;
    engine::Node& node = GetNode();
    const engine::Vec2 position = node.AnchoredPosition();
    // This rule sets absolute heights for a selected card: 65 goes to 0. It updates isRaised as
    // well, because a swap computes the landing height from that flag.
    if (tapRule == TapRule::ByHeight) {
        if (HandRow::IsSelectedHeight(position.y)) {
            node.SetAnchoredPosition({position.x, 0});
            isRaised = false;
        } else {
            node.SetAnchoredPosition({position.x, position.y + HandRow::kRaisedY});
            isRaised = true;
        }
    } else {
        // Moves by a difference instead of to a fixed height, so the card's base height is
        // preserved.
        node.SetAnchoredPosition(
            {position.x, position.y + (isRaised ? -HandRow::kRaisedY : HandRow::kRaisedY)});
        isRaised = !isRaised;
    }
    Show(border, false);
}

void HandCardCtrl::OnPointerDown(const engine::PointerEvent&) {
    // A press on another card during a drag is ignored; recording it would clear the list and lose
    // the dragged card's entry.
    if (HandIsDragging()) return;
    isPressed = true;
    if (HandRow* row = hand.Get()) row->addCardPrepare(Prepared(0));
}

void HandCardCtrl::OnBeginDrag(const engine::PointerEvent&) {
    if (HandIsDragging()) return;
    isPressed = true;
    dragBegan = true;
    if (HandRow* row = hand.Get()) {
        row->isDragging = true;
        row->dragStarted.Invoke();
    }
    engine::Node& node = GetNode();
    if (engine::Node* row_node = node.Parent(); row_node && row_node->Parent()) {
        // Lifted out of the row so it can move apart from its neighbours; swapPrepareCard puts it
        // back under a row node.
        node.SetParent(row_node->Parent(), engine::KeepWorldPosition::Yes);
    }
    // The dragged card lies near the pointer and must not catch it, or the cards beneath would get
    // no enter events. OnEndDrag turns this on again.
    SetCatchesPointer(false);
}

void HandCardCtrl::OnDrag(const engine::PointerEvent& event) {
    if (!isPressed) return;
    Show(border, true);
    if (dragRule == DragRule::CanvasOffset) {
        const engine::Vec2 at = event.canvas_position - dragOffset;
        GetNode().SetWorldPosition({at.x, at.y, 0});
        return;
    }
    // With the pointer at (400, 300) and the default offset (55, 75), TwiceOffset puts the card at
    // (290, 150) and OnceOffset at (345, 225), both relative to its current parent.
    const engine::Vec2 offset = dragRule == DragRule::TwiceOffset ? dragOffset + dragOffset : dragOffset;
    GetNode().SetAnchoredPosition(event.canvas_position - offset);
}

void HandCardCtrl::OnPointerEnter(const engine::PointerEvent&) {
    // Hovering counts only during a drag, and the dragged card itself cannot become its own
    // partner.
    if (!HandIsDragging() || isPressed) return;
    Show(border, true);
    if (HandRow* row = hand.Get()) row->addCardPrepare(Prepared(1));
}

void HandCardCtrl::OnPointerExit(const engine::PointerEvent&) {
    if (!HandIsDragging() || isPressed) return;
    Show(border, false);
    HandRow* row = hand.Get();
    if (!row) return;
    if (exitRule == ExitRule::ExitedCard) {
        row->removeCardPrepare(&GetNode());
    } else {
        row->removeCardPrepare();
    }
}

void HandCardCtrl::OnPointerUp(const engine::PointerEvent&) {
    EndProcess();
}

// isPressed is cleared first, so a pointer up that arrives after EndDrag has already released the
// card does nothing. A plain tap has dragBegan false and ends without a swap; its recorded entry
// stays until the next press replaces it.
void HandCardCtrl::EndProcess() {
    if (!isPressed) return;
    isPressed = false;
    Show(border, false);
    HandRow* row = hand.Get();
    if (dragBegan && row) row->swapPrepareCard();
    if (row) row->isDragging = false;
    dragBegan = false;
}

void HandCardCtrl::OnEndDrag(const engine::PointerEvent&) {
    SetCatchesPointer(true);
}

void HandCardCtrl::Bind(engine::Binder& b) {
    b.Ref("border", border);
    b.Ref("hand", hand);
    b.Value("isRaised", isRaised);
}

}  // namespace tables
