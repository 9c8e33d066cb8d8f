/*
 * Checks when a hook stops calling a function registered with it: once its token is reset,
 * reassigned or destroyed, once the component it was registered for has left the world, and when
 * such a change comes in the middle of a call. Call returns how many functions it ran, so the
 * tests compare that number with what the functions recorded.
 */
#include "engine/Hook.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/World.h"

namespace engine {
namespace {

using Strings = std::vector<std::string>;

// A screen that takes a hook's work while it lives.
class Taker : public Component {
    ENGINE_COMPONENT(Taker)
  public:
    Taker() = default;
    void Take(const std::string& text) { taken.push_back(text); }
    Strings taken;
};

TEST(Hook, ATokenRegistrationEndsWithItsToken) {
    Hook<const std::string&> hook;
    Strings calls;
    EXPECT_EQ(hook.Call("nobody"), 0) << "no registration: the caller is told";
    {
        Registration first = hook.Register([&](const std::string& t) { calls.push_back("a" + t); });
        Registration second =
            hook.Register([&](const std::string& t) { calls.push_back("b" + t); });
        EXPECT_EQ(hook.Call("1"), 2);
        second.Reset();
        second.Reset();  // twice is harmless
        EXPECT_FALSE(second.Active());
        EXPECT_EQ(hook.Call("2"), 1);

        Registration moved = std::move(first);
        EXPECT_FALSE(first.Active());  // NOLINT(bugprone-use-after-move): moved-from is empty
        EXPECT_TRUE(hook.HasRegistration()) << "a moved token keeps the registration";
        // `first` is empty after the move, so filling it again ends nothing, and "c" is ended
        // before the next call and never shows up in `calls`.
        first = hook.Register([&](const std::string& t) { calls.push_back("c" + t); });
        first = Registration();  // assigning ends the old one
        EXPECT_EQ(hook.Call("3"), 1);
    }
    // Leaving the block destroyed `moved`, which held the last live registration.
    EXPECT_FALSE(hook.HasRegistration());
    EXPECT_EQ(hook.Call("4"), 0);
    EXPECT_EQ(calls, (Strings{"a1", "b1", "a2", "a3"}));
}

TEST(Hook, AnOwnersRegistrationEndsWithTheOwner) {
    World world;
    Hook<const std::string&> hook;
    Node* node = world.CreateNode("screen");
    Taker* taker = node->AddComponent<Taker>();
    hook.Register(*taker, &Taker::Take);
    EXPECT_EQ(hook.Call("hi"), 1);
    EXPECT_EQ(taker->taken, (Strings{"hi"}));

    world.Destroy(node);
    world.StepFrames(1);
    EXPECT_FALSE(hook.HasRegistration());
    EXPECT_EQ(hook.Call("gone"), 0) << "never reaches a screen that has left";
}

TEST(Hook, RegistrationsMadeOrEndedDuringACallApplyFromTheNextCall) {
    Hook<> hook;
    int added_calls = 0;
    int ended_calls = 0;
    Registration added;
    Registration ended;
    // `first` runs before `ended`, so the count of 1 is `first` alone.
    Registration first = hook.Register([&] {
        added = hook.Register([&] { ++added_calls; });
        ended.Reset();
    });
    ended = hook.Register([&] { ++ended_calls; });
    EXPECT_EQ(hook.Call(), 1) << "the ended one is not called after its end";
    EXPECT_EQ(added_calls, 0);
    EXPECT_EQ(ended_calls, 0);
    // Left in place, `first` would register into `added` again on the next call and so end the
    // registration being checked.
    first.Reset();
    EXPECT_EQ(hook.Call(), 1);
    EXPECT_EQ(added_calls, 1);
}

TEST(Hook, ATokenOutlivingItsHookIsHarmless) {
    Registration token;
    {
        Hook<> hook;
        token = hook.Register([] {});
    }
    token.Reset();
    EXPECT_FALSE(token.Active());
}

}  // namespace
}  // namespace engine
