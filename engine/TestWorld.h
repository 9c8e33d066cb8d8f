#pragma once

// TestWorld: drives a world the way a player would, for tests.
//
//   TestWorld t;                       // engine components registered, fixed 60 fps clock
//   t.LoadScene("Sample");             // assets/scenes/Sample.json, stepped until it is active
//   t.Type("Canvas/Panel/NameInput", "Lan");
//   t.Click("Canvas/Panel/AddButton");
//   EXPECT_EQ(t.GetText("Canvas/Panel/List/Lan/Label"), "Lan");
//   EXPECT_TRUE(t.Audio().WasPlayed("button_click"));
//
// Input goes through the real pointer path: Click presses and releases at the
// centre of the node's rectangle, so whatever lies on top of it takes the
// click, exactly as on a device. Every input call steps one frame, so its
// effect is visible when the call returns.
//
// When what a test names is not there (a missing node, a node without the
// widget asked for, a click that lands on something else, a scene that does
// not load) the call throws TestFailure with a message that says what is
// there instead; GoogleTest reports it as the test's failure. Log lines are
// captured while the TestWorld lives (Logs()); the latest ones are added to
// every failure message.

#include <chrono>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/SceneLoader.h"
#include "engine/World.h"

namespace engine {

class AudioSystem;
class Animator;
class Button;
class Image;
class InputField;
class Text;
class Toggle;

class TestFailure : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class TestWorld {
  public:
    static constexpr int kFramesPerSecond = 60;

    // Scenes and prefabs come from `assets_directory` (empty: AssetsDirectory()).
    explicit TestWorld(std::filesystem::path assets_directory = {});
    ~TestWorld();
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    World& GetWorld() { return world_; }
    World* operator->() { return &world_; }
    const SceneLoader& Loader() const { return loader_; }

    // ---- time ----
    // Loads the scene and steps until it is the active one; throws with the
    // layout errors when it does not load.
    void LoadScene(std::string_view name);
    void Step(int frames = 1);
    void StepSeconds(double seconds);
    // For tests against a real peer: steps a frame at a time, letting real
    // time pass between frames, until `done` holds; false when `limit` of
    // real time went by first.
    bool StepUntil(const std::function<bool()>& done, std::chrono::milliseconds limit);
    // Called after the frames of every Step, StepSeconds and StepUntil with
    // the frame clock's real time: a local peer's waits follow the frames
    // (peer::Peer::FollowClock) instead of the wall clock.
    void FollowFrames(std::function<void(double real_time)> follower) {
        follower_ = std::move(follower);
    }

    // ---- nodes ----
    // The node at "Canvas/Panel/Button"; throws, naming the part of the path
    // that exists and its children, when it is missing.
    Node* Find(std::string_view path) const;
    // Null when missing.
    Node* TryFind(std::string_view path) const { return world_.FindNode(path); }
    bool Exists(std::string_view path) const { return TryFind(path) != nullptr; }
    bool IsActive(std::string_view path) const { return Find(path)->ActiveInHierarchy(); }
    // The node's component of type T; throws when the node lacks one.
    template <typename T>
    T* Get(std::string_view path) const;
    // Instantiates a prefab of the loader's assets folder under `parent_path`
    // ("" for a root); throws when it cannot be built.
    Node* Instantiate(std::string_view prefab, std::string_view parent_path = {});

    // ---- widgets ----
    std::string GetText(std::string_view path) const;  // the Text's text, mark-up included
    engine::Text* GetTextComponent(std::string_view path) const;
    engine::Image* GetImage(std::string_view path) const;
    engine::Button* GetButton(std::string_view path) const;
    engine::Toggle* GetToggle(std::string_view path) const;
    engine::InputField* GetInputField(std::string_view path) const;
    engine::Animator* GetAnimator(std::string_view path) const;
    bool IsOn(std::string_view path) const;                 // a Toggle's state
    std::string GetInputText(std::string_view path) const;  // an InputField's text

    // ---- input (each steps one frame) ----
    // Clicks the node as a tap would; throws when it is hidden or something
    // that is not part of it lies on top of its centre.
    void Click(std::string_view path);
    // Clicks the toggle at `path` (which must have a Toggle).
    void Toggle(std::string_view path);
    // Taps the input field to start editing and types `text` into it.
    void Type(std::string_view path, std::string_view text);
    // Ends the current edit as the Enter key does.
    void Submit();
    // Presses at the node's centre, moves by `delta` (canvas units) in
    // `steps` moves, and releases.
    void Drag(std::string_view path, Vec2 delta, int steps = 5);
    // The same between two canvas points.
    void DragOnCanvas(Vec2 from, Vec2 to, int steps = 5);
    void PressAt(Vec2 canvas, int pointer_id = 0);
    void MoveTo(Vec2 canvas, int pointer_id = 0);
    void ReleaseAt(Vec2 canvas, int pointer_id = 0);
    void ClickAt(Vec2 canvas, int pointer_id = 0);
    // The canvas point at the centre of the node's rectangle.
    Vec2 CentreOf(std::string_view path) const;

    // ---- records ----
    AudioSystem& Audio() { return world_.Audio(); }
    std::vector<std::string> PlayedSounds();
    bool WasPlayed(std::string_view clip);
    // What the animator at `path` was asked ("Play:DialogAnim", "SetBool:open=true").
    std::vector<std::string> AnimatorCalls(std::string_view path) const;
    const LogCapture& Logs() const { return log_; }

    // Throws TestFailure with `message` and the latest log lines.
    [[noreturn]] void Fail(const std::string& message) const;

  private:
    void ExpectClickable(std::string_view path, Node* node);

    LogCapture log_;
    World world_;
    SceneLoader loader_;
    std::function<void(double)> follower_;
};

// ---- templates -------------------------------------------------------------

template <typename T>
T* TestWorld::Get(std::string_view path) const {
    Node* node = Find(path);
    if (T* component = node->GetComponent<T>()) return component;
    std::string names;
    for (const auto& component : node->Components()) {
        names += names.empty() ? "" : ", ";
        names += component->TypeName();
    }
    Fail("\"" + std::string(path) + "\" has no " + std::string(T::kTypeName) + " component (" +
         (names.empty() ? "it has none" : "it has: " + names) + ")");
}

}  // namespace engine
