#pragma once

// ReportForm: the shell's one-field form, opened from the player card
// (shell/PlayerInfoCard.h) to report that player to the operators (a reason
// is typed) or to send the player a private message. The recipient is the
// player whose card was opened last (SessionData::InfoCardUserName).
//
// Send refuses an empty text or one too long for its field with a message
// and sends nothing; otherwise REPORT_ABUSE (user id, name, reason) or
// PM.CREATE (name, message) goes out, and the server's success closes the
// form. A refusal leaves the form open with its text; the text stays in the
// input after a send as well.
//
// Layout: the component sits on the form's root, a full-screen backdrop;
// "box" is the part that pops in.
//   "reportPanelIpf"       the text input
//   "reportPanel_textList" 0 the recipient's name, 1 the label before it
//   "report_btnList"       1 the send button (its child text is its label)
// The send button calls Send, the close button closeReportPanel.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/NamedSlots.h"
#include "engine/Object.h"

namespace core {
class IncomingPacket;
}  // namespace core

namespace engine {
class Binder;
class Button;
class InputField;
class Node;
class Text;
}  // namespace engine

namespace shell {

// clang-format off
#define VELKORA_REPORT_TEXT_SLOTS(X, E) X(E, Recipient, 0) X(E, RecipientLabel, 1)
ENGINE_NAMED_SLOTS(ReportText, kReportTextSlots, VELKORA_REPORT_TEXT_SLOTS)
#define VELKORA_REPORT_BUTTON_SLOTS(X, E) X(E, Send, 1)
ENGINE_NAMED_SLOTS(ReportButton, kReportButtonSlots, VELKORA_REPORT_BUTTON_SLOTS)
// clang-format on

class ReportForm final : public engine::Behaviour {
    ENGINE_COMPONENT(ReportForm)
  public:
    static constexpr const char* kNoReasonText = "Vui lòng nhập lý do";
    static constexpr const char* kNoMessageText = "Vui lòng nhập tin nhắn";
    // Said by every form whose typed text does not fit its field.
    static constexpr const char* kTooLongText = "Nội dung quá dài, vui lòng rút ngắn lại.";
    static constexpr float kCloseSeconds = 0.1f;

    // Opens the form for `user_id`: report mode, or message mode when false.
    // The recipient's name text is the caller's to write (slot Recipient).
    void openReportPanel(std::int64_t user_id, bool report_mode);
    void closeReportPanel();
    void Send();

    engine::Text* Slot(ReportText slot) const { return engine::SlotOf(reportPanel_textList, slot); }

    void Bind(engine::Binder& b) override;
    void CheckBindings(std::vector<engine::BindingProblem>& problems) const override;

  private:
    void OnSent(core::IncomingPacket& reply);

    engine::Ref<engine::InputField> reportPanelIpf;
    std::vector<engine::Ref<engine::Text>> reportPanel_textList;
    std::vector<engine::Ref<engine::Button>> report_btnList;
    engine::Ref<engine::Node> box;

    std::int64_t user_id_ = 0;
    bool report_mode_ = true;
};

}  // namespace shell
