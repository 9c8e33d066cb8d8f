/*
 * Drives coroutines and delayed calls from two passes, ResumeDue and ResumeEndOfFrame. A co_await
 * in a routine records a wait in its promise and suspends; a later pass tests that wait and
 * resumes the body. Starting a routine runs it at once, inside the caller. Stopping or finishing
 * only sets flags, and Collect frees the coroutine frames at the end of a pass.
 */
#include "engine/RoutineScheduler.h"

#include <algorithm>
#include <string>

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Time.h"

namespace engine {

// ---- awaiters --------------------------------------------------------------

std::suspend_always Routine::promise_type::await_transform(WaitSeconds w) {
    // The due time is fixed when the wait begins: at game time 10.0, a wait of 2 seconds is due at
    // 12.0. The frame number makes even a wait of zero seconds last until a later frame.
    const Time& time = scheduler->GetTime();
    wait = GameTimeWait{time.GameTime() + w.seconds, time.FrameCount()};
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitRealSeconds w) {
    const Time& time = scheduler->GetTime();
    wait = RealTimeWait{time.RealTime() + w.seconds, time.FrameCount()};
    return {};
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    wait = FrameWait{scheduler->GetTime().FrameCount()};
    return {};
}

std::suspend_always Routine::promise_type::await_transform(EndOfFrame) {
    wait = EndOfFrameWait{};
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
    wait = std::move(w);
    return {};
}

std::suspend_always Routine::promise_type::await_transform(Routine child) {
    // The child runs to its first wait inside this call. An invalid child yields id 0, which no
    // entry has, so the parent simply goes on at the next ResumeDue.
    wait = ChildWait{scheduler->StartChild(id, std::move(child))};
    return {};
}

// ---- scheduler -------------------------------------------------------------

RoutineScheduler::~RoutineScheduler() {
    for (auto& entry : entries_) {
        if (entry->handle) entry->handle.destroy();
    }
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    if (!routine.Valid()) return {};
    return RoutineHandle{Launch(owner, std::move(routine), 0)};
}

std::uint64_t RoutineScheduler::StartChild(std::uint64_t parent_id, Routine child) {
    Entry* parent = Find(parent_id);
    if (!child.Valid() || !parent) return 0;
    return Launch(parent->owner.Get(), std::move(child), parent_id);
}

// Takes the handle out of the Routine, so the scheduler now destroys the frame. The promise and
// by_id_ are filled in before Resume because the body may await, or start a child, straight away.
// The Entry lives on the heap, so ref stays valid when the body starts more routines and entries_
// grows.
std::uint64_t RoutineScheduler::Launch(Component* owner, Routine routine, std::uint64_t parent) {
    auto entry = std::make_unique<Entry>();
    entry->id = next_id_++;
    entry->handle = routine.Release();
    entry->owner = owner;
    entry->parent = parent;
    entry->handle.promise().scheduler = this;
    entry->handle.promise().id = entry->id;
    Entry& ref = *entry;
    by_id_[ref.id] = &ref;
    entries_.push_back(std::move(entry));
    Resume(ref);
    return ref.id;
}

void RoutineScheduler::Resume(Entry& entry) {
    if (entry.stopped || entry.done) return;
    entry.running = true;
    ++depth_;
    entry.handle.promise().wait = std::monostate{};
    entry.handle.resume();
    --depth_;
    entry.running = false;
    if (entry.handle.done()) {
        entry.done = true;
        // An exception ends this routine and is logged, not passed on: a parent awaiting it sees a
        // finished child and carries on.
        if (auto error = entry.handle.promise().error) {
            std::string where = entry.owner ? entry.owner->GetNode().Path() : "(no owner)";
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                Log::Error("Routine on " + where + " failed: " + e.what());
            } catch (...) {
                Log::Error("Routine on " + where + " failed with an unknown error");
            }
        }
    }
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (Entry* entry = Find(handle.id)) StopEntry(*entry);
}

// Only marks the entry and, recursively, its children. A routine may be stopping itself from
// inside its own body, so the frame must survive until Collect.
void RoutineScheduler::StopEntry(Entry& entry) {
    if (entry.stopped || entry.done) return;
    entry.stopped = true;
    // A routine awaiting a child stops the child with it.
    for (auto& other : entries_) {
        if (other->parent == entry.id) StopEntry(*other);
    }
}

void RoutineScheduler::StopAllOwnedBy(const Component* owner) {
    for (auto& entry : entries_) {
        if (entry->owner.Id() == owner->Id()) StopEntry(*entry);
    }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    Entry* entry = Find(handle.id);
    return entry && !entry->stopped && !entry->done;
}

std::size_t RoutineScheduler::RunningCount() const {
    return std::count_if(entries_.begin(), entries_.end(),
                         [](const auto& e) { return !e->stopped && !e->done; });
}

RoutineScheduler::Entry* RoutineScheduler::Find(std::uint64_t id) const {
    auto it = by_id_.find(id);
    return it == by_id_.end() ? nullptr : it->second;
}

