/*
 * Serves one form in two modes, reporting a player or writing a private message. openReportPanel
 * stores the user id and the mode and sets the labels to match; Send later reads both to choose
 * the command, the fields and the texts shown. The recipient's name is not stored with them but
 * read from the session data when Send runs. A reply leads to OnSent, which closes the form.
 */
#include "shell/ReportForm.h"

#include <string>

#include "core/AppUtils.h"
#include "core/OutgoingPacket.h"
#include "core/ServerConnection.h"
#include "core/SessionData.h"
#include "engine/Binder.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "shell/LoadingControl.h"
#include "shell/SmallComponents.h"

namespace shell {

namespace {

// The first pair labels the send button and the name line for a report, the second pair for a
// message.
constexpr const char* kReportLabel = "Gửi tố cáo";
constexpr const char* kReportNameLabel = "Tên tài khoản:";
constexpr const char* kMessageLabel = "Gửi tin nhắn";
constexpr const char* kMessageNameLabel = "Người nhận";

}  // namespace

void ReportForm::Bind(engine::Binder& b) {
    b.Ref("reportPanelIpf", reportPanelIpf);
    b.List("reportPanel_textList", reportPanel_textList);
    b.List("report_btnList", report_btnList);
    b.Ref("box", box);
    b.Operation("Send", &ReportForm::Send);
    b.Operation("closeReportPanel", &ReportForm::closeReportPanel);
}

void ReportForm::CheckBindings(std::vector<engine::BindingProblem>& problems) const {
    engine::CheckNamedSlots("reportPanel_textList", reportPanel_textList, kReportTextSlots, problems);
    engine::CheckNamedSlots("report_btnList", report_btnList, kReportButtonSlots, problems);
    if (!reportPanelIpf) problems.push_back({"reportPanelIpf", "the form's input is not bound; point it at its node"});
    if (!box) problems.push_back({"box", "the form's box is not bound; point it at its node"});
}

void ReportForm::openReportPanel(std::int64_t user_id, bool report_mode) {
    user_id_ = user_id;
    report_mode_ = report_mode;
    // A slot without a node is skipped, so the form still opens with that label unchanged.
    if (engine::Button* send = engine::SlotOf(report_btnList, ReportButton::Send)) {
        if (auto* label = send->GetNode().GetComponentInChildren<engine::Text>(true)) {
            label->SetText(report_mode ? kReportLabel : kMessageLabel);
        }
    }
    if (engine::Text* label = Slot(ReportText::RecipientLabel)) {
        label->SetText(report_mode ? kReportNameLabel : kMessageNameLabel);
    }
    GetNode().SetActive(true);
    if (engine::Node* shown = box.Get()) LoadingControl::PopIn(shown);
}

void ReportForm::closeReportPanel() {
    // The box is what shrinks, while the form's own node is passed along with it; the box may be
    // null here if it was not bound.
    LoadingControl::ShrinkAway(box.Get(), GetNode(), kCloseSeconds);
}

void ReportForm::Send() {
    const std::string text = reportPanelIpf ? reportPanelIpf->GetText() : std::string();
    if (text.empty()) {
        core::AppUtils::ShowMessage(report_mode_ ? kNoReasonText : kNoMessageText, false);
        return;
    }
    // Tested after the empty case and before the packet is built; the form stays open with its
    // text.
    if (!core::OutgoingPacket::FitsUnicodeString(text)) {
        core::AppUtils::ShowMessage(kTooLongText, false);
        return;
    }
    const std::string& recipient = core::SessionData::InfoCardUserName;
    // The size is counted in bytes, not characters: in UTF-8 an accented letter such as "ế" takes
    // three. The name goes out through WriteString, which has its own limit, apart from the one
    // tested for the text.
    if (recipient.empty() || recipient.size() > core::OutgoingPacket::kMaxStringBytes) {
        engine::Log::Warning("Report form: the recipient's name cannot be sent; nothing sent");
        return;
    }
    core::OutgoingPacket packet(report_mode_ ? "REPORT_ABUSE" : "PM.CREATE");
    packet.WriteCommand();
    // Only a report carries the numeric id, and it goes before the name; a message starts directly
    // with the recipient.
    if (report_mode_) packet.WriteInt64(user_id_);
    packet.WriteString(recipient);
    packet.WriteUnicodeString(text);
    LoadingUIPanel::Show();
    core::Request(*this, packet, &ReportForm::OnSent);
}

// The reply's content is not read: its arrival here is enough to close the form.
void ReportForm::OnSent(core::IncomingPacket&) {
    closeReportPanel();
    LoadingUIPanel::Hide();
}

}  // namespace shell
