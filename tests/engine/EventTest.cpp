/*
 * Pins down what Event does when its handler list changes between calls, from inside a running
 * handler, and around a handler that throws. Add returns the token that Remove takes, and the
 * handlers write into local vectors and counters, from which the tests read who ran and in what
 * order.
 */
#include "engine/Event.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

TEST(Event, InvokesInOrderAndRemovesByToken) {
    Event<int> event;
    std::vector<std::string> calls;
    auto a = event.Add([&](int v) { calls.push_back("a" + std::to_string(v)); });
    event.Add([&](int v) { calls.push_back("b" + std::to_string(v)); });
    event.Invoke(1);
    event.Remove(a);
    event.Remove(a);      // twice is harmless
    event.Remove(12345);  // unknown is harmless
    event.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "b2"}));
    EXPECT_TRUE(event.HasHandlers());
    event.RemoveAll();
    EXPECT_FALSE(event.HasHandlers());
}

TEST(Event, ChangesDuringInvokeApplyFromTheNextCall) {
    Event<> event;
    int added_calls = 0;
    int second_calls = 0;
    // Declared ahead and captured by reference, because the handler that removes it is added
    // before the token exists.
    EventToken second = 0;
    event.Add([&] {
        event.Add([&] { ++added_calls; });
        event.Remove(second);
    });
    second = event.Add([&] { ++second_calls; });
    event.Invoke();
    EXPECT_EQ(added_calls, 0);
    EXPECT_EQ(second_calls, 0);  // removed before its turn
    event.Invoke();
    // The second Invoke runs the handler added by the first and adds another that waits in turn,
    // hence 1 and not 2.
    EXPECT_EQ(added_calls, 1);
}


TEST(Event, AThrowingHandlerLeavesTheEventWhole) {
    Event<int> event;
    std::vector<std::string> calls;
    EventToken doomed = 0;
    auto held = std::make_shared<int>(0);  // what the removed handler captured
    std::weak_ptr<int> watch = held;
    event.Add([&](int v) {
        calls.push_back("a" + std::to_string(v));
        event.Remove(doomed);
    });
    // Moving `held` makes the handler's capture the owner, so `watch` expires only once the event
    // has destroyed the handler.
    doomed = event.Add([&calls, held = std::move(held)](int) { calls.push_back("doomed"); });
    event.Add([&](int v) {
        // Throws for 1 only, so the later Invoke(2) can pass through the same handler.
        if (v == 1) throw std::runtime_error("handler broke");
        calls.push_back("c" + std::to_string(v));
    });
    event.Add([&](int v) { calls.push_back("d" + std::to_string(v)); });

    EXPECT_THROW(event.Invoke(1), std::runtime_error);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1"})) << "the rest of that call is skipped";
    EXPECT_EQ(event.HandlerCount(), 3u) << "the removal made before the throw holds";
    EXPECT_TRUE(watch.expired()) << "a removed handler is released when the call ends";

    // Later calls behave as usual, and removals apply at once again.
    calls.clear();
    event.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a2", "c2", "d2"}));
    event.RemoveAll();
    event.Invoke(3);
    // Still the three entries from Invoke(2): after RemoveAll, Invoke(3) reached no handler.
    EXPECT_EQ(calls.size(), 3u);
    EXPECT_FALSE(event.HasHandlers());
}

}  // namespace
}  // namespace engine
