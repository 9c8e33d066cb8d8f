#pragma once

// Pointer input: touches and the mouse, hit-tested against the node tree and
// delivered to handler components, the way a UI event system does it.
//
// Events are queued at any time (by the window, or by a test through Press,
// Move, Release, Click, Drag, Type) and delivered in Process(), which the
// world runs first in every frame. For each pointer:
//
//   press    -> enter/exit, pointer down, initialize potential drag
//   move     -> enter/exit; once the pointer has travelled the drag threshold
//               (reference pixels, default 10) from its press: begin drag,
//               then drag on every move
//   release  -> pointer up, click (only when no drag began and the release
//               lands on the pressed object), drop on the object under the
//               pointer, end drag; a touch then exits everything it hovered
//
// Hit test. Nodes are tested in reverse draw order: the draw order is the
// roots in World::Roots() order, each depth-first with a parent before its
// children and earlier siblings before later ones, so the last drawn node is
// the first hit. A node is a hit candidate when it is active in the hierarchy,
// carries an enabled Graphic (Image, Text) whose raycast target is on, contains
// the point, lies inside every enabled Mask above it, and no enabled
// CanvasGroup above it (up to one that ignores parent groups) has
// blocks-raycasts off. A Graphic's alpha does not matter: a transparent image
// still catches the pointer.
//
// Delivery. An event goes to the nearest node, from the hit node up through
// its ancestors, that has an enabled component implementing the handler
// interface; every such component on that node receives it, in component
// order. Enter and exit go to each node of the hovered chain that the pointer
// enters or leaves. Handlers may change the tree while they run; the system
// holds only weak handles. A handler that throws is logged and skipped.
//
// A dragged object that should let the pointer reach what lies under it turns
// off blocks-raycasts on its CanvasGroup (or its graphic's raycast target);
// enter, exit and drop then reach the objects below. HitsAt lists every hit
// under a point, topmost first, for handlers that need them.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

class World;
class Node;
class Component;

// The mouse; touches use ids 0, 1, 2 ...
constexpr int kMousePointerId = -1;

struct PointerEvent {
    int pointer_id = 0;
    Vec2 position;               // screen pixels, origin bottom-left, y up
    Vec2 canvas_position;        // the same point on the reference canvas
    Vec2 press_position;         // screen position of the press
    Vec2 press_canvas_position;  // canvas position of the press
    Vec2 delta;                  // screen movement since the previous event of this pointer
    Vec2 canvas_delta;           // the same movement in canvas units
    Node* hit = nullptr;         // topmost node under the pointer now (may be null)
    Node* pressed = nullptr;     // the node that received the pointer down
    Node* dragged = nullptr;     // the node that receives the drag events
    bool dragging = false;       // a drag began since the press
    bool eligible_for_click = false;
};

// Handler interfaces. A component implements the ones it needs:
//   class CardCtrl : public Behaviour, public PointerDownHandler, public DragHandler { ... };
// AcceptsPointerEvents lets a component that implements an interface decline
// to be the target (a plain label inside a button lets the button take the
// click); the search then continues with the node's parent.
class PointerHandler {
  public:
    virtual ~PointerHandler() = default;
    virtual bool AcceptsPointerEvents() const { return true; }
};

class PointerEnterHandler : public virtual PointerHandler {
  public:
    virtual void OnPointerEnter(const PointerEvent& event) = 0;
};
class PointerExitHandler : public virtual PointerHandler {
  public:
    virtual void OnPointerExit(const PointerEvent& event) = 0;
};
class PointerDownHandler : public virtual PointerHandler {
  public:
    virtual void OnPointerDown(const PointerEvent& event) = 0;
};
class PointerUpHandler : public virtual PointerHandler {
  public:
    virtual void OnPointerUp(const PointerEvent& event) = 0;
};
class PointerClickHandler : public virtual PointerHandler {
  public:
    virtual void OnPointerClick(const PointerEvent& event) = 0;
};
// Sent on press to the object that would receive the drag.
class InitializePotentialDragHandler : public virtual PointerHandler {
  public:
    virtual void OnInitializePotentialDrag(const PointerEvent& event) = 0;
};
class BeginDragHandler : public virtual PointerHandler {
  public:
    virtual void OnBeginDrag(const PointerEvent& event) = 0;
};
// The drag target is the nearest DragHandler above the pressed hit.
class DragHandler : public virtual PointerHandler {
  public:
    virtual void OnDrag(const PointerEvent& event) = 0;
};
class EndDragHandler : public virtual PointerHandler {
  public:
    virtual void OnEndDrag(const PointerEvent& event) = 0;
};
// Sent on release after a drag to the object under the pointer.
class DropHandler : public virtual PointerHandler {
  public:
    virtual void OnDrop(const PointerEvent& event) = 0;
};
// Selection: a pointer down on a selectable widget selects it; a pointer down
// elsewhere deselects it (an input field ends its edit).
class SelectHandler : public virtual PointerHandler {
  public:
    virtual void OnSelect() = 0;
    virtual void OnDeselect() = 0;
};
// Typed text goes to the selected component when it implements this.
class TextInputHandler {
  public:
    virtual ~TextInputHandler() = default;
    virtual void OnTextInput(const std::string& text) = 0;
    virtual void OnTextSubmit() = 0;
};

