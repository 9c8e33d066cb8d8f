#pragma once

// The sliding pages of a tabbed cashier panel (top-up and cash-out): one
// page in place at a time, the outgoing page leaving to the left while the
// incoming one comes in from the right, the shell's loading indicator up
// while they move, and the close slide that sends the page and the panel's
// two header pieces away.
//
//   slide_.SwitchTo(page_node, {140, 0}, [self] { ... ask for the page's data ... });
//   slide_.ShowEmpty();                       // a tab without content
//   slide_.Close({header_a, header_b}, [self] { ... deactivate, hand back ... });
//
// Pages are the panel's own nodes; the pager holds weak handles only, and
// its callbacks run only while the owning component lives. One switch at a
// time is in flight: a switch that starts while another is still sliding in
// takes that page away with it, so no page is ever left on screen behind
// the current one. Main thread only.

#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "shell/ShellSlots.h"

namespace engine {
class Node;
}

namespace cashier {

class TabSlide {
  public:
    static constexpr float kSwitchSeconds = 0.35f;
    static constexpr float kCloseSeconds = 0.3f;
    static constexpr engine::Vec2 kLeftOut{-1500, 0};
    static constexpr engine::Vec2 kRightOut{1500, 0};
    static constexpr engine::Vec2 kHeaderUp{0, 160};
    // The shell's loading indicator shown while a page slides.
    static constexpr shell::ShellObject kLoadingIndicatorSlot =
        shell::ShellObject::LoadingIndicator;

    explicit TabSlide(engine::Component* owner = nullptr) : owner_(owner) {}
    void SetOwner(engine::Component* owner) { owner_ = owner; }

    // Forgets the page in place (the panel has just been shown).
    void Reset();

    // The page in place, null while none is (before the first switch ends,
    // after a tab without content).
    engine::Node* Shown() const { return shown_.Get(); }
    bool IsSwitching() const { return static_cast<bool>(incoming_); }

    // Slides the page in place out to the left (it is deactivated when it
    // arrives), places `page` at the right, activates it and slides it to
    // `target`. When it arrives it becomes the page in place, the indicator
    // hides and `in_place` runs.
    void SwitchTo(engine::Node* page, engine::Vec2 target, std::function<void()> in_place);

    // A tab without content: the page in place leaves, none comes, and the
    // indicator goes down at once.
    void ShowEmpty();

    // Slides the page in place (or the one coming in) to the right and the
    // headers up. `closed` runs when the last of those slides ends, at once
    // when there is nothing to slide.
    void Close(const std::vector<engine::Node*>& headers, std::function<void()> closed);

  private:
    void SlideOut(engine::Node* page, engine::Vec2 to, float seconds);
    bool OwnerAlive() const { return static_cast<bool>(owner_); }

    engine::Ref<engine::Component> owner_;
    engine::Ref<engine::Node> shown_;
    engine::Ref<engine::Node> incoming_;
};

// Slides `node` to `to` over `seconds` (a missing node is skipped).
void SlideTo(engine::Node* node, engine::Vec2 to, float seconds, std::function<void()> at_end = {});

}  // namespace cashier
