#include "cashier/ExchangeControl.h"

#include <algorithm>
#include <array>

#include "cashier/CashierKit.h"
#include "cashier/CashierPackets.h"
#include "cashier/Telcos.h"
#include "cashier/ToggleController.h"
#include "core/AppUtils.h"
#include "core/IncomingPacket.h"
#include "core/OutgoingPacket.h"
#include "engine/Binder.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace cashier {
namespace {

// ecTogs, in the order the layout lists them.
constexpr std::array<const char*, 5> kTabKeys{"CARD", "HIS", "LIST", "RULE", "SHOP"};
constexpr int kShopToggle = 4;
// ecRtfs
constexpr int kFrameA = 0;
constexpr int kFrameB = 1;
// ecGojs templates
constexpr int kTelcoTemplate = 2;
constexpr int kValueTemplate = 3;
constexpr int kRequestTemplate = 5;
constexpr int kExchangeTemplate = 7;
constexpr int kPolicyTemplate = 8;
// rcSprList, rcTxtList, rcIpfList
constexpr std::size_t kCancelFace = 3;
constexpr int kPolicyNote = 0;
constexpr int kGiftCodeField = 2;

constexpr float kFrameSeconds = 0.35f;
constexpr int kThirdTextFontSize = 30;

std::string PolicyCell(const std::string& text) {
    return text == ExchangeControl::kCannotExchange ? ExchangeControl::kNotAvailable : text;
}

}  // namespace

// One tab: its page, the companion switched on with it, where the page
// slides, and what is asked for once it is in place ("" for nothing).
struct ExchangeControl::Tab {
    const char* key;
    int page;
    int companion;
    engine::Vec2 target;
    const char* data;
};

const ExchangeControl::Tab* ExchangeControl::FindTab(const std::string& key) {
    static constexpr std::array<Tab, 5> kTabs{{
        {"CARD", 3, 1, {140, 0}, "CARD"},
        {"HIS", 4, 4, {0, 0}, "HIS"},
        {"LIST", 5, 6, {0, 0}, "LIST"},
        {"RULE", 2, 0, {0, 0}, "POLICY"},
        {"SHOP", 6, 9, {0, 0}, ""},
    }};
    for (const Tab& tab : kTabs) {
        if (key == tab.key) return &tab;
    }
    return nullptr;
}

void ExchangeControl::Bind(engine::Binder& b) {
    b.List("ecTogs", ecTogs);
    b.List("ecRtfs", ecRtfs);
    b.List("ecGojs", ecGojs);
    b.Value("rcSprList", rcSprList);
    b.Value("neutralTelcoSprite", neutralTelcoSprite);
    b.List("rcTxtList", rcTxtList);
    b.List("rcIpfList", rcIpfList);
    b.Operation("changeContent", &ExchangeControl::changeContent);
    b.Operation("showExcharge", &ExchangeControl::showExcharge);
    b.Operation("doAction", &ExchangeControl::doAction);
    b.Verbs("doAction", {"gift"});
}

engine::Node* ExchangeControl::Rtf(int index) const {
    return EntryAt(ecRtfs, index);
}
engine::Node* ExchangeControl::Goj(int index) const {
    return EntryAt(ecGojs, index);
}

int ExchangeControl::shownIndex() const {
    engine::Node* shown = slide_.Shown();
    if (!shown) return -1;
    for (std::size_t i = 0; i < ecRtfs.size(); ++i) {
        if (ecRtfs[i].Get() == shown) return static_cast<int>(i);
    }
    return -1;
}

// ---- opening and tabs ------------------------------------------------------------------

void ExchangeControl::OnEnable() {
    slide_ = TabSlide(this);
    closing_ = false;
    engine::Ref<ExchangeControl> self(this);
    for (std::size_t i = 0; i < kTabKeys.size(); ++i) {
        engine::Toggle* toggle = EntryAt(ecTogs, static_cast<int>(i));
        if (!toggle) continue;
        toggle->OnValueChanged().RemoveAllListeners();
        toggle->OnValueChanged().AddListener([self, i](bool on) {
            ExchangeControl* panel = self.Get();
            if (!panel || !on) return;
            panel->changeContent(kTabKeys[i]);
            // The chosen tab cannot be chosen again.
            for (std::size_t other = 0; other < panel->ecTogs.size(); ++other) {
                if (engine::Toggle* tab = panel->ecTogs[other].Get()) tab->SetInteractable(other != i);
            }
        });
    }
    currentTab_.clear();
    openPanel();
}

