/*
 * Checks Node::Clone from two sides: a sweep over the registered component types, which passes
 * when the list of faults comes back empty, and one hand-built row whose toggle and label are
 * changed after cloning. The second shows which state travels with a copy and which starts fresh.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ComponentRegistry.h"
#include "engine/SampleControl.h"
#include "engine/World.h"
#include "engine/ui/RegisterEffects.h"
#include "engine/ui/RegisterWidgets.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/CloneSweep.h"

namespace engine {
namespace {

using Strings = std::vector<std::string>;

ComponentRegistry EngineTypes() {
    ComponentRegistry registry;
    RegisterEngineComponents(registry);
    RegisterEffectComponents(registry);
    RegisterSampleComponents(registry);
    return registry;
}

TEST(Clone, EveryEngineComponentCopiesWhatItsBindDeclaresAndPointsIntoTheCopy) {
    const ComponentRegistry registry = EngineTypes();
    EXPECT_EQ(testing::CloneFaults(registry, registry), Strings{});
}

TEST(Clone, RunningStateAndCodeListenersStartFresh) {
    World world;
    Node* canvas = world.CreateNode("Canvas");
    Node* row = canvas->CreateChild("Row");
    auto* toggle = row->AddComponent<Toggle>();
    auto* label = row->CreateChild("Label")->AddComponent<Text>("Bàn 1");
    int changes = 0;
    toggle->OnValueChanged().AddListener([&](bool) { ++changes; });
    toggle->SetIsOn(true);
    // Pins the count at 1 before cloning, so the later check for 1 passes only if the copy's
    // change never reached this listener.
    ASSERT_EQ(changes, 1);
    (void)label->VisibleText();  // fills the label's parse cache

    Node* copy = row->Clone();
    auto* cloned = copy->GetComponent<Toggle>();
    EXPECT_TRUE(cloned->IsOn()) << "a declared value";
    EXPECT_EQ(cloned->OnValueChanged().CodeListenerCount(), 0u);
    cloned->SetIsOn(false);
    EXPECT_EQ(changes, 1) << "the original's handler is not the copy's";

    auto* cloned_label = copy->Find("Label")->GetComponent<Text>();
    // Give the copy a different text, so that a parse cache shared with the original would show up
    // in one of the two checks below.
    cloned_label->SetText("Bàn 2");
    EXPECT_EQ(cloned_label->VisibleText(), "Bàn 2");
    EXPECT_EQ(label->VisibleText(), "Bàn 1");
}

}  // namespace
}  // namespace engine
