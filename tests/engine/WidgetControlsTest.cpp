/*
 * Drives the UI controls inside a real World: a test builds nodes under a canvas, adds a control,
 * feeds it simulated pointer input or direct calls, then checks its state and the order of its
 * events. Listeners are either persistent calls, which name a target component and an operation
 * that Screen::Bind registers, or plain code callbacks. Screen logs the operations it runs, so one
 * list shows which persistent listeners fired and with what argument. The ControlsTest fixture
 * builds the canvas and Screen first; InputFieldTest extends it with a ready field and its event
 * logs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/Binder.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {
namespace {

using Strings = std::vector<std::string>;

// A screen controller with operations a layout binds listeners to.
class Screen : public Component {
    ENGINE_COMPONENT(Screen)
  public:
    Screen() = default;
    Strings calls;
    // The names registered here are the strings the tests pass to Call, so renaming one means
    // changing both places.
    void Bind(Binder& b) override {
        b.Operation("DoLogin", [this] { calls.push_back("DoLogin"); });
        b.Operation("DoAction", [this](const std::string& s) { calls.push_back("DoAction:" + s); });
        // The std::function type is spelled out because a lambda taking bool can also be called
        // with a float, and the reverse, so a bare lambda would convert to either kind of
        // std::function.
        b.Operation("OnToggle", std::function<void(bool)>([this](bool on) {
                        calls.push_back(on ? "OnToggle:true" : "OnToggle:false");
                    }));
        b.Operation("OnValue", std::function<void(float)>([this](float v) {
                        // The cast drops the fraction, so this log can only tell whole values
                        // apart; the slider test compares the exact floats in its own list.
                        calls.push_back("OnValue:" + std::to_string(static_cast<int>(v)));
                    }));
    }
};

// The final false marks the call as having no argument of its own, so an operation that takes a
// value receives the one the event carries, such as a toggle's new state.
PersistentCall Call(Component* target, std::string operation) {
    return PersistentCall{target, std::move(operation), "", false};
}

// The final true makes the given argument win over the event's value: a toggle switched on logs
// "DoAction:mute", not its state.
PersistentCall Call(Component* target, std::string operation, std::string argument) {
    return PersistentCall{target, std::move(operation), std::move(argument), true};
}

class ControlsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        canvas = world.CreateNode("Canvas");
        // With both anchors at one point the size delta is the canvas's full size, and the zero
        // pivot puts its corner at the origin.
        canvas->SetAnchors({0, 0}, {0, 0});
        canvas->SetPivot({0, 0});
        canvas->SetSizeDelta({kReferenceWidth, kReferenceHeight});
        screen = canvas->AddComponent<Screen>();
    }

    // Places a child so that origin and size are its rectangle in the parent's space, which lets
    // tests work out pointer positions by hand. It also adds an Image, which the image test
    // fetches back instead of adding its own.
    Node* Box(Node* parent, std::string name, Vec2 origin, Vec2 size) {
        Node* node = parent->CreateChild(std::move(name));
        node->SetAnchors({0, 0}, {0, 0});
        node->SetPivot({0, 0});
        node->SetSizeDelta(size);
        node->SetAnchoredPosition(origin);
        node->AddComponent<Image>();
        return node;
    }

    // Steps one frame after the click, so checks that follow a Tap see the state as it is a frame
    // later.
    void Tap(Node* node) {
        world.Input().Click(node);
        world.StepFrames(1);
    }

    World world;
    Node* canvas = nullptr;
    Screen* screen = nullptr;
};

// ---- Button ---------------------------------------------------------------------

TEST_F(ControlsTest, RemoveAllListenersKeepsTheLayoutsListeners) {
    Node* node = Box(canvas, "Login", {0, 0}, {100, 50});
    auto* button = node->AddComponent<Button>();
    button->OnClick().Persistent().push_back(Call(screen, "DoLogin"));
    button->OnClick().Persistent().push_back(Call(screen, "DoAction", "openMail"));
    button->OnClick().AddListener([this] { screen->calls.push_back("code"); });
    // Two persistent calls and one code callback are counted together here, while
    // CodeListenerCount further down counts only the last kind.
    EXPECT_EQ(button->OnClick().ListenerCount(), 3u);

    Tap(node);
    EXPECT_EQ(screen->calls, (Strings{"DoLogin", "DoAction:openMail", "code"}));

    screen->calls.clear();
    button->OnClick().RemoveAllListeners();
    Tap(node);
    EXPECT_EQ(screen->calls, (Strings{"DoLogin", "DoAction:openMail"}));
    EXPECT_EQ(button->OnClick().CodeListenerCount(), 0u);

    screen->calls.clear();
    // A button that is not interactable refuses both routes: Press reports false and a tap reaches
    // no listener, persistent ones included.
    button->SetInteractable(false);
    EXPECT_FALSE(button->Press());
    Tap(node);
    EXPECT_TRUE(screen->calls.empty());
}

TEST_F(ControlsTest, ACloneKeepsLayoutListenersPointedIntoTheCopyAndDropsCodeListeners) {
    Node* row = Box(canvas, "Row", {0, 0}, {100, 50});
    auto* row_screen = row->AddComponent<Screen>();
    auto* button = row->AddComponent<Button>();
    // This target sits on the row being cloned, so the copy's call must be redirected to the
    // copy's own Screen. The next call targets the canvas's Screen, outside the row, and must keep
    // pointing there.
    button->OnClick().Persistent().push_back(Call(row_screen, "DoAction", "row"));
    button->OnClick().Persistent().push_back(Call(screen, "DoLogin"));
    int template_clicks = 0;
    button->OnClick().AddListener([&] { ++template_clicks; });

    Node* copy = row->Clone();
    // The row covers x from 0 to 100; moving the copy to 300 keeps the two apart, so the tap below
    // can only land on the copy.
    copy->SetAnchoredPosition({300, 0});
    auto* copy_button = copy->GetComponent<Button>();
    EXPECT_EQ(copy_button->OnClick().PersistentCount(), 2u);
    EXPECT_EQ(copy_button->OnClick().CodeListenerCount(), 0u);
    Tap(copy);
    EXPECT_EQ(copy->GetComponent<Screen>()->calls, (Strings{"DoAction:row"}));
    EXPECT_TRUE(row_screen->calls.empty());
    EXPECT_EQ(screen->calls, (Strings{"DoLogin"}));
    EXPECT_EQ(template_clicks, 0);
}

// ---- Toggle -----------------------------------------------------------------------

TEST_F(ControlsTest, AToggleGroupKeepsOneOnAndRefusesSwitchingTheLastOneOff) {
    auto* group = canvas->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    Strings events;
    for (int i = 0; i < 3; ++i) {
        // Boxes 100 wide at x = 0, 200 and 400 do not overlap, so a tap hits exactly one toggle.
        Node* node = Box(canvas, "Tab" + std::to_string(i), {i * 200.0f, 0}, {100, 50});
        Node* check = node->CreateChild("Check");
        auto* toggle = node->AddComponent<Toggle>();
        toggle->SetCheckGraphic(check->AddComponent<Image>());
        toggle->SetGroup(group);
        // The index is captured by value because the loop variable changes, while the shared list
        // records the order of events across all three toggles.
        toggle->OnValueChanged().AddListener(
            [&events, i](bool on) { events.push_back(std::to_string(i) + (on ? ":on" : ":off")); });
        toggles.push_back(toggle);
    }
    world.StepFrames(1);  // the group's start turns its first toggle on
    EXPECT_TRUE(toggles[0]->IsOn());
    EXPECT_EQ(events, (Strings{"0:on"}));

    events.clear();
    Tap(&toggles[1]->GetNode());
    // The toggle that loses its place reports off before the tapped one reports on.
    EXPECT_EQ(events, (Strings{"0:off", "1:on"}));
    EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{toggles[1]}));
    EXPECT_TRUE(toggles[1]->CheckGraphic()->Enabled());
    EXPECT_FALSE(toggles[0]->CheckGraphic()->Enabled());

    // The last one on cannot be switched off, by a tap or by code.
    events.clear();
    Tap(&toggles[1]->GetNode());
    toggles[1]->SetIsOn(false);
    EXPECT_TRUE(toggles[1]->IsOn());
    EXPECT_TRUE(events.empty());

    // Without notification nothing is told, but the group still holds one on.
    toggles[2]->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{toggles[2]}));

    // Once switching off is allowed, tapping the only active toggle leaves the group with none on.
    group->SetAllowSwitchOff(true);
    Tap(&toggles[2]->GetNode());
    EXPECT_EQ(events, (Strings{"2:off"}));
    EXPECT_FALSE(group->AnyTogglesOn());

    toggles[0]->SetInteractable(false);
    Tap(&toggles[0]->GetNode());
    EXPECT_FALSE(toggles[0]->IsOn());
}

TEST_F(ControlsTest, ToggleLayoutListenersGetTheStateUnlessTheyHaveAnArgument) {
    Node* node = Box(canvas, "Mute", {0, 0}, {100, 50});
    auto* toggle = node->AddComponent<Toggle>();
    toggle->OnValueChanged().Persistent().push_back(Call(screen, "OnToggle"));
    toggle->OnValueChanged().Persistent().push_back(Call(screen, "DoAction", "mute"));
    Tap(node);
    EXPECT_EQ(screen->calls, (Strings{"OnToggle:true", "DoAction:mute"}));
    // The tap left the toggle on, so it is first turned off silently; the call after it then asks
    // for the state already held, and the log stays at two entries.
    toggle->SetIsOnWithoutNotify(false);
    toggle->SetIsOn(false);  // unchanged: no event
    EXPECT_EQ(screen->calls.size(), 2u);
}

// ---- InputField ---------------------------------------------------------------------

class InputFieldTest : public ControlsTest {
  protected:
    void SetUp() override {
        // The base setup must run first, since Box needs the canvas it creates.
        ControlsTest::SetUp();
        Node* node = Box(canvas, "Field", {0, 0}, {300, 60});
        field = node->AddComponent<InputField>();
        label = node->CreateChild("Text")->AddComponent<Text>();
        placeholder = node->CreateChild("Placeholder")->AddComponent<Text>("Nhập tên");
        field->SetTextComponent(label);
        field->SetPlaceholder(placeholder);
        field->OnValueChanged().AddListener([this](const std::string& t) { changes.push_back(t); });
        field->OnEndEdit().AddListener([this](const std::string& t) { ends.push_back(t); });
        field->OnSubmit().AddListener([this](const std::string& t) { submits.push_back(t); });
    }
    InputField* field = nullptr;
    Text* label = nullptr;
    Text* placeholder = nullptr;
    Strings changes, ends, submits;
};

TEST_F(InputFieldTest, TypedTextIsCheckedAgainstTheContentTypeAndTheLimit) {
    // A limit of 0 means no limit: the seven characters of "Lan <b>" are all kept.
    struct Case {
        ContentType type;
        int limit;
        std::string typed;
        std::string kept;
    };
    // Refused characters are skipped and typing goes on. "-12a3-4" loses the letter and the minus
    // that is not in front, "3.1.4x" loses its second point, a Pin refuses even a leading minus,
    // and Alphanumeric drops accented letters.
    const Case cases[] = {
        {ContentType::Standard, 0, "Lan <b>", "Lan <b>"},
        {ContentType::Standard, 5, "Việt Nam", "Việt "},  // five characters, not five bytes
        {ContentType::IntegerNumber, 0, "-12a3-4", "-1234"},
        {ContentType::IntegerNumber, 3, "98765", "987"},
        {ContentType::DecimalNumber, 0, "3.1.4x", "3.14"},
        {ContentType::Alphanumeric, 0, "ab-1_ệ2", "ab12"},
        {ContentType::Pin, 0, "-12", "12"},
        {ContentType::Password, 0, "mật khẩu", "mật khẩu"},
    };
    for (const Case& c : cases) {
        // Typing adds to the text already there, so leftovers from the previous case would use up
        // this one's limit.
        field->SetText("");
        field->SetContentType(c.type);
        field->SetCharacterLimit(c.limit);
        field->Type(c.typed);
        EXPECT_EQ(field->GetText(), c.kept) << c.typed;
    }
}

TEST_F(InputFieldTest, PasswordsShowMaskedAndTypedMarkupShowsLiterally) {
    field->Type("<color=red>x");
    EXPECT_EQ(label->VisibleText(), "<color=red>x");
    EXPECT_FALSE(placeholder->Enabled());

    field->SetText("");
    EXPECT_TRUE(placeholder->Enabled());
    field->SetContentType(ContentType::Password);
    field->Type("bí");
    EXPECT_EQ(field->GetText(), "bí");
    // The mask has one asterisk per character: "bí" is two characters but three bytes in UTF-8.
    EXPECT_EQ(field->DisplayText(), "**");
    EXPECT_EQ(label->VisibleText(), "**");
}

TEST_F(InputFieldTest, EveryKeystrokeIsAChangeAndEnterEndsTheEdit) {
    field->SetCharacterLimit(4);
    field->Type("ab");
    field->Backspace();
    // The field holds "a" with a limit of 4, so three more characters fit. The e and f are refused
    // without a change event, the newline submits and ends the edit, and nothing after it is kept.
    field->Type("ờcdef\nignored");
    EXPECT_EQ(field->GetText(), "aờcd");
    EXPECT_EQ(changes, (Strings{"a", "ab", "a", "aờ", "aờc", "aờcd"}));
    EXPECT_EQ(submits, (Strings{"aờcd"}));
    EXPECT_EQ(ends, (Strings{"aờcd"}));
    EXPECT_FALSE(field->IsFocused());

    field->SetTextWithoutNotify("");
    // Still the six changes from typing and deleting, so the silent set added none.
    EXPECT_EQ(changes.size(), 6u);

    // Hidden while editing: the edit stops without telling anyone.
    field->Type("x");
    field->GetNode().SetActive(false);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ends.size(), 1u);
    EXPECT_EQ(world.Input().Selected(), nullptr);
    field->GetNode().SetActive(true);
    field->SetInteractable(false);
    field->Type("zz");
    // Hiding the field kept the typed "x", and typing into a field that is not interactable
    // changes nothing.
    EXPECT_EQ(field->GetText(), "x");
}

// ---- Slider ------------------------------------------------------------------------

TEST_F(ControlsTest, ASliderKeepsItsValueInRangeAndFollowsThePointer) {
    Node* node = Box(canvas, "Bet", {0, 0}, {200, 40});
    Node* fill = node->CreateChild("Fill");
    auto* slider = node->AddComponent<Slider>();
    slider->SetFillRect(fill);
    slider->SetMaxValue(5);
    slider->SetWholeNumbers(true);
    std::vector<float> values;
    slider->OnValueChanged().AddListener([&](float v) { values.push_back(v); });
    slider->OnValueChanged().Persistent().push_back(Call(screen, "OnValue"));

    slider->SetValue(6);  // clamped to the maximum
    slider->SetValue(2.6f);
    slider->SetValue(3);  // unchanged: no event
    slider->SetValue(std::numeric_limits<float>::quiet_NaN());
    // The 2.6 is rounded to 3 because whole numbers are on, which is why setting 3 next is no
    // change; NaN ends up as 0 and is reported.
    EXPECT_EQ(values, (std::vector<float>{5, 3, 0}));
    EXPECT_EQ(screen->calls, (Strings{"OnValue:5", "OnValue:3", "OnValue:0"}));

    slider->SetMaxValue(10);
    values.clear();
    // The slider is 200 wide with values from 0 to 10, so x = 100 gives 5, and x = 181 gives 9.05,
    // which rounds to 9.
    world.Input().PressAtCanvas({100, 20});
    world.Input().MoveAtCanvas({181, 20});
    world.StepFrames(1);
    EXPECT_EQ(values, (std::vector<float>{5, 9}));
    // The fill follows the rounded value, 9 of 10, rather than the raw pointer position of 0.905.
    EXPECT_FLOAT_EQ(fill->AnchorMax().x, 0.9f);
    world.Input().ReleaseAtCanvas({181, 20});
    world.StepFrames(1);

    slider->SetMaxValue(4);  // the value follows a shrinking range, and says so
    EXPECT_EQ(slider->Value(), 4);
    EXPECT_EQ(values.back(), 4);
    EXPECT_FLOAT_EQ(slider->NormalizedValue(), 1.0f);
}

// ---- Dropdown ------------------------------------------------------------------------

TEST_F(ControlsTest, ADropdownShowsItsChoiceAndKeepsTheValueAmongTheOptions) {
    Node* node = Box(canvas, "Denomination", {0, 0}, {200, 40});
    auto* dropdown = node->AddComponent<Dropdown>();
    auto* caption = node->CreateChild("Label")->AddComponent<Text>();
    dropdown->SetCaptionText(caption);
    std::vector<int> values;
    dropdown->OnValueChanged().AddListener([&](int v) { values.push_back(v); });

    dropdown->SetOptions({"Chọn mệnh giá thẻ nạp", "10K", "<b>20K"});
    EXPECT_EQ(caption->VisibleText(), "Chọn mệnh giá thẻ nạp");
    // Three options make 2 the last valid index, so 9 is brought down to it.
    dropdown->SetValue(9);
    EXPECT_EQ(dropdown->Value(), 2);
    EXPECT_EQ(caption->VisibleText(), "<b>20K");  // options are shown as plain text

    Tap(node);
    EXPECT_TRUE(dropdown->IsExpanded());
    EXPECT_TRUE(dropdown->ChooseOption(1));
    EXPECT_FALSE(dropdown->IsExpanded());
    // Index 3 is one past the last option: the choice is refused, the value stays at 1 and no
    // event is sent.
    EXPECT_FALSE(dropdown->ChooseOption(3));
    EXPECT_EQ(dropdown->ValueText(), "10K");
    // Filling the options sent no event; only the clamped set and the accepted choice did.
    EXPECT_EQ(values, (std::vector<int>{2, 1}));

    dropdown->ClearOptions();
    EXPECT_EQ(dropdown->Value(), 0);
    EXPECT_EQ(caption->VisibleText(), "");
}

// ---- Image ----------------------------------------------------------------------------

TEST_F(ControlsTest, AnImageDrawsItsOverrideSpriteAndTakesItsNativeSizeWhenKnown) {
    Node* node = Box(canvas, "Card", {0, 0}, {10, 10});
    auto* image = node->GetComponent<Image>();
    image->SetSprite("card_back");
    image->SetFillAmount(1.5f);
    EXPECT_FLOAT_EQ(image->FillAmount(), 1.0f);
    EXPECT_FALSE(image->SetNativeSize());  // no sprite sizes known yet

    // The lookup is static and so shared by all images. It knows a single sprite and answers
    // nullopt for the rest, which makes SetNativeSize return false.
    Image::SetSpriteSizeLookup([](std::string_view sprite) -> std::optional<Vec2> {
        if (sprite == "card_face_12") return Vec2{110, 150};
        return std::nullopt;
    });
    image->SetOverrideSprite("card_face_12");
    EXPECT_EQ(image->ActiveSprite(), "card_face_12");
    EXPECT_TRUE(image->SetNativeSize());
    EXPECT_EQ(node->Size(), (Vec2{110, 150}));
    image->SetOverrideSprite("");
    EXPECT_EQ(image->ActiveSprite(), "card_back");
    // The original sprite is active again, and the lookup has no size for it.
    EXPECT_FALSE(image->SetNativeSize());
    // Removes the shared lookup so that tests running later in the same process start without
    // known sprite sizes.
    Image::SetSpriteSizeLookup(nullptr);
}

}  // namespace
}  // namespace engine
