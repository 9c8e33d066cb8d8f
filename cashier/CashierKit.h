#pragma once

// What every cashier panel does the same way:
//
// Lists of copies are engine::RowList components (engine/ui/RowList.h) on
// the node that holds the list, each naming its hidden template; a row's
// texts are reached through its row view (engine::CellsRow, or the row's own
// view), never by their position in the tree:
//
//   telcoRows->Clear();
//   engine::CellsRow* row = telcoRows->AddRow<engine::CellsRow>();
//   row->SetCell(0, telco.name);
//
// Requests go through core::Request (core/ServerConnection.h): the handler
// is a member of the panel and runs only while the panel exists:
//
//   core::Request(*this, packet, &ExchangeControl::onHistory);
//
// The screen under a panel. A panel that closes tells the scene's screen
// through CashierHost, which the lobby and the slot screens implement;
// a scene without one (the table list, chess) is told nothing.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cashier/CashierText.h"
#include "core/AppUtils.h"
#include "core/IncomingPacket.h"
#include "core/OutgoingPacket.h"
#include "core/ServerConnection.h"
#include "engine/Log.h"
#include "engine/Object.h"

namespace engine {
class Component;
class Image;
class Node;
class Text;
class World;
}  // namespace engine

namespace cashier {

// ---- layout lists ----

// The entry `index` of a layout list, or null when the list is shorter or
// the entry is empty.
template <typename T>
T* EntryAt(const std::vector<engine::Ref<T>>& list, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < list.size()
               ? list[static_cast<std::size_t>(index)].Get()
               : nullptr;
}


// ---- confirmations ----

// The shell's confirm box with `text`; OK closes the box and runs `on_ok`.
void AskToConfirm(const std::string& text, std::function<void()> on_ok);

// ---- the screen under a panel ----

enum class CashierPanel { TopUp, CashOut, MoneyTransfer, FreeChip };

// Implemented by the screens that open cashier panels over themselves:
//   the lobby          top-up and cash-out: OpenRecharge(false); money
//                      transfer: OpenMoneyTransfer(false); free chips:
//                      OpenFreeChip(false) (each slides the lobby back in)
//   the Fish slot      top-up: FishGameControllUI::CloseRecharge (the click
//                      sound, the launcher button again, its four side pieces
//                      slide back)
//   the Chest slot     top-up: ChestControl::DoAction("closeRecharge") (the
//                      click sound, its pieces slide back in 0.35 s)
// The two slot screens fill in their part when they are built.
class CashierHost {
  public:
    virtual ~CashierHost() = default;
    // The panel has closed; the screen brings its own pieces back.
    virtual void OnCashierClosed(CashierPanel panel) = 0;
};

// Tells the active scene's host, if it has one, that `panel` closed.
void TellHostClosed(engine::World& world, CashierPanel panel);

// ---- gift codes ----

inline constexpr std::string_view kEnterGiftCodeText = "Vui lòng nhập giftcode";
// A code the wire cannot carry as typed (not plain ASCII, or too long).
inline constexpr std::string_view kInvalidGiftCodeText = "Mã quà tặng không hợp lệ";

// "Mã quà tặng " + code + " được " + verb + " thành công. Tài khoản của bạn
// được tặng " + amount + " Gold".
std::string GiftCodeRedeemedText(std::string_view code, std::string_view verb,
                                 std::int64_t amount);

// Redeems the gift code typed by the player: an empty code is refused with
// a message; otherwise "RECHARGE_BY_GIFT_CODE" goes out and the credited
// amount is shown with `verb` ("nạp" or "sử dụng"). The code is a bearer
// secret: it is sent and shown to the player, never logged.
template <typename T>
void RedeemGiftCode(T& owner, const std::string& code, std::string verb) {
    if (code.empty()) {
        core::AppUtils::ShowMessage(std::string(kEnterGiftCodeText), false);
        return;
    }
    if (!IsSendableAscii(code)) {
        core::AppUtils::ShowMessage(std::string(kInvalidGiftCodeText), false);
        return;
    }
    core::OutgoingPacket packet("RECHARGE_BY_GIFT_CODE");
    packet.WriteCommand();
    packet.WriteString(code);
    core::Request(owner, packet, [code, verb = std::move(verb)](T&, core::IncomingPacket& reply) {
        core::AppUtils::ShowMessage(GiftCodeRedeemedText(code, verb, reply.ReadInt64()), false);
    });
}

// ---- shared texts ----

// Digits grouped with "," when the text is plain digits, else as it stands.
std::string GroupedIfDigits(std::string_view text);

}  // namespace cashier
