#pragma once

// The player's own hand: one row of cards at the bottom of a card table,
// and the control on each card.
//
// HandRow keeps the hand as two index-parallel lists: the card numbers
// (id + 1, read from the face's name) and the card views. It decides what
// is selected (by a card's height, not by its raised flag), turns a drag of
// one card onto another into a swap of the two, and holds back an action of
// the table (an own move, a reveal) until a swap is over:
//
//   hand->Add(card_node);                    // a dealt card, at the end
//   hand->SelectedIds();                     // the raised cards, in hand order
//   hand->pendingAction.RemoveAll();
//   hand->pendingAction.Add([...] { ... });
//   hand->runPendingAction();                // now, or when the swap has ended
//
// HandCardCtrl is the control of one hand card: a tap raises or lowers it,
// a drag onto another card swaps them. The Tien Len card (TLMNCardCtrl) and
// the Phom card differ in two rules, which are values of the control: how a
// tap decides (by height or by the card's own raised flag) and how a drag
// places the card.
//
// Main thread only. The row holds weak handles: a card destroyed elsewhere
// (a move, a table clear) is skipped, and both lists always lose it together.
//
// Layout fields of HandRow: "row" (the node the cards lie in),
// "inputBlocker" (shown while the hand is animated). Of HandCardCtrl:
// "border" (the highlight, hidden when the control wakes), "hand" (the HandRow).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Input.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {
class Image;
}

namespace tables {

class HandCardCtrl;

struct HandCardView {
    engine::Ref<engine::Node> card;
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Node> border;
};

struct PreparedCard {
    std::int32_t append = 0;  // 0 the pressed card, 1 a hovered one
    engine::Ref<engine::Node> card;
    engine::Ref<engine::Node> parent;
    int siblingIndex = 0;
    engine::Vec2 position;
    engine::Ref<engine::Node> border;
    std::string faceName;
    bool raised = false;
};

class HandRow : public engine::Behaviour {
    ENGINE_COMPONENT(HandRow)
  public:
    // Where card i rests, how high a raised card sits, and the band of
    // heights (exclusive) in which a card counts as selected.
    static constexpr float kCardSpacing = 90.0f;
    static constexpr float kRaisedY = 65.0f;
    static constexpr float kSelectedAbove = 50.0f;
    static constexpr float kSelectedBelow = 80.0f;
    static constexpr float kSwapSeconds = 0.25f;

    HandRow() = default;

    engine::Ref<engine::Node> row;
    engine::Ref<engine::Node> inputBlocker;

    std::vector<std::int32_t> myIdCardList;
    std::vector<HandCardView> playerCardList;
    std::vector<PreparedCard> cardPrepareList;
    bool isDragging = false;
    bool _isAnimationFinish = true;
    // The action held back until the hand is settled; also raised at the
    // end of every swap (a drag released over a card or over nothing).
    engine::Event<> pendingAction;
    // Raised when a drag of a hand card begins.
    engine::Event<> dragStarted;

    // Where card i of the hand rests: the game's layout function (one row,
    // kCardSpacing apart, unless the game sets another: Rows for a hand laid
    // out in rows).
    using Layout = std::function<engine::Vec2(std::size_t index)>;
    Layout layout = SpacedRow(kCardSpacing);
    // One row, `spacing` apart from x 0.
    static Layout SpacedRow(float spacing);
    // Rows of `counts` cards, `spacing` apart, each row `row_gap` below the
    // one before it (the first on top); a card beyond the rows goes on in the last.
    static Layout Rows(std::vector<std::size_t> counts, float spacing, float row_gap);

    static bool IsSelectedHeight(float y) { return y > kSelectedAbove && y < kSelectedBelow; }
    engine::Vec2 RestPosition(std::size_t index) const {
        return layout ? layout(index) : engine::Vec2{kCardSpacing * static_cast<float>(index), 0};
    }

    // Appends a card object (already under `row`) standing for card number
    // `number` (id + 1); returns false, keeping the lists as they are, for a
    // number that is no card.
    bool Add(engine::Node* card, std::int32_t number);
    // The same at `index` of the lists (at the end for an index beyond them).
    bool Insert(engine::Node* card, std::int32_t number, std::size_t index);
    // Destroys every card of the hand and empties both lists.
    void Clear();
    // The row holds cards (the own hand of the running match).
    static bool HoldsCards(const HandRow* row) { return row && row->Size() > 0; }
    // The first index holding `number`, or null.
    std::optional<std::size_t> IndexOf(std::int32_t number) const;
    // Takes entry `index` out of both lists; returns its view.
    HandCardView RemoveAt(std::size_t index);
    std::size_t Size() const { return myIdCardList.size(); }

    bool IsSelected(std::size_t index) const;
    // The card ids (number - 1) of the selected cards, in hand order.
    std::vector<std::int32_t> SelectedIds() const;
    // Moves every selected card down to y 0 at once; raised flags stay.
    void LowerSelected();

    void addCardPrepare(const PreparedCard& card);
    void removeCardPrepare();
    // Takes the hovered entry of `card` out of the selection (the pressed
    // card's entry stays).
    void removeCardPrepare(const engine::Node* card);
    // Ends a drag: swaps the pressed card with the hovered one.
    void swapPrepareCard();
    bool IsPlayActionFinished() const { return _isAnimationFinish; }
    // Runs pendingAction once the hand is settled: a drag in progress is
    // ended first (its swap runs pendingAction when it ends); otherwise it
    // runs at the first frame no swap is animating.
    void runPendingAction();
    // Ends a drag in progress: the pressed card is released (its swap
    // then runs as after a pointer up); when that card has left the hand,
    // the drag ends without a swap.
    void EndDrag();
    // Ends a drag and completes a swap slide that is still running, so the
    // hand is idle at once (before the table clears it).
    void Settle();

