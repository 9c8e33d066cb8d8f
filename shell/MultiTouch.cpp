/*
 * Turns presses on floating windows into an ordered list of held windows and moves them each
 * frame. A Touchable raises its events on press and release; MultipleManager subscribes to them in
 * Start, and its handlers change touching_ and then renumber. A window's touchID is its index in
 * that list, and Update has the held windows read the touch of that number. Start and OnDestroy
 * pair up: the tokens stored by the first are what the second uses to unsubscribe.
 */
#include "shell/MultiTouch.h"

#include <algorithm>

#include "engine/Binder.h"
#include "engine/Node.h"
#include "engine/World.h"

namespace shell {

// ---- Touchable ---------------------------------------------------------------------

void Touchable::UpdatePostion() {
    if (touchID < 0) return;
    const std::optional<engine::Touch> touch = GetWorld().Input().GetTouch(touchID);
    if (!touch) return;
    const engine::Vec3 current = GetNode().WorldPosition();
    // The depth is kept, so dragging does not change the window's z.
    GetNode().SetWorldPosition({touch->canvas_position, current.z});
}

void Touchable::OnPointerDown(const engine::PointerEvent&) {
    addTouchingEvent.Invoke(this);
}

void Touchable::OnPointerUp(const engine::PointerEvent&) {
    removeTouchingEvent.Invoke(this);
}

// ---- MultipleManager ---------------------------------------------------------------

void MultipleManager::Bind(engine::Binder& b) {
    b.List("draggableMiniGameList", windows_);
}

void MultipleManager::Start() {
    // The handlers hold a Ref and test it, because a window can raise its event after this manager
    // is gone. The window list has to be filled before Start, as the subscribing happens here.
    engine::Ref<MultipleManager> self(this);
    for (const engine::Ref<Touchable>& ref : windows_) {
        Touchable* window = ref.Get();
        if (!window) continue;
        Subscription subscription;
        subscription.window = window;
        subscription.press = window->addTouchingEvent.Add([self](Touchable* pressed) {
            if (self) self->AddTouchingGO(pressed);
        });
        subscription.release = window->removeTouchingEvent.Add([self](Touchable* released) {
            if (self) self->RemoveTouchingGO(released);
        });
        subscriptions_.push_back(subscription);
    }
}

void MultipleManager::OnDestroy() {
    for (const Subscription& subscription : subscriptions_) {
        // A window may have been destroyed before the manager; its events went with it, so there
        // is nothing to remove.
        if (Touchable* window = subscription.window.Get()) {
            window->addTouchingEvent.Remove(subscription.press);
            window->removeTouchingEvent.Remove(subscription.release);
        }
    }
    subscriptions_.clear();
}

void MultipleManager::ClearTouchIds() {
    for (const engine::Ref<Touchable>& ref : windows_) {
        if (Touchable* window = ref.Get()) window->touchID = -1;
    }
}

void MultipleManager::NumberTouches() {
    for (std::size_t i = 0; i < touching_.size(); ++i) {
        if (Touchable* window = touching_[i].Get()) window->touchID = static_cast<int>(i);
    }
}

void MultipleManager::AddTouchingGO(Touchable* window) {
    ClearTouchIds();
    touching_.emplace_back(window);
    NumberTouches();
}

void MultipleManager::RemoveTouchingGO(Touchable* window) {
    auto it =
        std::find_if(touching_.begin(), touching_.end(),
                     [window](const engine::Ref<Touchable>& ref) { return ref.Get() == window; });
    if (it != touching_.end()) touching_.erase(it);
    // Clearing goes over all listed windows, not just the held ones, so the window just released
    // also loses its number. With A, B, C held as 0, 1, 2, releasing A gives A -1, B 0 and C 1.
    ClearTouchIds();
    NumberTouches();
}

void MultipleManager::Update() {
    // A window destroyed while held drops out of the list.
    if (std::erase_if(touching_, [](const engine::Ref<Touchable>& ref) { return !ref; }) > 0) {
        ClearTouchIds();
        NumberTouches();
    }
    for (const engine::Ref<Touchable>& ref : touching_) {
        if (Touchable* window = ref.Get()) window->UpdatePostion();
    }
}

}  // namespace shell
