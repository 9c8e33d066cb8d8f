#pragma once

// How the eggs of Egg Break move. Each egg's animator is in one of the egg
// states: "Egg_state_01" ... "Egg_state_05", one per egg look, each its own
// idle motion (a sway, a bob, a breath, a rock, a hop), or "Idle", the still
// egg opened to its prize. EggMotion, on the egg, follows its animator's
// state and poses the egg's body (turn, lift, scale) and its shadow every
// frame; the motion restarts whenever the state changes.

#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class Animator;
}  // namespace engine

namespace minigames {

// The egg state for a look (0 to 4): "Egg_state_01" ... "Egg_state_05".
std::string EggLookState(int look);
inline constexpr std::string_view kEggIdleState = "Idle";

struct EggPose {
    float angle = 0;  // degrees, about the egg's foot
    float lift = 0;   // canvas units above its rest
    float scale = 1;
    bool operator==(const EggPose&) const = default;
};
// The pose of an egg `seconds` into `state`; an unknown state stands still.
EggPose EggPoseAt(std::string_view state, float seconds);

class EggMotion : public engine::Behaviour {
    ENGINE_COMPONENT(EggMotion)
  public:
    EggMotion() = default;
    void Bind(engine::Binder& b) override;

  protected:
    void Start() override;
    void Update() override;

  private:
    engine::Ref<engine::Animator> animator_;
    engine::Ref<engine::Node> body_, shadow_;
    engine::Vec3 rest_;
    std::string state_;
    float seconds_ = 0;
};

}  // namespace minigames