    void SetBlockerShown(bool shown);

    // The hand's cards made from `templ` (the row's card template, showing
    // a face by card id; an id that is no card shows the back):
    // LayOut replaces the hand by `ids` at once, each card at rest;
    // DealCard adds card `id` at the end, as a back at `from` in the row's
    // parent that flies to its place in `seconds`, turns over in
    // `turn_seconds` and back in 0.125 s; the card dealt `last` hides the
    // blocker once turned. Both return the cards they made.
    std::vector<engine::Node*> LayOut(const engine::Image& templ, const std::vector<std::int32_t>& ids);
    engine::Node* DealCard(const engine::Image& templ, std::int32_t id, engine::Vec2 from, float seconds,
                           float turn_seconds, bool last);
    // The same for a hand dealt from its last place to its first: card `id`
    // goes in front of the cards dealt before it and flies to the rest
    // position of `place`.
    engine::Node* DealCardAt(const engine::Image& templ, std::int32_t id, std::size_t place, engine::Vec2 from,
                             float seconds, float turn_seconds, bool last);
    // The control of a hand card, or null.
    static HandCardCtrl* ControlOf(const HandCardView& view);

    void Bind(engine::Binder& b) override;

  private:
    engine::Node* Deal(const engine::Image& templ, std::int32_t id, std::size_t at, std::size_t place,
                       engine::Vec2 from, float seconds, float turn_seconds, bool last);
    engine::Routine waitPlayActionFinished();
    void FinishSwap();
};

// What a tap on a hand card looks at.
enum class TapRule {
    ByHeight,      // a card in the selection band goes down to 0, any other up by 65
    ByRaisedFlag,  // up by 65 or down by 65, by the card's own raised flag
    None           // a tap does nothing (the cards are only dragged)
};

// Where a dragged card is put at each move of the pointer (in canvas units).
enum class DragRule {
    TwiceOffset,  // the pointer minus twice dragOffset (Tien Len)
    OnceOffset,   // the pointer minus dragOffset (Phom)
    CanvasOffset  // the pointer minus dragOffset on the canvas, whatever the card's
                  // parent is placed and scaled at (Mau Binh's scaled board)
};

// Which entry of the selection a pointer leaving a hovered card removes.
enum class ExitRule {
    SecondEntry,  // the second entry, whichever card it is (Tien Len, Phom)
    ExitedCard    // the entry of the card the pointer left
};

class HandCardCtrl : public engine::Behaviour,
                     public engine::PointerDownHandler,
                     public engine::PointerUpHandler,
                     public engine::PointerEnterHandler,
                     public engine::PointerExitHandler,
                     public engine::PointerClickHandler,
                     public engine::BeginDragHandler,
                     public engine::DragHandler,
                     public engine::EndDragHandler {
  public:
    engine::Ref<engine::Node> border;
    engine::Ref<HandRow> hand;
    bool isPressed = false;
    bool dragBegan = false;
    bool isRaised = false;
    engine::Vec2 dragOffset{55, 75};
    TapRule tapRule = TapRule::ByHeight;
    DragRule dragRule = DragRule::TwiceOffset;
    ExitRule exitRule = ExitRule::SecondEntry;

    // The end of a press (pointer up, or the hand settling an action).
    void EndProcess();
    // The data the row records of this card when it is touched.
    PreparedCard Prepared(std::int32_t append) const;

    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent& event) override;
    void OnPointerEnter(const engine::PointerEvent& event) override;
    void OnPointerExit(const engine::PointerEvent& event) override;
    void OnPointerClick(const engine::PointerEvent& event) override;
    void OnBeginDrag(const engine::PointerEvent& event) override;
    void OnDrag(const engine::PointerEvent& event) override;
    void OnEndDrag(const engine::PointerEvent& event) override;

    void Bind(engine::Binder& b) override;

  protected:
    HandCardCtrl() = default;
    void Awake() override;

  private:
    void SetCatchesPointer(bool on);
    bool HandIsDragging() const;
};

// The Tien Len hand card: a tap decides by the card's height.
class TLMNCardCtrl : public HandCardCtrl {
    ENGINE_COMPONENT(TLMNCardCtrl)
  public:
    TLMNCardCtrl() {
        tapRule = TapRule::ByHeight;
        dragRule = DragRule::TwiceOffset;
    }
};

// The Phom hand card: a tap goes up or down by the card's own raised flag,
// and a dragged card lies at the pointer minus its offset, taken once.
class PhomCardCtrl : public HandCardCtrl {
    ENGINE_COMPONENT(PhomCardCtrl)
  public:
    PhomCardCtrl() {
        tapRule = TapRule::ByRaisedFlag;
        dragRule = DragRule::OnceOffset;
    }
};

// The Mau Binh hand card: only dragged (a card dropped on another trades
// places with it, across the three rows); while dragged it lies the offset
// left of and below the finger on the canvas, and leaving a card drops that
// card from the selection.
class MauBinhCardCtrl : public HandCardCtrl {
    ENGINE_COMPONENT(MauBinhCardCtrl)
  public:
    MauBinhCardCtrl() {
        tapRule = TapRule::None;
        dragRule = DragRule::CanvasOffset;
        exitRule = ExitRule::ExitedCard;
        dragOffset = {50, 150};
    }
};

}  // namespace tables
