#pragma once

// The listener list of a widget event (a button's click, a toggle's change).
//
// Two kinds of listeners, called in this order:
//   persistent  bound by a layout ("onClick": [{"target": ..., "operation": "DoAction",
//               "argument": "openMail"}]); they belong to the screen and stay.
//   code-added  AddListener(...) from code; RemoveAllListeners() clears only these.
// A persistent call without a fixed argument receives the event's value (a
// toggle's state, a slider's value, an input field's text) when its operation
// takes one. Listeners added or removed while the event runs take effect from
// the next Invoke.
//
// An event is not copied: Node::Clone gives the copy the persistent calls
// (which its owner's Bind declares), with their targets remapped, and no
// code-added listeners, which capture the original and would act on it.

#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Binder.h"
#include "engine/Event.h"
#include "engine/Log.h"
#include "engine/Math.h"

namespace engine {

template <typename... Args>
class WidgetEvent {
  public:
    using Listener = std::function<void(Args...)>;

    WidgetEvent() = default;
    WidgetEvent(const WidgetEvent&) = delete;
    WidgetEvent& operator=(const WidgetEvent&) = delete;

    EventToken AddListener(Listener listener) { return listeners_.Add(std::move(listener)); }
    void RemoveListener(EventToken token) { listeners_.Remove(token); }
    // Clears the code-added listeners; the layout's persistent calls stay.
    void RemoveAllListeners() { listeners_.RemoveAll(); }

    std::vector<PersistentCall>& Persistent() { return persistent_; }
    const std::vector<PersistentCall>& Persistent() const { return persistent_; }
    std::size_t PersistentCount() const { return persistent_.size(); }
    std::size_t CodeListenerCount() const { return listeners_.HandlerCount(); }
    std::size_t ListenerCount() const { return PersistentCount() + CodeListenerCount(); }

    void Invoke(Args... args) {
        // A copy: a persistent listener may rebuild the screen that owns this event.
        const std::vector<PersistentCall> calls = persistent_;
        for (const PersistentCall& call : calls) InvokeOne(call, args...);
        listeners_.Invoke(args...);
    }

  private:
    static void InvokeOne(const PersistentCall& call) { InvokePersistentCall(call); }
    template <typename Value>
    static void InvokeOne(const PersistentCall& call, const Value& value) {
        using V = std::decay_t<Value>;
        if constexpr (std::is_same_v<V, bool> || std::is_same_v<V, float> ||
                      std::is_same_v<V, std::string>) {
            InvokePersistentCall(call, value);
        } else if constexpr (std::is_arithmetic_v<V>) {
            InvokePersistentCall(call, static_cast<float>(value));
        } else {
            InvokePersistentCall(call);
        }
    }

    std::vector<PersistentCall> persistent_;
    Event<Args...> listeners_;
};

}  // namespace engine
