/*
 * Builds node trees from JSON layouts and checks the values, references and listeners they end up
 * with, or the errors that stop them. The probe components are registered by type, and their Bind
 * methods name what a layout may set; the loader matches the layout's "props", "refs" and
 * "listeners" against those names. Building comes first and attaching to the world second, and
 * Awake runs at the attach, when the references must already be set. Prefabs and scene files are
 * written to a temporary folder made for each test. The last test covers how the assets folder is
 * chosen.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/AssetPaths.h"
#include "engine/Binder.h"
#include "engine/ComponentRegistry.h"
#include "engine/Layout.h"
#include "engine/Log.h"
#include "engine/SceneLoader.h"
#include "engine/World.h"

namespace engine {
namespace {

// Small components with every kind of binding, declared only for these tests.
class ProbeLabel : public Component {
    ENGINE_COMPONENT(ProbeLabel)
  public:
    std::string text;
    Color color;
    // The names given here are the keys a layout writes under "props". The error for an unknown
    // key lists them in this order, "text, color", so a renamed or added value changes the message
    // the tests expect.
    void Bind(Binder& b) override {
        b.Value("text", text);
        b.Value("color", color);
    }
};

// Has a field for each type of value a layout can set. `count` and `big` differ in width, and
// there are two colours so that one can be written as hexadecimal text and the other as a list of
// channels.
class ProbeValues : public Component {
    ENGINE_COMPONENT(ProbeValues)
  public:
    bool flag = false;
    int count = 0;
    std::int64_t big = 0;
    float speed = 0;
    double ratio = 0;
    std::string title;
    Vec2 offset;
    Vec3 turn;
    Color tint;
    Color shade;
    std::vector<std::string> names;
    void Bind(Binder& b) override {
        b.Value("flag", flag);
        b.Value("count", count);
        b.Value("big", big);
        b.Value("speed", speed);
        b.Value("ratio", ratio);
        b.Value("title", title);
        b.Value("offset", offset);
        b.Value("turn", turn);
        b.Value("tint", tint);
        b.Value("shade", shade);
        b.Value("names", names);
    }
};

// Holds what can't be written under "props": references, lists of references and listeners. It
// also offers operations of its own, so the same type serves as the button that calls and as the
// screen that is called.
class ProbeControl : public Behaviour {
    ENGINE_COMPONENT(ProbeControl)
  public:
    Ref<Node> panel;
    Ref<ProbeLabel> title;
    // An entry that the layout leaves out or sets to null stays in the list as an empty reference,
    // so later entries keep their numbers.
    std::vector<Ref<Node>> slots;
    std::vector<Ref<ProbeLabel>> labels;
    // Filled by the loader from "listeners". Nothing in this class runs these calls; the test
    // invokes them itself.
    std::vector<PersistentCall> on_click;
    // What the operations were called with, in order, argument included.
    std::vector<std::string> calls;
    bool bound_at_awake = false;
    bool awoken = false;

    void Bind(Binder& b) override {
        b.Ref("panel", panel);
        b.Ref("title", title);
        b.List("slots", slots);
        b.List("labels", labels);
        b.Listeners("onClick", on_click);
        b.Operation("Open", [this] { calls.push_back("Open"); });
        b.Operation("DoAction",
                    [this](const std::string& what) { calls.push_back("DoAction " + what); });
        // Limits the argument of DoAction to these texts, so a misspelt one is an error at load
        // and not a tap that does nothing.
        b.Verbs("DoAction", {"openMail", "close"});
        // A lambda taking bool also converts to a function taking int, because the two convert
        // into each other. Spelling out the type settles which kind of argument the operation
        // takes, and the same goes for Pick below.
        b.Operation("SetOn", std::function<void(bool)>([this](bool on) {
                        calls.push_back(on ? "SetOn true" : "SetOn false");
                    }));
        b.Operation("Pick", std::function<void(int)>([this](int index) {
                        calls.push_back("Pick " + std::to_string(index));
                    }));
    }

  protected:
    void Awake() override {
        awoken = true;
        // Noted inside Awake, because a check after the load couldn't tell whether the references
        // were set in time. It stays false for a control that lacks either of the two.
        bound_at_awake = panel && title;
    }
};

class LayoutTest : public ::testing::Test {
  protected:
    // gtest runs this once for each suite, and LayoutErrorTest inherits it, so in a full run the
    // same types are registered a second time. The registry has to accept that.
    static void SetUpTestSuite() {
        ComponentRegistry::Global().Register<ProbeLabel>();
        ComponentRegistry::Global().Register<ProbeValues>();
        ComponentRegistry::Global().Register<ProbeControl>();
    }

    void SetUp() override {
        // The counter gives the tests of one process different folders, and the process id keeps
        // processes running side by side apart.
        static std::atomic<int> counter{0};
        root_ = std::filesystem::temp_directory_path() /
                ("velkora-layout-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(root_ / "scenes");
        std::filesystem::create_directories(root_ / "prefabs");
    }
    void TearDown() override { std::filesystem::remove_all(root_); }

    // `relative` must lie in a folder that exists, such as the two made in SetUp. The stream is a
    // temporary that closes at the end of the statement, so the text is in the file before a
    // loader reads it.
    void WriteFile(const std::string& relative, const std::string& text) {
        std::ofstream(root_ / relative) << text;
    }

    // Builds a scene from text and attaches its roots, as a scene load does.
    bool Load(const std::string& text) {
        // A new loader for each call, so `errors_` holds the problems of the latest load and not
        // those of earlier ones.
        LayoutLoader loader(world_, root_ / "prefabs");
        std::vector<std::unique_ptr<Node>> roots;
        bool ok = loader.BuildSceneFromText(text, "test.json", roots);
        // Copied out, since the loader ends with this method.
        errors_ = loader.Errors();
        // Attaches whatever was built, even when the load failed. That lets the error tests prove
        // that a failed build hands back no roots: the world would not be empty otherwise.
        for (auto& root : roots) world_.Attach(std::move(root));
        return ok;
    }

    // One line for each error, used to explain a failed check and to search the messages of a
    // load.
    std::string ErrorText() const {
        std::string text;
        for (const auto& error : errors_) text += error.ToString() + "\n";
        return text;
    }

    World world_;
    std::filesystem::path root_;
    // Set by Load alone; a test that uses a loader directly leaves it empty.
    std::vector<LayoutError> errors_;
};

TEST_F(LayoutTest, BuildsNodesWithRectsAndEveryValueType) {
    ASSERT_TRUE(Load(R"({"roots": [
      {"name": "Canvas", "tag": "ui",
       "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0, 1], "pos": [10, -20],
                "size": [-40, -60], "scale": [2, 3], "rotation": 45},
       "components": [{"type": "ProbeValues", "props": {
          "flag": true, "count": -7, "big": 9000000000, "speed": 1.5, "ratio": 0.25,
          "title": "Xin chào", "offset": [3, 4], "turn": [0, 180, 90], "tint": "#FF800040",
          "shade": [0, 0.5, 1], "names": ["a", "b"]}}],
       "children": [
         {"name": "Hidden", "active": false, "rect": {"scale": 0.5, "rotation": [10, 20, 30]},
          "components": [{"type": "ProbeLabel", "enabled": false}]}]}]})"))
        << ErrorText();

    Node* canvas = world_.FindNode("Canvas");
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->Tag(), "ui");
    EXPECT_EQ(canvas->AnchorMin(), Vec2(0, 0));
    EXPECT_EQ(canvas->AnchorMax(), Vec2(1, 1));
    EXPECT_EQ(canvas->Pivot(), Vec2(0, 1));
    EXPECT_EQ(canvas->AnchoredPosition(), Vec2(10, -20));
    EXPECT_EQ(canvas->SizeDelta(), Vec2(-40, -60));
    // The layout gives two numbers, [2, 3], and z stays 1.
    EXPECT_EQ(canvas->LocalScale(), Vec3(2, 3, 1));
    // A single number for the rotation turns the node around z.
    EXPECT_EQ(canvas->LocalEulerAngles(), Vec3(0, 0, 45));

    auto* values = canvas->GetComponent<ProbeValues>();
    ASSERT_NE(values, nullptr);
    EXPECT_TRUE(values->flag);
    EXPECT_EQ(values->count, -7);
    // Too large for 32 bits, so a value cut down on the way would not match.
    EXPECT_EQ(values->big, 9000000000LL);
    EXPECT_FLOAT_EQ(values->speed, 1.5f);
    EXPECT_DOUBLE_EQ(values->ratio, 0.25);
    EXPECT_EQ(values->title, "Xin chào");
    EXPECT_EQ(values->offset, Vec2(3, 4));
    EXPECT_EQ(values->turn, Vec3(0, 180, 90));
    // The eight digits are red, green, blue and alpha: FF, 80, 00 and 40 are 255, 128, 0 and 64.
    EXPECT_EQ(values->tint, Color::FromRgba8(255, 128, 0, 64));
    // Written with three channels, so alpha falls back to 1.
    EXPECT_EQ(values->shade, (Color{0, 0.5f, 1, 1}));
    EXPECT_EQ(values->names, (std::vector<std::string>{"a", "b"}));

    // The path lookup finds the node although it is inactive.
    Node* hidden = world_.FindNode("Canvas/Hidden");
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->ActiveSelf());
    // A single number for the scale applies to all three axes, z included, unlike the pair above.
    EXPECT_EQ(hidden->LocalScale(), Vec3(0.5f, 0.5f, 0.5f));
    EXPECT_EQ(hidden->LocalEulerAngles(), Vec3(10, 20, 30));
    EXPECT_FALSE(hidden->GetComponent<ProbeLabel>()->Enabled());
}

TEST_F(LayoutTest, BindsReferencesAndNumberedListsBeforeAwake) {
    // Uses a loader directly and not Load, because the state between building and attaching has to
    // be seen.
    LayoutLoader loader(world_, root_ / "prefabs");
    std::vector<std::unique_ptr<Node>> roots;
    // The controller names nodes written after it, and a node of the second root.
    ASSERT_TRUE(loader.BuildSceneFromText(R"({"roots": [
      {"name": "Canvas",
       "components": [{"type": "ProbeControl", "refs": {
          "panel": "Canvas/Panel", "title": "Canvas/Panel/Title",
          "slots": ["Canvas/Panel", null, "Overlay"],
          "labels": {"3": "Canvas/Panel/Title", "1": "Overlay"}}}],
       "children": [{"name": "Panel", "children": [
          {"name": "Title", "components": [{"type": "ProbeLabel"}]}]}]},
      {"name": "Overlay", "components": [{"type": "ProbeLabel"}]}]})",
                                          "test.json", roots))
        << ErrorText();
    ASSERT_EQ(roots.size(), 2u);
    // Stays valid after the moves below, as moving a unique_ptr hands over ownership and leaves
    // the node where it is.
    auto* control = roots[0]->GetComponent<ProbeControl>();
    EXPECT_FALSE(control->awoken) << "Awake waits until the tree is attached";

    // Attached while the second root is still outside the world. The references into it were
    // resolved during the build, so they don't depend on the order of the two attaches.
    Node* canvas = world_.Attach(std::move(roots[0]));
    Node* overlay = world_.Attach(std::move(roots[1]));
    EXPECT_TRUE(control->awoken);
    EXPECT_TRUE(control->bound_at_awake);
    Node* panel = canvas->Find("Panel");
    auto* title = canvas->Find("Panel/Title")->GetComponent<ProbeLabel>();
    EXPECT_EQ(control->panel.Get(), panel);
    EXPECT_EQ(control->title.Get(), title);
    ASSERT_EQ(control->slots.size(), 3u);
    EXPECT_EQ(control->slots[0].Get(), panel);
    // The null in the layout holds its place, which keeps "Overlay" at index 2.
    EXPECT_EQ(control->slots[1].Get(), nullptr);
    EXPECT_EQ(control->slots[2].Get(), overlay);
    // Numbered keys count from 0, so a highest key of 3 makes four entries. Keys 1 and 3 are
    // filled, whatever order they are written in, and 0 and 2 stay empty.
    ASSERT_EQ(control->labels.size(), 4u);
    EXPECT_EQ(control->labels[0].Get(), nullptr);
    EXPECT_EQ(control->labels[1].Get(), overlay->GetComponent<ProbeLabel>());
    EXPECT_EQ(control->labels[2].Get(), nullptr);
    EXPECT_EQ(control->labels[3].Get(), title);
}

TEST_F(LayoutTest, ListenersCallTheNamedOperationWithTheirArgument) {
    ASSERT_TRUE(Load(R"({"name": "Canvas", "children": [
      {"name": "Screen", "components": [{"type": "ProbeLabel"}, {"type": "ProbeControl"}]},
      {"name": "Button", "components": [{"type": "ProbeControl", "listeners": {"onClick": [
          {"target": "Canvas/Screen", "op": "Open"},
          {"target": "Canvas/Screen", "component": "ProbeControl", "op": "DoAction", "arg": "openMail"},
          {"target": "Canvas/Screen", "op": "SetOn", "arg": true},
          {"target": "Canvas/Screen", "op": "Pick", "arg": 3}]}}]}]})"))
        << ErrorText();

    auto* button = world_.FindNode("Canvas/Button")->GetComponent<ProbeControl>();
    auto* screen = world_.FindNode("Canvas/Screen")->GetComponent<ProbeControl>();
    // Must hold before the loop, which would pass without a check on an empty list.
    ASSERT_EQ(button->on_click.size(), 4u);
    for (const auto& call : button->on_click) {
        // Three of the four listeners name no component. The loader picks the one on the node that
        // has the operation, passing over the ProbeLabel that comes first there.
        EXPECT_EQ(call.target.Get(), screen);
        InvokePersistentCall(call);
    }
    // The texts show that each argument kept its type: none, text, bool and whole number.
    EXPECT_EQ(screen->calls,
              (std::vector<std::string>{"Open", "DoAction openMail", "SetOn true", "Pick 3"}));
}

// One faulty layout and the error it must give. `node_path` and `field` are compared in full and
// are empty when the fault belongs to no node or field, while `message_part` need only occur
// somewhere in the message.
struct ErrorCase {
    const char* label;
    const char* layout;
    const char* node_path;
    const char* field;
    const char* message_part;
};

// Shares the fixture but is a suite of its own, so that the plain tests above don't need a
// parameter.
class LayoutErrorTest : public LayoutTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(LayoutErrorTest, NamesTheFileNodeAndFieldAndLoadsNothing) {
    const ErrorCase& c = GetParam();
    LogCapture log;
    EXPECT_FALSE(Load(c.layout));
    // Stops the test here if the count is wrong, as the lines below read the first error. Exactly
    // one also shows that a mistake doesn't set off further errors.
    ASSERT_EQ(errors_.size(), 1u) << ErrorText();
    const LayoutError& error = errors_[0];
    // The name passed to the build, not a path, because the layout came from text.
    EXPECT_EQ(error.file, "test.json");
    EXPECT_EQ(error.node_path, c.node_path);
    EXPECT_EQ(error.field, c.field);
    EXPECT_NE(error.message.find(c.message_part), std::string::npos) << error.ToString();
    // The error is logged in the same wording that ToString gives.
    EXPECT_TRUE(log.Contains(error.ToString()));
    EXPECT_TRUE(world_.Roots().empty());
}

// Each case is a small scene with exactly one mistake.
const ErrorCase kErrorCases[] = {
    {"UnknownType",
     R"({"name": "A", "children": [{"name": "B", "components": [{"type": "Nope"}]}]})", "A/B",
     "components[0]", "unknown component type \"Nope\""},
    {"UnknownProperty",
     R"({"name": "A", "components": [{"type": "ProbeLabel", "props": {"txt": "x"}}]})", "A",
     "ProbeLabel.txt", "no property \"txt\" (its properties: text, color)"},
    {"WrongValueType",
     R"({"name": "A", "components": [{"type": "ProbeValues", "props": {"count": 1.5}}]})", "A",
     "ProbeValues.count", "expects a whole number"},
    {"IntegerOutOfRange",
     R"({"name": "A", "components": [{"type": "ProbeValues", "props": {"count": 3000000000}}]})",
     "A", "ProbeValues.count", "expects a whole number (32-bit)"},
    {"BadHexColour",
     R"({"name": "A", "components": [{"type": "ProbeLabel", "props": {"color": "#12345G"}}]})", "A",
     "ProbeLabel.color", "not hexadecimal"},
    {"ColourChannelAboveOne",
     R"({"name": "A", "components": [{"type": "ProbeLabel", "props": {"color": [255, 0, 0]}}]})",
     "A", "ProbeLabel.color", "outside 0..1"},
    {"ReferenceUnderProps",
     R"({"name": "A", "components": [{"type": "ProbeControl", "props": {"panel": "A"}}]})", "A",
     "ProbeControl.panel", "is a reference; put it under \"refs\""},
    {"MissingPath",
     R"({"name": "A", "children": [{"name": "Panel"}], "components": [{"type": "ProbeControl", "refs": {"panel": "A/Panle"}}]})",
     "A", "ProbeControl.panel", "\"A\" has no child \"Panle\" (its children: Panel)"},
    {"PathOutsideTheRoots",
     R"({"name": "A", "components": [{"type": "ProbeControl", "refs": {"panel": "B/C"}}]})", "A",
     "ProbeControl.panel", "must name a root of test.json (A)"},
    {"WrongComponentType",
     R"({"name": "A", "components": [{"type": "ProbeControl", "refs": {"title": "A"}}]})", "A",
     "ProbeControl.title", "\"A\" has no ProbeLabel component (it has: ProbeControl)"},
    {"ListSlotNotANumber",
     R"({"name": "A", "components": [{"type": "ProbeControl", "refs": {"slots": {"x": "A"}}}]})",
     "A", "ProbeControl.slots.x", "slot keys are numbers"},
    {"MissingListEntry",
     R"({"name": "A", "components": [{"type": "ProbeControl", "refs": {"slots": ["A", "A/B"]}}]})",
     "A", "ProbeControl.slots[1]", "no node \"A/B\""},
    {"UnknownOperation",
     R"({"name": "A", "components": [{"type": "ProbeControl", "listeners": {"onClick": [{"target": "A", "op": "Close"}]}}]})",
     "A", "ProbeControl.onClick[0].op",
     "no component on \"A\" has the operation \"Close\" (operations there: ProbeControl: Open, "
     "DoAction, SetOn, Pick)"},
    {"ListenerComponentMissing",
     R"({"name": "A", "components": [{"type": "ProbeControl", "listeners": {"onClick": [{"target": "A", "component": "ProbeLabel", "op": "Open"}]}}]})",
     "A", "ProbeControl.onClick[0].component", "\"A\" has no ProbeLabel component"},
    {"ArgumentForAnOperationWithoutOne",
     R"({"name": "A", "components": [{"type": "ProbeControl", "listeners": {"onClick": [{"target": "A", "op": "Open", "arg": "x"}]}}]})",
     "A", "ProbeControl.onClick[0].arg", "takes no argument"},
    {"TextForAWholeNumber",
     R"({"name": "A", "components": [{"type": "ProbeControl", "listeners": {"onClick": [{"target": "A", "op": "Pick", "arg": "two"}]}}]})",
     "A", "ProbeControl.onClick[0].arg", "takes a whole number, got \"two\""},
    {"MisspeltVerb",
     R"({"name": "A", "components": [{"type": "ProbeControl", "listeners": {"onClick": [{"target": "A", "op": "DoAction", "arg": "openMial"}]}}]})",
     "A", "ProbeControl.onClick[0].arg",
     "operation \"DoAction\" knows no verb \"openMial\" (its verbs: openMail, close)"},
    {"UnknownListenerList",
     R"({"name": "A", "components": [{"type": "ProbeControl", "listeners": {"onTap": []}}]})", "A",
     "ProbeControl.onTap", "no listener list \"onTap\" (its listeners: onClick)"},
    {"UnknownNodeKey", R"({"name": "A", "childs": []})", "A", "childs", "is not a node key"},
    {"UnknownRectKey", R"({"name": "A", "rect": {"position": [1, 2]}})", "A", "rect.position",
     "is not a rect key"},
    {"BadRectValue", R"({"name": "A", "rect": {"pos": [1]}})", "A", "rect.pos", "expects [x, y]"},
    {"NodeWithoutName", R"({"name": "A", "children": [{"tag": "x"}]})", "A", "",
     "needs a \"name\""},
    {"NameWithSlash", R"({"name": "A", "children": [{"name": "B/C"}]})", "A", "name",
     "without '/'"},
    {"DuplicateSiblings", R"({"name": "A", "children": [{"name": "B"}, {"name": "B"}]})", "A",
     "children", "two children named \"B\""},
    {"DuplicateRoots", R"({"roots": [{"name": "A"}, {"name": "A"}]})", "A", "",
     "two roots named \"A\""},
    {"InvalidJson", R"({"name": "A",)", "", "", "is not valid JSON"},
    // Found by fuzzing: the parser's out-of-range error once escaped the loader.
    {"NumberTooLargeForAnyType", R"({"name": "A", "rect": {"pos": [1e999, 0]}})", "", "",
     "is not valid JSON: number overflow"},
    {"BigValueShownBySize",
     R"({"name": "A", "components": [{"type": "ProbeLabel", "props": {"text": [[1], [2], [3]]}}]})",
     "A", "ProbeLabel.text", "got an array of 3 items"},
    {"MissingPrefab", R"({"name": "A", "children": [{"name": "Row", "prefab": "Nope"}]})", "A/Row",
     "prefab", "no prefab file"},
    {"IntoWithoutPrefab", R"({"name": "A", "into": {"B": []}})", "A", "into",
     "is not a node key"},
    {"PrefabNameLeavingItsFolder", R"({"name": "A", "children": [{"prefab": "../scenes/X"}]})", "A",
     "prefab", "is not a prefab name"},
};

// The label becomes part of the test's name, so gtest needs it to be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, LayoutErrorTest, ::testing::ValuesIn(kErrorCases),
                         [](const auto& info) { return std::string(info.param.label); });

// A value nested 100,000 deep once overflowed the stack while its error was
// being written; a node tree nested as deep would do the same while built.
TEST_F(LayoutTest, DeeplyNestedValuesAreRefusedBeforeTheyAreWalked) {
    LogCapture log;
    const std::size_t depth = 100000;
    const std::string deep_value = std::string(depth, '[') + std::string(depth, ']');
    // The deep value is put where a text is expected, so without the limit the loader would come
    // to describe it in a wrong-type message.
    EXPECT_FALSE(Load(R"({"name": "A", "components": [{"type": "ProbeLabel", "props": {"text": )" +
                      deep_value + "}}]}"));
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].message.find("deeper than 256 levels"), std::string::npos) << ErrorText();
    // The layout is over 200,000 characters long, so a message that quoted the value would break
    // this bound at once.
    EXPECT_LT(ErrorText().size(), 300u) << "the value itself is never written out";

    std::string deep_nodes = R"({"name": "N")";
    // Every round opens an object and an array, so 5,000 nodes nest 10,000 brackets deep inside
    // the first one. The next loop closes them in the reverse order.
    for (int i = 0; i < 5000; ++i) deep_nodes += R"(, "children": [{"name": "N")";
    for (int i = 0; i < 5000; ++i) deep_nodes += "}]";
    deep_nodes += "}";
    EXPECT_FALSE(Load(deep_nodes));
    EXPECT_NE(ErrorText().find("deeper than 256 levels"), std::string::npos) << ErrorText();

    // A prefab file must meet the same limit as the scene text, even though the scene that places
    // it is shallow.
    WriteFile("prefabs/Deep.json", R"({"name": "Deep", "tag": )" + deep_value + "}");
    EXPECT_FALSE(Load(R"({"name": "A", "children": [{"name": "D", "prefab": "Deep"}]})"));
    EXPECT_NE(ErrorText().find("deeper than 256 levels"), std::string::npos) << ErrorText();
}

TEST_F(LayoutTest, ReportsEveryProblemOfAFileAtOnce) {
    LogCapture log;
    // Three mistakes on two components: a number where text belongs, an unknown property and a
    // path to a child that doesn't exist. The loader has to go on after the first to report them
    // all.
    EXPECT_FALSE(Load(R"({"name": "A", "components": [
        {"type": "ProbeLabel", "props": {"text": 3, "colour": "#FFFFFF"}},
        {"type": "ProbeControl", "refs": {"panel": "A/X"}}]})"));
    EXPECT_EQ(errors_.size(), 3u) << ErrorText();
}

TEST_F(LayoutTest, PrefabsArePlacedWithOverridesAndBindInsideEachCopy) {
    // Paths in a prefab start at the prefab's own root name, "Row", and a leading slash starts at
    // the scene's roots instead. Both kinds are used here.
    WriteFile("prefabs/Row.json", R"({"name": "Row", "rect": {"size": [200, 40]},
      "components": [{"type": "ProbeControl", "refs": {"title": "Row/Label", "panel": "/Canvas"}}],
      "children": [{"name": "Label", "components": [{"type": "ProbeLabel", "props": {"text": "row"}}]}]})");
    ASSERT_TRUE(Load(R"({"name": "Canvas", "children": [
      {"name": "First", "prefab": "Row"},
      {"name": "Template", "prefab": "Row", "active": false, "rect": {"pos": [0, -50]},
       "children": [{"name": "Extra"}],
       "components": [{"type": "ProbeLabel", "props": {"text": "mine"}}]}]})"))
        << ErrorText();

    Node* first = world_.FindNode("Canvas/First");
    Node* templ = world_.FindNode("Canvas/Template");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(templ, nullptr);
    EXPECT_TRUE(first->ActiveSelf());
    EXPECT_FALSE(templ->ActiveSelf());
    // The placement sets just "pos", so the size still comes from the prefab: the rect is
    // overridden key by key and not as a whole.
    EXPECT_EQ(templ->SizeDelta(), Vec2(200, 40));
    EXPECT_EQ(templ->AnchoredPosition(), Vec2(0, -50));
    // Children given by the placement are added to those of the prefab, as the loop below still
    // finds "Label".
    EXPECT_NE(templ->Find("Extra"), nullptr);
    // The prefab's root has no ProbeLabel, so this one was added by the placement, next to the
    // prefab's ProbeControl.
    EXPECT_EQ(templ->GetComponent<ProbeLabel>()->text, "mine");
    // Each copy's references point into that copy; "/Canvas" names the scene's root.
    for (Node* row : {first, templ}) {
        auto* control = row->GetComponent<ProbeControl>();
        // The prefab wrote "Row/Label" while the copies are named First and Template, so the
        // renaming must not disturb the lookup. Comparing with the row's own label would catch a
        // reference into the other copy.
        EXPECT_EQ(control->title.Get(), row->Find("Label")->GetComponent<ProbeLabel>());
        EXPECT_EQ(control->panel.Get(), world_.FindNode("Canvas"));
    }
}

// A layout that holds a prefab fills a place inside it, and the prefab's own
// references reach the nodes put there.
TEST_F(LayoutTest, APlacementPutsNodesInsideThePrefabAndItsReferencesReachThem) {
    // The title's path leads to a node that this prefab doesn't have itself. It can be resolved
    // only once the placement has filled "Panels", so references have to wait until the nodes are
    // in place.
    WriteFile("prefabs/Host.json", R"({"name": "Host",
      "components": [{"type": "ProbeControl", "refs": {"title": "Host/Panels/Guest/Label"}}],
      "children": [{"name": "Panels", "children": [{"name": "Own"}]}, {"name": "Dialogs"}]})");
    WriteFile("prefabs/Guest.json", R"({"name": "Guest", "children": [
      {"name": "Label", "components": [{"type": "ProbeLabel", "props": {"text": "guest"}}]}]})");
    // The placement gives no name, so the node takes the prefab's own, "Host". The keys of "into"
    // are paths below the prefab's root and leave that name out.
    ASSERT_TRUE(Load(R"({"name": "Canvas", "children": [
      {"prefab": "Host", "into": {"Panels": [{"prefab": "Guest"}]}}]})"))
        << ErrorText();

    Node* panels = world_.FindNode("Canvas/Host/Panels");
    ASSERT_NE(panels, nullptr);
    ASSERT_EQ(panels->ChildCount(), 2u);
    // "Own" keeps index 0, so filling a place doesn't shift the nodes already there.
    EXPECT_EQ(panels->Find("Guest"), panels->Child(1)) << "placed after the prefab's own";
    auto* control = world_.FindNode("Canvas/Host")->GetComponent<ProbeControl>();
    EXPECT_EQ(control->title.Get(), panels->Find("Guest/Label")->GetComponent<ProbeLabel>());

    // Left unfilled, the prefab says which node its reference misses; a
    // place that is not in the prefab is named.
    EXPECT_FALSE(Load(R"({"name": "Canvas", "children": [{"prefab": "Host"}]})"));
    // The message names "Guest", the first step of the path that fails, and not the label at its
    // end.
    EXPECT_NE(ErrorText().find("has no child \"Guest\""), std::string::npos) << ErrorText();
    EXPECT_FALSE(Load(R"({"name": "Canvas", "children": [
      {"prefab": "Host", "into": {"Panels/Nope": [{"prefab": "Guest"}]}}]})"));
    ASSERT_FALSE(errors_.empty());
    // The field is "into." followed by the path as the layout wrote it, slash included.
    EXPECT_EQ(errors_[0].field, "into.Panels/Nope");
    EXPECT_NE(errors_[0].message.find("the prefab has no node \"Panels/Nope\""), std::string::npos)
        << ErrorText();
}

TEST_F(LayoutTest, PrefabErrorsNameThePrefabFileAndCyclesAreRefused) {
    LogCapture log;
    // ProbeLabel binds "text" and "color", so "size" is an unknown property. The mistake is in the
    // prefab and must not be blamed on the scene.
    WriteFile("prefabs/Bad.json",
              R"({"name": "Bad", "components": [{"type": "ProbeLabel", "props": {"size": 3}}]})");
    WriteFile("prefabs/Loop.json",
              R"({"name": "Loop", "children": [{"name": "Inner", "prefab": "Loop"}]})");

    EXPECT_FALSE(Load(
        R"({"name": "A", "children": [{"name": "X", "prefab": "Bad"}, {"name": "Y", "prefab": "Bad"}]})"));
    ASSERT_EQ(errors_.size(), 1u) << "a prefab placed twice reports its error once\n"
                                  << ErrorText();
    // A prefab is reported by its full path on disk, unlike the scene text, which goes by the name
    // it was given.
    EXPECT_EQ(errors_[0].file, (root_ / "prefabs" / "Bad.json").string());
    // Counted from the prefab's own root, not from "A/X" where it was placed, so the path can be
    // followed in the file that needs the change.
    EXPECT_EQ(errors_[0].node_path, "Bad");
    EXPECT_EQ(errors_[0].field, "ProbeLabel.size");

    EXPECT_FALSE(Load(R"({"name": "A", "children": [{"name": "L", "prefab": "Loop"}]})"));
    ASSERT_EQ(errors_.size(), 1u) << ErrorText();
    // The message gives the chain of prefabs from the outer to the inner one. Without this check
    // the loader would keep placing Loop inside itself with no end.
    EXPECT_NE(errors_[0].message.find("places itself (Loop > Loop)"), std::string::npos)
        << ErrorText();
}

TEST_F(LayoutTest, SceneLoaderLoadsScenesAndKeepsTheOldSceneWhenANewOneFails) {
    WriteFile("scenes/First.json", R"({"name": "Canvas", "components": [{"type": "ProbeLabel"}]})");
    WriteFile("scenes/Broken.json", R"({"name": "Canvas", "components": [{"type": "Missing"}]})");
    SceneLoader loader(root_);
    // Ties the loader to the world, so it has to come before the first LoadScene.
    loader.Install(world_);

    world_.LoadScene("First");
    // The scene is checked after a frame has been stepped, here and in the loop below.
    world_.StepFrames(1);
    EXPECT_EQ(world_.ActiveSceneName(), "First");
    Node* canvas = world_.FindNode("Canvas");
    ASSERT_NE(canvas, nullptr);

    LogCapture log;
    // Three ways to fail: a file with a bad component, a name without a file, and a name that is a
    // path. The last would lead to a file that exists, so it is refused for its form alone.
    for (const char* name : {"Broken", "Absent", "../scenes/First"}) {
        world_.LoadScene(name);
        world_.StepFrames(1);
        EXPECT_EQ(world_.ActiveSceneName(), "First") << name;
        // The same pointer as before, so the old tree was kept and not torn down and built again.
        // A comparison by name would miss that, as Broken has a "Canvas" too.
        EXPECT_EQ(world_.FindNode("Canvas"), canvas) << name;
    }
    EXPECT_TRUE(log.Contains("Broken.json: Canvas: components[0]: unknown component type"));
    EXPECT_TRUE(log.Contains("Absent.json: there is no scene file here"));
    EXPECT_TRUE(log.Contains("\"../scenes/First\" is not a scene name"));
}

TEST_F(LayoutTest, InstantiateAddsANamedCopyUnderItsParentAndAwakesItBound) {
    WriteFile("prefabs/Card.json", R"({"name": "Card",
      "components": [{"type": "ProbeControl", "refs": {"panel": "Card/Face", "title": "Card/Face"}}],
      "children": [{"name": "Face", "components": [{"type": "ProbeLabel"}]}]})");
    Node* list = world_.CreateNode("List");
    // Not installed in the world: Instantiate has the parent node to work from.
    SceneLoader loader(root_);

    Node* card = loader.Instantiate("Card", list);
    ASSERT_NE(card, nullptr);
    // The copy's name gets a suffix, yet the prefab's paths still start with "Card" and resolve.
    EXPECT_EQ(card->Name(), "Card(Clone)");
    EXPECT_EQ(card->Parent(), list);
    auto* control = card->GetComponent<ProbeControl>();
    // No frame has been stepped, so Awake ran before Instantiate returned and the caller gets a
    // copy that is ready to use.
    EXPECT_TRUE(control->awoken);
    EXPECT_TRUE(control->bound_at_awake);
    EXPECT_EQ(control->panel.Get(), card->Find("Face"));

    LogCapture log;
    EXPECT_EQ(loader.Instantiate("Nothing", list), nullptr);
    EXPECT_TRUE(log.Contains("Nothing.json; create it or fix the name"));
    // The failed call left nothing behind: the one child is the card made before.
    EXPECT_EQ(list->ChildCount(), 1u);
}

TEST(AssetPathsTest, AnOverrideBeatsTheEnvironmentWhichBeatsTheSourceTree) {
    const char* previous = std::getenv("VELKORA_ASSETS_DIR");
    // Copied at once, because the pointer from getenv may no longer be good after the variable is
    // changed. From here on `previous` serves just to tell whether the variable was set.
    const std::string saved = previous ? previous : "";
    ::unsetenv("VELKORA_ASSETS_DIR");
    // With the variable unset and no override given, this is the last of the three choices. The
    // check needs the source tree, with its sample scene, on the machine that runs the test.
    const std::filesystem::path source_tree = AssetsDirectory();
    EXPECT_TRUE(std::filesystem::exists(source_tree / "scenes" / "Sample.json")) << source_tree;

    ::setenv("VELKORA_ASSETS_DIR", "/opt/velkora/assets", 1);
    EXPECT_EQ(AssetsDirectory(), "/opt/velkora/assets");
    SetAssetsDirectory("/tmp/test-assets");
    EXPECT_EQ(AssetsDirectory(), "/tmp/test-assets");
    // An empty path takes the override away again, which lets the environment variable show
    // through. It also keeps the override from reaching later tests in the same process.
    SetAssetsDirectory({});
    EXPECT_EQ(AssetsDirectory(), "/opt/velkora/assets");

    // The environment belongs to the whole process, so it is put back as it was. A variable that
    // was not set is removed and not set to empty text, since the two are different states.
    if (previous) {
        ::setenv("VELKORA_ASSETS_DIR", saved.c_str(), 1);
    } else {
        ::unsetenv("VELKORA_ASSETS_DIR");
    }
}

}  // namespace
}  // namespace engine
