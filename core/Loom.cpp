#include "core/Loom.h"

#include <atomic>
#include <exception>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "core/AppUtils.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/World.h"

namespace core {
namespace {

struct DelayedAction {
    double due = 0;
    Loom::Action action;
};

// The process's queue. Each list has its own lock; the main thread never
// holds a lock while it runs actions, so the locks cannot meet in a deadlock.
struct QueueState {
    std::mutex immediate_mutex;
    std::vector<Loom::Action> immediate;
    std::mutex delayed_mutex;
    std::vector<DelayedAction> delayed;

    // Game time of the latest drain, for callers off the main thread (the
    // world's clock belongs to the main thread).
    std::atomic<double> game_time{0.0};

    // Written on the main thread only; other threads may read `initialised`.
    engine::Ref<Loom> instance;
    std::atomic<bool> initialised{false};
};

QueueState& State() {
    static QueueState state;
    return state;
}

}  // namespace

bool Loom::OnMainThread() { return engine::World::OnMainThread(); }

double Loom::Now() {
    QueueState& state = State();
    if (OnMainThread()) {
        if (Loom* loom = state.instance.Get()) return loom->GetWorld().GetTime().GameTime();
        if (engine::World* world = engine::World::CurrentOrNull()) {
            return world->GetTime().GameTime();
        }
    }
    return state.game_time.load();
}

bool Loom::IsInitialized() {
    QueueState& state = State();
    if (!OnMainThread()) return state.initialised.load();
    return state.initialised.load() && state.instance.Get() != nullptr;
}

Loom* Loom::Current() {
    if (!OnMainThread() || !IsInitialized()) Initialize();
    if (!OnMainThread()) return nullptr;
    return State().instance.Get();
}

void Loom::Initialize() {
    QueueState& state = State();
    const std::thread::id main_thread = engine::World::MainThreadId();
    if (main_thread != std::thread::id() && main_thread != std::this_thread::get_id()) {
        engine::Log::Error(
            "The main-thread queue is made on the main thread only; from another thread use "
            "Loom::QueueOnMainThread");
        return;
    }
    if (state.initialised.load() && state.instance.Get()) return;

    engine::World* world = engine::World::CurrentOrNull();
    if (!world) {
        engine::Log::Error("The main-thread queue cannot be created: there is no world yet");
        AppUtils::ShowMessage("Không thể kết . Vui lòng thử lại sau", false);
        return;
    }
    engine::Node* node = world->CreateNode("Loom");
    world->DontDestroyOnLoad(node);
    Loom* loom = node->AddComponent<Loom>();
    state.instance = loom;
    state.initialised.store(true);
    state.game_time.store(world->GetTime().GameTime());
}

void Loom::QueueOnMainThread(Action action) {
    QueueOnMainThread(std::move(action), 0.0f);
}

void Loom::QueueOnMainThread(Action action, float delay_seconds) {
    if (!action) return;
    QueueState& state = State();
    if (delay_seconds == 0.0f) {
        std::lock_guard lock(state.immediate_mutex);
        state.immediate.push_back(std::move(action));
    } else {
        const double due = Now() + static_cast<double>(delay_seconds);
        std::lock_guard lock(state.delayed_mutex);
        state.delayed.push_back({due, std::move(action)});
    }
    // A Loom destroyed on the main thread comes back at the next queuing
    // there. Other threads never create engine objects: their actions wait
    // in the lists for the next drain.
    if (OnMainThread() && !IsInitialized()) Initialize();
}

void Loom::RunAsync(Action action) {
    if (!action) return;
    std::thread([work = std::move(action)]() mutable {
        try {
            work();
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("A background action failed: ") + e.what());
        } catch (...) {
            engine::Log::Error("A background action failed with an unknown error");
        }
    }).detach();
}

void Loom::DiscardPending() {
    QueueState& state = State();
    std::vector<Action> immediate;
    std::vector<DelayedAction> delayed;
    {
        std::lock_guard lock(state.immediate_mutex);
        immediate.swap(state.immediate);
    }
    {
        std::lock_guard lock(state.delayed_mutex);
        delayed.swap(state.delayed);
    }
    // The actions (and what they captured) are destroyed here, outside the
    // locks.
}

std::size_t Loom::PendingCount() {
    QueueState& state = State();
    std::size_t count = 0;
    {
        std::lock_guard lock(state.immediate_mutex);
        count += state.immediate.size();
    }
    std::lock_guard lock(state.delayed_mutex);
    return count + state.delayed.size();
}

void Loom::RunGuarded(Action& action) {
    try {
        action();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("A queued action failed: ") + e.what());
    } catch (...) {
        engine::Log::Error("A queued action failed with an unknown error");
    }
}

void Loom::Update() {
    QueueState& state = State();
    // A copy of the node (Node::Clone) must not drain the queue a second time.
    if (state.instance.Get() != this) return;
    const double now = GetWorld().GetTime().GameTime();
    state.game_time.store(now);

    std::vector<Action> batch;
    {
        std::lock_guard lock(state.immediate_mutex);
        batch.swap(state.immediate);
    }
    for (Action& action : batch) RunGuarded(action);

    std::vector<Action> due;
    {
        std::lock_guard lock(state.delayed_mutex);
        std::vector<DelayedAction> waiting;
        for (DelayedAction& entry : state.delayed) {
            if (entry.due <= now) {
                due.push_back(std::move(entry.action));
            } else {
                waiting.push_back(std::move(entry));
            }
        }
        state.delayed.swap(waiting);
    }
    for (Action& action : due) RunGuarded(action);
}

void Loom::OnDestroy() {
    QueueState& state = State();
    if (state.instance.Get() == this) {
        state.instance.Reset();
        state.initialised.store(false);
    }
}

}  // namespace core
