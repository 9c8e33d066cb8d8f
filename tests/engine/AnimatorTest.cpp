/*
 * Checks that an animator records the calls made on it, keeps parameters, and runs declared states
 * against the world's clock. The fixture binds state lists through a small binder, as a layout
 * would, and then attaches the node to a world. Tests move time with StepSeconds and read the
 * outcome from the current state, the normalized time, the events and the call record. The last
 * test clones a node to see which of these the copy takes over.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/Binder.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/Animator.h"

namespace engine {
namespace {

using Strings = std::vector<std::string>;

// Sets the string and string-list values a layout would give.
class ValuesBinder : public Binder {
  public:
    std::map<std::string, Strings> lists;
    std::map<std::string, std::string> strings;

  protected:
    void BindValue(std::string_view name, ValueRef ref) override {
        if (auto* list = std::get_if<Strings*>(&ref)) {
            // A name missing from the map leaves the field at its default, so a test sets only the
            // values it cares about.
            if (auto it = lists.find(std::string(name)); it != lists.end()) **list = it->second;
        } else if (auto* text = std::get_if<std::string*>(&ref)) {
            if (auto it = strings.find(std::string(name)); it != strings.end()) **text = it->second;
        }
    }
};

class AnimatorTest : public ::testing::Test {
  protected:
    // A dialog animator declared the way a layout declares it.
    Animator* MakeDialog(std::string default_state = "") {
        // The node stays detached until Bind has run, so the states are already declared when the
        // animator joins the world and picks its starting state.
        auto node = world.CreateDetachedNode("ConfirmDialog");
        auto* animator = node->AddComponent<Animator>();
        ValuesBinder values;
        // A number after the colon is the state's length in seconds: "DialogAnim:0.25" declares
        // DialogAnim lasting 0.25 s. "Closed" has no length.
        values.lists["states"] = {"Closed", "DialogAnim:0.25", "DialogAnimRollBack:0.25",
                                  "Odd:name:x"};
        if (!default_state.empty()) values.strings["defaultState"] = default_state;
        animator->Bind(values);
        world.Attach(std::move(node));
        return animator;
    }
    World world;
};

TEST_F(AnimatorTest, RecordsEveryCallAndKeepsParameters) {
    auto* animator = world.CreateNode("Button")->AddComponent<Animator>();
    animator->Play("DialogAnim");
    animator->SetBool("canSent", true);
    animator->SetBool("canSent", false);
    animator->SetInteger("stage", 3);
    animator->SetFloat("blend", 0.25f);
    animator->SetTrigger("spin");
    animator->ResetTrigger("spin");
    animator->SetTrigger("respin");
    animator->SetSpeed(2);
    EXPECT_EQ(animator->Calls(),
              (Strings{"Play:DialogAnim", "SetBool:canSent=true", "SetBool:canSent=false",
                       "SetInteger:stage=3", "SetFloat:blend=0.25", "SetTrigger:spin",
                       "ResetTrigger:spin", "SetTrigger:respin", "SetSpeed:2"}));
    EXPECT_TRUE(animator->WasCalled("SetBool:canSent=false"));
    EXPECT_FALSE(animator->GetBool("canSent"));
    // A parameter that was never set reads as false.
    EXPECT_FALSE(animator->GetBool("never set"));
    EXPECT_EQ(animator->GetInteger("stage"), 3);
    EXPECT_FLOAT_EQ(animator->GetFloat("blend"), 0.25f);
    EXPECT_FALSE(animator->GetTrigger("spin"));
    EXPECT_TRUE(animator->GetTrigger("respin"));
    // With no states declared, any state can be played.
    EXPECT_EQ(animator->CurrentState(), "DialogAnim");
    animator->ClearCalls();
    EXPECT_TRUE(animator->Calls().empty());
}

TEST_F(AnimatorTest, DeclaredStatesStartAtTheDefaultAndTimedOnesFinish) {
    Animator* animator = MakeDialog();
    EXPECT_EQ(animator->CurrentState(), "Closed");  // the first state by default
    EXPECT_FLOAT_EQ(animator->StateDuration("DialogAnim"), 0.25f);
    EXPECT_TRUE(
        animator->HasState("Odd:name:x"));  // a suffix that is no duration stays in the name

    Strings events;
    // The handlers are added after the animator has entered "Closed", so the expected events begin
    // with DialogAnim.
    animator->onStateEntered.Add([&](const std::string& s) { events.push_back("enter " + s); });
    animator->onStateFinished.Add([&](const std::string& s) { events.push_back("end " + s); });
    animator->Play("DialogAnim");
    world.StepSeconds(0.1);
    // 0.1 s of a 0.25 s state is 0.4 of the run. The tolerance leaves room for time advancing in
    // frames.
    EXPECT_NEAR(animator->NormalizedTime(), 0.4f, 0.05f);
    EXPECT_FALSE(animator->IsStateFinished());
    // The total is now 0.3 s, past the 0.25 s length, so the end event fires, and only once.
    world.StepSeconds(0.2);
    EXPECT_TRUE(animator->IsStateFinished());
    EXPECT_EQ(events, (Strings{"enter DialogAnim", "end DialogAnim"}));

    // Playing the current state again leaves it as it is; a normalized time jumps.
    animator->Play("DialogAnim");
    EXPECT_TRUE(animator->IsStateFinished());
    animator->Play("DialogAnim", 0, 0.5f);
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.5f);

    // Speed scales the run; an undeclared state changes nothing but is still recorded.
    animator->SetSpeed(2);
    animator->Play("DialogAnimRollBack");
    // At speed 2, 0.15 s counts as 0.3 s, enough to finish a 0.25 s state that would be at 0.6 at
    // normal speed.
    world.StepSeconds(0.15);
    EXPECT_TRUE(animator->IsStateFinished());
    LogCapture log;
    animator->Play("Missing");
    EXPECT_TRUE(log.Contains("has no state \"Missing\""));
    // The failed Play leaves the earlier state current, though the call record still gains an
    // entry.
    EXPECT_EQ(animator->CurrentState(), "DialogAnimRollBack");
    EXPECT_TRUE(animator->WasCalled("Play:Missing"));
}

TEST_F(AnimatorTest, EnablingAgainReturnsToTheDefaultStateUnlessKept) {
    Animator* animator = MakeDialog("DialogAnimRollBack");
    EXPECT_EQ(animator->CurrentState(), "DialogAnimRollBack");
    // Leaves the default state first; otherwise the return to it after enabling would prove
    // nothing.
    animator->Play("DialogAnim");
    animator->SetEnabled(false);
    world.StepSeconds(1);
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.0f);  // a disabled animator stands still
    animator->SetEnabled(true);
    EXPECT_EQ(animator->CurrentState(), "DialogAnimRollBack");

    animator->SetKeepStateOnDisable(true);
    animator->Play("DialogAnim");
    // Here the node is switched off rather than the component, and the keep setting has to hold
    // for that path too.
    animator->GetNode().SetActive(false);
    animator->GetNode().SetActive(true);
    EXPECT_EQ(animator->CurrentState(), "DialogAnim");
}

TEST_F(AnimatorTest, CopiesKeepStatesAndParametersButNotHandlers) {
    Animator* animator = MakeDialog();
    animator->SetBool("open", true);
    int entered = 0;
    animator->onStateEntered.Add([&](const std::string&) { ++entered; });
    Node* copy = animator->GetNode().Clone();
    auto* cloned = copy->GetComponent<Animator>();
    ASSERT_NE(cloned, nullptr);
    EXPECT_TRUE(cloned->HasState("DialogAnim"));
    EXPECT_TRUE(cloned->GetBool("open"));
    // The original has already recorded its SetBool call, so an empty list shows that the record
    // is not copied along with the parameter.
    EXPECT_TRUE(cloned->Calls().empty());
    cloned->Play("DialogAnim");
    // Had the copy taken over the handler, its Play would have raised the original's counter to 1.
    EXPECT_EQ(entered, 0);
}

}  // namespace
}  // namespace engine
