/*
 * Scrolls a column of items and turns their wraps into roll events. Start records the order and
 * places. While a strip rolls, Update moves the items, and when the front one has left the mask it
 * asks StripLoops what the wrap means, raises the events and moves that item to the back. On
 * frames without a roll Update parks the strip instead, which also resets the counters for the
 * next roll.
 */
#include "slots/framework/ReelStrip.h"

#include <algorithm>
#include <cmath>

#include "engine/Binder.h"
#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "engine/ui/Image.h"

namespace slots {

// ---- StripLoops -------------------------------------------------------------------

StripLoops::Wrap StripLoops::OnWrap(std::size_t items) {
    Wrap wrap;
    wrapCount += 1;
    // With 4 items, wraps 1 to 3 only count; the fourth completes a loop.
    if (static_cast<std::size_t>(wrapCount) < items) return wrap;
    wrap.loopDone = true;
    wrapCount = 0;
    loopTimes += 1;
    // While the goal grows in step with loopTimes, the distance to the end stays the same. With
    // goal 3 and before 1, loop 1 compares 1 with 4 - 1 and loop 2 compares 2 with 5 - 1. Frozen
    // after that, the goal stays 5 and loop 4 ends the roll, as 4 == 5 - 1.
    if (!willStopNextLoop) loopTimesGoal += 1;
    wrap.endRoll = loopTimes == loopTimesGoal - beforeLoopTimesGoal;
    wrap.sendRequest = loopTimes == loopForSendRequest;
    return wrap;
}

void StripLoops::Reset() {
    willStopNextLoop = false;
    wrapCount = 0;
    loopTimes = 0;
    // Undoes the growth of the last roll; Start must have saved the layout's goal first.
    loopTimesGoal = initialLoopTimesGoal;
}

// ---- ItemMoveContainer ------------------------------------------------------------

void ItemMoveContainer::Bind(engine::Binder& b) {
    b.Value("normalSpeed", normalSpeed);
    b.Value("fastSpeed", fastSpeed);
    b.Value("loopTimesGoal", loops.loopTimesGoal);
    b.Value("beforeLoopTimesGoal", loops.beforeLoopTimesGoal);
    b.Value("loopForSendRequest", loops.loopForSendRequest);
    b.Ref("maskPanel", maskPanel);
    b.Value("direction", direction);
}

void ItemMoveContainer::CheckBindings(std::vector<engine::BindingProblem>& problems) const {
    if (!maskPanel) problems.push_back({"maskPanel", "a strip needs the window it shows through"});
}

void ItemMoveContainer::Spin(bool fast) {
    speed = fast ? fastSpeed : normalSpeed;
    // Raised before playing_ is set, so listeners of an idle strip still see IsPlaying() as false.
    StartRollEvent.Invoke();
    playing_ = true;
}

void ItemMoveContainer::ForceStop() {
    EndRollEvent.Invoke();
    playing_ = false;
    InitPos();
}

// Unlike Spin this leaves `speed` as it was, and unlike ForceStop it leaves the items in their
// current order.
void ItemMoveContainer::SetIsPlaying(bool playing) {
    if (playing) {
        StartRollEvent.Invoke();
    } else {
        EndRollEvent.Invoke();
    }
    playing_ = playing;
}

void ItemMoveContainer::InitPos() {
    if (!started_) return;
    auto index_of = [](const engine::Ref<engine::Node>& item) {
        const BXBCharContainer* holder = item ? item->GetComponent<BXBCharContainer>() : nullptr;
        return holder ? holder->index : 0;
    };
    // An item that is gone or has no holder sorts as 0; the stable sort keeps equal items in their
    // present order.
    std::stable_sort(items_.begin(), items_.end(),
                     [&](const auto& a, const auto& b) { return index_of(a) < index_of(b); });
}

void ItemMoveContainer::Start() {
    std::vector<engine::Node*> children;
    for (const auto& child : GetNode().Children()) children.push_back(child.get());
    // Lowest first: on a strip that runs down, the front item is the first to leave the mask, and
    // the front is the one Update tests.
    std::stable_sort(children.begin(), children.end(), [](engine::Node* a, engine::Node* b) {
        return a->LocalPosition().y < b->LocalPosition().y;
    });
    items_.clear();
    startPositions_.clear();
    for (std::size_t i = 0; i < children.size(); ++i) {
        if (BXBCharContainer* holder = children[i]->GetComponent<BXBCharContainer>()) {
            holder->index = static_cast<int>(i);
        }
        items_.emplace_back(children[i]);
        startPositions_.push_back(children[i]->LocalPosition());
    }
    if (children.size() >= 2) {
        // This one gap stands for all of them, so the items must be evenly spaced for wrapped ones
        // to come back to their start places.
        const engine::Vec3 spacing = children[1]->LocalPosition() - children[0]->LocalPosition();
        offset_ = {spacing.x, spacing.y};
    } else {
        engine::Log::Error(GetNode().Path() + ": a reel strip needs two items at least, it has " +
                           std::to_string(children.size()));
    }
    loops.initialLoopTimesGoal = loops.loopTimesGoal;
    started_ = true;
}

void ItemMoveContainer::OnEnable() {
    InitPos();
}

void ItemMoveContainer::Park() {
    loops.Reset();
    // Pairs items with places by list position, so the list must be in start order again: a whole
    // loop of rotations, or InitPos, brings it there.
    for (std::size_t i = 0; i < items_.size() && i < startPositions_.size(); ++i) {
        if (engine::Node* item = items_[i].Get()) item->SetLocalPosition(startPositions_[i]);
    }
}

bool ItemMoveContainer::LeftMask(const engine::Node& item) const {
    const engine::Node* mask = maskPanel.Get();
    if (!mask) return false;
    // The item's trailing edge (its top on a strip that runs down) has gone
    // past the window's leading edge: no part of it shows any more.
    const bool down = direction.y < 0;
    const engine::Rect own = item.LocalRect();
    const engine::Vec2 trailing =
        item.LocalToWorld({own.Center().x, down ? own.Max().y : own.min.y});
    const engine::Rect window = mask->LocalRect();
    const engine::Vec2 edge =
        mask->LocalToWorld({window.Center().x, down ? window.min.y : window.Max().y});
    const bool past = down ? trailing.y < edge.y : trailing.y > edge.y;
    return past && !mask->ContainsWorldPoint(trailing);
}

void ItemMoveContainer::Update() {
    if (!playing_ || loops.loopTimes >= loops.loopTimesGoal) {
        Park();
        return;
    }
    if (items_.size() < 2) {
        // Nothing can loop: the roll ends rather than run for ever.
        playing_ = false;
        EndRollEvent.Invoke();
        return;
    }
    const float dt = GetWorld().GetTime().DeltaTime();
    const engine::Vec3 step{speed.x * direction.x * dt, speed.y * direction.y * dt, 0};
    for (const auto& item : items_) {
        if (engine::Node* node = item.Get()) node->SetLocalPosition(node->LocalPosition() + step);
    }
    engine::Node* first = items_.front().Get();
    // Only the front item is tested, so at most one item wraps per frame.
    if (!first || !LeftMask(*first)) return;

    const StripLoops::Wrap wrap = loops.OnWrap(items_.size());
    // The move to the back below still runs on the last frame of a roll; without it the list would
    // be one rotation short of its start order.
    if (wrap.endRoll) {
        EndRollEvent.Invoke();
        playing_ = false;
    }
    if (wrap.sendRequest) SendRequestEvent.Invoke();

    const engine::Node* last = items_.back().Get();
    const engine::Vec3 own = first->LocalPosition();
    // The last item has already moved this frame, so the gap stays the same whatever the frame
    // time: last at 300 with an offset of 100 puts this one at 400.
    const float behind = last ? last->LocalPosition().y + offset_.y : own.y;
    first->SetLocalPosition({own.x, behind, own.z});
    std::rotate(items_.begin(), items_.begin() + 1, items_.end());
}

// ---- BXBCharContainer -------------------------------------------------------------

void BXBCharContainer::Awake() {
    image_ = GetNode().GetComponent<engine::Image>();
}

void BXBCharContainer::Replace(const std::string& picture) {
    // A holder without an image ignores the picture.
    if (engine::Image* image = image_.Get()) image->SetOverrideSprite(picture);
}

// ---- ItemMovement -----------------------------------------------------------------

void ItemMovement::Bind(engine::Binder& b) {
    b.Value("direction", direction);
    b.Value("speed", speed);
}

void ItemMovement::Update() {
    if (!isMoving) return;
    const float dt = GetWorld().GetTime().DeltaTime();
    const engine::Vec3 step{speed.x * direction.x * dt, speed.y * direction.y * dt, 0};
    GetNode().SetLocalPosition(GetNode().LocalPosition() + step);
    // Counts vertical travel only, up and down alike; nothing here sets it back to zero.
    movedDistance += std::fabs(step.y);
}

void RegisterReelStripComponents(engine::ComponentRegistry& registry) {
    registry.Register<ItemMoveContainer>();
    registry.Register<BXBCharContainer>();
    registry.Register<ItemMovement>();
}

}  // namespace slots
