/*
 * Runs one check as a chain of callbacks: CheckOnce starts a delayed routine, the maintenance
 * answer decides whether the version question is sent at all, and each answer ends in a new
 * progress_ value. Only an answer with nothing to show leads on to the second question, so one
 * check opens at most one dialog. progress_ means something only together with checked_, which
 * names the connection it was gathered for. The show methods share one helper that picks the
 * dialog for the screen's orientation and hands back its buttons to hide or to give a link.
 */
#include "lobby/ConnectionCheck.h"

#include <memory>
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
#include "lobby/LobbyHooks.h"
#include "lobby/LobbyInternal.h"
#include "lobby/UpdateCheck.h"
#include "lobby/UpdateLink.h"
#include "shell/SafeLinks.h"

namespace lobby {

using internal::Shell;
using internal::ShellSlot;

namespace {

// Either pointer may stay null, when there is no shell or a slot or button is not found; Hide
// accepts that.
struct DialogVariant {
    engine::Node* action = nullptr;
    engine::Node* second = nullptr;
};

// Without a world the answer is landscape, so a variant is always chosen.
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
    // Read once, so that the text, the action button and the dialog searched below all belong to
    // the same variant.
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
    // Takes the first button that is neither the action node nor anything beneath it. With the
    // action button, a button nested in it and a close button, the first two are passed over and
    // the close button is returned. If the action slot is empty, the first button found is taken.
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

// Finds the check by node name, so repeated calls give the same object with its progress. A node
// about to be destroyed, or one without the component, is passed over and a new one is made.
ConnectionCheck& ConnectionCheck::Of(engine::World& world) {
    if (engine::Node* placed = world.FindNode(kNodeName); placed && !placed->IsDestroyPending()) {
        if (auto* check = placed->GetComponent<ConnectionCheck>()) return *check;
    }
    engine::Node* node = world.CreateNode(kNodeName);
    world.DontDestroyOnLoad(node);
    return *node->AddComponent<ConnectionCheck>();
}

void ConnectionCheck::CheckOnce() {
    const std::shared_ptr<core::ServerConnection>& connection = core::AppUtils::Connection;
    // With no connection nothing is recorded, so a later call can still start the check. A dead
    // connection locks to null and never equals a live one, even if the new object reuses its
    // address.
    if (!connection || checked_.lock() == connection) return;
    // Recorded before the routine starts, so a second call during the opening delay is turned
    // away. The pointer is weak, so the check does not keep an old connection alive.
    checked_ = connection;
    progress_ = Progress::Asking;
    StartRoutine(checkMaintainAndUpdate());
}

ConnectionCheck::Progress ConnectionCheck::GetProgress() const {
    const std::shared_ptr<core::ServerConnection>& connection = core::AppUtils::Connection;
    // After a reconnect progress_ still holds the old connection's result; this test hides it
    // until CheckOnce runs for the new one.
    if (!connection || checked_.lock() != connection) return Progress::NotStarted;
    return progress_;
}

// Waits one second, then asks about maintenance. The version question sits inside the first
// handler, so a notice or a blocking answer ends the check there. Progress leaves Asking only when
// an answer arrives.
engine::Routine ConnectionCheck::checkMaintainAndUpdate() {
    co_await engine::WaitSeconds(kDelaySeconds);
    checkMaintain(
        [this] {
            checkNewUpdate([this] { progress_ = Progress::Clear; },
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

// Sends the question and runs exactly one of the three handlers for an answer; an empty handler is
// skipped. The method itself leaves progress_ alone, which is up to the handlers.
void ConnectionCheck::checkMaintain(std::function<void()> onNone,
                                     std::function<void(const std::string&)> onNotice,
                                     std::function<void(const std::string&)> onBlocking) {
    core::OutgoingPacket packet("APP.MAINTAIN");
    packet.WriteCommand();
    packet.WriteUnicodeString(core::AppUtils::PlatformName());
    packet.WriteUnicodeString(core::AppUtils::ClientCode());
    core::Request(
        *this, packet,
        [onNone = std::move(onNone), onNotice = std::move(onNotice),
         onBlocking = std::move(onBlocking)](ConnectionCheck&, core::IncomingPacket& reply) {
            // The fields are read in the order they are sent, flag, kind, text, and before the
            // switch, so each case finds them complete.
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

// Works like checkMaintain, with the app identifier and version added after the two fields both
// questions send. Its handlers for an update also receive a link.
void ConnectionCheck::checkNewUpdate(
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
         onRequired = std::move(onRequired)](ConnectionCheck&, core::IncomingPacket& reply) {
            const std::string flag = reply.ReadUnicodeString();
            const std::string kind = reply.ReadUnicodeString();
            const std::string text = reply.ReadUnicodeString();
            // The link is the fourth and last field, so the three before it must be read first,
            // even where the answer is None and nothing uses them.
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

void ConnectionCheck::showMaintain(const std::string& text) {
    progress_ = Progress::Shown;
    // A notice has no link to follow, so the action button goes while the other one stays.
    Hide(ShowCheckVersion(text).action);
}

void ConnectionCheck::showRequiredMaintain(const std::string& text) {
    progress_ = Progress::Shown;
    const DialogVariant variant = ShowCheckVersion(text);
    // With both buttons hidden the dialog offers no way on; the hook is called once it is in that
    // state.
    Hide(variant.action);
    Hide(variant.second);
    LobbyHooks::BlockingNoticeShown.Call();
}

void ConnectionCheck::showUpdate(const std::string& text, const std::string& link) {
    progress_ = Progress::Shown;
    // Both buttons stay: the action button gets the link and the other one lets the player pass.
    UpdateLink::Offer(ShowCheckVersion(text).action, link);
}

void ConnectionCheck::showRequiredUpdate(const std::string& text, const std::string& link) {
    progress_ = Progress::Shown;
    const DialogVariant variant = ShowCheckVersion(text);
    // Hides the way past the dialog and leaves the update link as the one choice, the mirror image
    // of showMaintain.
    Hide(variant.second);
    UpdateLink::Offer(variant.action, link);
    LobbyHooks::BlockingNoticeShown.Call();
}

}  // namespace lobby
