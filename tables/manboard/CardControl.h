#pragma once

// CardControl: one of the thirteen hand cards of the Man board.
//
// A tap raises a lowered card (it is then selected for "FireCard") or
// lowers a raised one; a card still moving ignores taps. Holding a card
// for more than a quarter of a second lets a drag carry it; dropping it
// between two cards moves it there, and 0.2 s after the drop the board
// brings its id list into the new order (BoardManager::changeCardInMyCardList).
// A drag during which the card never followed the pointer leaves it in its
// place and counts as a tap. A moved card always ends lowered and
// unselected; the board then lays the hand out again and keeps the other
// raised cards up.
//
// During a drag the card is lifted out of the hand container into its
// parent, and an empty placeholder keeps its place among the container's
// children; the card ignores pointer hits so the pointer reaches what lies
// under it.
//
// Layout field: "border" (the highlight shown while the card is pressed or
// dragged). Operations: "onClickMe", "pushCardUp", "DoFade".

#include <cstdint>
#include <functional>

#include "engine/Component.h"
#include "engine/Input.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace tables::manboard {

class CardControl : public engine::Behaviour,
                    public engine::PointerDownHandler,
                    public engine::PointerUpHandler,
                    public engine::PointerClickHandler,
                    public engine::BeginDragHandler,
                    public engine::DragHandler,
                    public engine::EndDragHandler {
    ENGINE_COMPONENT(CardControl)
  public:
    static constexpr float kFlightSeconds = 0.05f;
    static constexpr float kHoldSeconds = 0.25f;
    static constexpr float kFinishSeconds = 0.2f;
    static constexpr engine::Vec2 kFadeOffset{0, 70};

    CardControl() = default;

    engine::Ref<engine::Node> border;
    // Raised and selected; read by the board's fire.
    bool realSelected = false;
    bool isSelected = false;
    bool isClick = false;
    bool isFaded = false;

    // A tap: raises a lowered card or lowers a raised one, at rest only.
    void onClickMe();
    // Raises the card whatever its height; selected once it is up.
    void pushCardUp();
    // Back under `parent` (keeping its place on screen) in its resting look.
    void backToDefault(engine::Node* parent);
    // Rises by kFadeOffset and shrinks to 0.75 over 0.5 s.
    void DoFade();
    // Flies to `to` (anchored, in the hand container) over kFlightSeconds,
    // replacing a flight still running; `landed` runs on arrival.
    void FlyTo(engine::Vec2 to, std::function<void()> landed = {});

    // The hold has lasted long enough for a drag to carry the card.
    bool DragAllowed() const { return drag_allowed_; }
    bool IsDragged() const { return static_cast<bool>(placeholder_); }

    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent& event) override;
    void OnPointerClick(const engine::PointerEvent& event) override;
    void OnBeginDrag(const engine::PointerEvent& event) override;
    void OnDrag(const engine::PointerEvent& event) override;
    void OnEndDrag(const engine::PointerEvent& event) override;

    void Bind(engine::Binder& b) override;
    void Update() override;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void ShowBorder(bool shown);
    void SetCatchesPointer(bool on);
    engine::Routine finishDrag(bool moved, int place);

    bool pressed_ = false;
    float hold_seconds_ = 0;
    bool drag_allowed_ = false;
    bool moved_ = false;
    int start_index_ = -1;
    engine::Vec2 drag_offset_;
    engine::Ref<engine::Node> home_;
    engine::Ref<engine::Node> placeholder_;
};

}  // namespace tables::manboard
