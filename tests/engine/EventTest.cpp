#include "engine/Event.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(added_calls, 1);
}

}  // namespace
}  // namespace engine
