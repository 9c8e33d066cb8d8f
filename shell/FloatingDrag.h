#pragma once

// Dragging the floating windows: the mini games and the floating slots alike.
// There is one rule for all of them, here.
//
// A drag handle sits on a window's root. A press on the window that no inner
// control takes (a button takes its press, a list or the Tai Xiu bowl takes
// its drag) grabs the window: it comes to the front of its siblings, its
// carrier (if the layout gives it one) is shown at the finger, and once the
// finger has moved the input system's drag threshold the carried point
// follows the finger and the window keeps the offset it had to it. The
// carried point is kept on the screen: a point at or past the top or bottom
// edge is put the carrier's height inside it, one past a side edge the
// carrier's width (a handle without a carrier keeps `margin` on all sides).
// Lifting the finger, wherever it is, drops the window in front of the other
// floating windows (LoadingControl::MAX_SIBLING_INDEX) and hides the carrier.
//
// One window is carried at a time, across the mini games and the slots: a
// handle grabs only while LoadingControl::isDragging is clear and sets it
// while it holds. A press, drag or release that reaches a handle which does
// not hold the drag changes nothing, so the drag in progress is not
// disturbed. A window hidden or destroyed while it is carried lets go at
// once, so the next window can be dragged.
//
// The handles differ only in their carrier's class: MainDrag (FatherDrag;
// it also keeps the body test below), MainDragFeast (FatherDragFeast, Bau
// Cua), MainDragPoker (FatherDragPoker), MainDragZombie (FatherDragZombie),
// UIDrag and OneLineSlotDrag (a Draggable, named in the layout). A handle
// uses the carrier its layout names in `fatherDrag`, else the last carrier
// of its class created (`instance`). FatherDragObject is one more carrier
// class with an instance. The window is placed at the carried point plus its
// offset rather than hung under the carrier node; the player sees the same.
//
// MainDrag with `gojTrack` set (the Tai Xiu window's trend chart): while that
// panel is shown, only a press on a body element grabs the window, one whose
// name holds "Body" followed by a blank or the end of the name.
//
// The grab-point handles (GetPointDragTopLeft ... GetPointDragBotRight) sit
// in a group of six under a window: a press on one sets the window's pivot to
// its point (the window stays where it is on the screen) and hides the group.
// MinigameDrag moves its own element with the finger and pulls it back inside
// the screen by 1 % of its size when dropped. DragCorrector and
// DragThresholdUtil scale the input system's drag threshold to the screen's
// density once when their screen starts. PressHandler raises its `OnPress`
// listeners on every press; BtnHoldEvent does nothing.

#include <optional>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Input.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/WidgetEvent.h"

namespace shell {

// Where the carried point goes for a pointer at `pointer` on a screen of
// `screen`: a point at or past the top or bottom edge is put `margin.y`
// inside it, one past a side edge `margin.x`.
engine::Vec2 KeepCarrierOnScreen(engine::Vec2 pointer, engine::Vec2 screen, engine::Vec2 margin);
// Where MinigameDrag's element of `size` dropped at `drop` is pulled back to:
// 1 % of its size inside the edge it went past.
engine::Vec2 KeepItemOnScreen(engine::Vec2 drop, engine::Vec2 screen, engine::Vec2 size);
// Whether a press on the element named `name` may grab a window whose side
// panel is shown.
bool IsBodyElement(std::string_view name);

// The drag threshold in screen pixels for a screen of `dpi` dots per inch:
// DragCorrector's base threshold scaled from its base density, and
// DragThresholdUtil's rule (never below the current threshold).
int CorrectedDragThreshold(int base_threshold, int dpi, int base_ppi);
int DensityDragThreshold(int threshold, float dpi);

// ---- carriers ----

class DragCarrier : public engine::Component {
  public:
    // True while a handle carries its window with this carrier.
    bool canDrag = false;
    // The margins it keeps from the screen's edges: its width and height.
    engine::Vec2 Margins() const;
};

template <class Self>
class CarrierWithInstance : public DragCarrier {
  public:
    // The last carrier of this class created.
    static inline engine::Ref<Self> instance;

