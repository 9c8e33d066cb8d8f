#pragma once

// The Mau Binh table's own request: SUBMIT, the player's three rows. The
// writer is the client's; the reader is the local peer's, so both sides
// speak one codec.
//
//   SUBMIT: int8 3 (the number of rows), then each row, back to front, as a
//   byte list (16-bit count, one byte per card id).

#include <optional>

#include "tables/maubinh/MauBinhRows.h"

namespace core {
class IncomingPacket;
class OutgoingPacket;
}  // namespace core

namespace tables::maubinh {

void WriteSubmit(core::OutgoingPacket& packet, const MauBinhRowCards& rows);
// Null for a count other than 3 (a short frame throws, as every read does).
std::optional<MauBinhRowCards> ReadSubmit(core::IncomingPacket& packet);

}  // namespace tables::maubinh
