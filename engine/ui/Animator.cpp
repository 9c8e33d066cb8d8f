/*
 * Keeps one current state name and a clock for it. Play and OnEnable both switch states through
 * Enter, which sets the clock and raises onStateEntered; Update then advances the clock and raises
 * onStateFinished when a timed state runs out. Declared specs are turned into states by Awake or
 * by an earlier Play. Parameters are only recorded and stored here: no state change depends on
 * them.
 */
#include "engine/ui/Animator.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/Binder.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/World.h"

namespace engine {
namespace {

// Gives the shortest digits that read back as the same float, so 0.25 is recorded as "0.25".
// to_chars adds no terminator, hence the end pointer.
std::string FormatFloat(float value) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// "name" or "name:seconds"; a suffix that is not a duration stays in the name.
AnimatorState ParseStateSpec(const std::string& spec) {
    AnimatorState state{spec, 0};
    // The last colon splits, so "a:b:2" is state "a:b" lasting 2 seconds.
    std::size_t colon = spec.rfind(':');
    if (colon == std::string::npos) return state;
    float seconds = 0;
    const char* first = spec.data() + colon + 1;
    const char* last = spec.data() + spec.size();
    auto [end, error] = std::from_chars(first, last, seconds);
    // The number must fill the whole suffix: "Idle:" and "Idle:2s" keep their full text as the
    // name, with duration 0.
    if (error != std::errc() || end != last || first == last || !std::isfinite(seconds) ||
        seconds < 0) {
        return state;
    }
    state.name = spec.substr(0, colon);
    state.duration = seconds;
    return state;
}

}  // namespace

// enabled_before_ is not copied: while it is false, the first OnEnable keeps a copied current
// state instead of entering the default.
void Animator::OnCloned(const Component& original) {
    const auto& source = static_cast<const Animator&>(original);
    states_ = source.states_;
    current_ = source.current_;
    time_ = source.time_;
    finished_ = source.finished_;
    bools_ = source.bools_;
    integers_ = source.integers_;
    floats_ = source.floats_;
    triggers_ = source.triggers_;
}

void Animator::Bind(Binder& b) {
    b.Value("states", state_specs_);
    b.Value("defaultState", default_state_);
    b.Value("speed", speed_);
    b.Value("keepStateOnDisable", keep_state_on_disable_);
    // Play takes an optional layer and start time, so it binds through a call.
    b.Operation("Play", [this](const std::string& state) { Play(state); });
}

// ---- states -----------------------------------------------------------------

void Animator::AddState(std::string name, float duration_seconds) {
    if (!std::isfinite(duration_seconds) || duration_seconds < 0) duration_seconds = 0;
    for (AnimatorState& state : states_) {
        if (state.name == name) {
            state.duration = duration_seconds;
            return;
        }
    }
    states_.push_back({std::move(name), duration_seconds});
}

bool Animator::HasState(std::string_view name) const {
    return std::any_of(states_.begin(), states_.end(),
                       [name](const AnimatorState& s) { return s.name == name; });
}

float Animator::StateDuration(std::string_view name) const {
    for (const AnimatorState& state : states_) {
        if (state.name == name) return state.duration;
    }
    return 0;
}

void Animator::ApplyDeclaredStates() {
    for (const std::string& spec : state_specs_) {
        AnimatorState state = ParseStateSpec(spec);
        AddState(std::move(state.name), state.duration);
    }
    // Cleared so that a later Play doesn't apply the specs again over durations changed through
    // AddState.
    state_specs_.clear();
}

void Animator::Awake() {
    ApplyDeclaredStates();
}

void Animator::OnEnable() {
    // The first enabling keeps a state played before it; later ones start over.
    bool restart = enabled_before_ ? !keep_state_on_disable_ : current_.empty();
    enabled_before_ = true;
    if (!restart) return;
    // With no default and no states the name is empty, so nothing is entered and the current state
    // stays as it was.
    std::string state =
        default_state_.empty() && !states_.empty() ? states_.front().name : default_state_;
    if (!state.empty()) Enter(state, 0);
}

void Animator::Play(std::string_view state, int layer, float normalized_time) {
    (void)layer;
    // Recorded before the checks, so calls that are refused or change nothing show up in Calls
    // too.
    RecordCall("Play:" + std::string(state));
    // Play can come before Awake. Without this, states_ would still be empty and an undeclared
    // name would be let through.
    ApplyDeclaredStates();
    if (!states_.empty() && !HasState(state)) {
        Log::Warning("Animator on \"" + GetNode().Path() + "\" has no state \"" +
                     std::string(state) + "\"; add it to the animator's \"states\" in the layout");
        return;
    }
    // A negative time leaves the current state running and raises no event; an explicit 0 restarts
    // it.
    if (normalized_time < 0 && current_ == state) return;
    Enter(std::string(state), std::max(0.0f, normalized_time));
}

void Animator::Enter(const std::string& state, float normalized_time) {
    current_ = state;
    float duration = StateDuration(state);
    // Half way into a 0.25 second state gives 0.125. An untimed state starts at 0.
    time_ = std::isfinite(normalized_time) ? normalized_time * duration : 0;
    finished_ = duration > 0 && time_ >= duration;
    // Handlers may play another state; they get their own copy of the name.
    std::string name = current_;
    onStateEntered.Invoke(name);
    // Both fields are read again after the handlers: if one of them played another state, the old
    // one's finish is not raised. A state entered at 1 or beyond finishes right here, and
    // finished_ keeps Update from raising it again.
    if (finished_ && current_ == name) onStateFinished.Invoke(name);
}

float Animator::NormalizedTime() const {
    float duration = StateDuration(current_);
    return duration > 0 ? time_ / duration : 0;
}

void Animator::Update() {
    if (current_.empty()) return;
    // The clock keeps running after the finish, which lets NormalizedTime pass 1. At speed 2 a
    // 0.25 second state is over after 0.125 seconds of game time.
    time_ += GetWorld().GetTime().DeltaTime() * speed_;
    float duration = StateDuration(current_);
    if (!finished_ && duration > 0 && time_ >= duration) {
        // Set before the handlers run: a handler may call Play, and Enter's fresh value must not
        // be overwritten afterwards. The name is copied because Play would change current_ under
        // the handlers.
        finished_ = true;
        std::string name = current_;
        onStateFinished.Invoke(name);
    }
}

// ---- parameters ---------------------------------------------------------------

void Animator::SetBool(std::string_view name, bool value) {
    // Recorded on each call, even when the value is the one already held.
    RecordCall("SetBool:" + std::string(name) + (value ? "=true" : "=false"));
    bools_.insert_or_assign(std::string(name), value);
}

bool Animator::GetBool(std::string_view name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

void Animator::SetInteger(std::string_view name, int value) {
    RecordCall("SetInteger:" + std::string(name) + "=" + std::to_string(value));
    integers_.insert_or_assign(std::string(name), value);
}

int Animator::GetInteger(std::string_view name) const {
    auto it = integers_.find(name);
    return it == integers_.end() ? 0 : it->second;
}

void Animator::SetFloat(std::string_view name, float value) {
    RecordCall("SetFloat:" + std::string(name) + "=" + FormatFloat(value));
    floats_.insert_or_assign(std::string(name), value);
}

float Animator::GetFloat(std::string_view name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}

void Animator::SetTrigger(std::string_view name) {
    RecordCall("SetTrigger:" + std::string(name));
    triggers_.insert_or_assign(std::string(name), true);
}

void Animator::ResetTrigger(std::string_view name) {
    RecordCall("ResetTrigger:" + std::string(name));
    // Stores false rather than erasing the entry; GetTrigger reads both the same way.
    triggers_.insert_or_assign(std::string(name), false);
}

bool Animator::GetTrigger(std::string_view name) const {
    auto it = triggers_.find(name);
    return it != triggers_.end() && it->second;
}

void Animator::SetSpeed(float speed) {
    // Corrected before recording, so SetSpeed(-1) appears as "SetSpeed:0". At speed 0 the clock
    // stands still and a timed state doesn't run out.
    if (!std::isfinite(speed) || speed < 0) speed = 0;
    RecordCall("SetSpeed:" + FormatFloat(speed));
    speed_ = speed;
}

}  // namespace engine