  protected:
    void Awake() override { instance = static_cast<Self*>(this); }
};

class FatherDrag : public CarrierWithInstance<FatherDrag> {
    ENGINE_COMPONENT(FatherDrag)
  public:
    FatherDrag() = default;
};
class FatherDragFeast : public CarrierWithInstance<FatherDragFeast> {
    ENGINE_COMPONENT(FatherDragFeast)
  public:
    FatherDragFeast() = default;
};
class FatherDragPoker : public CarrierWithInstance<FatherDragPoker> {
    ENGINE_COMPONENT(FatherDragPoker)
  public:
    FatherDragPoker() = default;
};
class FatherDragZombie : public CarrierWithInstance<FatherDragZombie> {
    ENGINE_COMPONENT(FatherDragZombie)
  public:
    FatherDragZombie() = default;
};
class FatherDragObject : public CarrierWithInstance<FatherDragObject> {
    ENGINE_COMPONENT(FatherDragObject)
  public:
    FatherDragObject() = default;
};
class Draggable : public DragCarrier {
    ENGINE_COMPONENT(Draggable)
  public:
    Draggable() = default;
};

// ---- window handles ----

class WindowDrag : public engine::Component,
                   public engine::PointerDownHandler,
                   public engine::PointerUpHandler,
                   public engine::DragHandler {
  public:
    void Bind(engine::Binder& b) override;

    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnDrag(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent& event) override;

    // True while this handle carries its window.
    bool holding() const { return holding_; }

  protected:
    void OnDisable() override;
    void OnDestroy() override;

    // Whether this press may grab the window (MainDrag's body test).
    virtual bool MayGrab(const engine::PointerEvent&) const { return true; }
    // The carrier of the handle's class, when the layout names none.
    virtual DragCarrier* ClassCarrier() const { return nullptr; }

  private:
    DragCarrier* Carrier() const;
    void Follow(engine::Vec2 pointer);
    void LetGo();

    engine::Ref<engine::Node> fatherDrag_;
    float margin_ = 40.0f;
    bool holding_ = false;
    int pointer_id_ = 0;
    engine::Vec2 offset_;
};

template <class Carrier>
class WindowDragWith : public WindowDrag {
  protected:
    DragCarrier* ClassCarrier() const override { return Carrier::instance.Get(); }
};

class MainDrag : public WindowDragWith<FatherDrag> {
    ENGINE_COMPONENT(MainDrag)
  public:
    MainDrag() = default;
    void Bind(engine::Binder& b) override;

  protected:
    bool MayGrab(const engine::PointerEvent& event) const override;

