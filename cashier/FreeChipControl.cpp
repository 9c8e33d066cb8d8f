/*
 * Runs a Facebook share for a reward as a chain of callbacks, with the server asked at both ends.
 * ShareFacebook either logs the player in first or asks the server what to share; the answer
 * starts the share, and a completed one is reported to the server, whose reply text is shown. The
 * callbacks given to the Facebook service and to the slides hold an engine::Ref, so one that
 * arrives after the panel is gone does nothing. OnEnable slides the parts in, and Close slides
 * them out before the panel is hidden and the host told.
 */
#include "cashier/FreeChipControl.h"

#include <optional>

#include "cashier/CashierKit.h"
#include "cashier/TabSlide.h"
#include "core/AppUtils.h"
#include "core/IncomingPacket.h"
#include "core/OutgoingPacket.h"
#include "core/SessionData.h"
#include "engine/Binder.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace cashier {
namespace {

constexpr int kHeaderA = 0;
constexpr int kContent = 1;
constexpr int kHeaderB = 2;

}  // namespace

void FreeChipControl::Bind(engine::Binder& b) {
    b.List("btns", btns);
    b.Value("sprts", sprts);
    b.List("rtfs", rtfs);
    b.Operation("ShareFacebook", &FreeChipControl::ShareFacebook);
    b.Operation("InviteFacebook", &FreeChipControl::InviteFacebook);
    b.Operation("DoAuthen", &FreeChipControl::DoAuthen);
    b.Operation("Close", &FreeChipControl::Close);
}

engine::Node* FreeChipControl::Rtf(int index) const {
    return EntryAt(rtfs, index);
}

void FreeChipControl::OnEnable() {
    // Cleared here as well as in onClosed, so a panel switched off in the middle of its closing
    // slide can still be closed the next time it is shown.
    closing_ = false;
    SlideTo(Rtf(kHeaderA), {0, -45}, kSlideSeconds);
    SlideTo(Rtf(kContent), {0, 37}, kSlideSeconds);
    SlideTo(Rtf(kHeaderB), {0, 0}, kSlideSeconds);
    if (engine::Button* button = EntryAt(btns, 0)) {
        // Counts characters without looking at what they are: with a minimum of 7, an empty or
        // 6-character number shows the button, and 7 characters hide it.
        const bool has_phone = core::SessionData::PhoneNumber.size() >= kMinimumPhoneLength;
        button->GetNode().SetActive(!has_phone);
        if (!has_phone && !sprts.empty()) {
            if (auto* image = button->GetComponent<engine::Image>()) image->SetSprite(sprts[0]);
        }
    }
}

// ---- sharing -----------------------------------------------------------------------------

void FreeChipControl::ShareFacebook() {
    engine::FacebookService& facebook = engine::Platform::Facebook();
    if (!facebook.IsAvailable()) {
        core::AppUtils::ShowMessage(kNoFacebookText, false);
        return;
    }
    // After a login, onFacebookLogin calls this method again, and that second pass takes this
    // branch.
    if (facebook.IsLoggedIn()) {
        core::OutgoingPacket packet("SOCIAL.VALIDATE_FB_SHARING");
        packet.WriteCommand();
        packet.WriteString(core::AppUtils::ClientCode());
        core::Request(*this, packet, &FreeChipControl::onShareContent);
        return;
    }
    facebook.LogOut();
    engine::Ref<FreeChipControl> self(this);
    facebook.LogInWithReadPermissions({"public_profile"},
                                      [self](const engine::FacebookLoginResult& result) {
                                          if (FreeChipControl* panel = self.Get())
                                              panel->onFacebookLogin(result);
                                      });
}

void FreeChipControl::onFacebookLogin(const engine::FacebookLoginResult& result) {
    engine::FacebookService& facebook = engine::Platform::Facebook();
    // A failed or abandoned login ends here without a message. Without this return, ShareFacebook
    // would find no login and start another one, over and over.
    if (!facebook.IsLoggedIn() || !result.token) return;
    facebookUserId = result.token->user_id;
    ShareFacebook();
}

void FreeChipControl::onShareContent(core::IncomingPacket& reply) {
    engine::FacebookShareContent content;
    // The four reads follow the order of the fields in the reply, so they cannot be rearranged.
    content.content_url = reply.ReadUnicodeString();
    content.title = reply.ReadUnicodeString();
    content.photo_url = reply.ReadUnicodeString();
    content.description = reply.ReadUnicodeString();
    engine::Ref<FreeChipControl> self(this);
    engine::Platform::Facebook().ShareLink(content,
                                           [self](const engine::FacebookShareResult& result) {
                                               if (FreeChipControl* panel = self.Get())
                                                   panel->onShareResult(result);
                                           });
}

void FreeChipControl::onShareResult(const engine::FacebookShareResult& result) {
    if (result.cancelled || !result.error.empty()) {
        core::AppUtils::ShowMessage(kShareFailedText, false);
        return;
    }
    // Read now rather than kept from the login: the share may finish much later, and a player who
    // was already logged in never passes through onFacebookLogin here.
    const std::optional<engine::FacebookAccessToken> token =
        engine::Platform::Facebook().CurrentAccessToken();
    if (!token || token->token.empty()) {
        engine::Log::Warning("A share completed without a Facebook login; it cannot be reported");
        core::AppUtils::ShowMessage(kShareFailedText, false);
        return;
    }
    core::OutgoingPacket packet("SOCIAL.COMPLETE_FB_SHARING");
    packet.WriteCommand();
    packet.WriteUnicodeString(token->token);
    packet.WriteUnicodeString(result.post_id);
    core::Request(*this, packet, [](FreeChipControl&, core::IncomingPacket& reply) {
        core::AppUtils::ShowMessage(reply.ReadUnicodeString(), false);
    });
}

void FreeChipControl::InviteFacebook() {
    core::AppUtils::ShowMessage(kNotReadyText, false);
}

// ---- closing -----------------------------------------------------------------------------

void FreeChipControl::Close() {
    if (closing_) return;
    closing_ = true;
    facebookUserId.clear();
    engine::Ref<FreeChipControl> self(this);
    // Keeps the resting height of 37 from OnEnable, so the content leaves straight to the right.
    SlideTo(Rtf(kContent), {1500, 37}, kSlideSeconds);
    SlideTo(Rtf(kHeaderA), TabSlide::kHeaderUp, kSlideSeconds);
    // Of the three equally long slides only this one carries the callback, so one closing calls
    // onClosed once.
    SlideTo(Rtf(kHeaderB), TabSlide::kHeaderUp, kSlideSeconds, [self] {
        if (FreeChipControl* panel = self.Get()) panel->onClosed();
    });
}

void FreeChipControl::onClosed() {
    closing_ = false;
    GetNode().SetActive(false);
    TellHostClosed(GetWorld(), CashierPanel::FreeChip);
}

}  // namespace cashier
