/*
 * Slides pages with position tweens and follows them through two weak handles: a page sits in
 * incoming_ until its tween completes, then moves to shown_, so at most one of the two is set. The
 * completion of a switch acts only if its page is still the incoming one, which is how a later
 * switch or Close cancels it. Close starts all its slides together and counts their completions to
 * know when to report.
 */
#include "cashier/TabSlide.h"

#include <memory>
#include <utility>

#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "shell/LoadingControl.h"

namespace cashier {

void SlideTo(engine::Node* node, engine::Vec2 to, float seconds, std::function<void()> at_end) {
    // Without a node there is nothing to wait for, so at_end runs before this call returns.
    if (!node) {
        if (at_end) at_end();
        return;
    }
    engine::TweenHandle tween = engine::Tweens::AnchoredPosition(node, to, seconds);
    if (at_end) tween.OnComplete(std::move(at_end));
}

void TabSlide::Reset() {
    shown_.Reset();
    incoming_.Reset();
}

void TabSlide::SlideOut(engine::Node* page, engine::Vec2 to, float seconds) {
    if (!page) return;
    page->GetWorld().Tweens().Kill(page);
    SlideTo(page, to, seconds, [page_ref = engine::Ref<engine::Node>(page)] {
        if (engine::Node* gone = page_ref.Get()) gone->SetActive(false);
    });
}

void TabSlide::SwitchTo(engine::Node* page, engine::Vec2 target, std::function<void()> in_place) {
    shell::SetShellSlotShown(kLoadingIndicatorSlot, true);
    // A page that is switched to again is not sent left; it restarts from the right.
    if (engine::Node* coming = incoming_.Get(); coming && coming != page) {
        SlideOut(coming, kLeftOut, kSwitchSeconds);
    }
    if (engine::Node* leaving = shown_.Get(); leaving && leaving != page) {
        SlideOut(leaving, kLeftOut, kSwitchSeconds);
    }
    shown_.Reset();
    incoming_ = page;
    if (!page) {
        shell::SetShellSlotShown(kLoadingIndicatorSlot, false);
        return;
    }
    // A page chosen again while still leaving has a SlideOut running; left alive, its end would
    // deactivate the page that is now coming in.
    page->GetWorld().Tweens().Kill(page);
    page->SetAnchoredPosition(kRightOut);
    page->SetActive(true);
    engine::Ref<engine::Component> owner = owner_;
    engine::Ref<engine::Node> page_ref(page);
    SlideTo(page, target, kSwitchSeconds,
            [this, owner, page_ref, in_place = std::move(in_place)] {
                // The pager lives inside its owner: while the owner does, so does it.
                if (!owner || incoming_.Get() != page_ref.Get()) return;
                shown_ = page_ref;
                incoming_.Reset();
                shell::SetShellSlotShown(kLoadingIndicatorSlot, false);
                if (in_place) in_place();
            });
}

void TabSlide::ShowEmpty() {
    SwitchTo(nullptr, {}, {});
}

void TabSlide::Close(const std::vector<engine::Node*>& headers, std::function<void()> closed) {
    std::vector<engine::Node*> moving;
    if (engine::Node* page = shown_.Get()) moving.push_back(page);
    if (engine::Node* page = incoming_.Get()) moving.push_back(page);
    shown_.Reset();
    incoming_.Reset();
    shell::SetShellSlotShown(kLoadingIndicatorSlot, false);
    std::vector<std::pair<engine::Node*, engine::Vec2>> slides;
    for (engine::Node* page : moving) slides.emplace_back(page, kRightOut);
    for (engine::Node* header : headers) {
        if (header) slides.emplace_back(header, kHeaderUp);
    }
    if (slides.empty()) {
        if (closed) closed();
        return;
    }
    // Every slide has the same length, so the last one started ends last.
    auto left = std::make_shared<std::size_t>(slides.size());
    engine::Ref<engine::Component> owner = owner_;
    auto done = std::make_shared<std::function<void()>>(std::move(closed));
    for (const auto& [node, to] : slides) {
        node->GetWorld().Tweens().Kill(node);
        SlideTo(node, to, kCloseSeconds, [left, owner, done] {
            // With a page and two headers the count runs 3, 2, 1, 0 and the third completion calls
            // closed.
            if (--*left != 0 || !owner) return;
            if (*done) (*done)();
        });
    }
}

}  // namespace cashier
