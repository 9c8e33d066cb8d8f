#pragma once

// Runs routines and delayed calls for the world (see Routine.h).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {

class Component;
class Time;

class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time) : time_(time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine up to its first wait; an invalid routine returns an empty handle.
    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAllOwnedBy(const Component* owner);
    bool IsRunning(RoutineHandle handle) const;
    std::size_t RunningCount() const;

    void Invoke(Component* owner, std::string name, float delay, float interval,
                std::function<void()> action);
    void CancelInvoke(const Component* owner, std::string_view name);  // "" cancels all
    bool IsInvoking(const Component* owner, std::string_view name) const;

    // Frame stages.
    void ResumeDue();        // time, frame, predicate and child waits; then due invokes
    void ResumeEndOfFrame();

    const Time& GetTime() const { return time_; }
    // Called by Routine's awaiters.
    std::uint64_t StartChild(std::uint64_t parent_id, Routine child);

private:
    struct Entry {
        std::uint64_t id = 0;
        Routine::Handle handle;
        engine::Ref<Component> owner;
        std::uint64_t parent = 0;  // the routine awaiting this one, if any
        bool stopped = false;
        bool running = false;
        bool done = false;
    };
    struct DelayedCall {
        engine::Ref<Component> owner;
        std::string name;
        double due = 0;
        float interval = -1;  // < 0: once
        std::function<void()> action;
        bool cancelled = false;
    };

    std::uint64_t Launch(Component* owner, Routine routine, std::uint64_t parent);
    void Resume(Entry& entry);
    bool WaitSatisfied(Entry& entry);
    void StopEntry(Entry& entry);
    void Collect();
    Entry* Find(std::uint64_t id) const;

    const Time& time_;
    std::vector<std::unique_ptr<Entry>> entries_;
    std::unordered_map<std::uint64_t, Entry*> by_id_;
    std::vector<DelayedCall> invokes_;
    std::uint64_t next_id_ = 1;
    int depth_ = 0;  // > 0 while a routine or a delayed call runs
};

}  // namespace engine
