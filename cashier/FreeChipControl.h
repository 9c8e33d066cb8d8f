#pragma once

// FreeChipControl: the free-chip panel of the lobby. The player earns free
// chips by sharing the game on Facebook: the server says what is shared
// (link, title, picture, description) and decides the reward; the panel runs
// the share through the platform's Facebook service and reports a completed
// share back with the player's own access token and the share's post id.
//
// A share that completes (not cancelled, no error) is always reported; the
// identity sent is the access token of the player's current Facebook login,
// read when the share completes, never an empty or bare user id. The login
// asks only for the public profile, all a share needs. Where the platform has
// no Facebook service (this desktop client) the panel says so.
//
// Closing slides the panel away and tells the screen underneath
// (CashierHost), which brings the lobby back.
//
// Layout (see assets/prefabs/FreeChipPanel.json):
//   "btns"  0 the button shown only while the player has no phone number
//   "sprts" 0 that button's picture;  "rtfs" 0 and 2 header pieces, 1 content

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace core {
class IncomingPacket;
}

namespace engine {
class Button;
class Node;
struct FacebookLoginResult;
struct FacebookShareResult;
}  // namespace engine

namespace cashier {

class FreeChipControl : public engine::Behaviour {
    ENGINE_COMPONENT(FreeChipControl)
  public:
    static constexpr const char* kShareFailedText = "Share không thành công! ";
    static constexpr const char* kNotReadyText = "Đang phát triển";
    static constexpr const char* kNoFacebookText =
        "Dịch vụ Facebook không có trên thiết bị này, bạn chưa thể chia sẻ để nhận Gold.";
    static constexpr float kSlideSeconds = 0.35f;
    static constexpr std::size_t kMinimumPhoneLength = 7;

    // ---- layout ----
    std::vector<engine::Ref<engine::Button>> btns;
    std::vector<std::string> sprts;
    std::vector<engine::Ref<engine::Node>> rtfs;

    // The user id of a Facebook login made through this panel; emptied by Close.
    std::string facebookUserId;

    // ---- operations ----
    void ShareFacebook();
    void InviteFacebook();
    void DoAuthen() {}
    void Close();

    void Bind(engine::Binder& b) override;

  protected:
    void OnEnable() override;

  private:
    engine::Node* Rtf(int index) const;
    void onFacebookLogin(const engine::FacebookLoginResult& result);
    void onShareContent(core::IncomingPacket& reply);
    void onShareResult(const engine::FacebookShareResult& result);
    void onClosed();

    bool closing_ = false;
};

}  // namespace cashier
