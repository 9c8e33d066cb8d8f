#include "lobby/ProfileController.h"

#include <string>

#include "core/AppUtils.h"
#include "core/PlayerProfile.h"
#include "core/ServerConnection.h"
#include "core/SessionData.h"
#include "engine/Binder.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "lobby/LobbyControl.h"
#include "lobby/LobbyHooks.h"
#include "lobby/ProfileHistoryController.h"
#include "shell/LoadingControl.h"
#include "shell/PlayerAccount.h"
#include "shell/ShellSlots.h"
#include "shell/SignInPanels.h"

namespace lobby {

void ProfileController::Bind(engine::Binder& b) {
    b.Ref("panel", panel_);
    b.Ref("txtUsername", txtUsername);
    b.Ref("txtPointVip", txtPointVip);
    b.Ref("txtSDT", txtSDT);
    b.Ref("txtMoney", txtMoney);
    b.Ref("txtBtnVip", txtBtnVip);
    b.Ref("spriterAvater", spriterAvater);
    b.Ref("button_ConfirmNumber", button_ConfirmNumber);
    b.Ref("button_ChangePass", button_ChangePass);
    b.Ref("panelChangePass", panelChangePass);
    b.Ref("input_passOld", input_passOld);
    b.Ref("input_passNew1", input_passNew1);
    b.Ref("input_passNew2", input_passNew2);
    b.Ref("history", history_);
    b.Operation("Show", &ProfileController::Show);
    b.Operation("checkBtnVip", &ProfileController::checkBtnVip);
    b.Operation("buttonChangePass", &ProfileController::buttonChangePass);
    b.Operation("button_CloseChangepass", &ProfileController::button_CloseChangepass);
    b.Operation("button_OKChangePass", &ProfileController::button_OKChangePass);
    b.Operation("buttonConfirm", &ProfileController::buttonConfirm);
    b.Operation("buttonClose", &ProfileController::buttonClose);
    b.Operation("buttonAddMoney", &ProfileController::buttonAddMoney);
    b.Operation("buttonHistory", &ProfileController::buttonHistory);
    b.Operation("buttonDetails", &ProfileController::buttonDetails);
}

void ProfileController::CheckBindings(std::vector<engine::BindingProblem>& problems) const {
    if (!panel_) problems.push_back({"panel", "the profile panel's node is not bound"});
    if (!txtMoney) problems.push_back({"txtMoney", "the Gold text is not bound"});
    if (!panelChangePass) {
        problems.push_back({"panelChangePass", "the change-password sub-panel is not bound"});
    }
    if (!input_passOld || !input_passNew1 || !input_passNew2) {
        problems.push_back({"input_passOld", "the three password inputs must be bound"});
    }
}

void ProfileController::Awake() {
    if (!ClaimSingleton(instance)) return;
    if (panel_) panel_->SetActive(false);
    LobbyHooks::ProfileBalanceChanged.Register(*this, &ProfileController::balanceChanged);
}

void ProfileController::OnDestroy() {
    pending_password_.assign(pending_password_.size(), '\0');
}

bool ProfileController::IsShown() const {
    return panel_ && panel_->ActiveInHierarchy();
}

// ---- showing -------------------------------------------------------------------------

void ProfileController::Show() {
    if (!panel_) return;
    panel_->SetActive(true);
    OnShown();
}

void ProfileController::OnShown() {
    for (engine::Text* text : {txtUsername.Get(), txtSDT.Get(), txtPointVip.Get()}) {
        if (text) text->SetText("");
    }
    if (panelChangePass) panelChangePass->SetActive(false);
    RequestProfile();
    checkBtnVip();
    RequestVipPoint();
}

void ProfileController::RequestProfile() {
    core::Request(*this, core::PlayerProfile::Request(core::SessionData::UserId),
                  &ProfileController::OnProfileReply);
}

void ProfileController::RequestVipPoint() {
    core::Request(*this, shell::VipPoints::Request(core::SessionData::UserName),
                  &ProfileController::OnVipPointReply);
}

void ProfileController::checkBtnVip() {
    core::OutgoingPacket packet("ACTIVE_BUTTON.SHOW");
    packet.WriteCommand();
    core::Request(*this, packet, &ProfileController::OnActiveButtonReply);
}

void ProfileController::OnProfileReply(core::IncomingPacket& reply) {
    const core::PlayerProfile profile = core::PlayerProfile::Read(reply);
    if (txtUsername) txtUsername->SetUntrustedText(profile.UserName);
    if (txtMoney) txtMoney->SetText(core::AppUtils::GroupDigits(std::to_string(profile.Chip)));
    if (spriterAvater) spriterAvater->SetSprite(core::AppUtils::AvatarSpriteName());
    if (button_ChangePass) button_ChangePass->SetActive(true);
    core::SessionData::PhoneNumber = profile.PhoneNumber;
    if (txtSDT) txtSDT->SetUntrustedText(profile.PhoneNumber);
    RequestVipPoint();
}

void ProfileController::OnVipPointReply(core::IncomingPacket& reply) {
    const shell::VipPoints vip = shell::VipPoints::Read(reply);
    if (txtPointVip) txtPointVip->SetText(std::to_string(vip.points));
}

void ProfileController::OnActiveButtonReply(core::IncomingPacket& reply) {
    const std::int32_t flag = reply.ReadInt32();
    const std::string label = reply.ReadUnicodeString();
    if (txtBtnVip) txtBtnVip->SetUntrustedText(label);
    if (button_ConfirmNumber) button_ConfirmNumber->SetActive(flag != 0);
}

// ---- balance -------------------------------------------------------------------------

void ProfileController::balanceChanged(std::int64_t chip, std::int64_t /*man*/) {
    if (!IsShown()) return;
    CountUpMoney(shown_money_, chip, false);
}

void ProfileController::CountUpMoney(std::int64_t from, std::int64_t to, bool quick) {
    shell::LoadingControl* shell = shell::LoadingControl::instance.Get();
    const float delay = quick ? engine::Random::Range(kQuickDelayLeast, kQuickDelayMost)
                              : engine::Random::Range(0.0f, kCountUpDelayMost);
    // The shell's count-up runs one at a time on a text: a newer balance
    // takes over from the value shown, so the count ends on the last one.
    shown_money_ = to;
    if (!shell || !txtMoney) {
        if (txtMoney) txtMoney->SetText(core::AppUtils::FormatNumber(to));
        return;
    }
    shell->TweenNum(txtMoney.Get(), from, to, 1.0f, kCountUpScale, delay);
}

// ---- password ------------------------------------------------------------------------

void ProfileController::ClearPasswordInputs() {
    for (engine::InputField* field :
         {input_passOld.Get(), input_passNew1.Get(), input_passNew2.Get()}) {
        if (field) field->SetTextWithoutNotify("");
    }
}

void ProfileController::buttonChangePass() {
    ClearPasswordInputs();
    if (panelChangePass) panelChangePass->SetActive(true);
}

void ProfileController::button_CloseChangepass() {
    ClearPasswordInputs();
    if (panelChangePass) panelChangePass->SetActive(false);
}

void ProfileController::button_OKChangePass() {
    if (!input_passOld || !input_passNew1 || !input_passNew2) return;
    const std::string old_password = input_passOld->GetText();
    const std::string new_password = input_passNew1->GetText();
    const shell::PasswordProblem problem =
        shell::PasswordChange::Check(old_password, new_password, input_passNew2->GetText());
    if (problem != shell::PasswordProblem::None) {
        core::AppUtils::ShowMessage(shell::PasswordChange::MessageOf(problem), false);
        return;
    }
    const core::OutgoingPacket packet = shell::PasswordChange::Request(old_password, new_password);
    pending_password_ = new_password;
    // The typed passwords leave the panel with the request: the inputs are
    // empty before the server answers, whatever it answers.
    ClearPasswordInputs();
    core::Request(*this, packet, &ProfileController::OnChangePasswordReply);
}

void ProfileController::OnChangePasswordReply(core::IncomingPacket&) {
    shell::PasswordChange::Accepted(pending_password_);
    pending_password_.assign(pending_password_.size(), '\0');
    pending_password_.clear();
    core::AppUtils::ShowMessage(shell::PasswordChange::kChangedText, false);
    if (panelChangePass) panelChangePass->SetActive(false);
}

// ---- the ways on ---------------------------------------------------------------------

void ProfileController::buttonConfirm() {
    if (shell::SignInPanels* panels = shell::SignInPanels::instance.Get()) panels->DoAuthen();
}

void ProfileController::buttonClose() {
    if (panelChangePass) panelChangePass->SetActive(false);
    ClearPasswordInputs();
    if (panel_) panel_->SetActive(false);
}

void ProfileController::buttonAddMoney() {
    if (LobbyControl* lobby = LobbyControl::instance.Get()) lobby->OpenRecharge(true);
    buttonClose();
}

void ProfileController::buttonHistory() {
    if (ProfileHistoryController* history = history_.Get()) history->Show();
}

void ProfileController::buttonDetails() {
    shell::LoadingControl* shell = shell::LoadingControl::instance.Get();
    engine::Node* info = shell ? shell->Slot(shell::ShellObject::PlayerInfoScreen) : nullptr;
    if (!info) return;
    buttonClose();
    info->SetActive(true);
}

}  // namespace lobby