  private:
    engine::Ref<engine::Node> gojTrack_;
};

class MainDragFeast : public WindowDragWith<FatherDragFeast> {
    ENGINE_COMPONENT(MainDragFeast)
  public:
    MainDragFeast() = default;
};
class MainDragPoker : public WindowDragWith<FatherDragPoker> {
    ENGINE_COMPONENT(MainDragPoker)
  public:
    MainDragPoker() = default;
};
class MainDragZombie : public WindowDragWith<FatherDragZombie> {
    ENGINE_COMPONENT(MainDragZombie)
  public:
    MainDragZombie() = default;
};
class UIDrag : public WindowDrag {
    ENGINE_COMPONENT(UIDrag)
  public:
    UIDrag() = default;
};
class OneLineSlotDrag : public WindowDrag {
    ENGINE_COMPONENT(OneLineSlotDrag)
  public:
    OneLineSlotDrag() = default;
};

// ---- grab points ----

// The window's pivot a grab point sets, in fractions of its size from its
// bottom-left corner.
class GrabPoint : public engine::Component, public engine::PointerDownHandler {
  public:
    void OnPointerDown(const engine::PointerEvent& event) override;
    virtual engine::Vec2 Point() const = 0;
};

#define VELKORA_GRAB_POINT(Name, X, Y)                                \
    class Name : public GrabPoint {                                   \
        ENGINE_COMPONENT(Name)                                        \
      public:                                                         \
        Name() = default;                                             \
        engine::Vec2 Point() const override { return {X##f, Y##f}; } \
    };
VELKORA_GRAB_POINT(GetPointDragTopLeft, 0.1431724, 0.7316888)
VELKORA_GRAB_POINT(GetPointDragTopMid, 0.5, 0.7211037)
VELKORA_GRAB_POINT(GetPointDragTopRight, 0.815672, 0.7422734)
VELKORA_GRAB_POINT(GetPointDragBotLeft, 0.1068048, 0.2447855)
VELKORA_GRAB_POINT(GetPointDragBotMid, 0.5, 0.2977099)
VELKORA_GRAB_POINT(GetPointDragBotRight, 0.7982864, 0.2183233)
#undef VELKORA_GRAB_POINT

// Keeps the node's place on the screen while its pivot changes.
void SetPivotInPlace(engine::Node& node, engine::Vec2 pivot);

// ---- drag-to-move ----

class MinigameDrag : public engine::Component,
                     public engine::BeginDragHandler,
                     public engine::DragHandler,
                     public engine::EndDragHandler {
    ENGINE_COMPONENT(MinigameDrag)
  public:
    MinigameDrag() = default;
    void OnBeginDrag(const engine::PointerEvent& event) override;
    void OnDrag(const engine::PointerEvent& event) override;
    void OnEndDrag(const engine::PointerEvent& event) override;
};

// ---- drag-to-move of one rectangle ----
//
// Not a floating window's drag (no guard, no carrier): the node follows the
// pointer, keeping the offset it had at the grab. A pointer that leaves the
// control area is written to the debug log; the move stands.
namespace utility {
class UIDrag : public engine::Component,
               public engine::BeginDragHandler,
               public engine::DragHandler,
               public engine::EndDragHandler {
    ENGINE_COMPONENT_NAMED(UIDrag, "Utility.UIDrag")
  public:
    UIDrag() = default;
    void Bind(engine::Binder& b) override;
    void OnBeginDrag(const engine::PointerEvent& event) override;
    void OnDrag(const engine::PointerEvent& event) override;
    void OnEndDrag(const engine::PointerEvent& event) override;

  private:
    engine::Ref<engine::Node> controlAreaRect_;
    engine::Vec2 grabOffset_{};
};
}  // namespace utility

// ---- drag threshold ----

class DragCorrector : public engine::Component {
    ENGINE_COMPONENT(DragCorrector)
  public:
    DragCorrector() = default;
    void Bind(engine::Binder& b) override;
    int dragTH() const { return dragTH_; }

  protected:
    void Start() override;

  private:
    int baseTH_ = 6;
    int basePPI_ = 210;
    int dragTH_ = 0;
};

class DragThresholdUtil : public engine::Component {
    ENGINE_COMPONENT(DragThresholdUtil)
  public:
    DragThresholdUtil() = default;

  protected:
    void Start() override;
};

// ---- press handlers ----

class PressHandler : public engine::Component, public engine::PointerDownHandler {
    ENGINE_COMPONENT(PressHandler)
  public:
    PressHandler() = default;
    void Bind(engine::Binder& b) override;
    void OnPointerDown(const engine::PointerEvent& event) override;
    engine::WidgetEvent<>& OnPress() { return on_press_; }

  private:
    engine::WidgetEvent<> on_press_;
};

class BtnHoldEvent : public engine::Component,
                     public engine::PointerDownHandler,
                     public engine::PointerUpHandler {
    ENGINE_COMPONENT(BtnHoldEvent)
  public:
    BtnHoldEvent() = default;
    void OnPointerDown(const engine::PointerEvent&) override {}
    void OnPointerUp(const engine::PointerEvent&) override {}
};

}  // namespace shell
