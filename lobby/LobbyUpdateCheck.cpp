#include "lobby/LobbyUpdateCheck.h"

#include <string>
#include <utility>
#include <vector>

#include "core/AppUtils.h"
#include "core/IncomingPacket.h"
#include "core/OutgoingPacket.h"
#include "core/ServerConnection.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "lobby/LobbyControl.h"
#include "lobby/LobbyHooks.h"
#include "lobby/LobbyInternal.h"
#include "lobby/UpdateCheck.h"
#include "lobby/UpdateLink.h"
#include "shell/SafeLinks.h"

namespace lobby {

using internal::Shell;
using internal::ShellSlot;

namespace {

struct DialogVariant {
    engine::Node* action = nullptr;
    engine::Node* second = nullptr;
};

bool Landscape() {
    engine::World* world = engine::World::CurrentOrNull();
    return !world || world->IsLandscape();
}

// Shows the text in the variant that suits the screen and returns that
// variant's two buttons: the action button of its slot, and the dialog's
// other button.
DialogVariant ShowCheckVersion(const std::string& text) {
    shell::LoadingControl* shell = Shell();
    if (!shell) return {};
    const bool landscape = Landscape();
    if (landscape) {
        shell->showCheckVer(text);
    } else {
        shell->showCheckVer2(text);
    }
    DialogVariant variant;
    variant.action = ShellSlot(landscape ? shell::ShellObject::CheckVersionAction
                                         : shell::ShellObject::CheckVersionActionPortrait);
    engine::Node* dialog = ShellSlot(landscape ? shell::ShellObject::CheckVersionDialog
                                               : shell::ShellObject::CheckVersionDialogPortrait);
    if (!dialog) return variant;
    for (engine::Button* button : dialog->GetComponentsInChildren<engine::Button>(true)) {
        engine::Node* node = &button->GetNode();
        if (node != variant.action && !(variant.action && node->IsChildOf(variant.action))) {
            variant.second = node;
            break;
        }
    }
    return variant;
}

void Hide(engine::Node* node) {
    if (node) node->SetActive(false);
}

}  // namespace

void LobbyUpdateCheck::StartCheck() {
    StartRoutine(checkMaintainAndUpdate());
}

engine::Routine LobbyUpdateCheck::checkMaintainAndUpdate() {
    co_await engine::WaitSeconds(1.0f);
    checkMaintain(
        [this] {
            checkNewUpdate([] {},
                           [this](const std::string& text, const std::string& link) {
                               showUpdate(text, link);
                           },
                           [this](const std::string& text, const std::string& link) {
                               showRequiredUpdate(text, link);
                           });
        },
        [this](const std::string& text) { showMaintain(text); },
        [this](const std::string& text) { showRequiredMaintain(text); });
}

void LobbyUpdateCheck::checkMaintain(std::function<void()> onNone,
                                     std::function<void(const std::string&)> onNotice,
                                     std::function<void(const std::string&)> onBlocking) {
    core::OutgoingPacket packet("APP.MAINTAIN");
    packet.WriteCommand();
    packet.WriteUnicodeString(core::AppUtils::PlatformName());
    packet.WriteUnicodeString(core::AppUtils::ClientCode());
    core::Request(
        *this, packet,
        [onNone = std::move(onNone), onNotice = std::move(onNotice),
         onBlocking = std::move(onBlocking)](LobbyUpdateCheck&, core::IncomingPacket& reply) {
            const std::string flag = reply.ReadUnicodeString();
            const std::string kind = reply.ReadUnicodeString();
            const std::string text = reply.ReadUnicodeString();
            switch (ReadMaintainAnswer(flag, kind)) {
                case MaintainAnswer::Notice:
                    if (onNotice) onNotice(text);
                    break;
                case MaintainAnswer::Blocking:
                    if (onBlocking) onBlocking(text);
                    break;
                case MaintainAnswer::None:
                    if (onNone) onNone();
                    break;
            }
        });
}

void LobbyUpdateCheck::checkNewUpdate(
    std::function<void()> onNone,
    std::function<void(const std::string&, const std::string&)> onOptional,
    std::function<void(const std::string&, const std::string&)> onRequired) {
    const engine::PlatformInfo& info = engine::Platform::Info();
    core::OutgoingPacket packet("APP.NEW_VERSION");
    packet.WriteCommand();
    packet.WriteUnicodeString(core::AppUtils::PlatformName());
    packet.WriteUnicodeString(core::AppUtils::ClientCode());
    packet.WriteUnicodeString(info.app_identifier);
    packet.WriteUnicodeString(core::AppUtils::AppVersion());
    core::Request(
        *this, packet,
        [onNone = std::move(onNone), onOptional = std::move(onOptional),
         onRequired = std::move(onRequired)](LobbyUpdateCheck&, core::IncomingPacket& reply) {
            const std::string flag = reply.ReadUnicodeString();
            const std::string kind = reply.ReadUnicodeString();
            const std::string text = reply.ReadUnicodeString();
            const std::string link = reply.ReadUnicodeString();
            switch (ReadUpdateAnswer(flag, kind)) {
                case UpdateAnswer::Optional:
                    if (onOptional) onOptional(text, link);
                    break;
                case UpdateAnswer::Required:
                    if (onRequired) onRequired(text, link);
                    break;
                case UpdateAnswer::None:
                    if (onNone) onNone();
                    break;
            }
        });
}

void LobbyUpdateCheck::showMaintain(const std::string& text) {
    Hide(ShowCheckVersion(text).action);
}

void LobbyUpdateCheck::showRequiredMaintain(const std::string& text) {
    const DialogVariant variant = ShowCheckVersion(text);
    Hide(variant.action);
    Hide(variant.second);
    LobbyHooks::BlockingNoticeShown.Call();
}

void LobbyUpdateCheck::showUpdate(const std::string& text, const std::string& link) {
    UpdateLink::Offer(ShowCheckVersion(text).action, link);
}

void LobbyUpdateCheck::showRequiredUpdate(const std::string& text, const std::string& link) {
    const DialogVariant variant = ShowCheckVersion(text);
    Hide(variant.second);
    UpdateLink::Offer(variant.action, link);
    LobbyHooks::BlockingNoticeShown.Call();
}

}  // namespace lobby