void ExchangeControl::openPanel() {
    SlideTo(Rtf(kFrameB), {0, 0}, kFrameSeconds);
    SlideTo(Rtf(kFrameA), {0, 0}, kFrameSeconds);
    changeContent("CARD");
}

void ExchangeControl::changeContent(const std::string& key) {
    if (key == currentTab_ || closing_) return;
    const Tab* tab = FindTab(key);
    if (!tab) {
        engine::Log::Warning("The cash-out panel has no tab \"" + key + "\"");
        return;
    }
    currentTab_ = key;
    const auto index = static_cast<int>(std::find(kTabKeys.begin(), kTabKeys.end(), key) -
                                        kTabKeys.begin());
    if (engine::Toggle* toggle = EntryAt(ecTogs, index)) {
        toggle->SetIsOn(true);
        if (auto* label = toggle->GetComponent<ToggleController>()) label->ChangeFont();
    }
    if (key == "CARD") selectedTelco_.clear();
    if (engine::Node* companion = Goj(tab->companion)) companion->SetActive(true);
    engine::Ref<ExchangeControl> self(this);
    slide_.SwitchTo(Rtf(tab->page), tab->target, [self, data = std::string(tab->data)] {
        if (ExchangeControl* panel = self.Get(); panel && !data.empty()) panel->requestData(data);
    });
}

void ExchangeControl::requestData(const std::string& kind) {
    if (kind == "CARD") {
        core::OutgoingPacket packet("CASH_OUT.GET_DATA");
        packet.WriteCommand();
        core::Request(*this, packet, &ExchangeControl::onCashOutData);
    } else if (kind == "HIS") {
        core::OutgoingPacket packet("CASH_OUT.GET_HISTORY");
        packet.WriteCommand();
        packet.WriteByte(1);
        core::Request(*this, packet, &ExchangeControl::onHistory);
    } else if (kind == "LIST") {
        core::OutgoingPacket packet("CASH_OUT.GET_HISTORY_ALL");
        packet.WriteCommand();
        packet.WriteByte(1);
        core::Request(*this, packet, &ExchangeControl::onHistoryAll);
    } else if (kind == "POLICY") {
        ClearCopies(Goj(kPolicyTemplate));
        core::OutgoingPacket packet("CASH_OUT.GET_POLICY");
        packet.WriteCommand();
        core::Request(*this, packet, &ExchangeControl::onPolicy);
    }
}

// ---- the catalogue and the exchange ---------------------------------------------------

std::string ExchangeControl::telcoSprite(const std::string& code) const {
    if (const TelcoLook* look = FindTelcoLook(code)) {
        if (static_cast<std::size_t>(look->logo) < rcSprList.size()) {
            return rcSprList[static_cast<std::size_t>(look->logo)];
        }
    }
    return neutralTelcoSprite;
}

