/*
 * Runs the cash-out panel. OnEnable wires the tab toggles and opens the card tab; changeContent
 * switches pages through slide_, and once a page is in place requestData sends the tab's request,
 * whose handler reads the whole reply and rebuilds the page's rows. Exchanging and cancelling ask
 * through AskToConfirm first and send after OK. currentTab_, selectedTelco_ and closing_ carry the
 * state between these steps, and callbacks hold an engine::Ref to the panel because it may be gone
 * when they run. Closing goes from showExcharge through the slide to onClosed, which hides the
 * panel and tells the screen beneath.
 */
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

// The tabs' keys in ExchangeTab order.
constexpr std::array<const char*, 5> kTabKeys{"CARD", "HIS", "LIST", "RULE", "SHOP"};
const std::string kNoSprite;

constexpr float kFrameSeconds = 0.35f;
constexpr int kThirdTextFontSize = 30;

// The whole cell must equal kCannotExchange to be replaced; a cell that merely contains it is
// shown as it came.
std::string PolicyCell(const std::string& text) {
    return text == ExchangeControl::kCannotExchange ? ExchangeControl::kNotAvailable : text;
}

}  // namespace

// One tab: its page, the companion switched on with it, where the page
// slides, and what is asked for once it is in place ("" for nothing).
struct ExchangeControl::Tab {
    const char* key;
    ExchangePart page;
    ExchangeObject companion;
    engine::Vec2 target;
    const char* data;
};

