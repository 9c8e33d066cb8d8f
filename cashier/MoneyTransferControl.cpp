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
#include "engine/Binder.h"
#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace cashier {
namespace {

constexpr int kFrameA = 0;
constexpr int kFrameB = 1;
constexpr int kForm = 2;
constexpr int kSearch = 3;
constexpr int kReceiver = 0;
constexpr int kAmount = 1;
constexpr int kSearchText = 2;
constexpr int kRowTemplate = 0;
constexpr int kPageText = 0;
constexpr std::size_t kPrevious = 0;
constexpr std::size_t kCurrent = 1;
constexpr std::size_t kNext = 2;

engine::Node* ChildAt(engine::Node* node, std::size_t index) {
    return node && index < node->Children().size() ? node->Children()[index].get() : nullptr;
}

}  // namespace

void MoneyTransferControl::Bind(engine::Binder& b) {
    b.List("rtfs", rtfs);
    b.List("ipfs", ipfs);
    b.List("gojs", gojs);
    b.Value("sprts", sprts);
    b.List("txts", txts);
    b.Operation("SearchPlayer", &MoneyTransferControl::SearchPlayer);
    b.Operation("OpenSearch", &MoneyTransferControl::OpenSearch);
    b.Operation("Transfer", &MoneyTransferControl::Transfer);
    b.Operation("Close", &MoneyTransferControl::Close);
}

engine::Node* MoneyTransferControl::Rtf(int index) const {
    return EntryAt(rtfs, index);
}
engine::InputField* MoneyTransferControl::Field(int index) const {
    return EntryAt(ipfs, index);
}
std::string MoneyTransferControl::FieldText(int index) const {
    engine::InputField* field = Field(index);
    return field ? field->GetText() : std::string();
}
void MoneyTransferControl::ClearField(int index) {
    if (engine::InputField* field = Field(index)) field->SetText("");
}
void MoneyTransferControl::ClearRows() {
    ClearCopies(EntryAt(gojs, kRowTemplate));
}

void MoneyTransferControl::OnEnable() {
    closing_ = false;
    pageNumbers[kCurrent] = 1;
    for (int part : {kFrameA, kFrameB, kForm}) SlideTo(Rtf(part), {0, 0}, kSlideSeconds);
}

// ---- player search -----------------------------------------------------------------------

void MoneyTransferControl::SearchPlayer(const std::string& kind) {
    const std::string text = FieldText(kSearchText);
    if (text.empty()) return;
    if (kind == "pre") {
        if (pageNumbers[kPrevious] < 1) return;
        pageNumbers[kCurrent] = pageNumbers[kPrevious];
    } else if (kind == "next") {
        if (pageNumbers[kNext] < 1) return;
        pageNumbers[kCurrent] = pageNumbers[kNext];
    } else if (kind.empty()) {
        pageNumbers[kCurrent] = 1;
    }
    core::OutgoingPacket packet("FRIEND.LIST");
    packet.WriteCommand();
    packet.WriteByte(0);
    packet.WriteUnicodeString(text);
    packet.WriteInt16(pageNumbers[kCurrent]);
    core::Request(*this, packet, &MoneyTransferControl::onSearchResult);
}

void MoneyTransferControl::onSearchResult(core::IncomingPacket& reply) {
    const PlayerSearchPage page = ReadPlayerSearchPage(reply);
    if (engine::Text* number = EntryAt(txts, kPageText)) {
        number->SetText(std::to_string(pageNumbers[kCurrent]));
    }
    ClearRows();
    engine::Node* row_template = EntryAt(gojs, kRowTemplate);
    engine::Ref<MoneyTransferControl> self(this);
    const std::size_t shown = std::min(page.players.size(), static_cast<std::size_t>(kRowsShown));
    for (std::size_t i = 0; i < shown; ++i) {
        const FoundPlayer& player = page.players[i];
        engine::Node* row = MakeCopy(row_template);
        if (!row) break;
        if (engine::Node* marker = ChildAt(row, 2)) {
            if (auto* image = marker->GetComponent<engine::Image>()) {
                const std::size_t sprite = player.online ? 0 : 1;
                if (sprite < sprts.size()) image->SetSprite(sprts[sprite]);
            }
        }
        if (engine::Node* avatar = ChildAt(ChildAt(row, 0), 0)) {
            if (auto* image = avatar->GetComponent<engine::Image>()) {
                StartRoutine(core::AppUtils::LoadImage(
                    engine::Ref<engine::Image>(image),
                    core::AppUtils::AvatarUrl("", player.avatar), false, false));
            }
        }
        SetTextAt(row, 0, core::AppUtils::Ellipsize(player.nick, kNickShown));
        SetTextAt(row, 1, player.online ? "Online" : "Offline");
        if (auto* button = row->GetComponent<engine::Button>()) {
            button->OnClick().AddListener([self, nick = player.nick] {
                MoneyTransferControl* panel = self.Get();
                if (!panel) return;
                panel->ClearField(kSearchText);
                if (engine::InputField* receiver = panel->Field(kReceiver)) receiver->SetText(nick);
            });
        }
        row->SetActive(true);
    }
    pageNumbers[kPrevious] = page.previous_page;
    pageNumbers[kNext] = page.next_page;
}

void MoneyTransferControl::OpenSearch() {
    ClearField(kSearchText);
    ClearRows();
}

// ---- transfer ----------------------------------------------------------------------------

void MoneyTransferControl::Transfer() {
    const std::string nick = FieldText(kReceiver);
    const std::string amount_text = FieldText(kAmount);
    if (nick.empty() || amount_text.empty()) return;
    const std::optional<std::int64_t> amount = ParseAmount(amount_text);
    if (!amount || *amount <= 0) {
        core::AppUtils::ShowMessage(kInvalidAmountText, false);
        return;
    }
    if (!IsSendableAscii(nick)) {
        core::AppUtils::ShowMessage(kInvalidNickText, false);
        return;
    }
    engine::Ref<MoneyTransferControl> self(this);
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
        panel.ClearField(kAmount);
    });
}

// ---- closing -----------------------------------------------------------------------------

void MoneyTransferControl::Close() {
    if (closing_) return;
    closing_ = true;
    engine::Ref<MoneyTransferControl> self(this);
    SlideTo(Rtf(kFrameA), TabSlide::kHeaderUp, kSlideSeconds, [self] {
        if (MoneyTransferControl* panel = self.Get()) panel->onClosed();
    });
    SlideTo(Rtf(kFrameB), TabSlide::kHeaderUp, kSlideSeconds);
    engine::Node* form = Rtf(kForm);
    if (form && form->ActiveSelf()) {
        SlideTo(form, TabSlide::kRightOut, kSlideSeconds);
    } else {
        SlideTo(Rtf(kSearch), TabSlide::kRightOut, kSlideSeconds, [self] {
            if (MoneyTransferControl* panel = self.Get()) panel->resetSubPanels();
        });
    }
}

void MoneyTransferControl::resetSubPanels() {
    if (engine::Node* form = Rtf(kForm)) {
        form->SetAnchoredPosition(TabSlide::kRightOut);
        form->SetActive(true);
    }
    if (engine::Node* search = Rtf(kSearch)) {
        search->SetAnchoredPosition({0, 0});
        search->SetActive(false);
    }
}

void MoneyTransferControl::onClosed() {
    closing_ = false;
    ClearField(kAmount);
    ClearField(kReceiver);
    GetNode().SetActive(false);
    TellHostClosed(GetWorld(), CashierPanel::MoneyTransfer);
}

}  // namespace cashier
