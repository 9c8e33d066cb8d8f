/*
 * Runs the feedback form from opening to thanks. OnEnable raises the modal backdrop and pops the
 * form in, DoSend checks the comment and sends it, and OnSent closes the form through the same
 * Close the button uses. Opening and closing share one tween id, "pop", so whichever starts last
 * takes over the form's scale.
 */
#include "shell/PmControl.h"

#include <string>

#include "core/AppUtils.h"
#include "core/OutgoingPacket.h"
#include "core/ServerConnection.h"
#include "engine/Binder.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/ui/InputField.h"
#include "shell/LoadingControl.h"
#include "shell/ReportForm.h"

namespace shell {

namespace {

constexpr float kPopSeconds = 0.25f;
constexpr float kClosedScale = 0.5f;

}  // namespace

void PmControl::Bind(engine::Binder& b) {
    b.List("pmIpfs", pmIpfs);
    b.Operation("DoSend", &PmControl::DoSend);
    b.Operation("Close", &PmControl::Close);
}

void PmControl::CheckBindings(std::vector<engine::BindingProblem>& problems) const {
    engine::CheckNamedSlots("pmIpfs", pmIpfs, kFeedbackInputSlots, problems);
}

void PmControl::OnEnable() {
    SetShellSlotShown(ShellObject::ModalBackdrop, true);
    engine::Node& form = GetNode();
    // A form reopened while it is still shrinking would otherwise have two tweens driving its
    // scale.
    GetWorld().Tweens().Kill(this, "pop");
    form.SetLocalScale({0, 0, 0});
    engine::Tweens::Scale(&form, 1.0f, kPopSeconds).SetEase(engine::Ease::OutBack).SetId(this, "pop");
}

void PmControl::DoSend() {
    engine::InputField* input = engine::SlotOf(pmIpfs, FeedbackInput::Comment);
    const std::string comment = input ? input->GetText() : std::string();
    if (comment.empty()) return;
    // The length is tested before the packet is built, and the input keeps its text so the player
    // can shorten it.
    if (!core::OutgoingPacket::FitsUnicodeString(comment)) {
        core::AppUtils::ShowMessage(ReportForm::kTooLongText, false);
        return;
    }
    core::OutgoingPacket packet("FEEDBACK");
    packet.WriteCommand();
    packet.WriteUnicodeString(comment);
    core::Request(*this, packet, &PmControl::OnSent);
}

void PmControl::OnSent(core::IncomingPacket&) {
    Close();
    core::AppUtils::ShowMessage(kThanksText, false);
}

void PmControl::Close() {
    if (engine::InputField* input = engine::SlotOf(pmIpfs, FeedbackInput::Comment)) input->SetText("");
    engine::Node& form = GetNode();
    GetWorld().Tweens().Kill(this, "pop");
    // The form shrinks to half size over a quarter of a second and is then deactivated; the next
    // OnEnable starts again from zero scale.
    engine::Tweens::Scale(&form, kClosedScale, kPopSeconds)
        .SetEase(engine::Ease::InBack)
        .SetId(this, "pop")
        .OnComplete([root = engine::Ref<engine::Node>(&form)] {
            // The form may be destroyed while it shrinks, so the reference is tested; the backdrop
            // is hidden either way.
            if (root) root->SetActive(false);
            SetShellSlotShown(ShellObject::ModalBackdrop, false);
        });
}

}  // namespace shell
