/*
 * Poses an egg from a clock that restarts when the animator's state changes: Update picks the
 * state, EggPoseAt turns state and seconds into a pose without keeping anything, and the pose is
 * laid over the rest position taken in Start.
 */
#include "minigames/EggMotion.h"

#include <cmath>
#include <numbers>

#include "engine/Binder.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "engine/ui/Animator.h"

namespace minigames {
namespace {

constexpr float kTau = 2 * std::numbers::pi_v<float>;

float Wave(float seconds, float period) { return std::sin(kTau * seconds / period); }

}  // namespace

std::string EggLookState(int look) { return "Egg_state_0" + std::to_string(look + 1); }

EggPose EggPoseAt(std::string_view state, float seconds) {
    EggPose pose;
    if (state == "Egg_state_01") {  // a slow sway
        pose.angle = 5 * Wave(seconds, 1.6f);
    } else if (state == "Egg_state_02") {  // a bob
        // The sine runs from -1 to 1, so the lift stays between 0 and 12 and does not dip below
        // the rest.
        pose.lift = 6 + 6 * Wave(seconds, 1.2f);
    } else if (state == "Egg_state_03") {  // a breath
        pose.scale = 1 + 0.04f * Wave(seconds, 1.4f);
    } else if (state == "Egg_state_04") {  // a rock with a little lift
        pose.angle = 8 * Wave(seconds, 2.0f);
        pose.lift = 3 * std::abs(Wave(seconds, 2.0f));
    } else if (state == "Egg_state_05") {  // a hop
        // The absolute value folds the lower half wave up, giving one hop every 0.9 seconds.
        pose.lift = 12 * std::abs(Wave(seconds, 1.8f));
    }
    return pose;
}

void EggMotion::Bind(engine::Binder& b) {
    b.Ref("animator", animator_);
    b.Ref("body", body_);
    b.Ref("shadow", shadow_);
}

void EggMotion::Start() {
    // Lift is added to this fixed position each frame, so it does not pile up.
    if (engine::Node* body = body_.Get()) rest_ = body->LocalPosition();
}

void EggMotion::Update() {
    engine::Animator* animator = animator_.Get();
    engine::Node* body = body_.Get();
    if (!animator || !body) return;
    if (animator->CurrentState() != state_) {
        state_ = animator->CurrentState();
        seconds_ = 0;
    } else {
        seconds_ += GetWorld().GetTime().DeltaTime();
    }
    const EggPose pose = EggPoseAt(state_, seconds_);
    body->SetLocalPosition({rest_.x, rest_.y + pose.lift, rest_.z});
    body->SetLocalEulerAngles({0, 0, pose.angle});
    body->SetLocalScale({pose.scale, pose.scale, 1});
    // At the highest lift, 12, the factor is 1 - 12 / 30 = 0.6, just the lower limit.
    if (engine::Node* shadow = shadow_.Get()) {
        // The shadow shrinks as the egg leaves the ground.
        const float s = std::max(0.6f, 1 - pose.lift / 30);
        shadow->SetLocalScale({s, s, 1});
    }
}

}  // namespace minigames
