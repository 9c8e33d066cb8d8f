#pragma once

// Animator: a node's named animation states and their parameters.
//
// The engine has no animation clips: an animator holds the state a screen
// asked for, the parameters it set and how far the current state has run, and
// says when a timed state is over. Visual effects that belong to a state are
// added by listening to onStateEntered (a dialog that scales in on
// "DialogAnim", for example). Every call is recorded, so tests read what a
// screen asked for:
//
//   animator->Play("DialogAnim");          // Calls(): "Play:DialogAnim"
//   animator->SetBool("canSent", false);   // Calls(): "SetBool:canSent=false"
//
// A layout declares the states as a list, each "name" or "name:seconds":
//   "states": ["Idle", "DialogAnim:0.25", "DialogAnimRollBack:0.25"],
//   "defaultState": "Idle"          (the first state when not given)
// A state without a duration runs until another is played. When no states are
// declared, any state name can be played.
//
// Like the toolkit it stands in for, an animator re-enters its default state
// each time it is enabled again (unless keepStateOnDisable is set), advances
// on game time scaled by its speed, and stands still while disabled.

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/ui/CallRecord.h"

namespace engine {

struct AnimatorState {
    std::string name;
    float duration = 0;  // seconds at speed 1; 0: runs until another state is played
};

class Animator : public Behaviour {
    ENGINE_COMPONENT(Animator)
  public:
    // Play's normalized time when none is given: start the state from its
    // beginning, or leave it running when it is the current state already.
    static constexpr float kFromStart = -1.0f;
    // The newest calls kept; older ones are dropped.
    static constexpr std::size_t kMaxCalls = CallRecord::kMaxCalls;

    Animator() = default;

    // ---- states ----
    // Adds a state, or changes the duration of one already declared.
    void AddState(std::string name, float duration_seconds = 0);
    const std::vector<AnimatorState>& States() const { return states_; }
    bool HasState(std::string_view name) const;
    // 0 for a state without a duration or an unknown one.
    float StateDuration(std::string_view name) const;
    const std::string& DefaultState() const { return default_state_; }
    void SetDefaultState(std::string name) { default_state_ = std::move(name); }

    // Switches to `state`. `layer` is accepted for callers that name one; the
    // engine has a single layer. `normalized_time` (0 start, 1 end) jumps into
    // the state. An undeclared state logs a warning and changes nothing.
    void Play(std::string_view state, int layer = -1, float normalized_time = kFromStart);
    const std::string& CurrentState() const { return current_; }
    bool IsInState(std::string_view state) const { return current_ == state; }
    // How far the current state has run: 0 at its start, 1 at its end (more
    // for a state that has run over); 0 for a state without a duration.
    float NormalizedTime() const;
    // True once a timed state has run its duration.
    bool IsStateFinished() const { return finished_; }

    // ---- parameters ----
    // Any name may be used; an unset parameter reads false or 0.
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    // A trigger stays set until ResetTrigger (no transitions consume it).
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool GetTrigger(std::string_view name) const;

    float Speed() const { return speed_; }
    void SetSpeed(float speed);
    bool KeepStateOnDisable() const { return keep_state_on_disable_; }
    void SetKeepStateOnDisable(bool keep) { keep_state_on_disable_ = keep; }

    // ---- what it was asked ----
    const std::vector<std::string>& Calls() const { return calls_.All(); }
    bool WasCalled(std::string_view call) const { return calls_.Contains(call); }
    void ClearCalls() { calls_.Clear(); }

    // Raised with the state's name when a state is entered (by Play, or by
    // the default state on enabling) and when a timed state runs out. A copy
    // of the animator starts with no handlers.
    Event<const std::string&> onStateEntered;
    Event<const std::string&> onStateFinished;

    void Bind(Binder& b) override;
    void Update() override;

  protected:
    void Awake() override;
    // A clone carries the states (declared or added), the current state and
    // how far it has run, and the parameters; not the handlers or the calls.
    void OnCloned(const Component& original) override;
    void OnEnable() override;

  private:
    void ApplyDeclaredStates();
    void Enter(const std::string& state, float normalized_time);
    void RecordCall(std::string call) { calls_.Add(std::move(call)); }

    // Layout-declared: "name" or "name:seconds".
    std::vector<std::string> state_specs_;
    std::vector<AnimatorState> states_;
    std::string default_state_;
    std::string current_;
    float time_ = 0;  // seconds into the current state, at speed 1
    bool finished_ = false;
    float speed_ = 1;
    bool keep_state_on_disable_ = false;
    bool enabled_before_ = false;
    std::map<std::string, bool, std::less<>> bools_;
    std::map<std::string, int, std::less<>> integers_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, bool, std::less<>> triggers_;
    CallRecord calls_;
};

}  // namespace engine
