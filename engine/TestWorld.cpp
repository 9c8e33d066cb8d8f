/*
 * Drives an engine world from test code: it loads scenes, advances frames, finds nodes and sends
 * pointer and text input the way a player would. Clicks and drags by path resolve the node through
 * Find, check that its centre can be clicked, hand the event to the world's input system and then
 * step one frame so that it takes effect. Step and StepSeconds end by telling the optional
 * follower the frame clock's real time. What is missing or refused ends in Fail, which throws with
 * the newest captured log lines.
 */
#include "engine/TestWorld.h"

#include <sstream>
#include <thread>

#include "engine/Audio.h"
#include "engine/ComponentRegistry.h"
#include "engine/Input.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RegisterEffects.h"
#include "engine/ui/RegisterWidgets.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {

namespace {

constexpr std::size_t kLogLinesInFailures = 8;

}  // namespace

TestWorld::TestWorld(std::filesystem::path assets_directory)
    : loader_(std::move(assets_directory)) {
    // The registry is global while a TestWorld is not, so a test program that builds several of
    // them registers the same components again for each one.
    ComponentRegistry& registry = ComponentRegistry::Global();
    RegisterEngineComponents(registry);
    RegisterEffectComponents(registry);
    world_.GetTime().SetTargetFrameRate(kFramesPerSecond);
    loader_.Install(world_);
}

TestWorld::~TestWorld() = default;

// Find and Get have no return after calling this, so it must throw on every path, as its noreturn
// declaration promises. The log is split into lines first, so that only its tail goes into the
// message.
void TestWorld::Fail(const std::string& message) const {
    std::string text = message;
    std::vector<std::string> lines;
    std::istringstream log(log_.Text());
    for (std::string line; std::getline(log, line);) lines.push_back(line);
    if (!lines.empty()) {
        text += "\nLatest log lines:";
        // With 20 lines captured this starts at index 12 and shows 12 to 19. With fewer than 8 the
        // unsigned subtraction would wrap round, hence the test.
        std::size_t first =
            lines.size() > kLogLinesInFailures ? lines.size() - kLogLinesInFailures : 0;
        for (std::size_t i = first; i < lines.size(); ++i) text += "\n  " + lines[i];
    }
    throw TestFailure(text);
}

// ---- time ----------------------------------------------------------------------

void TestWorld::LoadScene(std::string_view name) {
    // Marks where the log ends now, so that a failure quotes only what this load wrote.
    const std::size_t log_start = log_.Text().size();
    world_.LoadScene(std::string(name));
    // The load runs at the end of the next frame.
    Step(1);
    if (world_.ActiveSceneName() != name) {
        Fail("Scene \"" + std::string(name) + "\" did not load from " +
             loader_.ScenePath(name).string() + ":\n" + log_.Text().substr(log_start));
    }
}

void TestWorld::Step(int frames) {
    world_.StepFrames(frames);
    // Told once per call, after all the frames have run: Step(10) reports only the time of the
    // tenth frame.
    if (follower_) follower_(world_.GetTime().RealTime());
}

void TestWorld::StepSeconds(double seconds) {
    world_.StepSeconds(seconds);
    if (follower_) follower_(world_.GetTime().RealTime());
}

bool TestWorld::StepUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    // The limit runs on the wall clock, not the frame clock. The condition is tested before the
    // deadline, so one that already holds returns true without a step, even with a limit of zero.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// ---- nodes -----------------------------------------------------------------------

Node* TestWorld::Find(std::string_view path) const {
    if (Node* node = world_.FindNode(path)) return node;
    Fail(world_.MissingNodeMessage(path));
}

Node* TestWorld::Instantiate(std::string_view prefab, std::string_view parent_path) {
    Node* parent = parent_path.empty() ? nullptr : Find(parent_path);
    const std::size_t log_start = log_.Text().size();
    Node* instance = loader_.Instantiate(world_, prefab, parent);
    if (!instance) {
        Fail("Prefab \"" + std::string(prefab) + "\" could not be instantiated:\n" +
             log_.Text().substr(log_start));
    }
    return instance;
}

// ---- widgets -----------------------------------------------------------------------