void ExchangeControl::onCashOutData(core::IncomingPacket& reply) {
    const CashOutCatalogue catalogue = ReadCashOutCatalogue(reply);
    telcoCodes_.clear();
    valueButtons_.clear();
    telcoNames_.clear();
    engine::Node* telco_template = Goj(kTelcoTemplate);
    ClearCopies(telco_template);
    engine::Ref<ExchangeControl> self(this);
    for (std::size_t i = 0; i < catalogue.telcos.size(); ++i) {
        const CashOutTelco& telco = catalogue.telcos[i];
        telcoNames_[telco.code] = telco.name;
        telcoCodes_.push_back(telco.code);
        engine::Node* copy = MakeCopy(telco_template);
        if (!copy) continue;
        if (engine::Image* image = copy->GetComponent<engine::Image>()) {
            image->SetSprite(telcoSprite(telco.code));
        }
        if (const TelcoLook* look = FindTelcoLook(telco.code)) {
            if (engine::Text* label = TextAt(copy, 0)) {
                label->SetText(telco.name);
                label->SetColor(look->label);
            }
        }
        if (engine::Toggle* toggle = copy->GetComponent<engine::Toggle>()) {
            // The first is on before it listens, so turning it on chooses nothing by itself.
            toggle->SetIsOnWithoutNotify(i == 0);
            toggle->OnValueChanged().AddListener([self, code = telco.code](bool on) {
                if (ExchangeControl* panel = self.Get(); panel && on) panel->selectTelco(code);
            });
        }
        copy->SetActive(true);
    }
    engine::Node* value_template = Goj(kValueTemplate);
    ClearCopies(value_template);
    for (const CashOutValue& value : catalogue.values) {
        engine::Node* button = MakeCopy(value_template);
        if (!button) continue;
        SetTextAt(button, 0, core::AppUtils::GroupDigits(std::to_string(value.price)) + " Gold");
        SetTextAt(button, 1, core::AppUtils::GroupDigits(std::to_string(value.face)) + " VND");
        if (engine::Button* click = button->GetComponent<engine::Button>()) {
            click->OnClick().AddListener([self, face = value.face, price = value.price] {
                if (ExchangeControl* panel = self.Get()) panel->confirmExchange(face, price);
            });
        }
        valueButtons_.push_back({value.face, value.price, engine::Ref<engine::Node>(button)});
        button->SetActive(true);
    }
    if (!telcoCodes_.empty()) selectTelco(telcoCodes_.front());
}

void ExchangeControl::selectTelco(const std::string& code) {
    if (code == selectedTelco_) return;
    selectedTelco_ = code;
    for (const ValueButton& button : valueButtons_) {
        if (engine::Node* node = button.node.Get()) {
            engine::Tweens::ShakeScale(node, 0.25f, 1.0f, 10, 90, engine::ShakeFade::Out);
        }
    }
}

void ExchangeControl::confirmExchange(std::int64_t face, std::int64_t price) {
    if (selectedTelco_.empty()) return;
    const std::string telco = selectedTelco_;
    const std::string text = "Bạn có chắc chắn muốn dùng " + core::AppUtils::FormatNumber(price) +
                             " Gold đổi thẻ " + telcoNames_[telco] + "\nmệnh giá " +
                             std::to_string(face) + "VND?";
    engine::Ref<ExchangeControl> self(this);
    AskToConfirm(text, [self, telco, face] {
        ExchangeControl* panel = self.Get();
        if (!panel) return;
        core::OutgoingPacket packet("CASH_OUT.EXCHANGE_ITEM");
        packet.WriteCommand();
        packet.WriteString(telco);
        // The catalogue gave the face value in 32 bits, so it goes back in them.
        packet.WriteInt32(static_cast<std::int32_t>(face));
        core::Request(*panel, packet, [](ExchangeControl&, core::IncomingPacket& reply) {
            core::AppUtils::ShowMessage(reply.ReadUnicodeString(), false);
        });
    });
}

// ---- own requests, all exchanges, policy -------------------------------------------------

void ExchangeControl::onHistory(core::IncomingPacket& reply) {
    const std::vector<CashOutRequest> requests = ReadCashOutRequests(reply);
    engine::Node* row_template = Goj(kRequestTemplate);
    ClearCopies(row_template);
    engine::Ref<ExchangeControl> self(this);
    for (std::size_t i = 0; i < requests.size(); ++i) {
        const CashOutRequest& request = requests[i];
        engine::Node* row = MakeCopy(row_template);
        if (!row) continue;
        SetTextAt(row, 0, std::to_string(i + 1));
        SetTextAt(row, 1, request.card);
        SetTextAt(row, 2, request.status);
        SetTextAt(row, 3, request.third);
        if (engine::Text* third = TextAt(row, 3)) third->SetFontSize(kThirdTextFontSize);
        if (engine::Button* button = row->GetComponentInChildren<engine::Button>(true)) {
            engine::Node& button_node = button->GetNode();
            if (request.status.find(kCancelledMark) != std::string::npos) {
                button_node.SetActive(false);
            } else if (request.detail.empty()) {
                if (engine::Image* face = button_node.GetComponent<engine::Image>();
                    face && kCancelFace < rcSprList.size()) {
                    face->SetSprite(rcSprList[kCancelFace]);
                }
                if (auto* label = button_node.GetComponentInChildren<engine::Text>(true)) {
                    label->SetText(kCancelLabel);
                }
                button->OnClick().AddListener(
                    [self, row_ref = engine::Ref<engine::Node>(row), card = request.card,
                     id = request.id] {
                        if (ExchangeControl* panel = self.Get())
                            panel->confirmCancel(row_ref.Get(), card, id);
                    });
            } else {
                button->OnClick().AddListener([detail = request.detail] {
                    core::AppUtils::ShowMessage(detail, false);
                });
            }
        }
        row->SetActive(true);
    }
}

