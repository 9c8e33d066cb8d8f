// The waiting room's popups: an invitation to a table (its rules and
// players) and the create-table popup with its stakes (the rest of the
// screen is in ChessWaitRoom.cpp).

#include "chess/ChessWaitRoom.h"

#include <algorithm>
#include <string>

#include "core/AppUtils.h"
#include "core/OutgoingPacket.h"
#include "core/PacketError.h"
#include "core/ServerConnection.h"
#include "core/SessionData.h"
#include "core/TablePlaceData.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "shell/LoadingControl.h"
#include "tables/TableNodes.h"

namespace chess {

using tables::SetText;
using tables::Show;

namespace {

// Wait between the table's reply and the popup. During it the invitation can still be declined or
// replaced, so the call is made under a name that can be cancelled.
constexpr float kInvitedDelaySeconds = 0.3f;
// Texts only, one row per room; the amount itself comes from BetOf. The column is the place within
// the room, while a bet index counts through all rooms, so row 1, column 2 ("3000") belongs to
// index 1 * 4 + 2 = 6.
const char* const kStakeLabels[ChessControll::kRoomCount][ChessControll::kStakesPerRoom] = {
    {"1", "200", "500", "1000"}, {"1000", "2000", "3000", "5000"}, {"10K", "20K", "50K", "100K"}};

}  // namespace

// ---- invitations ----

void ChessControll::chessRecvInvite(const std::string& inviter, int bet_index, int table, const std::string& password) {
    // The refusal setting is the session handler's first check; a room on its way out takes none.
    if (leaving_ || shell::LoadingControl::bandInvitation) return;
    chessShowPopUpJoinRoom(0);
    // A popup still waiting from an earlier invitation would pair that table's rules with the new
    // inviter and stake, because ShowInvitation takes the rules as an argument and the rest from
    // invitation_.
    CancelInvoke("showInvitedLater");
    // Stored before the request goes out, since the reply handler compares its own table number
    // with this one.
    invitation_ = Invitation{inviter, table, bet_index, password};
    core::OutgoingPacket packet("GET_TABLE_DATA");
    packet.WriteCommand();
    packet.WriteString(PlacePath(core::SessionData::GameCode, currentRoom, table));
    core::Request(*this, packet, [table](ChessControll& room, core::IncomingPacket& reply) {
        const auto rules = ReadTableRules(reply);
        // A later invitation replaced this one meanwhile, or this one was declined.
        if (!room.invitation_ || room.invitation_->table != table) return;
        // Unreadable rules or a table without players drop the invitation quietly. No popup comes
        // up, and chessJoinInvited then finds nothing to join.
        if (!rules || rules->playerNames.empty()) {
            room.invitation_.reset();
            return;
        }
        // The rules are copied into the delayed call because the reply's local result is gone by
        // the time it runs.
        room.Invoke("showInvitedLater", kInvitedDelaySeconds,
                    [&room, shown = *rules] { room.ShowInvitation(shown); });
    });
}

// Fills the popup from the stored invitation and the rules just read. The text slots are fixed by
// position: 0 the inviter, 1 the stake, 2 the handicap, 3 the times.
void ChessControll::ShowInvitation(const TableRules& rules) {
    if (!invitation_) return;
    const std::optional<std::int32_t> stake = BetOf(invitation_->betIndex);
    if (engine::Text* text = inviteTexts.size() > 0 ? inviteTexts[0].Get() : nullptr) {
        text->SetUntrustedText(core::AppUtils::Ellipsize(invitation_->inviter, 10));
    }
    // The first entry is a blank that keeps these indexes equal to the slots, as slot 0 is filled
    // above with the untrusted setter. A bet index without a stake shows "?", a missing handicap
    // counts as 0 and a missing turn time as unlimited.
    const std::string texts[] = {
        "", stake ? core::AppUtils::GroupDigits(std::to_string(*stake)) + " Gold" : "?",
        HandicapText(rules.handicap.value_or(0)), RulesLine(rules.matchMinutes.value_or(0), rules.turnSeconds.value_or(-1))};
    for (std::size_t i = 1; i < 4 && i < inviteTexts.size(); ++i) SetText(inviteTexts[i], texts[i]);
    StoreRules(rules);
    ShowPlayers(invitePlayerTemplate.Get(), rules.players, invite_rows_);
    Show(invitePopup, true);
}

// Replaces the rows of the last call. The old ones are destroyed before the template is checked,
// so a missing template or an empty player list leaves no rows behind.
void ChessControll::ShowPlayers(engine::Node* source, const std::vector<core::TablePlaceData::Player>& players,
                                std::vector<engine::Ref<engine::Node>>& shown) {
    for (auto& row : shown) engine::Destroy(row.Get());
    shown.clear();
    if (!source) return;
    for (const auto& player : players) {
        engine::Node* row = source->Clone(source->Parent());
        // The row is added to the list only at the end of the loop, so the size is its number:
        // Player0, then Player1.
        row->SetName("Player" + std::to_string(shown.size()));
        if (engine::Node* name = row->Find("Name")) {
            if (auto* text = name->GetComponent<engine::Text>()) {
                text->SetUntrustedText(core::AppUtils::Ellipsize(player.name, 10));
            }
        }
        if (engine::Node* money = row->Find("Money")) {
            if (auto* text = money->GetComponent<engine::Text>()) {
                // A negative balance is shown as 0.
                text->SetText(core::AppUtils::GroupDigits(std::to_string(std::max<std::int64_t>(player.money, 0))));
            }
        }
        row->SetActive(true);
        if (engine::Node* avatar = row->Find("Avatar")) {
            if (auto* image = avatar->GetComponent<engine::Image>()) {
                StartRoutine(core::AppUtils::LoadImage(engine::Ref<engine::Image>(image),
                                                       core::AppUtils::AvatarKey(player.avatar, player.userId), false, false));
            }
        }
        shown.emplace_back(row);
    }
}

// Only 0 does anything; other values leave the invitation as it is.
void ChessControll::chessShowPopupInvited(int show) {
    if (show != 0) return;
    // Declined: the invitation and its password are forgotten.
    CancelInvoke("showInvitedLater");
    // This also stops a reply still on its way, whose handler gives up when no invitation is
    // stored.
    invitation_.reset();
    Show(invitePopup, false);
}

// Uses up the invitation: a second press finds none and returns. Any client_mode other than 0 is
// passed on as 1.
void ChessControll::chessJoinInvited(int client_mode) {
    if (!invitation_) return;
    // Moved into a local first, because the reset destroys the stored one while the table and
    // password are still needed below.
    const Invitation invitation = std::move(*invitation_);
    invitation_.reset();
    Show(invitePopup, false);
    join_table_ = invitation.table;
    join_locked_ = false;
    // The invitation's own password, never one typed for another table.
    EnterPlace(PlacePath(core::SessionData::GameCode, currentRoom, invitation.table), invitation.password,
               client_mode == 0 ? 0 : 1);
}

// ---- a new table ----

void ChessControll::chessShowPopUpCreateTable(int show) {
    Show(createPopup, show != 0);
    // The password field is emptied on closing as well as on opening, so a typed password does not
    // stay for the next table.
    if (engine::InputField* input = createPassword.Get()) input->SetText("");
    if (show != 0) ShowBetChoice();
}

// Redraws the labels and marks for the current room. A chosen index 6 marks the third stake in
// room 1, but none in room 0, whose indexes are 0 to 3. Lists shorter than the stakes are allowed.
void ChessControll::ShowBetChoice() {
    // The clamp keeps the label lookup inside the array even when currentRoom is not a valid room.
    const std::int32_t room = std::clamp(currentRoom, 0, kRoomCount - 1);
    for (std::int32_t k = 0; k < kStakesPerRoom; ++k) {
        if (engine::Text* label = k < static_cast<std::int32_t>(createBetLabels.size()) ? createBetLabels[k].Get() : nullptr) {
            label->SetText(kStakeLabels[room][k]);
        }
        if (k < static_cast<std::int32_t>(createBetMarks.size())) {
            Show(createBetMarks[static_cast<std::size_t>(k)], newTable.betIndex == room * kStakesPerRoom + k);
        }
    }
}

// Unlike the drawing, this refuses an invalid room or label and keeps the earlier choice. Room 2
// with label 1 gives 2 * 4 + 1 = 9, the stake labelled "20K".
void ChessControll::chessCheckValueBetCreateTable(int label) {
    if (label < 0 || label >= kStakesPerRoom || currentRoom < 0 || currentRoom >= kRoomCount) return;
    newTable.betIndex = currentRoom * kStakesPerRoom + label;
    ShowBetChoice();
}

void ChessControll::chessCreateTable() {
    newTable.name = createName.Get() ? std::string(createName->GetText()) : std::string();
    newTable.password = createPassword.Get() ? std::string(createPassword->GetText()) : std::string();
    // A missing dropdown gives -1, which the Choose methods ignore, so that rule keeps its earlier
    // value.
    auto chosen = [this](std::size_t i) {
        engine::Dropdown* list = i < createOptions.size() ? createOptions[i].Get() : nullptr;
        return list ? list->Value() : -1;
    };
    newTable.ChooseMatch(chosen(0));
    newTable.ChooseTurn(chosen(1));
    newTable.ChooseExtra(chosen(2));
    newTable.ChooseHandicap(chosen(3));
    // Built before the password is cleared, since Request writes the password into the packet.
    const core::OutgoingPacket packet = newTable.Request();
    // The server seats the creator; the password is not needed again.
    newTable.password.clear();
    if (engine::InputField* input = createPassword.Get()) input->SetText("");
    core::Request(*this, packet, [](ChessControll& room, core::IncomingPacket& reply) {
        std::optional<std::int32_t> table;
        try {
            // The table number arrives as text. Text that does not begin with a number leaves the
            // value empty, like a broken packet, and then the popup stays open.
            table = LeadingNumber(reply.ReadString());
        } catch (const core::PacketError& error) {
            engine::Log::Warning(std::string("ChessControll: CREATE_RULE ends early: ") + error.what());
        }
        if (!table) {
            engine::Log::Warning("ChessControll: CREATE_RULE names no table number");
            return;
        }
        // The session values are filled in before the table scene is opened. Match time turns from
        // minutes into seconds, 15 becoming 900, while turn time is already in seconds and may be
        // -1 for no limit.
        const std::int32_t stake = room.BetOf(room.newTable.betIndex).value_or(0);
        core::SessionData::TableBet = std::to_string(stake);
        core::SessionData::ChessGameSeconds = room.newTable.matchMinutes * 60;
        core::SessionData::ChessTurnSeconds = room.newTable.turnSeconds;
        core::SessionData::ChessPlacePath = PlacePath(core::SessionData::GameCode, room.currentRoom, *table);
        Show(room.createPopup, false);
        room.OpenTableScene(1);
    });
}

}  // namespace chess
