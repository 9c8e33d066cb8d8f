#pragma once

// A multicast event: handlers are called in the order they were added.
//
//   Event<int64_t> balanceChanged;
//   auto token = balanceChanged.Add([](int64_t v) { ... });
//   balanceChanged.Invoke(1000);
//   balanceChanged.Remove(token);
//
// Removing an unknown or already removed token is harmless. Handlers added
// or removed while the event is being invoked take effect from the next
// Invoke; a handler removed during an Invoke is not called after its removal.
// A handler's exception passes to the caller of Invoke and leaves the event
// as sound as a normal return does.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

using EventToken = std::uint64_t;

template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    EventToken Add(Handler handler) {
        EventToken token = ++last_token_;
        entries_.push_back({token, std::move(handler)});
        return token;
    }

    void Remove(EventToken token) {
        for (auto& entry : entries_) {
            if (entry.token == token) entry.token = 0;
        }
        Compact();
    }

    void RemoveAll() {
        for (auto& entry : entries_) entry.token = 0;
        Compact();
    }

    bool HasHandlers() const {
        for (const auto& entry : entries_) {
            if (entry.token != 0) return true;
        }
        return false;
    }

    std::size_t HandlerCount() const {
        std::size_t n = 0;
        for (const auto& entry : entries_) n += entry.token != 0;
        return n;
    }

    // A handler that throws ends this call: the exception reaches the caller,
    // the handlers after it are not called this time, and the event stays
    // whole (removals made so far take effect, and the next Invoke runs as
    // usual).
    void Invoke(Args... args) {
        InvokeScope scope(*this);
        // Only the handlers present when the call started are called.
        const std::size_t count = entries_.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (entries_[i].token == 0) continue;
            Handler handler = entries_[i].handler;  // survives its own removal
            handler(args...);
        }
    }

private:
    struct Entry {
        EventToken token;
        Handler handler;
    };

    // Marks an Invoke in progress; on the way out, however it ends, removed
    // entries are dropped once no Invoke is running.
    class InvokeScope {
    public:
        explicit InvokeScope(Event& event) : event_(event) { ++event_.invoking_; }
        ~InvokeScope() {
            --event_.invoking_;
            event_.Compact();
        }
        InvokeScope(const InvokeScope&) = delete;
        InvokeScope& operator=(const InvokeScope&) = delete;

    private:
        Event& event_;
    };

    void Compact() {
        if (invoking_ > 0) return;
        std::erase_if(entries_, [](const Entry& e) { return e.token == 0; });
    }

    std::vector<Entry> entries_;
    EventToken last_token_ = 0;
    int invoking_ = 0;
};

}  // namespace engine