struct Touch {
    int pointer_id = 0;
    Vec2 position;  // screen
    Vec2 canvas_position;
};

class InputSystem {
  public:
    explicit InputSystem(World& world);
    ~InputSystem();
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    // Delivers every queued event, in the order queued (the world calls this
    // first in each frame).
    void Process();

    // ---- queueing (screen pixels) ----
    void Press(Vec2 screen, int pointer_id = 0);
    void Move(Vec2 screen, int pointer_id = 0);
    void Release(Vec2 screen, int pointer_id = 0);
    // A press, `steps` moves along the line and a release at `to`.
    void Drag(Vec2 from, Vec2 to, int steps = 5, int pointer_id = 0);
    // Presses and releases at the centre of the node's rectangle. Returns false
    // (and logs) when the node is missing or hidden.
    bool Click(Node* node, int pointer_id = 0);
    // Text for the selected input field; a "\n" in a single-line field submits.
    void Type(std::string text);
    void Submit();

    // Canvas-space forms of the queueing calls (tests think in canvas units).
    void PressAtCanvas(Vec2 canvas, int pointer_id = 0);
    void MoveAtCanvas(Vec2 canvas, int pointer_id = 0);
    void ReleaseAtCanvas(Vec2 canvas, int pointer_id = 0);
    void DragOnCanvas(Vec2 from, Vec2 to, int steps = 5, int pointer_id = 0);

    // ---- queries ----
    // Every hit under a screen point, topmost first.
    std::vector<Node*> HitsAt(Vec2 screen) const;
    std::vector<Node*> HitsAtCanvas(Vec2 canvas) const;
    Node* TopHitAtCanvas(Vec2 canvas) const;
    // Why a tap at the centre of `node` would not reach it, or "" when it
    // would: "it is hidden", nothing there catches the pointer, or the path of
    // the node that lies on top. Tests and scripts say this rather than let
    // the tap land on something else.
    std::string ClickProblem(const Node& node) const;
    // The canvas point at the centre of the node's rectangle, where Click taps.
    static Vec2 CentreOf(const Node& node);
    // Touches currently down, in the order they were pressed (touch number i).
    int TouchCount() const;
    std::optional<Touch> GetTouch(int index) const;
    // Where the pointer that moved last is (screen pixels).
    Vec2 PointerPosition() const { return last_position_; }
    bool IsPointerDown(int pointer_id) const;
    bool AnyPointerDown() const;

    // ---- settings ----
    float DragThreshold() const { return drag_threshold_; }
    void SetDragThreshold(float reference_pixels) { drag_threshold_ = reference_pixels; }
    // The screen's density in dots per inch, as the window reports it; 0 when
    // it is not known (a headless run).
    float ScreenDpi() const { return screen_dpi_; }
    void SetScreenDpi(float dpi) { screen_dpi_ = dpi; }
    // With multi-touch off only one pointer is followed at a time; presses of
    // other pointers are ignored until it is released.
    bool MultiTouchEnabled() const { return multi_touch_enabled_; }
    void SetMultiTouchEnabled(bool enabled) { multi_touch_enabled_ = enabled; }

    // ---- selection ----
    Component* Selected() const { return selected_.Get(); }
    // Deselects the current selection (OnDeselect) and selects `component`
    // (OnSelect when it implements SelectHandler). Null clears the selection.
    void SetSelected(Component* component);

  private:
    struct QueuedEvent;
    struct PointerState;

    void Queue(QueuedEvent event);
    void HandlePress(int pointer_id, Vec2 screen);
    void HandleMove(int pointer_id, Vec2 screen);
    void HandleRelease(int pointer_id, Vec2 screen);
    void HandleText(const std::string& text, bool submit);
    PointerState* FindState(int pointer_id);
    void UpdatePosition(PointerState& state, Vec2 screen);
    void UpdateHover(PointerState& state, Node* hit);
    PointerEvent MakeEvent(const PointerState& state) const;

    World& world_;
    std::vector<QueuedEvent> queue_;
    std::vector<std::unique_ptr<PointerState>> pointers_;
    std::vector<int> touch_order_;
    std::vector<int> ignored_pointers_;  // presses refused while multi-touch is off
    Ref<Component> selected_;
    Vec2 last_position_;
    float drag_threshold_ = 10.0f;
    float screen_dpi_ = 0.0f;
    bool multi_touch_enabled_ = true;
    bool processing_ = false;
};

}  // namespace engine
