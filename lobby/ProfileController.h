#pragma once

// ProfileController: the player's own profile panel over the lobby: the
// account name, the Gold balance (counted up to every new balance while the
// panel is open), the avatar, the phone number and the VIP points; the
// password change; the phone-confirmation offer when the server asks for it;
// and the ways on to the top-up screen, the match history and the fuller
// player info panel of the shell.
//
// The controller sits on the always-active root of the lobby's profile
// prefab, so it exists (and hears balance pushes through
// LobbyHooks::ProfileBalanceChanged) while the panel itself, its "panel"
// node, is hidden. The lobby opens it with LobbyControl::OpenPlayerInfo.
//
// Each showing empties the name, phone and VIP texts, closes the password
// sub-panel and asks for PLAYER_PROFILE, ACTIVE_BUTTON.SHOW and the VIP
// points, in that order; the profile reply asks for the VIP points once more.
//
// The password inputs are masked; they are emptied when the sub-panel opens
// or closes and as soon as a change request leaves, so they are empty
// whatever the server answers. The new password must pass
// PasswordChange::Check (shell/PlayerAccount.h).
//
// Layout fields: "panel", "txtUsername", "txtPointVip", "txtSDT", "txtMoney",
// "txtBtnVip", "spriterAvater", "button_ConfirmNumber", "button_ChangePass",
// "panelChangePass", "input_passOld", "input_passNew1", "input_passNew2",
// "history" (the match-history panel's controller). Operations: the button
// operations below under their own names.

#include <cstdint>
#include <string>
#include <vector>

#include "core/IncomingPacket.h"
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Image;
class InputField;
class Node;
class Text;
}  // namespace engine

namespace lobby {

class ProfileHistoryController;

class ProfileController : public engine::Behaviour {
    ENGINE_COMPONENT(ProfileController)
  public:
    static inline engine::Ref<ProfileController> instance;

    // The count-up waits a random time first: up to kCountUpDelayMost
    // seconds, or between the quick bounds with the quick flag.
    static constexpr float kCountUpDelayMost = 3.0f;
    static constexpr float kQuickDelayLeast = 0.5f;
    static constexpr float kQuickDelayMost = 1.0f;
    static constexpr float kCountUpScale = 1.2f;

    ProfileController() = default;

    void Show();
    bool IsShown() const;
    // While the panel is shown, counts the Gold text up from where the last
    // count-up ended to `chip`; the Man amount is not shown here.
    void balanceChanged(std::int64_t chip, std::int64_t man);
    void checkBtnVip();
    void buttonChangePass();
    void button_CloseChangepass();
    void button_OKChangePass();
    void buttonConfirm();
    void buttonClose();
    void buttonAddMoney();
    void buttonHistory();
    // Opens the shell's fuller player info panel in place of this one.
    void buttonDetails();

    // Where the last count-up ended (0 before the first).
    std::int64_t shownMoney() const { return shown_money_; }

    void Bind(engine::Binder& b) override;
    void CheckBindings(std::vector<engine::BindingProblem>& problems) const override;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void OnShown();
    void RequestProfile();
    void RequestVipPoint();
    void OnProfileReply(core::IncomingPacket& reply);
    void OnVipPointReply(core::IncomingPacket& reply);
    void OnActiveButtonReply(core::IncomingPacket& reply);
    void OnChangePasswordReply(core::IncomingPacket& reply);
    void ClearPasswordInputs();
    void CountUpMoney(std::int64_t from, std::int64_t to, bool quick);

    engine::Ref<engine::Node> panel_;
    engine::Ref<engine::Text> txtUsername;
    engine::Ref<engine::Text> txtPointVip;
    engine::Ref<engine::Text> txtSDT;
    engine::Ref<engine::Text> txtMoney;
    engine::Ref<engine::Text> txtBtnVip;
    engine::Ref<engine::Image> spriterAvater;
    engine::Ref<engine::Node> button_ConfirmNumber;
    engine::Ref<engine::Node> button_ChangePass;
    engine::Ref<engine::Node> panelChangePass;
    engine::Ref<engine::InputField> input_passOld;
    engine::Ref<engine::InputField> input_passNew1;
    engine::Ref<engine::InputField> input_passNew2;
    engine::Ref<ProfileHistoryController> history_;

    std::int64_t shown_money_ = 0;
    // The new password of the change waiting for its reply, kept only until
    // the reply comes.
    std::string pending_password_;
};

}  // namespace lobby
