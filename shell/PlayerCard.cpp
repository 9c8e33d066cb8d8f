// The shell's player card, the feedback form's opener and the invitations
// of a table's empty seat.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/AppUtils.h"
#include "core/IncomingPacket.h"
#include "core/OutgoingPacket.h"
#include "core/PacketError.h"
#include "core/ServerConnection.h"
#include "core/SessionData.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/ui/Text.h"
#include "shell/LoadingControl.h"
#include "shell/PlayerInfoCard.h"

namespace shell {

// The card is stored before the view is looked up, because the buttons act on shownPlayerCard and
// not on what the view displays. It is a copy, so the caller's card may go away afterwards.
void LoadingControl::showPlayerInfo(const PlayerCard& card) {
    core::SessionData::InfoCardUserName = card.nick;
    shownPlayerCard = card;
    if (PlayerInfoCard* view = smallInfoPanel.Get()) {
        view->Show(card);
    } else {
        engine::Log::Warning("Player card: the shell's layout has no card to show");
    }
}

void LoadingControl::closeSmallInfo(bool hide_backdrop) {
    // This ends the life of the stored card: a pointer or reference into shownPlayerCard is
    // dangling from here on, so callers take what they need first. PlayerInfoCard::OpenForm passes
    // false to keep the backdrop up behind the report form.
    shownPlayerCard.reset();
    if (hide_backdrop) {
        if (engine::Node* backdrop = blackPanel.Get()) backdrop->SetActive(false);
    }
    if (PlayerInfoCard* view = smallInfoPanel.Get()) view->Hide();
}

void LoadingControl::ShowPlayerInforPanel() {
    if (engine::Node* panel = Slot(ShellObject::PlayerInfoPanel)) {
        // Off and then on, so that a panel already open is enabled afresh instead of staying as it
        // was.
        panel->SetActive(false);
        panel->SetActive(true);
    }
}

void LoadingControl::showPmPanel(const std::string& /*recipient*/, const std::string& title) {
    // An empty title leaves the text that the label already has.
    if (!title.empty()) {
        if (engine::Text* label = Slot(ShellText::FeedbackTitle)) label->SetText(title);
    }
    if (engine::Node* form = Slot(ShellObject::FeedbackForm)) form->SetActive(true);
}

void LoadingControl::kickShownPlayer() {
    // The mode is checked here again, so a kick called for a card of another mode, or with no card
    // shown, sends nothing.
    if (!shownPlayerCard || shownPlayerCard->mode != "kick") {
        engine::Log::Warning("Player card: no kick is offered on the card shown");
        return;
    }
    core::OutgoingPacket packet("KICK_PLAYER");
    packet.WriteCommand();
    packet.WriteString(shownPlayerCard->nick);
    core::Request(*this, packet, [](core::IncomingPacket&) {});
    // This comes last because closing resets the card whose nick the packet was filled from.
    closeSmallInfo(true);
}

void LoadingControl::sendInvite() {
    const double now = GetWorld().GetTime().GameTime();
    if (hasSendInvite) {
        // Rounded up so that the text does not promise too little: 4.2 seconds left reads 5. The
        // lower bound of 1 covers the moment when the time is over but the routine has not yet
        // cleared the flag.
        const int left = std::max(1, static_cast<int>(std::ceil(invite_wait_ends_ - now)));
        core::AppUtils::ShowMessage("Bạn phải chờ " + std::to_string(left) +
                                        " giây nữa mới có thể tiếp tục mời người chơi khác.",
                                    false);
        return;
    }
    const int budget = engine::Random::Range(1, kInviteBatchMost + 1);
    // The number ties later replies to this round of invitations; OnZonePlayers passes it on to
    // each invitation's handler.
    const int batch = ++invite_batch_;
    hasSendInvite = true;
    invite_wait_ends_ = now + kInviteWaitSeconds;
    if (invite_wait_) StopRoutine(invite_wait_);
    // The shell is passed as a parameter and not captured: the lambda object dies at the end of
    // this statement, while parameters live on in the coroutine's frame.
    invite_wait_ = StartRoutine([](LoadingControl& shell) -> engine::Routine {
        co_await engine::WaitSeconds(kInviteWaitSeconds);
        shell.hasSendInvite = false;
    }(*this));
    core::OutgoingPacket packet("LIST_ZONE_PLAYER");
    packet.WriteCommand();
    core::Request(*this, packet, [budget, batch](LoadingControl& shell, core::IncomingPacket& reply) {
        shell.OnZonePlayers(reply, budget, batch);
    });
}

void LoadingControl::EndInviteWait() {
    // A routine left running would clear hasSendInvite in the middle of a later wait.
    if (invite_wait_) StopRoutine(invite_wait_);
    invite_wait_ = {};
    hasSendInvite = false;
}

void LoadingControl::OnZonePlayers(core::IncomingPacket& reply, int budget, int batch) {
    // Rows: int64, name, byte, three int64, int16, string, int16. The count
    // comes from the server: a row cut short ends the list there.
    const std::int32_t count = reply.ReadInt16();
    std::vector<std::string> names;
    try {
        // A zero or negative count skips the loop and ends in the message that there is nobody to
        // invite.
        for (std::int32_t row = 0; row < count; ++row) {
            reply.ReadInt64();
            std::string name = reply.ReadString();
            reply.ReadByte();
            reply.ReadInt64();
            reply.ReadInt64();
            reply.ReadInt64();
            reply.ReadInt16();
            reply.ReadString();
            reply.ReadInt16();
            // The name is added after the whole row was read, so a row cut short adds nobody,
            // while the complete rows before it are kept.
            if (!name.empty()) names.push_back(std::move(name));
        }
    } catch (const core::PacketError& error) {
        engine::Log::Warning(std::string("LIST_ZONE_PLAYER: the list ends early (") + error.what() + ")");
    }
    if (names.empty()) {
        core::AppUtils::ShowMessage(kNobodyToInviteText, false);
        return;
    }
    // With a budget of 3 and 10 names, the first 3 in the server's order are invited; a shorter
    // list is invited whole.
    if (static_cast<int>(names.size()) > budget) names.resize(static_cast<std::size_t>(budget));
    // One message per batch: the first invitation the server accepts says it.
    for (const std::string& name : names) {
        core::OutgoingPacket invite("INVITE");
        invite.WriteCommand();
        invite.WriteString(name);
        core::Request(*this, invite, [batch](LoadingControl& shell, core::IncomingPacket&) {
            // For batch 4 the first accepted reply stores 4 and shows the message; the other
            // replies of batch 4 find it stored and return.
            if (shell.invite_batch_answered_ == batch) return;
            shell.invite_batch_answered_ = batch;
            core::AppUtils::ShowMessage(kInviteSentText, false);
        });
    }
}

}  // namespace shell
