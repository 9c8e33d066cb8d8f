/*
 * Exercises a scene graph of nodes and components through a World: lifecycle hooks, deferred
 * destruction, weak handles, reparenting, rect geometry, cloning, scene loads and operations
 * called by name. Time moves only when a test calls StepFrames, so checks before and after a step
 * separate what happens at once from what waits for the frame. Recorder components write their
 * hooks to one shared log, and the tests compare it as an ordered list. The small component
 * classes between the tests declare fields and operations in Bind, which Clone and InvokeOperation
 * then rely on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Binder.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "tests/engine/Recorder.h"

namespace engine {
namespace {

using testing::HookLog;
using testing::Recorder;
using Strings = std::vector<std::string>;

class NodeTest : public ::testing::Test {
protected:
    // The hook log outlives a single test, so it is emptied here; otherwise the exact-list
    // comparisons would see entries from the previous test.
    void SetUp() override { HookLog().clear(); }
    World world;
};

TEST_F(NodeTest, LifecycleRunsParentFirstOnEnableAndChildrenFirstOnDisable) {
    Node* parent = world.CreateNode("parent");
    Node* child = parent->CreateChild("child");
    parent->AddComponent<Recorder>("p");
    child->AddComponent<Recorder>("c");
    // Awake and OnEnable run inside AddComponent because both nodes are already active; no frame
    // has been stepped yet.
    EXPECT_EQ(HookLog(), (Strings{"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable"}));

    HookLog().clear();
    world.StepFrames(1);
    // Start waits for the first frame, and goes parent first like the enable hooks.
    EXPECT_EQ(HookLog(), (Strings{"p.Start", "c.Start"}));

    HookLog().clear();
    parent->SetActive(false);
    parent->SetActive(false);  // already hidden: nothing
    EXPECT_EQ(HookLog(), (Strings{"c.OnDisable", "p.OnDisable"}));

    HookLog().clear();
    parent->SetActive(true);
    parent->SetActive(true);  // already shown: nothing re-runs
    EXPECT_EQ(HookLog(), (Strings{"p.OnEnable", "c.OnEnable"}));

    HookLog().clear();
    world.Destroy(parent);
    // Destroy only marks the node: the pointer is still usable here, and the hooks come with the
    // next step.
    EXPECT_TRUE(parent->IsDestroyPending());
    world.StepFrames(1);
    // The whole subtree is disabled before anything in it gets OnDestroy, so a component can still
    // count on its neighbours existing during OnDisable.
    EXPECT_EQ(HookLog(), (Strings{"c.OnDisable", "p.OnDisable", "c.OnDestroy", "p.OnDestroy"}));
}

TEST_F(NodeTest, AwakeWaitsForTheFirstActivationAndStartForTheFirstUpdate) {
    Node* panel = world.CreateNode("panel");
    // Hidden before the component is added, so AddComponent must hold back even Awake.
    panel->SetActive(false);
    auto* recorder = panel->AddComponent<Recorder>("r");
    EXPECT_TRUE(HookLog().empty());
    world.StepFrames(2);
    EXPECT_EQ(recorder->updates, 0);

    panel->SetActive(true);
    EXPECT_EQ(HookLog(), (Strings{"r.Awake", "r.OnEnable"}));
    world.StepFrames(1);
    // Start precedes the first update in the same frame: one step yields both r.Start and updates
    // == 1.
    EXPECT_EQ(HookLog().back(), "r.Start");
    EXPECT_EQ(recorder->updates, 1);

    recorder->SetEnabled(false);
    world.StepFrames(3);
    EXPECT_EQ(recorder->updates, 1);
    recorder->SetEnabled(true);
    world.StepFrames(1);
    // Three disabled frames add nothing, then one enabled frame takes the count from 1 to 2.
    // Enabling again does not repeat Start.
    EXPECT_EQ(recorder->updates, 2);
    EXPECT_EQ(std::count(HookLog().begin(), HookLog().end(), "r.Start"), 1);
}

TEST_F(NodeTest, DestroyIsDeferredAndWeakHandlesSeeIt) {
    Node* node = world.CreateNode("doomed");
    auto* recorder = node->AddComponent<Recorder>("r");
    Ref<Node> node_ref(node);
    Ref<Recorder> component_ref(recorder);

    world.Destroy(node);
    world.Destroy(node);  // twice is harmless
    EXPECT_TRUE(node_ref);  // still there until the end of the frame
    world.StepFrames(1);
    EXPECT_FALSE(node_ref);
    EXPECT_FALSE(component_ref);
    EXPECT_EQ(world.FindNode("doomed"), nullptr);
    // Two Destroy calls before the end of the frame still give a single OnDestroy.
    EXPECT_EQ(std::count(HookLog().begin(), HookLog().end(), "r.OnDestroy"), 1);

    // A slot reused by a new object does not revive the old handle.
    Node* fresh = world.CreateNode("fresh");
    EXPECT_FALSE(node_ref);
    EXPECT_TRUE(Ref<Node>(fresh));
}

TEST_F(NodeTest, SiblingOrderFindAndReparent) {
    Node* root = world.CreateNode("Canvas");
    Node* a = root->CreateChild("a");
    Node* b = root->CreateChild("b");
    Node* c = root->CreateChild("c");
    // Order goes from a, b, c to c, a, b.
    c->SetAsFirstSibling();
    EXPECT_EQ(root->Child(0), c);
    EXPECT_EQ(a->SiblingIndex(), 1);
    // An index past the end is clamped to the last place: 99 gives c, b, a, so a ends up at 2.
    a->SetSiblingIndex(99);
    EXPECT_EQ(root->Child(2), a);
    // Reading a child past the end gives null, in contrast to the clamping of SetSiblingIndex.
    EXPECT_EQ(root->Child(3), nullptr);

    Node* deep = b->CreateChild("deep");
    // World paths start at the name of a root, while Node::Find paths start below the node itself.
    EXPECT_EQ(world.FindNode("Canvas/b/deep"), deep);
    EXPECT_EQ(root->Find("b/deep"), deep);
    EXPECT_EQ(root->Find("b/missing"), nullptr);

    // Reparenting keeps the world position unless asked not to.
    b->SetAnchoredPosition({100, 50});
    deep->SetAnchoredPosition({10, 0});
    Vec3 world_before = deep->WorldPosition();
    deep->SetParent(a);
    EXPECT_EQ(deep->Parent(), a);
    EXPECT_NEAR(deep->WorldPosition().x, world_before.x, 1e-3);
    EXPECT_NEAR(deep->WorldPosition().y, world_before.y, 1e-3);
    Vec2 local_before = deep->AnchoredPosition();
    // Keeps the local offset instead, so the node jumps in the world. The offset was (110, 50)
    // under a; under b, which sits 100 to the right, world x grows by 100.
    deep->SetParent(b, KeepWorldPosition::No);
    EXPECT_EQ(deep->AnchoredPosition(), local_before);
    EXPECT_NE(deep->WorldPosition().x, world_before.x);

    LogCapture log;
    b->SetParent(deep);  // its own descendant: refused
    EXPECT_EQ(b->Parent(), root);
    EXPECT_TRUE(log.Contains("own descendant"));
}

TEST_F(NodeTest, ReparentingUnderAnInactiveNodeDisablesAndBack) {
    Node* hidden = world.CreateNode("hidden");
    hidden->SetActive(false);
    Node* item = world.CreateNode("item");
    item->AddComponent<Recorder>("i");
    // Drops the Awake and OnEnable logged by AddComponent, leaving just what the two moves cause.
    HookLog().clear();
    item->SetParent(hidden);
    EXPECT_FALSE(item->ActiveInHierarchy());
    item->SetParent(nullptr);
    EXPECT_TRUE(item->ActiveInHierarchy());
    // Activity inherited from the parent drives the same hooks as SetActive. Awake does not run
    // again on the way back.
    EXPECT_EQ(HookLog(), (Strings{"i.OnDisable", "i.OnEnable"}));
}

TEST_F(NodeTest, GeometryFollowsAnchorsPivotAndScale) {
    Node* canvas = world.CreateNode("Canvas");
    canvas->SetAnchors({0, 0}, {1, 1});
    canvas->SetSizeDelta({0, 0});
    // Size is the anchor span times the parent size plus the size delta. Anchors 0 to 1 with a
    // zero delta fill the 1706 x 960 canvas, and the default centre pivot lands at (853, 480).
    EXPECT_EQ(canvas->Size(), (Vec2{1706, 960}));
    EXPECT_EQ(canvas->WorldPosition().XY(), (Vec2{853, 480}));

    Node* corner = canvas->CreateChild("corner");
    corner->SetAnchors({0, 1}, {0, 1});  // top-left
    corner->SetPivot({0, 1});
    corner->SetSizeDelta({200, 100});
    corner->SetAnchoredPosition({10, -10});
    // The top-left anchor is at (0, 960), and the offset (10, -10) puts the pivot at (10, 950).
    // With pivot (0, 1) the rect covers x 10 to 210 and y 850 to 950.
    EXPECT_EQ(corner->WorldPosition().XY(), (Vec2{10, 950}));
    EXPECT_TRUE(corner->ContainsWorldPoint({15, 945}));
    EXPECT_FALSE(corner->ContainsWorldPoint({5, 945}));

    Node* stretch = canvas->CreateChild("stretch");
    stretch->SetAnchors({0, 0}, {1, 0});
    stretch->SetSizeDelta({-100, 80});
    // Width 1706 - 100 = 1606. The anchors share one y, so the height is the delta alone: 80.
    EXPECT_EQ(stretch->Size(), (Vec2{1606, 80}));

    corner->SetLocalScale({-2, 1, 1});  // a mirrored, doubled node
    // Scaling by -2 flips the rect around its pivot at x = 10, so it now covers x -390 to 10. Both
    // 5 and -300 fall inside, though 5 was outside before.
    EXPECT_TRUE(corner->ContainsWorldPoint({5, 945}));
    EXPECT_TRUE(corner->ContainsWorldPoint({-300, 945}));
    EXPECT_EQ(corner->LossyScale().x, -2);

    Node* closed = canvas->CreateChild("closed");  // a window popped out to scale 0
    closed->SetLocalScale({0, 0, 1});
    // A zero scale has no inverse to map a point back with, so even the node's own position must
    // count as a miss.
    EXPECT_FALSE(closed->ContainsWorldPoint(closed->WorldPosition().XY()));

    Node* turned = canvas->CreateChild("turned");
    turned->SetLocalEulerAngles({0, 0, 90});
    Node* arm = turned->CreateChild("arm");
    arm->SetAnchoredPosition({100, 0});
    // A quarter turn swings the arm's local (100, 0) to (0, 100), from the centre (853, 480) to
    // (853, 580).
    EXPECT_NEAR(arm->WorldPosition().x, 853, 1e-3);
    EXPECT_NEAR(arm->WorldPosition().y, 580, 1e-3);

    arm->SetLocalPosition({5, 6, 7});
    EXPECT_EQ(arm->LocalPosition(), (Vec3{5, 6, 7}));
}

TEST_F(NodeTest, ScreenConversionsFitTheCanvas) {
    world.SetScreenSize({3412, 2000});  // wider aspect: letterboxed top and bottom
    // The smaller ratio wins: 3412 / 1706 = 2 against 2000 / 960 = 2.08. The canvas then takes
    // 1920 of 2000 pixels in height, leaving a 40 pixel band at each end.
    EXPECT_FLOAT_EQ(world.CanvasScale(), 2.0f);
    EXPECT_EQ(world.ScreenToCanvas({0, 40}), (Vec2{0, 0}));
    // Scaled by 2 to (1706, 960), then moved up by the 40 pixel band to y = 1000.
    EXPECT_EQ(world.CanvasToScreen({853, 480}), (Vec2{1706, 1000}));
    EXPECT_TRUE(world.IsLandscape());
    world.SetScreenSize({960, 1706});
    EXPECT_FALSE(world.IsLandscape());
}

// A row controller whose fields point inside its own subtree.
class Row : public Component {
    ENGINE_COMPONENT(Row)
public:
    Ref<Node> label;
    Ref<Node> outside;
    std::vector<Ref<Node>> slots;
    int clicks = 0;
    // Clone carries over what is declared here, so a field left out, like clicks, starts at its
    // default in the copy.
    void Bind(Binder& b) override {
        b.Ref("label", label);
        b.Ref("outside", outside);
        b.List("slots", slots);
        b.Operation("Click", &Row::Click);
    }
    void Click() { ++clicks; }
};

TEST_F(NodeTest, CloneCopiesComponentsAndRemapsInnerReferences) {
    Node* list = world.CreateNode("list");
    Node* other = world.CreateNode("other");
    Node* templ = list->CreateChild("row");
    Node* label = templ->CreateChild("label");
    templ->SetActive(false);
    templ->SetAnchoredPosition({1, 2});
    auto* row = templ->AddComponent<Row>();
    row->label = label;
    row->outside = other;
    // One slot for each case: a node inside the cloned subtree, one outside it, and an empty
    // handle.
    row->slots = {label, other, nullptr};
    row->clicks = 5;  // running state: not declared, not copied

    Node* copy = templ->Clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name(), "row(Clone)");
    // Without an argument the copy goes under the template's own parent.
    EXPECT_EQ(copy->Parent(), list);
    EXPECT_FALSE(copy->ActiveSelf());
    EXPECT_EQ(copy->AnchoredPosition(), (Vec2{1, 2}));
    auto* copied = copy->GetComponent<Row>();
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, row);
    EXPECT_EQ(copied->label.Get(), copy->Find("label"));  // into the copy
    EXPECT_EQ(copied->outside.Get(), other);              // outside stays
    ASSERT_EQ(copied->slots.size(), 3u);
    EXPECT_EQ(copied->slots[0].Get(), copy->Find("label"));
    EXPECT_EQ(copied->slots[1].Get(), other);
    EXPECT_EQ(copied->slots[2].Get(), nullptr);
    EXPECT_EQ(copied->clicks, 0);

    Node* under = templ->Clone(other);
    EXPECT_EQ(under->Parent(), other);

    EXPECT_TRUE(InvokeOperation(copied, "Click"));
    EXPECT_EQ(copied->clicks, 1);
    LogCapture log;
    EXPECT_FALSE(InvokeOperation(copied, "Missing"));
    EXPECT_TRUE(log.Contains("Missing"));
}

TEST_F(NodeTest, ComponentQueriesWalkDepthFirstOwnFirst) {
    Node* a = world.CreateNode("a");
    Node* b = a->CreateChild("b");
    Node* c = b->CreateChild("c");
    Node* d = a->CreateChild("d");
    auto* ra = a->AddComponent<Recorder>("a");
    auto* rc = c->AddComponent<Recorder>("c");
    auto* rd = d->AddComponent<Recorder>("d");
    // b has no Recorder but is still walked through, so c comes before d.
    EXPECT_EQ(a->GetComponentsInChildren<Recorder>(), (std::vector<Recorder*>{ra, rc, rd}));
    b->SetActive(false);
    // Hiding b hides c as well, although c's own flag is untouched. Passing true includes inactive
    // nodes.
    EXPECT_EQ(a->GetComponentsInChildren<Recorder>(), (std::vector<Recorder*>{ra, rd}));
    EXPECT_EQ(a->GetComponentsInChildren<Recorder>(true).size(), 3u);
    EXPECT_EQ(b->GetComponentInChildren<Recorder>(true), rc);
    EXPECT_EQ(b->GetComponentInChildren<Recorder>(), nullptr);
}

class Singleton : public Behaviour {
    ENGINE_COMPONENT(Singleton)
public:
    static inline Ref<Singleton> instance;

protected:
    void Awake() override {
        // A duplicate must leave before the next call, or it would be marked to survive loads as
        // well.
        if (!ClaimSingleton(instance)) return;
        GetWorld().DontDestroyOnLoad(&GetNode());
    }
};

TEST_F(NodeTest, SingletonDuplicatesDestroyThemselvesAndPersistentNodesSurviveLoads) {
    world.SetSceneBuilder([](World& w, const std::string& name, auto& roots) {
        // Returning false makes the load fail, and the active scene stays as it was.
        if (name == "Missing") return false;
        auto root = w.CreateDetachedNode(name + "Root");
        root->template AddComponent<Singleton>();
        // The root is handed over by move: the world attaches it only after the builder returns.
        roots.push_back(std::move(root));
        return true;
    });
    world.LoadScene("Main");
    world.StepFrames(1);
    EXPECT_EQ(world.ActiveSceneName(), "Main");
    Singleton* first = Singleton::instance.Get();
    ASSERT_NE(first, nullptr);

    world.LoadScene("Lobby");
    // LoadScene only queues the request; the switch happens while frames are stepped.
    EXPECT_TRUE(world.HasPendingSceneLoad());
    world.StepFrames(2);
    EXPECT_EQ(world.ActiveSceneName(), "Lobby");
    EXPECT_EQ(Singleton::instance.Get(), first);  // the duplicate went away
    // MainRoot belongs to the replaced scene but is kept by DontDestroyOnLoad, while LobbyRoot
    // went away with its duplicate component.
    EXPECT_NE(world.FindNode("MainRoot"), nullptr);
    EXPECT_EQ(world.FindNode("LobbyRoot"), nullptr);

    LogCapture log;
    world.LoadScene("Missing");
    world.StepFrames(1);
    EXPECT_EQ(world.ActiveSceneName(), "Lobby");
    EXPECT_TRUE(log.Contains("Missing"));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

class Finder : public Component {
    ENGINE_COMPONENT(Finder)
public:
    // Static, so the test can read the result without a pointer to the component the scene builder
    // made.
    static inline bool found_sibling_root = false;
    bool flag = false;
    int count = 0;
    std::string text;
    void Bind(Binder& b) override {
        b.Operation("Flag", [this](bool on) { flag = on; });
        b.Operation("Count", [this](int n) { count = n; });
        b.Operation("Say", [this](const std::string& s) { text = s; });
    }

protected:
    // Looks for a root the builder adds after this one, so it is found only if all roots are
    // attached before Awake runs.
    void Awake() override { found_sibling_root = GetWorld().FindNode("Second") != nullptr; }
};

TEST(WorldSceneLoad, EveryRootIsInPlaceBeforeTheFirstAwake) {
    World world;
    world.SetSceneBuilder([](World& w, const std::string&, auto& roots) {
        auto first = w.CreateDetachedNode("First");
        first->template AddComponent<Finder>();
        roots.push_back(std::move(first));
        roots.push_back(w.CreateDetachedNode("Second"));
        return true;
    });
    world.LoadScene("Two");
    world.StepFrames(1);
    EXPECT_TRUE(Finder::found_sibling_root);
}

TEST(BinderOperations, LambdasPickTheirArgumentKind) {
    World world;
    auto* finder = world.CreateNode("n")->AddComponent<Finder>();
    EXPECT_TRUE(InvokeOperation(finder, "Flag", true));
    // The lambda's parameter type picks the conversion: the text "7" arrives as the int 7.
    EXPECT_TRUE(InvokeOperation(finder, "Count", std::string("7")));
    EXPECT_TRUE(InvokeOperation(finder, "Say", std::string("xin chào")));
    EXPECT_TRUE(finder->flag);
    EXPECT_EQ(finder->count, 7);
    EXPECT_EQ(finder->text, "xin chào");
}


// Operations bound to member functions, one of each argument kind.
class Console : public Component {
    ENGINE_COMPONENT(Console)
public:
    std::vector<std::string> calls;
    void Bind(Binder& b) override {
        b.Operation("Open", &Console::Open);
        b.Operation("Say", &Console::Say);
        b.Operation("Name", &Console::Name);
        b.Operation("Flag", &Console::Flag);
        b.Operation("Scale", &Console::Scale);
        b.Operation("Pick", &Console::Pick);
        b.Operation("Report", &Console::Report);
        // Show is overloaded, so its address alone is ambiguous; the explicit int selects the
        // Show(int) version.
        b.Operation<int>("Show", &Console::Show);
    }
    void Open() { calls.push_back("Open"); }
    void Say(const std::string& s) { calls.push_back("Say:" + s); }
    void Name(std::string_view s) { calls.push_back("Name:" + std::string(s)); }
    void Flag(bool on) { calls.push_back(on ? "Flag:on" : "Flag:off"); }
    // std::to_string writes six decimals, so 0.5 gives "0.500000" and the first four characters
    // are "0.50".
    void Scale(float f) { calls.push_back("Scale:" + std::to_string(f).substr(0, 4)); }
    // Returns a value on purpose: a bound member need not be void.
    bool Pick(int i) {
        calls.push_back("Pick:" + std::to_string(i));
        return true;
    }
    // Covers binding a const member, which is why the counter it raises is mutable and no entry
    // goes into calls.
    void Report() const { ++reports; }
    void Show(int i) { calls.push_back("Show:" + std::to_string(i)); }
    void Show(const std::string& s) { calls.push_back("Show:" + s); }
    mutable int reports = 0;
};

// A derived screen binds its own members and those of its base.
class LoudConsole : public Console {
    ENGINE_COMPONENT(LoudConsole)
public:
    void Bind(Binder& b) override {
        // The base call is needed: without it, Shout would be the only operation a LoudConsole
        // offers.
        Console::Bind(b);
        b.Operation("Shout", &LoudConsole::Shout);
    }
    void Shout() { calls.push_back("Shout"); }
};

// A Bind that names another class's member: the call fails with a log line.
class Confused : public Component {
    ENGINE_COMPONENT(Confused)
public:
    void Bind(Binder& b) override { b.Operation("Open", &Console::Open); }
};

TEST(BinderOperations, MemberFunctionsBindDirectlyWithEveryArgumentKind) {
    World world;
    auto* console = world.CreateNode("n")->AddComponent<LoudConsole>();
    struct Case {
        const char* operation;
        std::string argument;  // "" calls without an argument
        const char* call;
    };
    const Case cases[] = {
        {"Open", "", "Open"},           {"Say", "xin chào", "Say:xin chào"},
        {"Name", "bàn 3", "Name:bàn 3"}, {"Flag", "true", "Flag:on"},
        {"Scale", "0.5", "Scale:0.50"}, {"Pick", "7", "Pick:7"},
        {"Show", "4", "Show:4"},         {"Shout", "", "Shout"},
    };
    // Arguments go in as text here and are converted to the parameter type of the bound member, so
    // "true" reaches Flag as a bool.
    for (const Case& c : cases) {
        console->calls.clear();
        if (c.argument.empty()) {
            EXPECT_TRUE(InvokeOperation(console, c.operation));
        } else {
            EXPECT_TRUE(InvokeOperation(console, c.operation, c.argument));
        }
        EXPECT_EQ(console->calls, (Strings{c.call})) << c.operation;
    }
    console->calls.clear();
    // These pass a typed bool and float instead of text.
    EXPECT_TRUE(InvokeOperation(console, "Flag", false));
    EXPECT_TRUE(InvokeOperation(console, "Scale", 0.25f));
    EXPECT_TRUE(InvokeOperation(console, "Report"));
    EXPECT_EQ(console->calls, (Strings{"Flag:off", "Scale:0.25"}));
    EXPECT_EQ(console->reports, 1);
}

TEST(BinderOperations, AMemberOfAnotherClassFailsWithALogLineAndCallsNothing) {
    World world;
    auto* confused = world.CreateNode("panel")->AddComponent<Confused>();
    LogCapture log;
    // True even though the call fails: the name was found in Bind. An unknown name is what gives
    // false, so here the log line is the sign of failure.
    EXPECT_TRUE(InvokeOperation(confused, "Open"));
    EXPECT_TRUE(log.Contains("operation \"Open\" of Confused on \"panel\" failed"));
}

}  // namespace
}  // namespace engine