// Looks the key up in a static table, so the returned pointer stays valid for the life of the
// program; an unknown key gives null. The keys here must be the same as in kTabKeys, because
// changeContent finds the page in this table but the toggle's index in the other.
const ExchangeControl::Tab* ExchangeControl::FindTab(const std::string& key) {
    static constexpr std::array<Tab, 5> kTabs{{
        {"CARD", ExchangePart::CardPage, ExchangeObject::CardCompanion, {140, 0}, "CARD"},
        {"HIS", ExchangePart::HistoryPage, ExchangeObject::HistoryCompanion, {0, 0}, "HIS"},
        {"LIST", ExchangePart::ListPage, ExchangeObject::ListCompanion, {0, 0}, "LIST"},
        {"RULE", ExchangePart::RulePage, ExchangeObject::RuleCompanion, {0, 0}, "POLICY"},
        {"SHOP", ExchangePart::ShopPage, ExchangeObject::ShopCompanion, {0, 0}, ""},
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
    b.Ref("requestRows", requestRows);
    b.Ref("exchangeRows", exchangeRows);
    b.Ref("policyRows", policyRows);
    b.Ref("telcoRows", telcoRows);
    b.Ref("valueRows", valueRows);
    b.Operation("changeContent", &ExchangeControl::changeContent);
    b.Operation("showExcharge", &ExchangeControl::showExcharge);
    b.Operation("doAction", &ExchangeControl::doAction);
    // This list matches the one kind doAction acts on; a new kind there needs its verb here too.
    b.Verbs("doAction", {"gift"});
}

void ExchangeControl::CheckBindings(std::vector<engine::BindingProblem>& problems) const {
    engine::CheckNamedSlots("ecTogs", ecTogs, kExchangeTabSlots, problems);
    engine::CheckNamedSlots("ecRtfs", ecRtfs, kExchangePartSlots, problems);
    engine::CheckNamedSlots("ecGojs", ecGojs, kExchangeObjectSlots, problems);
    engine::CheckNamedValues("rcSprList", rcSprList, kExchangeSpriteSlots, problems);
    engine::CheckNamedSlots("rcTxtList", rcTxtList, kExchangeTextSlots, problems);
    engine::CheckNamedSlots("rcIpfList", rcIpfList, kExchangeFieldSlots, problems);
    for (const auto& [rows, name] : {std::pair{&requestRows, "requestRows"}, std::pair{&exchangeRows, "exchangeRows"},
                                     std::pair{&policyRows, "policyRows"}, std::pair{&telcoRows, "telcoRows"},
                                     std::pair{&valueRows, "valueRows"}}) {
        // The reply handlers skip a list that is null, so an unbound one would only show as a page
        // that stays empty; it is reported here instead.
        if (!*rows) problems.push_back({name, "the page's row list is not bound"});
    }
}

void CashOutRequestRow::Bind(engine::Binder& b) {
    b.Ref("number", number);
    b.Ref("card", card);
    b.Ref("status", status);
    b.Ref("note", note);
    b.Ref("action", action);
    b.Ref("actionFace", actionFace);
    b.Ref("actionLabel", actionLabel);
}

void CashOutRequestRow::CheckBindings(std::vector<engine::BindingProblem>& problems) const {
    // onHistory uses these refs without testing them, so the row template must bind all seven. One
    // problem, filed under "number", stands for whichever of them is missing.
    if (!number || !card || !status || !note || !action || !actionFace || !actionLabel) {
        problems.push_back({"number", "a request row names its number, card, status, note and action"});
    }
}

engine::Node* ExchangeControl::Rtf(ExchangePart part) const {
    return engine::SlotOf(ecRtfs, part);
}
engine::Node* ExchangeControl::Goj(ExchangeObject object) const {
    return engine::SlotOf(ecGojs, object);
}

// Finds the index in ecRtfs of the page that slide_ shows; -1 means that nothing is shown or that
// the shown node is not in the list.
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
    // Each opening starts with a fresh slide and closing_ false, so nothing of the previous
    // opening blocks changeContent.
    slide_ = TabSlide(this);
    closing_ = false;
    engine::Ref<ExchangeControl> self(this);
    for (std::size_t i = 0; i < kTabKeys.size(); ++i) {
        engine::Toggle* toggle = engine::SlotOf(ecTogs, static_cast<ExchangeTab>(i));
        if (!toggle) continue;
        // OnEnable runs again each time the panel is shown; without this the listeners would pile
        // up and one choice would be handled several times.
        toggle->OnValueChanged().RemoveAllListeners();
        toggle->OnValueChanged().AddListener([self, i](bool on) {
            ExchangeControl* panel = self.Get();
            // A toggle going off is ignored, so moving from one tab to another is handled once, by
            // the toggle that comes on.
            if (!panel || !on) return;
            panel->changeContent(kTabKeys[i]);
            // The chosen tab cannot be chosen again.
            for (std::size_t other = 0; other < panel->ecTogs.size(); ++other) {
                if (engine::Toggle* tab = panel->ecTogs[other].Get()) tab->SetInteractable(other != i);
            }
        });
    }
    // Must come before openPanel: if "CARD" were still the current key from the last opening,
    // changeContent would return early and no page would slide in.
    currentTab_.clear();
    openPanel();
}

void ExchangeControl::openPanel() {
    SlideTo(Rtf(ExchangePart::FrameB), {0, 0}, kFrameSeconds);
    SlideTo(Rtf(ExchangePart::FrameA), {0, 0}, kFrameSeconds);
    changeContent("CARD");
}

void ExchangeControl::changeContent(const std::string& key) {
    // Stops a repeated choice of the open tab and any switch while the panel is sliding away.
    if (key == currentTab_ || closing_) return;
    const Tab* tab = FindTab(key);
    if (!tab) {
        engine::Log::Warning("The cash-out panel has no tab \"" + key + "\"");
        return;
    }
    // Set before SetIsOn below, whose listener calls changeContent again with the same key; that
    // inner call then returns at the first test instead of starting a second slide.
    currentTab_ = key;
    // The position in kTabKeys is also the ExchangeTab value: "LIST" is at 2, so the toggle in
    // slot 2 is turned on.
    const auto index = std::find(kTabKeys.begin(), kTabKeys.end(), key) - kTabKeys.begin();
    if (engine::Toggle* toggle = engine::SlotOf(ecTogs, static_cast<ExchangeTab>(index))) {
        toggle->SetIsOn(true);
        if (auto* label = toggle->GetComponent<ToggleController>()) label->ChangeFont();
    }
    // Forgetting the telco lets onCashOutData select the first one anew; with the old code kept,
    // selectTelco could take it for no change.
    if (key == "CARD") selectedTelco_.clear();
    if (engine::Node* companion = Goj(tab->companion)) companion->SetActive(true);
    engine::Ref<ExchangeControl> self(this);
    // The request goes out from the slide's callback, not at the click. If the panel has been
    // destroyed by then, self is empty and nothing is sent.
    slide_.SwitchTo(Rtf(tab->page), tab->target, [self, data = std::string(tab->data)] {
        if (ExchangeControl* panel = self.Get(); panel && !data.empty()) panel->requestData(data);
    });
}

// Sends the request for one kind of data and names the member that handles its reply. The kind is
// the tab's data text, not its key: the "RULE" tab asks for "POLICY". Any other kind sends
// nothing.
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
        // Old policy rows go before the request is sent, so they are not on the page during the
        // wait; the two history lists keep theirs until the reply has been read.
        if (engine::RowList* rows = policyRows.Get()) rows->Clear();
        core::OutgoingPacket packet("CASH_OUT.GET_POLICY");
        packet.WriteCommand();
        core::Request(*this, packet, &ExchangeControl::onPolicy);
    }
}

