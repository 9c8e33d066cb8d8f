#pragma once

// The reel strips of the small floating slots (the one-line slot, BxB): a
// column of symbol items behind a mask that scroll one way; the item that has
// left the mask moves behind the last one, so the strip runs endlessly.
//
// A strip counts whole loops (every item wrapped once) and drives its game's
// spin through three events: the roll starts, enough loops have run to ask
// the server for the result (SendRequestEvent, once per roll at the end of
// loop `loopForSendRequest`), the roll has stopped. The result only says
// when to stop: the game sets `willStopNextLoop` once it knows it, which
// freezes the loop goal, and the strip stops `initialLoopTimesGoal -
// beforeLoopTimesGoal` loops later, always at a whole loop, so every item is
// back on its start place. A game writes the result into the items that sit
// in the visible places at rest; columns stop one after another by having
// different goals in the layout.
//
//   strip->willStopNextLoop = true;   // the reply is in
//   strip->EndRollEvent.Add([...] { ... });
//
// StripLoops is the counting alone (pure, tested as a table);
// ItemMoveContainer moves the items. BXBCharContainer is the picture holder
// of a strip item or a result cell; ItemMovement moves one item at a steady
// speed.

#include <cstddef>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class ComponentRegistry;
class Image;
class Node;
}  // namespace engine

namespace slots {

// The loop counting of one strip.
struct StripLoops {
    int loopTimes = 0;             // whole loops done in this roll
    int loopTimesGoal = 1;         // grows with every loop until frozen
    int initialLoopTimesGoal = 0;  // the layout's goal, kept when the strip starts
    int beforeLoopTimesGoal = 1;   // the roll ends at loopTimes == goal - before
    int loopForSendRequest = 2;    // SendRequestEvent at the end of this loop
    bool willStopNextLoop = false; // the goal is frozen
    int wrapCount = 0;             // items wrapped since the last whole loop

    struct Wrap {
        bool loopDone = false;
        bool endRoll = false;
        bool sendRequest = false;
    };
    // One item has wrapped on a strip of `items` items.
    Wrap OnWrap(std::size_t items);
    // An idle frame: the counters of the next roll.
    void Reset();
};

class ItemMoveContainer : public engine::Behaviour {
    ENGINE_COMPONENT(ItemMoveContainer)
  public:
    ItemMoveContainer() = default;

    engine::Event<> StartRollEvent;
    engine::Event<> SendRequestEvent;
    engine::Event<> EndRollEvent;

    // Rolls at `fastSpeed` or `normalSpeed`: StartRollEvent, then rolling.
    void Spin(bool fast);
    // EndRollEvent, then not rolling; the items go back to their start order
    // at once, so the next idle frame parks each on its own place.
    void ForceStop();
    void Stop() { ForceStop(); }

    bool IsPlaying() const { return playing_; }
    // Raises StartRollEvent (true) or EndRollEvent (false), then stores it.
    void SetIsPlaying(bool playing);
    // The items in their start order (by their holders' index); nothing
    // before the strip has started.
    void InitPos();

    // The result is in: the goal stops growing.
    void SetWillStopNextLoop(bool stop) { loops.willStopNextLoop = stop; }

    StripLoops loops;
    engine::Vec2 normalSpeed{0, 1200};
    engine::Vec2 fastSpeed{0, 2400};
    engine::Ref<engine::Node> maskPanel;
    engine::Vec2 direction{0, -1};
    engine::Vec2 speed{0, 100};

    const std::vector<engine::Ref<engine::Node>>& Items() const { return items_; }
    engine::Vec2 Offset() const { return offset_; }

    void Bind(engine::Binder& b) override;
    void CheckBindings(std::vector<engine::BindingProblem>& problems) const override;

  protected:
    void Start() override;
    void OnEnable() override;
    void Update() override;

  private:
    void Park();
    bool LeftMask(const engine::Node& item) const;

    bool playing_ = false;
    bool started_ = false;
    engine::Vec2 offset_;
    std::vector<engine::Ref<engine::Node>> items_;
    std::vector<engine::Vec3> startPositions_;
};

// The picture holder of a strip item or a result cell: its own image and its
// place in its strip (set by the strip when it starts).
class BXBCharContainer : public engine::Component {
    ENGINE_COMPONENT(BXBCharContainer)
  public:
    BXBCharContainer() = default;

    // Shows `picture` over the image's own sprite.
    virtual void Replace(const std::string& picture);

    int index = 0;

  protected:
    void Awake() override;
    engine::Image* OwnImage() const { return image_.Get(); }

  private:
    engine::Ref<engine::Image> image_;
};

// One item moving at a steady speed while `isMoving`.
class ItemMovement : public engine::Behaviour {
    ENGINE_COMPONENT(ItemMovement)
  public:
    ItemMovement() = default;
    void Bind(engine::Binder& b) override;

    engine::Vec2 direction{0, -1};
    engine::Vec2 speed{0, 100};
    float movedDistance = 0;
    bool isMoving = false;

  protected:
    void Update() override;
};

void RegisterReelStripComponents(engine::ComponentRegistry& registry);

}  // namespace slots
