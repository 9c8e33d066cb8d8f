/*
 * Appends labelled hook names to one list shared by all recorders, so the order of hooks across
 * several components can be compared as a whole.
 */
#pragma once

// A component that records its lifecycle hooks, for tests of hook order.

#include <string>
#include <vector>

#include "engine/Node.h"

namespace engine::testing {

// An inline function's local static is one object for the whole program. Nothing here empties it,
// so entries stay until a caller clears them.
inline std::vector<std::string>& HookLog() {
    static std::vector<std::string> log;
    return log;
}

class Recorder : public Behaviour {
    ENGINE_COMPONENT(Recorder)
public:
    Recorder() = default;
    explicit Recorder(std::string label) : label_(std::move(label)) {}
    const std::string& Label() const { return label_; }
    int updates = 0;

protected:
    void Awake() override { HookLog().push_back(label_ + ".Awake"); }
    void OnEnable() override { HookLog().push_back(label_ + ".OnEnable"); }
    void Start() override { HookLog().push_back(label_ + ".Start"); }
    // Counted and not logged, so stepping frames does not flood the hook list.
    void Update() override { ++updates; }
    void OnDisable() override { HookLog().push_back(label_ + ".OnDisable"); }
    void OnDestroy() override { HookLog().push_back(label_ + ".OnDestroy"); }

private:
    std::string label_;
};

}  // namespace engine::testing