// ---- the catalogue and the exchange ---------------------------------------------------

std::string ExchangeControl::telcoSprite(const std::string& code) const {
    if (const TelcoLook* look = FindTelcoLook(code)) {
        // The logo is an index into rcSprList. A list too short for it gives the neutral sprite,
        // as does a telco that FindTelcoLook does not know.
        if (static_cast<std::size_t>(look->logo) < rcSprList.size()) {
            return rcSprList[static_cast<std::size_t>(look->logo)];
        }
    }
    return neutralTelcoSprite;
}

void ExchangeControl::onCashOutData(core::IncomingPacket& reply) {
    // Read completely before anything is cleared: a broken reply throws here and leaves the
    // catalogue on screen as it was.
    const CashOutCatalogue catalogue = ReadCashOutCatalogue(reply);
    telcoCodes_.clear();
    valueButtons_.clear();
    telcoNames_.clear();
    engine::RowList* telcos = telcoRows.Get();
    if (telcos) telcos->Clear();
    engine::Ref<ExchangeControl> self(this);
    for (std::size_t i = 0; i < catalogue.telcos.size(); ++i) {
        const CashOutTelco& telco = catalogue.telcos[i];
        telcoNames_[telco.code] = telco.name;
        // The code is recorded before the row is made, so the first telco can still be selected
        // below when its row could not be built.
        telcoCodes_.push_back(telco.code);
        engine::CellsRow* row = telcos ? telcos->AddRow<engine::CellsRow>() : nullptr;
        if (!row) continue;
        engine::Node* copy = &row->GetNode();
        if (engine::Image* image = copy->GetComponent<engine::Image>()) {
            image->SetSprite(telcoSprite(telco.code));
        }
        if (const TelcoLook* look = FindTelcoLook(telco.code)) {
            row->SetCell(0, telco.name);
            if (engine::Text* label = row->Cell(0)) label->SetColor(look->label);
        }
        if (engine::Toggle* toggle = copy->GetComponent<engine::Toggle>()) {
            // The first is on before it listens, so turning it on chooses nothing by itself.
            toggle->SetIsOnWithoutNotify(i == 0);
            // The code is copied into the listener because `telco` refers into the catalogue,
            // which ends with this function.
            toggle->OnValueChanged().AddListener([self, code = telco.code](bool on) {
                if (ExchangeControl* panel = self.Get(); panel && on) panel->selectTelco(code);
            });
        }
        copy->SetActive(true);
    }
    engine::RowList* values = valueRows.Get();
    if (values) values->Clear();
    for (const CashOutValue& value : catalogue.values) {
        engine::CellsRow* row = values ? values->AddRow<engine::CellsRow>() : nullptr;
        if (!row) continue;
        engine::Node* button = &row->GetNode();
        row->SetCell(0, core::AppUtils::GroupDigits(std::to_string(value.price)) + " Gold");
        row->SetCell(1, core::AppUtils::GroupDigits(std::to_string(value.face)) + " VND");
        if (engine::Button* click = button->GetComponent<engine::Button>()) {
            // Face and price are captured by value, so each button asks about its own card
            // whatever becomes of the list.
            click->OnClick().AddListener([self, face = value.face, price = value.price] {
                if (ExchangeControl* panel = self.Get()) panel->confirmExchange(face, price);
            });
        }
        // selectTelco goes through this list to shake the buttons, so it holds only those whose
        // row was really made.
        valueButtons_.push_back({value.face, value.price, engine::Ref<engine::Node>(button)});
        button->SetActive(true);
    }
    // The first toggle was turned on without notice, so its telco is selected by hand. This comes
    // after the value loop so that the new buttons are already there to shake.
    if (!telcoCodes_.empty()) selectTelco(telcoCodes_.front());
}

