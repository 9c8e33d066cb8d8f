/*
 * Checks a list that makes rows by cloning a hidden template node under its own content node. Each
 * new row is switched on, and its view component must refer to parts inside the clone. Rows are
 * asked for by kind, an index into the registered templates. Clear drops the rows and keeps the
 * templates, but the nodes are counted only after the world has stepped a frame.
 */
#include "engine/ui/RowList.h"

#include <gtest/gtest.h>

#include "engine/Binder.h"
#include "engine/World.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// A row view: the row's own parts, named by its Bind.
class ProbeRow final : public Component {
    ENGINE_COMPONENT(ProbeRow)
  public:
    void Bind(Binder& b) override { b.Ref("label", label); }
    Ref<Text> label;
};

TEST(RowList, RowsAreShownCopiesWhoseViewsPointIntoThemselvesAndClearLeavesTheTemplate) {
    World world;
    Node* content = world.CreateNode("Content");
    Node* row_template = content->CreateChild("RowTemplate");
    auto* view = row_template->AddComponent<ProbeRow>();
    // The template's view points at the template's own label. A copy that kept this reference
    // would write its text into the template, which the checks below rule out.
    view->label = row_template->CreateChild("Label")->AddComponent<Text>("");
    // The template is inactive while the rows must come out active, so AddRow cannot simply keep
    // the copied state.
    row_template->SetActive(false);
    auto* list = content->AddComponent<RowList>();
    list->SetTemplate(row_template);

    ProbeRow* first = list->AddRow<ProbeRow>();
    ProbeRow* second = list->AddRow<ProbeRow>();
    ASSERT_TRUE(first && second);
    first->label->SetText("một");
    second->label->SetText("hai");
    EXPECT_TRUE(first->GetNode().ActiveSelf());
    EXPECT_FALSE(row_template->ActiveSelf());
    EXPECT_EQ(view->label->GetText(), "") << "a row's parts are its own, not the template's";
    EXPECT_TRUE(first->label->GetNode().IsChildOf(&first->GetNode()));
    ASSERT_EQ(list->Rows().size(), 2u);
    EXPECT_EQ(list->Rows()[1], &second->GetNode()) << "rows in the order they were added";

    list->Clear();
    EXPECT_EQ(list->Count(), 0u);
    // The list's count is zero at once; the step gives the cleared nodes time to leave the tree
    // before the children are counted.
    world.StepFrames(1);
    ASSERT_EQ(content->ChildCount(), 1u);
    EXPECT_EQ(content->Children().front().get(), row_template) << "the template stays";

    list->SetTemplate(nullptr);
    EXPECT_EQ(list->AddRow(), nullptr);
}

// A list of two kinds (the two sides of a conversation): each row copies
// its kind's template, a kind the list lacks gives nothing, and Clear takes
// the rows of every kind.
TEST(RowList, EachKindCopiesItsOwnTemplateAndClearTakesThemAll) {
    World world;
    Node* content = world.CreateNode("Content");
    Node* theirs = content->CreateChild("Theirs");
    Node* own = content->CreateChild("Own");
    theirs->SetActive(false);
    own->SetActive(false);
    auto* list = content->AddComponent<RowList>();
    // The template set here is kind 0, and AddKind then registers kind 1, so index 2 has nothing
    // to copy.
    list->SetTemplate(theirs);
    list->AddKind(own);

    Node* first = list->AddRow(0);
    Node* second = list->AddRow(1);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->Name(), "Theirs(Clone)");
    EXPECT_EQ(second->Name(), "Own(Clone)");
    EXPECT_EQ(list->AddRow(2), nullptr) << "no third kind";
    EXPECT_EQ(list->Count(), 2u);

    list->Clear();
    world.StepFrames(1);
    ASSERT_EQ(content->ChildCount(), 2u) << "both templates stay, no row does";
}

}  // namespace
}  // namespace engine
