#pragma once

// Loom: the queue through which any thread hands work to the main thread.
//
//   Loom::QueueOnMainThread([] { ... });          // at the next drain
//   Loom::QueueOnMainThread([] { ... }, 0.5f);    // once 0.5 s of game time have passed
//   Loom::RunAsync([] { ... });                   // on a thread of its own
//
// Screens, the session state and the engine's objects may only be touched on
// the main thread; the socket client queues every handler, error step, close
// step and waiting step here. The queue is drained once per frame by the
// Update of the `Loom` component on a persistent node named "Loom" (kept
// across scene loads, never drawn).
//
// Drain order, each frame: first the actions queued for the next drain, in
// the order they were queued; then the delayed actions whose due time has
// come, in the order they were queued. Actions queued while a drain runs
// (a reply handler that sends the next request) wait for the next frame.
// Delays count game time, which stands still while the time scale is 0.
//
// The batch is taken under the lock and run outside it, so other threads
// never wait for game code. An action that fails (throws) is logged, and the
// rest of the batch still runs in the same drain.
//
// The lists belong to the process, not to the component: actions queued from
// a worker thread before the component exists, or while it is re-created,
// are kept and run at the first drain of the next Loom. The application
// creates the Loom on the main thread at start-up (Loom::Initialize). The
// main thread is the engine's (the one that made the first World); asking
// for the Loom from any other thread is an error that is logged and creates
// nothing.

#include <functional>
#include <thread>

#include "engine/Component.h"

namespace core {

class Loom : public engine::Behaviour {
    ENGINE_COMPONENT(Loom)
  public:
    using Action = std::function<void()>;

    Loom() = default;

    // The live instance; creates it first when there is none (see
    // Initialize). Null when it cannot be created, and off the main thread
    // (logged).
    static Loom* Current();
    // Creates the node "Loom" and its component in the current world, unless
    // one is live already. A call from a thread other than the main thread
    // is logged as an error and creates nothing. When no world exists, shows
    // "Không thể kết . Vui lòng thử lại sau".
    static void Initialize();
    static bool IsInitialized();

    // Any thread. A delay of exactly 0 queues for the next drain; any other
    // delay (a negative one too) queues until that much game time from now
    // has passed.
    static void QueueOnMainThread(Action action);
    static void QueueOnMainThread(Action action, float delay_seconds);

    // Runs the action once on a new, untracked thread. Whatever it does with
    // screens it must queue. A failure that escapes it is logged.
    static void RunAsync(Action action);

    // Drops every queued action, for tests that start from an empty queue.
    static void DiscardPending();
    // Number of actions waiting (both lists).
    static std::size_t PendingCount();

    void Update() override;

  protected:
    void OnDestroy() override;

  private:
    static bool OnMainThread();
    // Game time now, as the queue counts it.
    static double Now();
    static void RunGuarded(Action& action);
};

}  // namespace core
