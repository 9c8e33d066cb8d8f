#pragma once

// Dragging the floating windows with a finger.
//
// MainDrag sits on a window's root. A drag that starts anywhere on the
// window that no inner control drags itself (a list, a chart, the bowl)
// carries the window: the point under the finger follows the finger and is
// kept on the screen with `margin` from its edges, and the window keeps its
// offset to it. Only one window is carried at a time (the shell's
// LoadingControl::isDragging); a drag begun while another window is carried
// moves nothing. Dropping puts the window in front of the other floating
// windows (LoadingControl::MAX_SIBLING_INDEX). A window hidden or destroyed
// while it is carried lets go, so the next window can be dragged.
//
// With `gojTrack` set (the Tai Xiu window's trend chart), a drag while that
// panel is shown carries the window only when it starts on a body element:
// one whose name holds "Body" followed by a blank or the end of the name.

#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Input.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace minigames {

// Where the carried point goes for a pointer at `pointer` on a screen of
// `screen` (canvas units): a point at or past an edge is put `margin` inside it.
engine::Vec2 KeepCarrierOnScreen(engine::Vec2 pointer, engine::Vec2 screen, float margin);
// Whether a press on the element named `name` may grab a window whose side
// panel is shown.
bool IsBodyElement(std::string_view name);

class MainDrag : public engine::Component,
                 public engine::PointerDownHandler,
                 public engine::BeginDragHandler,
                 public engine::DragHandler,
                 public engine::EndDragHandler {
    ENGINE_COMPONENT(MainDrag)
  public:
    MainDrag() = default;

    void Bind(engine::Binder& b) override;

    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnBeginDrag(const engine::PointerEvent& event) override;
    void OnDrag(const engine::PointerEvent& event) override;
    void OnEndDrag(const engine::PointerEvent& event) override;

    // True while this window is the one carried.
    bool holding() const { return holding_; }

  protected:
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void LetGo();

    engine::Ref<engine::Node> gojTrack_;
    float margin_ = 40.0f;
    bool holding_ = false;
    engine::Vec2 offset_;
    // The element under the last press this window took itself.
    std::string pressed_name_;
};

}  // namespace minigames