void ExchangeControl::selectTelco(const std::string& code) {
    // Choosing the selected telco again changes nothing and shakes nothing. The card values are
    // one list for all telcos, so a real change alters no button's text either.
    if (code == selectedTelco_) return;
    selectedTelco_ = code;
    for (const ValueButton& button : valueButtons_) {
        if (engine::Node* node = button.node.Get()) {
            engine::Tweens::ShakeScale(node, 0.25f, 1.0f, 10, 90, engine::ShakeFade::Out);
        }
    }
}

void ExchangeControl::confirmExchange(std::int64_t face, std::int64_t price) {
    // No telco is selected until a catalogue with at least one has arrived.
    if (selectedTelco_.empty()) return;
    // The code is copied now, and the copy is both named in the question and sent after OK. A
    // change of selectedTelco_ while the box is open therefore cannot make the request differ from
    // what the player confirmed.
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
        // The telco code and the face value are all that goes out; the price serves the question
        // alone.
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
    // As with the catalogue, a reply that throws here leaves the rows already on the page
    // untouched.
    const std::vector<CashOutRequest> requests = ReadCashOutRequests(reply);
    engine::RowList* rows = requestRows.Get();
    if (!rows) return;
    rows->Clear();
    engine::Ref<ExchangeControl> self(this);
    for (std::size_t i = 0; i < requests.size(); ++i) {
        const CashOutRequest& request = requests[i];
        CashOutRequestRow* row = rows->AddRow<CashOutRequestRow>();
        if (!row) break;
        // This is the position in the list, counted from 1; the id used for cancelling is a
        // separate value and is not shown.
        row->number->SetText(std::to_string(i + 1));
        // The reply's texts go in through SetUntrustedText, the panel's own through SetText; keep
        // to that split when a field is added.
        row->card->SetUntrustedText(request.card);
        row->status->SetUntrustedText(request.status);
        row->note->SetUntrustedText(request.third);
        row->note->SetFontSize(kThirdTextFontSize);
        engine::Node& button_node = row->action->GetNode();
        // Three cases, and their order matters. A status containing kCancelledMark hides the
        // button; otherwise an empty detail turns it into a cancel button, and a filled one makes
        // it show that detail. If the detail were tested first, a cancelled request without one
        // would be offered for cancelling again.
        if (request.status.find(kCancelledMark) != std::string::npos) {
            button_node.SetActive(false);
        } else if (request.detail.empty()) {
            row->actionFace->SetSprite(engine::ValueAt(rcSprList, ExchangeSprite::CancelFace, kNoSprite));
            row->actionLabel->SetText(kCancelLabel);
            // The row is held by Ref, since a later history reply clears the list while this
            // listener's copy of it may live on in an open confirm box.
            row->action->OnClick().AddListener(
                [self, row_ref = engine::Ref<CashOutRequestRow>(row), card = request.card, id = request.id] {
                    if (ExchangeControl* panel = self.Get()) panel->confirmCancel(row_ref.Get(), card, id);
                });
        } else {
            // In this case the button keeps the face and label of the row template.
            row->action->OnClick().AddListener([detail = request.detail] {
                core::AppUtils::ShowMessage(detail, false);
            });
        }
    }
}

