#pragma once

// Multi-touch window dragging: floating windows held and moved with fingers,
// several at once.
//
// Each window carries a Touchable that reports when it is pressed and
// released. One MultipleManager per scene keeps the windows held now, in the
// order they were pressed, and every frame moves each held window to the
// finger that holds it: the first window pressed follows touch 0, the second
// touch 1, and releasing a window renumbers the others.

#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Input.h"
#include "engine/Object.h"

namespace shell {

class Touchable;

// An event whose handlers receive the window.
using TouchableEvent = engine::Event<Touchable*>;

class Touchable : public engine::Component,
                  public engine::PointerDownHandler,
                  public engine::PointerUpHandler {
    ENGINE_COMPONENT(Touchable)
  public:
    Touchable() = default;

    // Raised with the window when a pointer presses it and when it is released.
    TouchableEvent addTouchingEvent;
    TouchableEvent removeTouchingEvent;
    // The touch number the window follows; -1 for none.
    int touchID = -1;

    // Puts the window at the position of touch number touchID when that touch
    // is down; otherwise the window stays where it is.
    void UpdatePostion();

    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent& event) override;
};

// The empty base of the scene's window managers.
class LayerManager : public engine::Behaviour {
  public:
    static constexpr std::string_view kTypeName = "LayerManager";

  protected:
    LayerManager() = default;
};

// Layout field "draggableMiniGameList": the scene's windows (Touchable nodes).
class MultipleManager : public LayerManager {
    ENGINE_COMPONENT(MultipleManager)
  public:
    MultipleManager() = default;

    void AddTouchingGO(Touchable* window);
    void RemoveTouchingGO(Touchable* window);
    void ClearTouchIds();
    void NumberTouches();

    const std::vector<engine::Ref<Touchable>>& draggableMiniGameList() const { return windows_; }
    void SetDraggableMiniGameList(std::vector<engine::Ref<Touchable>> windows) {
        windows_ = std::move(windows);
    }
    // The windows held now, in the order they were pressed.
    const std::vector<engine::Ref<Touchable>>& touchingGO() const { return touching_; }

    void Bind(engine::Binder& b) override;
    void Update() override;

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    struct Subscription {
        engine::Ref<Touchable> window;
        engine::EventToken press = 0;
        engine::EventToken release = 0;
    };

    std::vector<engine::Ref<Touchable>> windows_;
    std::vector<engine::Ref<Touchable>> touching_;
    std::vector<Subscription> subscriptions_;
};

}  // namespace shell
