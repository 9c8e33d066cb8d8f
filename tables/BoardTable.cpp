/*
 * Sends SET_CLIENT_MODE both for sitting or standing and for registering to leave, and turns the
 * board to match who sits on slot 1. Each request acts only in its answer handler. Snapshots and
 * seat changes all go through Flip, which tells the game only of real changes.
 */
#include "tables/BoardTable.h"

#include "core/OutgoingPacket.h"
#include "core/ServerConnection.h"
#include "core/SessionData.h"
#include "engine/Binder.h"
#include "engine/Node.h"
#include "engine/ui/Text.h"
#include "tables/TableNodes.h"

namespace tables {

void BoardTable::changeClientMode(int mode) {
    if (mode != 0 && mode != 1) return;
    core::OutgoingPacket packet("SET_CLIENT_MODE");
    packet.WriteCommand();
    packet.WriteByte(mode);
    core::Request(*this, packet, [mode](BoardTable& table, core::IncomingPacket&) {
        table.onClientModeChanged(mode);
    });
}

void BoardTable::onClientModeChanged(std::int32_t mode) {
    core::SessionData::ClientMode = mode;
    // A player who stood up watches: the own slot is none until the server
    // seats the player again (the own user id seen on a slot).
    if (mode == 0) seats.mySlot = -1;
    Show(sitButton, mode == 0);
    Show(standButton, mode == 1);
    if (engine::Text* text = noticeText.Get()) text->SetText(mode == 1 ? kSatDownText : kStoodUpText);
    Show(notice, true);
    // An earlier notice's timer must go first, or it would hide this one too soon: with answers at
    // 0 s and 0.6 s the notice stays until 1.6 s, not 1.0 s.
    CancelInvoke("hideNotice");
    Invoke("hideNotice", kNoticeSeconds, [shown = notice] { Show(shown, false); });
}

void BoardTable::RequestLeaveRegistration(bool registered) {
    core::OutgoingPacket packet("SET_CLIENT_MODE");
    packet.WriteCommand();
    packet.WriteByte(registered ? 0 : 1);
    core::Request(*this, packet, [registered](BoardTable& table, core::IncomingPacket&) {
        table.SetLeaveRegistration(registered);
    });
}

std::int32_t BoardTable::LeavingClientMode() const {
    return core::SessionData::ClientMode;
}

void BoardTable::Flip(bool flipped) {
    if (boardFlipped == flipped) return;
    boardFlipped = flipped;
    OnBoardFlipped(flipped);
}

void BoardTable::OnSnapshot(const TableSnapshot&) {
    const TablePlayerInfo* own = seats.OfSlot(kFlippedSlot);
    // With slot 1 empty `own` is null and the board turns back.
    Flip(own && IsOwnEntry(*own));
}

void BoardTable::OnSeatTaken(const TablePlayerInfo& record) {
    if (record.slot == kFlippedSlot && IsOwnEntry(record)) Flip(true);
    OnBoardSeatChanged(record.seat);
}

void BoardTable::OnSeatVacated(std::int32_t seat) {
    // Whoever leaves slot 1 lands here; if it was the opponent, the board is unturned already and
    // Flip does nothing.
    if (seat == kFlippedSlot) Flip(false);
    OnBoardSeatChanged(seat);
}

void BoardTable::Bind(engine::Binder& b) {
    GameTable::Bind(b);
    b.Ref("sitButton", sitButton);
    b.Ref("standButton", standButton);
    b.Ref("notice", notice);
    b.Ref("noticeText", noticeText);
    b.Operation("changeClientMode", &BoardTable::changeClientMode);
}

}  // namespace tables