void ExchangeControl::confirmCancel(engine::Node* row, const std::string& card, std::int32_t id) {
    engine::Ref<ExchangeControl> self(this);
    engine::Ref<engine::Node> row_ref(row);
    AskToConfirm(
        "Bạn có chắc chắn muốn hủy yêu cầu đổi thưởng thẻ " + card + " không?",
        [self, row_ref, id] {
            ExchangeControl* panel = self.Get();
            if (!panel) return;
            core::OutgoingPacket packet("CASH_OUT.CANCEL");
            packet.WriteCommand();
            packet.WriteInt32(id);
            core::Request(*panel, packet, [row_ref](ExchangeControl&, core::IncomingPacket& reply) {
                core::AppUtils::ShowMessage(reply.ReadUnicodeString(), false);
                engine::Node* cancelled = row_ref.Get();
                if (!cancelled) return;
                SetTextAt(cancelled, 2, kCancelledText);
                if (auto* button = cancelled->GetComponentInChildren<engine::Button>(true)) {
                    button->GetNode().SetActive(false);
                }
            });
        });
}

void ExchangeControl::onHistoryAll(core::IncomingPacket& reply) {
    const std::vector<std::vector<std::string>> rows = ReadTextRows(reply, 4, "exchanges");
    engine::Node* row_template = Goj(kExchangeTemplate);
    ClearCopies(row_template);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        engine::Node* row = MakeCopy(row_template);
        if (!row) continue;
        SetTextAt(row, 0, std::to_string(i + 1));
        for (std::size_t text = 0; text < 4; ++text) SetTextAt(row, text + 1, rows[i][text]);
        row->SetActive(true);
    }
}

void ExchangeControl::onPolicy(core::IncomingPacket& reply) {
    const CashOutPolicy policy = ReadCashOutPolicy(reply);
    if (engine::Text* note = EntryAt(rcTxtList, kPolicyNote)) note->SetText(policy.note);
    engine::Node* row_template = Goj(kPolicyTemplate);
    ClearCopies(row_template);
    for (const std::vector<std::string>& cells : policy.rows) {
        engine::Node* row = MakeCopy(row_template);
        if (!row) continue;
        SetTextAt(row, 0, cells[0]);
        SetTextAt(row, 1, cells[1]);
        SetTextAt(row, 2, PolicyCell(cells[2]));
        SetTextAt(row, 3, PolicyCell(cells[3]));
        SetTextAt(row, 4, cells[4] == "-1" ? std::string(kNotAvailable) : cells[4] + "%");
        row->SetActive(true);
    }
}

// ---- gift code, closing -------------------------------------------------------------------

void ExchangeControl::doAction(const std::string& kind) {
    if (kind == "gift") {
        engine::InputField* field = EntryAt(rcIpfList, kGiftCodeField);
        RedeemGiftCode(*this, field ? field->GetText() : std::string(), "sử dụng");
    }
}

void ExchangeControl::showExcharge(bool show) {
    if (show || closing_) return;
    closing_ = true;
    for (int i = 0; i < kShopToggle; ++i) {
        if (engine::Toggle* toggle = EntryAt(ecTogs, i)) toggle->SetIsOn(false);
    }
    engine::Ref<ExchangeControl> self(this);
    slide_.Close({Rtf(kFrameA), Rtf(kFrameB)}, [self] {
        if (ExchangeControl* panel = self.Get()) panel->onClosed();
    });
}

void ExchangeControl::onClosed() {
    closing_ = false;
    GetNode().SetActive(false);
    TellHostClosed(GetWorld(), CashierPanel::CashOut);
}

}  // namespace cashier
