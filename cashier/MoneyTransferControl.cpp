/*
 * Finds players by name, lets the user pick one as the receiver, and sends that player an amount
 * after a confirmation. Search and transfer meet in the Receiver field: a press on a result row
 * writes the nick there, and Transfer reads it back. SearchPlayer moves the current page number
 * before asking, and onSearchResult stores the neighbouring pages the server names. Closing has to
 * leave the form active and off to the right, because OnEnable slides it in but does not switch it
 * on.
 */
#include "cashier/MoneyTransferControl.h"

#include <algorithm>
#include <optional>

#include "cashier/CashierKit.h"
#include "cashier/CashierPackets.h"
#include "cashier/CashierText.h"
#include "cashier/TabSlide.h"
#include "core/AppUtils.h"
#include "core/IncomingPacket.h"
#include "core/OutgoingPacket.h"
#include "core/PlayerSearch.h"
#include "engine/Binder.h"
#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "shell/PlayerRow.h"

namespace cashier {
namespace {

constexpr std::size_t kPrevious = 0;
constexpr std::size_t kCurrent = 1;
constexpr std::size_t kNext = 2;
// Fallback handed to ValueAt for the case that the sprite list has no entry for the online or
// offline picture.
const std::string kNoTransferSprite;

}  // namespace

void MoneyTransferControl::Bind(engine::Binder& b) {
    b.List("rtfs", rtfs);
    b.List("ipfs", ipfs);
    b.List("gojs", gojs);
    b.Value("sprts", sprts);
    b.List("txts", txts);
    b.Ref("resultRows", resultRows);
    b.Operation("SearchPlayer", &MoneyTransferControl::SearchPlayer);
    b.Operation("OpenSearch", &MoneyTransferControl::OpenSearch);
    b.Operation("Transfer", &MoneyTransferControl::Transfer);
    b.Operation("Close", &MoneyTransferControl::Close);
}

// Problems are added to the caller's list rather than ending the check at the first, so one run
// can report several broken lists.
void MoneyTransferControl::CheckBindings(std::vector<engine::BindingProblem>& problems) const {
    engine::CheckNamedSlots("rtfs", rtfs, kTransferPartSlots, problems);
    engine::CheckNamedSlots("ipfs", ipfs, kTransferFieldSlots, problems);
    engine::CheckNamedValues("sprts", sprts, kTransferSpriteSlots, problems);
    engine::CheckNamedSlots("txts", txts, kTransferTextSlots, problems);
    if (!resultRows) problems.push_back({"resultRows", "the search results' row list is not bound"});
}

engine::Node* MoneyTransferControl::Rtf(TransferPart part) const {
    return engine::SlotOf(rtfs, part);
}
engine::InputField* MoneyTransferControl::Field(TransferField field) const {
    return engine::SlotOf(ipfs, field);
}
// A field that is not bound reads as empty text, which SearchPlayer and Transfer treat like a
// field left blank: they return without sending.
std::string MoneyTransferControl::FieldText(TransferField field) const {
    engine::InputField* input = Field(field);
    return input ? input->GetText() : std::string();
}
void MoneyTransferControl::ClearField(TransferField field) {
    if (engine::InputField* input = Field(field)) input->SetText("");
}
void MoneyTransferControl::ClearRows() {
    if (engine::RowList* rows = resultRows.Get()) rows->Clear();
}

void MoneyTransferControl::OnEnable() {
    closing_ = false;
    pageNumbers[kCurrent] = 1;
    // The search part is left out on purpose of this loop: resetSubPanels parks it at {0, 0} and
    // inactive, so it needs no slide.
    for (TransferPart part : {TransferPart::FrameA, TransferPart::FrameB, TransferPart::Form}) {
        SlideTo(Rtf(part), {0, 0}, kSlideSeconds);
    }
}

// ---- player search -----------------------------------------------------------------------

void MoneyTransferControl::SearchPlayer(const std::string& kind) {
    const std::string text = FieldText(TransferField::SearchText);
    if (text.empty()) return;
    if (kind == "pre") {
        // A neighbour below 1 means there is no such page. With previous 0, current 1 and next 2,
        // "pre" does nothing, while "next" makes 2 the current page and asks for it.
        if (pageNumbers[kPrevious] < 1) return;
        pageNumbers[kCurrent] = pageNumbers[kPrevious];
    } else if (kind == "next") {
        if (pageNumbers[kNext] < 1) return;
        pageNumbers[kCurrent] = pageNumbers[kNext];
    } else if (kind.empty()) {
        // An empty kind is a fresh search and starts from page 1. Any other unknown word leaves
        // the current page as it is and asks for it again.
        pageNumbers[kCurrent] = 1;
    }
    core::Request(*this, core::PlayerSearchRequest(text, pageNumbers[kCurrent]), &MoneyTransferControl::onSearchResult);
}

void MoneyTransferControl::onSearchResult(core::IncomingPacket& reply) {
    const PlayerSearchPage page = ReadPlayerSearchPage(reply);
    if (engine::Text* number = engine::SlotOf(txts, TransferText::PageNumber)) {
        number->SetText(std::to_string(pageNumbers[kCurrent]));
    }
    // Rows are appended below, so the last page's rows must go first. A reply with no players
    // leaves the list empty.
    ClearRows();
    engine::RowList* rows = resultRows.Get();
    engine::Ref<MoneyTransferControl> self(this);
    // The server may send more players than the list shows; the rest are dropped. With fewer, this
    // bound keeps the index inside page.players.
    const std::size_t shown = std::min(page.players.size(), static_cast<std::size_t>(kRowsShown));
    for (std::size_t i = 0; i < shown && rows; ++i) {
        const FoundPlayer& player = page.players[i];
        shell::PlayerRow* row = rows->AddRow<shell::PlayerRow>();
        if (!row) break;
        row->Show(core::AppUtils::Ellipsize(player.nick, kNickShown), player.online,
                  engine::ValueAt(sprts, player.online ? TransferSprite::Online : TransferSprite::Offline, kNoTransferSprite));
        // The row already shows its name and state; the avatar is loaded by a routine that runs on
        // this panel.
        StartRoutine(row->LoadAvatar(core::AppUtils::AvatarUrl("", player.avatar)));
        if (auto* button = row->GetNode().GetComponent<engine::Button>()) {
            // The nick is copied because page ends with this method. It is the full name, not the
            // shortened one on the row, since the transfer is sent to exactly what lands in the
            // Receiver field.
            button->OnClick().AddListener([self, nick = player.nick] {
                MoneyTransferControl* panel = self.Get();
                if (!panel) return;
                panel->ClearField(TransferField::SearchText);
                if (engine::InputField* receiver = panel->Field(TransferField::Receiver)) receiver->SetText(nick);
            });
        }
    }
    // Stored even when no row could be added, so the paging buttons follow the latest reply.
    pageNumbers[kPrevious] = page.previous_page;
    pageNumbers[kNext] = page.next_page;
}

void MoneyTransferControl::OpenSearch() {
    ClearField(TransferField::SearchText);
    ClearRows();
}

// ---- transfer ----------------------------------------------------------------------------

void MoneyTransferControl::Transfer() {
    const std::string nick = FieldText(TransferField::Receiver);
    const std::string amount_text = FieldText(TransferField::Amount);
    if (nick.empty() || amount_text.empty()) return;
    const std::optional<std::int64_t> amount = ParseAmount(amount_text);
    // Text that does not parse and amounts of 0 or less get the same message; a blank field has
    // already returned silently above.
    if (!amount || *amount <= 0) {
        core::AppUtils::ShowMessage(kInvalidAmountText, false);
        return;
    }
    // sendTransfer writes the nick with WriteString, not WriteUnicodeString, so an unsuitable name
    // is stopped before the player is asked to confirm.
    if (!IsSendableAscii(nick)) {
        core::AppUtils::ShowMessage(kInvalidNickText, false);
        return;
    }
    engine::Ref<MoneyTransferControl> self(this);
    // The nick and amount are captured by value: what is sent is what the question named, even if
    // the fields change while it is open.
    AskToConfirm(
        "Bạn có chắc chắn muốn chuyển " + core::AppUtils::GroupDigits(std::to_string(*amount)) +
            " Man cho tài khoản " + nick + "?",
        [self, nick, value = *amount] {
            if (MoneyTransferControl* panel = self.Get()) panel->sendTransfer(nick, value);
        });
}

void MoneyTransferControl::sendTransfer(const std::string& nick, std::int64_t amount) {
    core::OutgoingPacket packet("TRANSFER");
    packet.WriteCommand();
    packet.WriteString(nick);
    packet.WriteInt64(amount);
    core::Request(*this, packet, [nick, amount](MoneyTransferControl& panel, core::IncomingPacket&) {
        core::AppUtils::ShowMessage("Bạn đã chuyển thành công " +
                                        core::AppUtils::GroupDigits(std::to_string(amount)) +
                                        " Man cho tài khoản " + nick,
                                    false);
        // The receiver stays filled in for another transfer to the same player. Emptying the
        // amount keeps a second press from repeating this one, as Transfer returns on a blank
        // amount.
        panel.ClearField(TransferField::Amount);
    });
}

// ---- closing -----------------------------------------------------------------------------

void MoneyTransferControl::Close() {
    if (closing_) return;
    closing_ = true;
    engine::Ref<MoneyTransferControl> self(this);
    // Only this frame's slide reports the end of closing; adding onClosed to another slide would
    // tell the host twice.
    SlideTo(Rtf(TransferPart::FrameA), TabSlide::kHeaderUp, kSlideSeconds, [self] {
        if (MoneyTransferControl* panel = self.Get()) panel->onClosed();
    });
    SlideTo(Rtf(TransferPart::FrameB), TabSlide::kHeaderUp, kSlideSeconds);
    engine::Node* form = Rtf(TransferPart::Form);
    // Whichever of the two pages is in use slides out. The form ends where the next OnEnable
    // expects it; leaving from the search page needs resetSubPanels to restore that arrangement.
    if (form && form->ActiveSelf()) {
        SlideTo(form, TabSlide::kRightOut, kSlideSeconds);
    } else {
        SlideTo(Rtf(TransferPart::Search), TabSlide::kRightOut, kSlideSeconds, [self] {
            if (MoneyTransferControl* panel = self.Get()) panel->resetSubPanels();
        });
    }
}

// Puts the form back as the page to open with, waiting off to the right, and hides the search page
// at its resting place.
void MoneyTransferControl::resetSubPanels() {
    if (engine::Node* form = Rtf(TransferPart::Form)) {
        form->SetAnchoredPosition(TabSlide::kRightOut);
        form->SetActive(true);
    }
    if (engine::Node* search = Rtf(TransferPart::Search)) {
        search->SetAnchoredPosition({0, 0});
        search->SetActive(false);
    }
}

void MoneyTransferControl::onClosed() {
    closing_ = false;
    // The next opening starts with a blank form, so an old amount or receiver cannot be sent by
    // habit.
    ClearField(TransferField::Amount);
    ClearField(TransferField::Receiver);
    GetNode().SetActive(false);
    TellHostClosed(GetWorld(), CashierPanel::MoneyTransfer);
}

}  // namespace cashier
