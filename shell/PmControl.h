#pragma once

// PmControl: the feedback form, one comment to the operators (FEEDBACK). The
// shell opens it (LoadingControl::showPmPanel, from the lobby's settings
// panel) over the shell's modal backdrop; it pops in whenever it is shown.
//
// DoSend sends nothing for an empty comment, and tells the player when the
// comment is too long for its field; the server's success closes the form
// and thanks the player. A refusal leaves the form open with the comment.
// Close empties the input, shrinks the form and then hides it and the
// backdrop.
//
// Layout: the component sits on the form. "pmIpfs" 0 is the comment's
// input; the send button calls DoSend, the close button Close.

#include <vector>

#include "engine/Component.h"
#include "engine/NamedSlots.h"
#include "engine/Object.h"

namespace core {
class IncomingPacket;
}  // namespace core

namespace engine {
class Binder;
class InputField;
}  // namespace engine

namespace shell {

#define VELKORA_FEEDBACK_INPUT_SLOTS(X, E) X(E, Comment, 0)
ENGINE_NAMED_SLOTS(FeedbackInput, kFeedbackInputSlots, VELKORA_FEEDBACK_INPUT_SLOTS)

class PmControl final : public engine::Behaviour {
    ENGINE_COMPONENT(PmControl)
  public:
    static constexpr const char* kThanksText =
        "Góp ý của bạn đã được gửi đến BQT. Cảm ơn bạn rất nhiều, chúc bạn có những phút giây vui vẻ";

    void DoSend();
    void Close();

    void Bind(engine::Binder& b) override;
    void CheckBindings(std::vector<engine::BindingProblem>& problems) const override;

  protected:
    void OnEnable() override;

  private:
    void OnSent(core::IncomingPacket& reply);

    std::vector<engine::Ref<engine::InputField>> pmIpfs;
};

}  // namespace shell
