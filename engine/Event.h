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

    void Invoke(Args... args) {
        ++invoking_;
        // Only the handlers present when the call started are called.
        const std::size_t count = entries_.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (entries_[i].token == 0) continue;
            Handler handler = entries_[i].handler;  // survives its own removal
            handler(args...);
        }
        --invoking_;
        Compact();
    }

private:
    struct Entry {
        EventToken token;
        Handler handler;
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