// Decides whether ResumeDue may continue the entry. Timed waits need a later frame as well as the
// due time: a zero-second wait begun in frame 10 ends in frame 11 at the earliest. End-of-frame
// waits are refused because they belong to the other pass. An empty predicate counts as satisfied.
bool RoutineScheduler::WaitSatisfied(Entry& entry) {
    auto& wait = entry.handle.promise().wait;
    const std::int64_t frame = time_.FrameCount();
    if (auto* w = std::get_if<Routine::GameTimeWait>(&wait)) {
        return frame > w->frame && time_.GameTime() >= w->due;
    }
    if (auto* w = std::get_if<Routine::RealTimeWait>(&wait)) {
        return frame > w->frame && time_.RealTime() >= w->due;
    }
    if (auto* w = std::get_if<Routine::FrameWait>(&wait)) return frame > w->frame;
    if (std::holds_alternative<Routine::EndOfFrameWait>(wait)) return false;
    if (auto* w = std::get_if<WaitUntil>(&wait)) {
        try {
            return !w->predicate || w->predicate();
        } catch (const std::exception& e) {
            Log::Error(std::string("Routine wait condition failed: ") + e.what());
            StopEntry(entry);
            return false;
        }
    }
    if (auto* w = std::get_if<Routine::ChildWait>(&wait)) {
        Entry* child = Find(w->routine_id);
        // Children sit behind their parent in entries_, so a child that ends during this pass
        // releases its parent in the next one.
        return !child || child->done || child->stopped;
    }
    return true;
}

void RoutineScheduler::ResumeDue() {
    // Only the routines that exist now take part; those started during this
    // pass ran to their first wait already.
    const std::size_t count = entries_.size();
    // Uses indexes because a resumed body can append to entries_ and invalidate iterators.
    for (std::size_t i = 0; i < count; ++i) {
        Entry& entry = *entries_[i];
        if (entry.stopped || entry.done || entry.running) continue;
        Component* owner = entry.owner.Get();
        if (!owner || !owner->IsActiveAndEnabled()) {
            StopEntry(entry);
            continue;
        }
        if (WaitSatisfied(entry)) Resume(entry);
    }

    const std::size_t invoke_count = invokes_.size();
    for (std::size_t i = 0; i < invoke_count; ++i) {
        if (invokes_[i].cancelled) continue;
        // Unlike a routine, a delayed call needs its owner to exist but not to be active.
        if (!invokes_[i].owner) {
            invokes_[i].cancelled = true;
            continue;
        }
        if (time_.GameTime() < invokes_[i].due) continue;
        // Copied because the action may call Invoke, and a growing invokes_ would move the stored
        // one while it runs. The next due time counts from the old one, not from now: a call due
        // at 1.0 with interval 0.5 that runs at 1.2 is due again at 1.5. Late repetitions are made
        // up one per pass.
        std::function<void()> action = invokes_[i].action;
        if (invokes_[i].interval > 0) {
            invokes_[i].due += invokes_[i].interval;
        } else {
            invokes_[i].cancelled = true;
        }
        ++depth_;
        try {
            action();
        } catch (const std::exception& e) {
            Log::Error(std::string("Delayed call failed: ") + e.what());
        }
        --depth_;
    }
    Collect();
}

void RoutineScheduler::ResumeEndOfFrame() {
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& entry = *entries_[i];
        if (entry.stopped || entry.done || entry.running) continue;
        // Routines in other waits are left to ResumeDue, even when their owner is inactive.
        if (!std::holds_alternative<Routine::EndOfFrameWait>(entry.handle.promise().wait)) continue;
        Component* owner = entry.owner.Get();
        if (!owner || !owner->IsActiveAndEnabled()) {
            StopEntry(entry);
            continue;
        }
        Resume(entry);
    }
    Collect();
}

void RoutineScheduler::Collect() {
    // A pass started from inside a routine or delayed call must not erase entries that the outer
    // loop is still indexing.
    if (depth_ > 0) return;
    std::erase_if(entries_, [this](const std::unique_ptr<Entry>& entry) {
        if (!(entry->done || entry->stopped) || entry->running) return false;
        // A finished child stays until its parent has seen it finish.
        if (entry->done && entry->parent != 0) {
            Entry* parent = Find(entry->parent);
            if (parent && !parent->done && !parent->stopped) return false;
        }
        // With the id gone, a finished child further back finds no parent and is freed in the same
        // sweep.
        by_id_.erase(entry->id);
        entry->handle.destroy();
        return true;
    });
    std::erase_if(invokes_, [](const DelayedCall& call) { return call.cancelled; });
}

void RoutineScheduler::Invoke(Component* owner, std::string name, float delay, float interval,
                              std::function<void()> action) {
    invokes_.push_back(
        {owner, std::move(name), time_.GameTime() + delay, interval, std::move(action), false});
}

void RoutineScheduler::CancelInvoke(const Component* owner, std::string_view name) {
    for (auto& call : invokes_) {
        if (call.owner.Id() == owner->Id() && (name.empty() || call.name == name)) {
            // Marking is enough: ResumeDue skips the call, even if it was cancelled earlier in the
            // same pass, and Collect removes it.
            call.cancelled = true;
        }
    }
}

bool RoutineScheduler::IsInvoking(const Component* owner, std::string_view name) const {
    return std::any_of(invokes_.begin(), invokes_.end(), [&](const DelayedCall& call) {
        return !call.cancelled && call.owner.Id() == owner->Id() &&
               (name.empty() || call.name == name);
    });
}

}  // namespace engine
