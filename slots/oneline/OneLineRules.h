#pragma once

// The one-line slot's wire and rules, apart from any screen:
//
//   GUMMY.GET_INFO   (join) -> Byte n, n x Int32 bet level
//   GUMMY.START      Int32 bet, Unicode "bee"
//                    -> Unicode item ("a-c-g": three symbol letters),
//                       Int32 totalMoney, Unicode positionWin ("0-1-2",
//                       "0-1", "1" or ""), Byte bigWin, Byte jackpot
//                       (each 1 for yes, anything else no)
//   GUMMY.GLORY_BOARD -> Byte n, n x Unicode "time|account|bet|win|jackpot|bigwin"
//   MATCH.HISTORY    Unicode "bee", Byte 1, Unicode "", Unicode ""
//                    -> Byte n, n x (Int64 id, Unicode time, Unicode -,
//                       Unicode bet, change, balance)
//
// Every reply is outside input. The readers throw core::PacketError for a
// frame cut short, a negative count, more levels than a slot offers, a bet
// level not above 0, a negative win, an item of fewer than three symbols or a
// positionWin that does not name winning places 0 to 2. A symbol letter
// outside "a" to "h" is not an error: it shows the first picture, as does a
// letter whose picture the layout lacks.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/IncomingPacket.h"
#include "core/OutgoingPacket.h"

namespace slots::oneline {

inline constexpr std::string_view kGameCode = "bee";
inline constexpr std::size_t kReels = 3;
inline constexpr std::size_t kMaxBetLevels = 16;

// The symbol number of a symbol letter: its first character, upper or lower
// case, "a" 0 to "h" 7; any other text 0.
int lookTable(std::string_view letter);
// The picture shown for symbol `symbol` among `pictures` pictures: its own,
// or the first when there is no such picture.
std::size_t PictureOf(int symbol, std::size_t pictures);

// The three symbol numbers of an item text; nothing for fewer than three parts.
std::optional<std::array<int, kReels>> ParseItems(std::string_view item);

// The winning places of a positionWin text, -1 for none: "" none, "1" the
// middle one, "0-1" the first two, "0-1-2" all three. Nothing for a text
// that names anything else (a place outside 0 to 2, a part that is not a
// whole number, more than three parts).
std::optional<std::array<int, kReels>> ParseWinPositions(std::string_view text);

struct SpinResult {
    std::string item;
    std::int64_t totalMoney = 0;
    std::string positionWin;
    bool bigWin = false;
    bool jackpot = false;
};

std::vector<std::int64_t> ReadBetLevels(core::IncomingPacket& reply);
SpinResult ReadSpinResult(core::IncomingPacket& reply);

// The fields of GUMMY.START and of the slot's MATCH.HISTORY, behind the id.
void WriteSpin(core::OutgoingPacket& packet, std::int32_t bet);
void WriteHistoryQuery(core::OutgoingPacket& packet);

// The server's side, for the tests and the peer's scenarios.
std::vector<std::uint8_t> BetLevelsReply(const std::vector<std::int32_t>& levels);
std::vector<std::uint8_t> SpinReply(const SpinResult& result);

}  // namespace slots::oneline
