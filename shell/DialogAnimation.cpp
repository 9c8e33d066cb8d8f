/*
 * Listens to the Animator on its own node and turns two of its state names into the box's pop-in
 * and pop-out; Awake subscribes, and OnDestroy unsubscribes with the same token.
 */
#include "shell/DialogAnimation.h"

#include "engine/Binder.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/ui/Animator.h"
#include "shell/LoadingControl.h"

namespace shell {

void DialogAnimation::Bind(engine::Binder& b) {
    b.Ref("box", box_);
}

void DialogAnimation::Awake() {
    auto* animator = GetComponent<engine::Animator>();
    if (!animator) {
        engine::Log::Warning("DialogAnimation on \"" + GetNode().Path() +
                             "\" has no Animator beside it; put it on the dialog's animator node");
        return;
    }
    engine::Ref<DialogAnimation> self(this);
    // The handler tests its Ref on each call, so it does nothing once that Ref is empty.
    token_ = animator->onStateEntered.Add([self](const std::string& state) {
        if (self) self->OnState(state);
    });
}

void DialogAnimation::OnDestroy() {
    if (auto* animator = GetComponent<engine::Animator>()) animator->onStateEntered.Remove(token_);
}

// States other than these two leave the box as it is.
void DialogAnimation::OnState(const std::string& state) {
    if (state == kOpenState) {
        LoadingControl::PopIn(box_.Get());
    } else if (state == kCloseState) {
        LoadingControl::PopOut(box_.Get());
    }
}

}  // namespace shell
