#pragma once

// Routines: timed step sequences written as C++20 coroutines.
//
//   Routine LoadingControl::ShowTip() {
//       tip_->SetActive(true);
//       co_await WaitSeconds(2.0f);      // game time: stands still at time scale 0
//       co_await WaitRealSeconds(0.5f);  // real time
//       co_await NextFrame();
//       co_await WaitUntil([this] { return loaded_; });
//       co_await *transfer;               // anything with IsDone(): an HTTP transfer
//       co_await FadeOut();               // another routine, run to its end
//       tip_->SetActive(false);
//   }
//   ...
//   StartRoutine(ShowTip());
//
// Starting a routine runs it at once up to its first wait. A routine belongs to
// the component that started it: it stops when that component is disabled, its
// node is deactivated or destroyed, or StopRoutine/StopAllRoutines is called.
// A stopped routine never resumes; its frame is freed by the scheduler.
//
// Keep coroutine frames safe: write routines as member functions (the owner
// outlives every resumption, because stopping is tied to the owner) or as
// free functions taking their arguments by value. Never make a capturing
// lambda a coroutine: its captures die with the lambda object, before the
// routine resumes.
//
// Awaiting a download is one line: hold the transfer in the routine and await
// it, and the routine resumes in the first routine stage that finds it done
// (at once when it is done already):
//     std::shared_ptr<HttpTransfer> transfer = Net::Http().Get(url);
//     co_await *transfer;
//     if (!transfer->Succeeded()) ...
//
// GCC 12 destroys a lambda that is written inside a co_await expression twice
// when it captures something with a destructor (a shared_ptr, a string). A
// predicate that captures only `this` or plain values is fine; otherwise name
// it first (or await the object itself, as above):
//     auto done = [name = name_] { return Loaded(name); };
//     co_await WaitUntil(done);

#include <concepts>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>
#include <variant>

namespace engine {

class Component;
class RoutineScheduler;

struct WaitSeconds {
    float seconds;
    explicit WaitSeconds(float s) : seconds(s) {}
};
struct WaitRealSeconds {
    float seconds;
    explicit WaitRealSeconds(float s) : seconds(s) {}
};
struct NextFrame {};
struct EndOfFrame {};
struct WaitUntil {
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct ChildWait {
        std::uint64_t routine_id;
    };
    struct GameTimeWait {
        double due;
        std::int64_t frame;
    };
    struct RealTimeWait {
        double due;
        std::int64_t frame;
    };
    struct FrameWait {
        std::int64_t frame;
    };
    struct EndOfFrameWait {};
    // Suspends only when the awaited object is not done yet.
    struct PendingWait {
        bool done;
        bool await_ready() const noexcept { return done; }
        void await_suspend(std::coroutine_handle<>) const noexcept {}
        void await_resume() const noexcept {}
    };
    using Wait = std::variant<std::monostate, GameTimeWait, RealTimeWait, FrameWait,
                              EndOfFrameWait, WaitUntil, ChildWait>;

    struct promise_type {
        Wait wait;
        std::exception_ptr error;
        RoutineScheduler* scheduler = nullptr;
        std::uint64_t id = 0;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        std::suspend_always await_transform(WaitSeconds w);
        std::suspend_always await_transform(WaitRealSeconds w);
        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(EndOfFrame);
        std::suspend_always await_transform(WaitUntil w);
        // Awaiting another routine starts it under the same owner and resumes
        // this one after the child has finished.
        std::suspend_always await_transform(Routine child);
        // Awaiting an object that says when it is done (an HttpTransfer) waits
        // until it is. The routine keeps the object alive across the wait.
        template <typename Pending>
            requires requires(const Pending& pending) {
                { pending.IsDone() } -> std::convertible_to<bool>;
            }
        PendingWait await_transform(const Pending& pending) {
            if (pending.IsDone()) return PendingWait{true};
            wait = WaitUntil([&pending] { return static_cast<bool>(pending.IsDone()); });
            return PendingWait{false};
        }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle h) : handle_(h) {}
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Identifies a started routine; Stop through the owner or the scheduler.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

}  // namespace engine