void ExchangeControl::confirmCancel(CashOutRequestRow* row, const std::string& card, std::int32_t id) {
    engine::Ref<ExchangeControl> self(this);
    // The row is needed only for updating the page. If it is gone when OK is pressed, the request
    // still goes out, because the id alone names it.
    engine::Ref<CashOutRequestRow> row_ref(row);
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
                CashOutRequestRow* cancelled = row_ref.Get();
                if (!cancelled) return;
                // The row is changed in place rather than by asking for the history again, and
                // hiding its button keeps the same row from being cancelled twice.
                cancelled->status->SetText(kCancelledText);
                cancelled->action->GetNode().SetActive(false);
            });
        });
}

void ExchangeControl::onHistoryAll(core::IncomingPacket& reply) {
    const std::vector<std::vector<std::string>> exchanges = ReadTextRows(reply, 4, "exchanges");
    engine::RowList* rows = exchangeRows.Get();
    if (!rows) return;
    rows->Clear();
    for (std::size_t i = 0; i < exchanges.size(); ++i) {
        engine::CellsRow* row = rows->AddRow<engine::CellsRow>();
        if (!row) break;
        row->SetCell(0, std::to_string(i + 1));
        // Cell 0 holds the row number, so texts 0 to 3 land in cells 1 to 4. The 4 here must equal
        // the count given to ReadTextRows above.
        for (std::size_t text = 0; text < 4; ++text) row->SetCell(text + 1, exchanges[i][text]);
    }
}

void ExchangeControl::onPolicy(core::IncomingPacket& reply) {
    const CashOutPolicy policy = ReadCashOutPolicy(reply);
    if (engine::Text* note = engine::SlotOf(rcTxtList, ExchangeText::PolicyNote)) note->SetUntrustedText(policy.note);
    engine::RowList* rows = policyRows.Get();
    if (!rows) return;
    rows->Clear();
    for (const std::vector<std::string>& cells : policy.rows) {
        engine::CellsRow* row = rows->AddRow<engine::CellsRow>();
        // When one row cannot be made the rest are given up too; those already added stay.
        if (!row) break;
        row->SetCell(0, cells[0]);
        row->SetCell(1, cells[1]);
        row->SetCell(2, PolicyCell(cells[2]));
        row->SetCell(3, PolicyCell(cells[3]));
        // The last cell is a percentage written without its sign: "15" is shown as "15%", and "-1"
        // as kNotAvailable.
        row->SetCell(4, cells[4] == "-1" ? std::string(kNotAvailable) : cells[4] + "%");
    }
}

// ---- gift code, closing -------------------------------------------------------------------

void ExchangeControl::doAction(const std::string& kind) {
    if (kind == "gift") {
        engine::InputField* field = engine::SlotOf(rcIpfList, ExchangeField::GiftCode);
        // A missing field is treated as an empty code, which RedeemGiftCode answers with its
        // message instead of a request.
        RedeemGiftCode(*this, field ? field->GetText() : std::string(), "sử dụng");
    }
}

void ExchangeControl::showExcharge(bool show) {
    // Only false has an effect, and only once per opening; showing the panel is done by activating
    // its node, which leads to OnEnable.
    if (show || closing_) return;
    // Set before the toggles change, so that a tab coming on during the close is refused by
    // changeContent.
    closing_ = true;
    for (ExchangeTab tab : {ExchangeTab::Card, ExchangeTab::History, ExchangeTab::List, ExchangeTab::Rule}) {
        if (engine::Toggle* toggle = engine::SlotOf(ecTogs, tab)) toggle->SetIsOn(false);
    }
    engine::Ref<ExchangeControl> self(this);
    // The frames go out together with the page; hiding the node waits for the callback, as doing
    // it here would cut the slide short.
    slide_.Close({Rtf(ExchangePart::FrameA), Rtf(ExchangePart::FrameB)}, [self] {
        if (ExchangeControl* panel = self.Get()) panel->onClosed();
    });
}

void ExchangeControl::onClosed() {
    closing_ = false;
    GetNode().SetActive(false);
    // Told last, when the panel is already hidden and closing_ is reset, so a host that reopens it
    // from this call finds it ready.
    TellHostClosed(GetWorld(), CashierPanel::CashOut);
}

}  // namespace cashier
