#pragma once

// Pointer input (to be completed): events queued since the last frame are
// delivered at the start of the next one.

namespace engine {

class World;

class InputSystem {
public:
    explicit InputSystem(World& world) : world_(world) {}
    void Process() {}

private:
    [[maybe_unused]] World& world_;
};

}  // namespace engine
