/*
 * Puts chat over the seats and opens the player card for a tapped seat. A tap ends in one of three
 * ways: an invitation for an empty seat, the player's own card straight from the session data, or
 * a profile request whose reply opens another player's card. Both kinds of card are filled in and
 * shown by OpenCardOf.
 */
#include "tables/GameTable.h"

#include <algorithm>
#include <cstdlib>
#include <exception>

#include "core/AppUtils.h"
#include "core/OutgoingPacket.h"
#include "core/PlayerProfile.h"
#include "core/ServerConnection.h"
#include "core/SessionData.h"
#include "engine/Binder.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/LoadingControl.h"
#include "shell/SoundManager.h"
#include "tables/TableSeat.h"
#include "tables/TableNodes.h"

namespace tables {

// ---- chat over the seats, the player card ---------------------------------

void GameTable::showChatPanels(const std::string& sender, const std::string& text,
                               const std::string&, const std::optional<std::string>& picture) {
    // The sender is known only by nick, so the seat is found through the player records; one
    // without a seat (negative) is passed over, and a line from such a sender shows nothing.
    const auto record = std::find_if(seats.players.begin(), seats.players.end(), [&](const auto& entry) {
        return entry.second.seat >= 0 && entry.second.nick == sender;
    });
    if (record == seats.players.end()) return;
    TableSeat* view = SeatView(record->second.seat);
    if (!view) return;
    // A picture wins over the text: when both are given, only the emoticon is shown.
    if (picture) {
        view->BounceEmoticon(*picture, kEmoticonSeconds);
    } else {
        view->ShowChatLine(text, kChatBubbleSeconds);
    }
}

void GameTable::showPlayerInfo(int seat) {
    // The seat indexes seatOccupied below, so it has to be checked first.
    if (!seats.IsSeat(seat)) {
        engine::Log::Warning(std::string(policy_->controller) + ": no seat " + std::to_string(seat));
        return;
    }
    shell::LoadingControl* shell = shell::LoadingControl::instance.Get();
    if (!seats.seatOccupied[static_cast<std::size_t>(seat)]) {
        if (shell) shell->sendInvite();
        return;
    }
    // Seat 0 is the player's own only while the player sits; a watcher's
    // seat 0 is another player, whose card is asked for like any other.
    if (seat == 0 && seats.IsSeated()) {
        OpenCardOf(0, "me", true);
        return;
    }
    const TablePlayerInfo* record = seats.AtSeat(seat);
    if (!record) return;
    // A watcher does not count as the owner, even if the two slot numbers happen to be equal.
    const bool owner = seats.IsSeated() && seats.mySlot == seats.ownerSlot;
    const std::string mode = policy_->ownerMayKick && owner ? "kick" : "";
    // The reply comes after this method has returned, so the seat and the mode are captured by
    // value. The profile supplies just the friend flag; the rest of the card comes from the seat's
    // record.
    core::Request(*this, core::PlayerProfile::Request(record->userId), [seat, mode](GameTable& table, core::IncomingPacket& reply) {
        table.OpenCardOf(seat, mode, ReadProfileFriendFlag(reply));
    });
}

void GameTable::OpenCardOf(std::int32_t seat, const std::string& mode, bool is_friend) {
    shell::LoadingControl* shell = shell::LoadingControl::instance.Get();
    if (!shell) return;
    shell::PlayerCard card;
    if (mode == "me") {
        card.nick = core::SessionData::UserName;
        card.chip = core::SessionData::Chip;
        card.man = core::SessionData::ManAmount;
        card.userId = core::SessionData::UserId;
    } else {
        // The seat's record: the player may have left while the answer came.
        const TablePlayerInfo* record = seats.AtSeat(seat);
        if (!record) return;
        card.nick = record->nick;
        card.chip = record->chip;
        card.man = record->man;
        card.userId = record->userId;
    }
    card.isFriend = is_friend;
    card.mode = mode;
    // Without a seat view or an avatar the card still opens, with its picture left unset.
    if (TableSeat* view = SeatView(seat)) {
        if (engine::Image* avatar = view->avatar.Get()) {
            // The override sprite is the picture laid over the avatar's own one, so it is taken
            // first and the plain sprite serves when there is none.
            card.picture = avatar->OverrideSprite().empty() ? avatar->Sprite() : avatar->OverrideSprite();
        }
    }
    shell->showPlayerInfo(card);
}

}  // namespace tables