std::string TestWorld::GetText(std::string_view path) const {
    return Get<Text>(path)->GetText();
}
Text* TestWorld::GetTextComponent(std::string_view path) const {
    return Get<Text>(path);
}
Image* TestWorld::GetImage(std::string_view path) const {
    return Get<Image>(path);
}
Button* TestWorld::GetButton(std::string_view path) const {
    return Get<Button>(path);
}
engine::Toggle* TestWorld::GetToggle(std::string_view path) const {
    return Get<engine::Toggle>(path);
}
InputField* TestWorld::GetInputField(std::string_view path) const {
    return Get<InputField>(path);
}
Animator* TestWorld::GetAnimator(std::string_view path) const {
    return Get<Animator>(path);
}
bool TestWorld::IsOn(std::string_view path) const {
    return GetToggle(path)->IsOn();
}
std::string TestWorld::GetInputText(std::string_view path) const {
    return GetInputField(path)->GetText();
}

// ---- input -------------------------------------------------------------------------

Vec2 TestWorld::CentreOf(std::string_view path) const {
    return InputSystem::CentreOf(*Find(path));
}

void TestWorld::ExpectClickable(std::string_view path, Node* node) {
    const std::string problem = world_.Input().ClickProblem(*node);
    if (!problem.empty()) Fail("Cannot click \"" + std::string(path) + "\": " + problem);
}

void TestWorld::Click(std::string_view path) {
    Node* node = Find(path);
    ExpectClickable(path, node);
    ClickAt(InputSystem::CentreOf(*node));
}

void TestWorld::Toggle(std::string_view path) {
    // Called only for its check: it throws when the node has no Toggle, before any input is sent.
    GetToggle(path);
    Click(path);
}

void TestWorld::Type(std::string_view path, std::string_view text) {
    // Looked up before the click, so a node without an InputField fails before it is tapped. Click
    // has stepped a frame by the time it returns, which is why the focus can be tested straight
    // after it.
    InputField* field = GetInputField(path);
    Click(path);
    if (!field->IsFocused()) {
        Fail("Cannot type into \"" + std::string(path) +
             "\": the tap did not start an edit (is it interactable?)");
    }
    world_.Input().Type(std::string(text));
    Step(1);
}

void TestWorld::Submit() {
    world_.Input().Submit();
    Step(1);
}

void TestWorld::Drag(std::string_view path, Vec2 delta, int steps) {
    Node* node = Find(path);
    ExpectClickable(path, node);
    // The centre is read once, before the drag, so the end point stays fixed even if the node
    // follows the pointer.
    const Vec2 from = InputSystem::CentreOf(*node);
    DragOnCanvas(from, from + delta, steps);
}

void TestWorld::DragOnCanvas(Vec2 from, Vec2 to, int steps) {
    world_.Input().DragOnCanvas(from, to, steps);
    Step(1);
}

void TestWorld::PressAt(Vec2 canvas, int pointer_id) {
    world_.Input().PressAtCanvas(canvas, pointer_id);
    Step(1);
}

void TestWorld::MoveTo(Vec2 canvas, int pointer_id) {
    world_.Input().MoveAtCanvas(canvas, pointer_id);
    Step(1);
}

void TestWorld::ReleaseAt(Vec2 canvas, int pointer_id) {
    world_.Input().ReleaseAtCanvas(canvas, pointer_id);
    Step(1);
}

void TestWorld::ClickAt(Vec2 canvas, int pointer_id) {
    // Press and release are both sent before the single step, so a click takes one frame, while
    // PressAt followed by ReleaseAt takes two.
    world_.Input().PressAtCanvas(canvas, pointer_id);
    world_.Input().ReleaseAtCanvas(canvas, pointer_id);
    Step(1);
}

// ---- records -----------------------------------------------------------------------

std::vector<std::string> TestWorld::PlayedSounds() {
    return world_.Audio().PlayedClips();
}

bool TestWorld::WasPlayed(std::string_view clip) {
    return world_.Audio().WasPlayed(clip);
}

std::vector<std::string> TestWorld::AnimatorCalls(std::string_view path) const {
    return GetAnimator(path)->Calls();
}

}  // namespace engine
