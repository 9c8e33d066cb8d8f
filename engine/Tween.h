#pragma once

// Tweens (to be completed): every running tween advances once per frame.

namespace engine {

class World;

class TweenSystem {
public:
    explicit TweenSystem(World& world) : world_(world) {}
    // Advances every running tween by this frame's time.
    void Advance() {}

private:
    [[maybe_unused]] World& world_;
};

}  // namespace engine
