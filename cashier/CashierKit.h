#pragma once

// What every cashier panel does the same way:
//
// Lists built from a template. Each list's template lies inactive under the
// node that holds the list; an entry is a copy of it beside it. A list is
// cleared by destroying every sibling of the template whose name differs
// from the template's, so the template itself stays:
//
//   ClearCopies(row_template);
//   engine::Node* row = MakeCopy(row_template);   // inactive until filled
//   SetTextAt(row, 0, "1");
//   row->SetActive(true);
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

#include <functional>
#include <string>
#include <string_view>
#include <utility>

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

// ---- template lists ----

void ClearCopies(engine::Node* template_node);
// A copy of the template beside it, left inactive for the caller to fill;
// null when there is no template.
engine::Node* MakeCopy(engine::Node* template_node);
// The copy's text components in tree order, inactive ones included.
engine::Text* TextAt(engine::Node* copy, std::size_t index);
void SetTextAt(engine::Node* copy, std::size_t index, std::string text);

// ---- the screen under a panel ----

enum class CashierPanel { TopUp, CashOut, MoneyTransfer, FreeChip };

// Implemented by the screens that open cashier panels over themselves: the
// lobby (every panel), the Fish and the Chest slot screens (top-up).
class CashierHost {
  public:
    virtual ~CashierHost() = default;
    // The panel has closed; the screen brings its own pieces back.
    virtual void OnCashierClosed(CashierPanel panel) = 0;
};

// Tells the active scene's host, if it has one, that `panel` closed.
void TellHostClosed(engine::World& world, CashierPanel panel);

// ---- shared texts ----

inline constexpr std::string_view kEnterGiftCodeText = "Vui lòng nhập giftcode";

// Digits grouped with "," when the text is plain digits, else as it stands.
std::string GroupedIfDigits(std::string_view text);

}  // namespace cashier
