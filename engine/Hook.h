#pragma once

// Hook: a place where one part of the client hands work on to a screen that
// may or may not exist (the lobby's chat pushes to the shell's chat box, say).
// A screen registers while it lives; its registration ends with it, so no
// hook ever calls a screen that has left. Two forms:
//
//   // the hook, declared once:
//   static inline engine::Hook<const std::string&> ChatMessage;
//   // a screen's handler, for as long as the screen lives:
//   LobbyHooks::ChatMessage.Register(*this, &ChatBox::OnLine);
//   // a handler with no owner, for as long as its token is held:
//   engine::Registration token = LobbyHooks::ChatMessage.Register([](auto& t) { ... });
//   // the caller:
//   if (LobbyHooks::ChatMessage.Call(text) == 0) engine::Log::Debug("no chat box");
//
// Every live registration is called, oldest first. A registration added or
// ended while the hook is being called takes effect from the next call.
// Main thread only.

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Object.h"

namespace engine {

// The holder's end of one registration: ending it (Reset, destruction, or
// assigning another) removes the handler from its hook. Movable, not
// copyable; harmless after the hook itself has gone.
class Registration {
  public:
    Registration() = default;
    Registration(Registration&& other) noexcept : end_(std::exchange(other.end_, nullptr)) {}
    Registration& operator=(Registration&& other) noexcept {
        if (this != &other) {
            Reset();
            end_ = std::exchange(other.end_, nullptr);
        }
        return *this;
    }
    Registration(const Registration&) = delete;
    Registration& operator=(const Registration&) = delete;
    ~Registration() { Reset(); }

    void Reset() {
        if (end_) std::exchange(end_, nullptr)();
    }
    bool Active() const { return static_cast<bool>(end_); }

  private:
    template <typename... Args>
    friend class Hook;
    explicit Registration(std::function<void()> end) : end_(std::move(end)) {}

    std::function<void()> end_;
};

template <typename... Args>
class Hook {
  public:
    using Handler = std::function<void(Args...)>;

    // A handler with no owner: it runs until the returned token ends.
    [[nodiscard]] Registration Register(Handler handler) {
        const std::uint64_t id = Add(std::move(handler), nullptr);
        std::weak_ptr<State> weak = state_;
        return Registration([weak, id] {
            if (std::shared_ptr<State> state = weak.lock()) {
                std::erase_if(state->entries, [id](const Entry& e) { return e.id == id; });
            }
        });
    }

    // A handler of `owner` (a member function of it, or a callable taking the
    // owner first): it runs while the owner lives and ends with it.
    template <typename Owner, typename F>
    requires std::derived_from<std::remove_const_t<Owner>, Object>
    void Register(Owner& owner, F handler) {
        Ref<Owner> self(&owner);
        Add(
            [self, handler = std::move(handler)](Args... args) mutable {
                if (Owner* live = self.Get()) std::invoke(handler, *live, args...);
            },
            &owner);
    }

    // Calls every live registration; returns how many there were, so a
    // caller can say what it did when no screen took the work.
    int Call(Args... args) const {
        // The entries present when the call started; each is looked up again
        // before it runs, since an earlier handler may end it.
        std::vector<std::uint64_t> ids;
        ids.reserve(state_->entries.size());
        for (const Entry& entry : state_->entries) ids.push_back(entry.id);
        int called = 0;
        for (std::uint64_t id : ids) {
            Handler handler;
            for (const Entry& entry : state_->entries) {
                if (entry.id == id && entry.Live()) handler = entry.handler;
            }
            if (!handler) continue;
            ++called;
            handler(args...);
        }
        return called;
    }

    // True while some registration would run.
    bool HasRegistration() const {
        for (const Entry& entry : state_->entries) {
            if (entry.Live()) return true;
        }
        return false;
    }

  private:
    struct Entry {
        std::uint64_t id = 0;
        Handler handler;
        bool owned = false;
        Ref<Object> owner;
        bool Live() const { return !owned || owner.Get() != nullptr; }
    };
    struct State {
        std::vector<Entry> entries;
        std::uint64_t last_id = 0;
    };

    std::uint64_t Add(Handler handler, Object* owner) {
        // Entries whose owner has gone are dropped on the way.
        std::erase_if(state_->entries, [](const Entry& entry) { return !entry.Live(); });
        const std::uint64_t id = ++state_->last_id;
        Entry entry;
        entry.id = id;
        entry.handler = std::move(handler);
        entry.owned = owner != nullptr;
        entry.owner = Ref<Object>(owner);
        state_->entries.push_back(std::move(entry));
        return id;
    }

    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace engine
