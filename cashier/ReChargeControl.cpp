/*
 * Runs the top-up panel: it asks the server for the payment methods, builds a tab for each method
 * code and slides in the chosen tab's page. Enabling the panel starts the list request and a
 * timeout beside it; the reply ends in changeContent, which the tabs' listeners call too. Page
 * data is requested from the callback given to the slide, and the reply handlers rebuild their
 * rows from nothing. The card methods share the chosen telco, the length limits per telco and the
 * amounts behind the dropdown, and submitCard needs all three. Closing goes through the same slide
 * object, with closing_ holding off tab changes and a second close until onClosed.
 */
#include "cashier/ReChargeControl.h"

#include <algorithm>
#include <array>
#include <optional>

#include "cashier/CashierKit.h"
#include "cashier/CashierText.h"
#include "cashier/Telcos.h"
#include "core/AppUtils.h"
#include "core/IncomingPacket.h"
#include "core/OutgoingPacket.h"
#include "core/SessionData.h"
#include "engine/Binder.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RowList.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTypes.h"
#include "shell/LoadingControl.h"
#include "shell/PurchaseFlow.h"
#include "shell/SafeLinks.h"

namespace cashier {
namespace {

constexpr float kHeaderSeconds = 0.35f;
constexpr float kScrollDelaySeconds = 0.1f;

// The card form's message for a field whose length in characters lies
// outside its limits; nothing when it fits.
std::optional<std::string> LengthMessage(const char* field, const std::string& text, int minimum,
                                         int maximum) {
    const auto length = static_cast<int>(engine::Utf8Length(text));
    // Both limits are inclusive. With 10 and 15, lengths 10 and 15 pass, while 9 characters in
    // "Seri" give "Seri có độ dài trong khoảng 10 - 15".
    if (length >= minimum && length <= maximum) return std::nullopt;
    return std::string(field) + " có độ dài trong khoảng " + std::to_string(minimum) + " - " +
           std::to_string(maximum);
}

void ShakeScale(engine::Node* node) {
    if (node) engine::Tweens::ShakeScale(node, 0.25f, 1.0f, 10, 90, engine::ShakeFade::Out);
}

// The link is opened only when BuildSmsLink returns one; otherwise the tap leaves a log line and
// nothing else happens.
void OpenSmsLink(const std::string& number, const std::string& content) {
    const std::optional<std::string> link = shell::BuildSmsLink(number, content);
    if (!link) {
        engine::Log::Warning("An SMS package's service number is not a phone number; its link "
                             "is not opened");
        return;
    }
    engine::Platform::Urls().Open(*link);
}

}  // namespace

// One row of the method table: which page shows, where it slides and what
// is emptied before it comes.
struct ReChargeControl::Method {
    const char* code;
    // The node that is activated; rect is the part that slides, looked up in a separate list.
    RechargeObject panel;
    RechargeRect rect;
    // Where the rect comes to rest: x = 140 for the SMS-plus and card pages, 0 for the other
    // three.
    engine::Vec2 target;
};

// Returns null for a code that has no page here. The server may list such a method, and
// changeContent then shows an empty area under its tab.
const ReChargeControl::Method* ReChargeControl::FindMethod(const std::string& code) {
    static constexpr std::array<Method, 5> kMethods{{
        {kGiftCode, RechargeObject::GiftPage, RechargeRect::GiftPage, {0, 0}},
        {kSms, RechargeObject::SmsPage, RechargeRect::SmsPage, {0, 0}},
        {kSmsPlus, RechargeObject::SmsPlusPage, RechargeRect::SmsPlusPage, {140, 0}},
        {kCard, RechargeObject::CardPage, RechargeRect::CardPage, {140, 0}},
        {kStore, RechargeObject::StorePage, RechargeRect::StorePage, {0, 0}},
    }};
    for (const Method& method : kMethods) {
        if (code == method.code) return &method;
    }
    return nullptr;
}

// The strings are the names that bindings go by, apart from the member names, so renaming a member
// must not change its string.
void ReChargeControl::Bind(engine::Binder& b) {
    b.List("rcGojList", rcGojList);
    b.List("rcRtfList", rcRtfList);
    b.List("rcRowLists", rcRowLists);
    b.Value("rcSprList", rcSprList);
    b.Value("neutralTelcoSprite", neutralTelcoSprite);
    b.List("rcTxtList", rcTxtList);
    b.List("rcIpfList", rcIpfList);
    b.Ref("dropListCardType", dropListCardType);
    b.Ref("scrollRectNapCard", scrollRectNapCard);
    b.Ref("contenCard", contenCard);
    b.Value("colors", colors);
    b.Value("valuePlaceholder", valuePlaceholder);
    b.Value("valuePrompt", valuePrompt);
    b.Ref("waitingText", waitingText);
    b.Value("waitingLabel", waitingLabel);
    b.Value("unavailableLabel", unavailableLabel);
    b.Value("noMethodLabel", noMethodLabel);
    b.Operation("changeContent", &ReChargeControl::changeContent);
    b.Operation("doAction", &ReChargeControl::doAction);
    // These are the words doAction compares its argument with, so a word added there belongs in
    // this list too.
    b.Verbs("doAction", {"gift", "card"});
    b.Operation("showRecharge", &ReChargeControl::showRecharge);
    b.Operation("DoIap", &ReChargeControl::DoIap);
}

// ---- look-ups ------------------------------------------------------------------------

engine::RowList* ReChargeControl::Rows(RechargeList list) const {
    // The result can be null when the slot is not filled; callers test it and go on without the
    // rows.
    return engine::SlotOf(rcRowLists, list);
}

engine::Node* ReChargeControl::Goj(RechargeObject slot) const {
    return engine::SlotOf(rcGojList, slot);
}
engine::Node* ReChargeControl::Rtf(RechargeRect slot) const {
    return engine::SlotOf(rcRtfList, slot);
}
engine::InputField* ReChargeControl::Field(RechargeField slot) const {
    return engine::SlotOf(rcIpfList, slot);
}
std::string ReChargeControl::FieldText(RechargeField slot) const {
    engine::InputField* field = Field(slot);
    // A missing field reads the same as an empty one, so the ordinary checks on the text deal with
    // both.
    return field ? field->GetText() : std::string();
}
void ReChargeControl::ClearField(RechargeField slot) {
    if (engine::InputField* field = Field(slot)) field->SetText("");
}

// Covers the lists addressed through named slots. rcSprList and colors are indexed by number
// instead, and their sizes are checked where they are read.
void ReChargeControl::CheckBindings(std::vector<engine::BindingProblem>& problems) const {
    engine::CheckNamedSlots("rcGojList", rcGojList, kRechargeObjectSlots, problems);
    engine::CheckNamedSlots("rcRtfList", rcRtfList, kRechargeRectSlots, problems);
    engine::CheckNamedSlots("rcRowLists", rcRowLists, kRechargeListSlots, problems);
    engine::CheckNamedSlots("rcIpfList", rcIpfList, kRechargeFieldSlots, problems);
    engine::CheckNamedSlots("rcTxtList", rcTxtList, kRechargeTextSlots, problems);
}

// The result indexes rcRtfList, not the tabs. It is -1 both when nothing is shown and when the
// shown node is not in that list.
int ReChargeControl::shownIndex() const {
    engine::Node* shown = slide_.Shown();
    if (!shown) return -1;
    for (std::size_t i = 0; i < rcRtfList.size(); ++i) {
        if (rcRtfList[i].Get() == shown) return static_cast<int>(i);
    }
    return -1;
}

// The codes come in tab order, which is the order of the server's list, because onMethodList only
// appends to tabs_.
std::vector<std::string> ReChargeControl::TabCodes() const {
    std::vector<std::string> codes;
    for (const auto& [code, toggle] : tabs_) codes.push_back(code);
    return codes;
}

// Null means either that no tab has this code or that the tab's row carries no toggle.
engine::Toggle* ReChargeControl::TabOf(const std::string& code) const {
    for (const auto& [tab_code, toggle] : tabs_) {
        if (tab_code == code) return toggle.Get();
    }
    return nullptr;
}

// ---- showing and the method list ---------------------------------------------------------

void ReChargeControl::OnEnable() {
    // The panel may be shown again after a close, so the state of the last showing is dropped. A
    // leftover currentTab_ would make changeContent return early for that code, and no page would
    // come.
    slide_ = TabSlide(this);
    closing_ = false;
    currentTab_.clear();
    tabs_.clear();
    if (engine::RowList* tabs = Rows(RechargeList::Tabs)) tabs->Clear();
    // The close button comes at once: a panel whose list never comes must
    // not leave the player stuck behind it.
    SlideTo(Rtf(RechargeRect::HeaderB), {0, 0}, kHeaderSeconds);
    SlideTo(Rtf(RechargeRect::HeaderA), {0, 0}, kHeaderSeconds);
    // Reset before the routine and the request start, because onMethodList sets this flag and
    // giveUpOnMethodList reads it.
    methodListAnswered_ = false;
    showWaitingLine(waitingLabel);
    StartRoutine(giveUpOnMethodList());
    requestMethodList();
}

void ReChargeControl::showWaitingLine(const std::string& line) {
    engine::Text* text = waitingText.Get();
    if (!text) return;
    text->SetText(line);
    // An empty line hides the text's node, which is how onMethodList removes the waiting line once
    // there are tabs to show.
    text->GetNode().SetActive(!line.empty());
}

engine::Routine ReChargeControl::giveUpOnMethodList() {
    co_await engine::WaitSeconds(kMethodListTimeoutSeconds);
    // A reply does not stop this routine; it still wakes after the timeout and finds out here that
    // there is nothing left to report.
    if (methodListAnswered_) co_return;
    engine::Log::Warning("The top-up methods did not come within " +
                         std::to_string(static_cast<int>(kMethodListTimeoutSeconds)) +
                         " s; the panel says so and can be closed");
    // Only the text changes. The request is not cancelled here, so a reply handled later still
    // replaces this line and builds the tabs.
    showWaitingLine(unavailableLabel);
}

void ReChargeControl::requestMethodList() {
    core::OutgoingPacket packet("PAYMENT.LIST_EX");
    packet.WriteCommand();
    packet.WriteString(core::AppUtils::PlatformName());
    packet.WriteString(core::AppUtils::AppVersion());
    packet.WriteString(core::AppUtils::ClientCode());
    shell::LoadingControl* shell = shell::LoadingControl::instance.Get();
    // Without a shell an empty country code is written, so the packet keeps the same number of
    // fields in the same order.
    packet.WriteUnicodeString(shell ? shell->countryCode : std::string());
    core::Request(*this, packet, &ReChargeControl::onMethodList);
}

void ReChargeControl::onMethodList(core::IncomingPacket& reply) {
    const std::vector<PaymentMethod> methods = ReadPaymentMethods(reply);
    // Set even when the list is empty: an empty answer is still an answer, and the timeout must
    // not replace its message with unavailableLabel.
    methodListAnswered_ = true;
    showWaitingLine(methods.empty() ? noMethodLabel : std::string());
    engine::RowList* tabs = Rows(RechargeList::Tabs);
    engine::Ref<ReChargeControl> self(this);
    for (const PaymentMethod& method : methods) {
        // One tab per code: a repeated code would only be a second way to the same page.
        if (TabOf(method.code)) continue;
        engine::CellsRow* row = tabs ? tabs->AddRow<engine::CellsRow>() : nullptr;
        // Without a tab list or a new row the loop ends, and tabs_ holds just the tabs made so
        // far, possibly none.
        if (!row) break;
        engine::Node* tab = &row->GetNode();
        // Named by its code, so each tab has a path of its own.
        tab->SetName(tabs->Template()->Name() + "-" + method.code);
        row->SetCell(0, UpperCase(method.title));
        engine::Toggle* toggle = tab->GetComponent<engine::Toggle>();
        if (toggle) {
            // Switched off silently and before the listener is attached, so building the tabs
            // opens no page.
            toggle->SetIsOnWithoutNotify(false);
            // The listener holds a Ref, since it can outlive the panel, and its own copy of the
            // code, since the method list is gone after this call. It ignores the change to off
            // that comes when another tab takes over.
            toggle->OnValueChanged().AddListener([self, code = method.code](bool on) {
                if (ReChargeControl* panel = self.Get(); panel && on) panel->changeContent(code);
            });
        }
        tabs_.emplace_back(method.code, engine::Ref<engine::Toggle>(toggle));
        tab->SetActive(true);
    }
    SlideTo(Rtf(RechargeRect::HeaderB), {0, 0}, kHeaderSeconds);
    SlideTo(Rtf(RechargeRect::HeaderA), {0, 0}, kHeaderSeconds);
    if (tabs_.empty()) {
        // changeContent, which normally clears this wish, is not reached without tabs, so it is
        // cleared here and does not carry over to a later opening.
        core::SessionData::OpenGiftCodeTab = false;
        return;
    }
    // The wish counts only if the server offered a gift-code tab. With just SMS and card listed,
    // the panel opens on whichever of them came first.
    const bool gift_first = core::SessionData::OpenGiftCodeTab && TabOf(kGiftCode);
    changeContent(gift_first ? std::string(kGiftCode) : tabs_.front().first);
}

// ---- tab switching ---------------------------------------------------------------------

void ReChargeControl::changeContent(const std::string& code) {
    // During a close, no new page may start sliding in. A repeated code changes nothing, so the
    // page keeps its typed text and its rows.
    if (code == currentTab_ || closing_) return;
    core::SessionData::OpenGiftCodeTab = false;
    // Must be set before the toggle is switched on: that can fire the tab's listener, which calls
    // this method again with the same code and has to stop at the check above.
    currentTab_ = code;
    if (engine::Toggle* toggle = TabOf(code)) toggle->SetIsOn(true);
    // With no page shown and none on its way, the page nodes are all hidden first, so that one
    // left active earlier does not stand beside the chosen page.
    if (!slide_.Shown() && !slide_.IsSwitching()) {
        for (RechargeObject page : {RechargeObject::SmsPage, RechargeObject::SmsPlusPage, RechargeObject::GiftPage,
                                    RechargeObject::CardPage, RechargeObject::StorePage}) {
            if (engine::Node* node = Goj(page)) node->SetActive(false);
        }
    }
    const Method* method = FindMethod(code);
    if (!method) {
        // The tab stays selected and its code stays in currentTab_, but the area is emptied and no
        // data is requested.
        slide_.ShowEmpty();
        return;
    }
    if (code == kGiftCode) {
        ClearField(RechargeField::GiftCode);
    } else if (code == kSmsPlus) {
        // Forgetting the telco lets the coming reply select it again. Otherwise
        // showSmsPlusPackages would take it for a repeat and leave the old package rows in place.
        selectedSmsPlusTelco_.clear();
    } else if (code == kCard) {
        // An empty selection also makes submitCard ask for a telco until onCardData has chosen
        // one.
        selectedScTelco_.clear();
        ClearField(RechargeField::CardSerial);
        ClearField(RechargeField::CardCode);
    }
    if (engine::Node* panel = Goj(method->panel)) panel->SetActive(true);
    engine::Ref<ReChargeControl> self(this);
    // The page's data is asked for from this callback and not at the tap. The gift-code page works
    // without server data, so it requests nothing.
    slide_.SwitchTo(Rtf(method->rect), method->target, [self, code] {
        if (ReChargeControl* panel = self.Get(); panel && code != kGiftCode) {
            panel->requestMethodData(code);
        }
    });
}

void ReChargeControl::requestMethodData(const std::string& code) {
    if (code == kSms) {
        core::OutgoingPacket packet("GET_SMS_RECHARGE_DATA");
        packet.WriteCommand();
        packet.WriteString(core::AppUtils::ClientCode());
        core::Request(*this, packet, &ReChargeControl::onSmsData);
    } else if (code == kSmsPlus) {
        core::OutgoingPacket packet("PAYMENT.SMS_PLUS_EX");
        packet.WriteCommand();
        core::Request(*this, packet, &ReChargeControl::onSmsPlusData);
    } else if (code == kCard) {
        // The old card data goes before the request is sent. Until the reply comes, submitCard
        // finds no limits and refuses, so a card cannot be checked against outdated ones.
        scLimits_.clear();
        cardValueOptions_.clear();
        cardValues_.clear();
        if (engine::Dropdown* dropdown = dropListCardType.Get()) dropdown->ClearOptions();
        core::OutgoingPacket packet("GET_SC_RECHARGE_DATA");
        packet.WriteCommand();
        packet.WriteString(core::AppUtils::ClientCode());
        core::Request(*this, packet, &ReChargeControl::onCardData);
    } else if (code == kStore) {
        if (engine::RowList* products = Rows(RechargeList::Products)) products->Clear();
        core::OutgoingPacket packet("RECHARGE_BY_IAP_ANDROID_LIST");
        packet.WriteCommand();
        packet.WriteUnicodeString(engine::Platform::Info().app_identifier);
        core::Request(*this, packet, &ReChargeControl::onIapProducts);
    }
}

// ---- gift code ---------------------------------------------------------------------------

void ReChargeControl::doAction(const std::string& kind) {
    if (kind == "gift") {
        submitGiftCode();
    } else if (kind == "card") {
        submitCard();
    }
}

void ReChargeControl::submitGiftCode() {
    RedeemGiftCode(*this, FieldText(RechargeField::GiftCode), "nạp");
}

// This operation only shows a message. Buying starts from the product rows, whose listeners call
// PurchaseFlow directly.
void ReChargeControl::DoIap() {
    core::AppUtils::ShowMessage(kNotReadyText, false);
}

// ---- telcos ------------------------------------------------------------------------------

std::string ReChargeControl::telcoSprite(const std::string& telco) const {
    if (const TelcoLook* look = FindTelcoLook(telco)) {
        // The cast would turn a negative logo number into a huge one, so this single comparison
        // rejects both ends, and the neutral sprite is used.
        if (static_cast<std::size_t>(look->logo) < rcSprList.size()) {
            return rcSprList[static_cast<std::size_t>(look->logo)];
        }
    }
    return neutralTelcoSprite;
}

void ReChargeControl::applyTelcoLook(engine::CellsRow& toggle, const std::string& code,
                                     const std::string& name, bool random_colour_for_others) {
    // The sprite is set before the label is looked up, so a row without a label still gets its
    // logo.
    if (engine::Image* image = toggle.GetNode().GetComponent<engine::Image>()) {
        image->SetSprite(telcoSprite(code));
    }
    engine::Text* label = toggle.Cell(0);
    if (!label) return;
    if (const TelcoLook* look = FindTelcoLook(code)) {
        toggle.SetCell(0, name);
        label->SetColor(look->label);
        return;
    }
    // Reached for a telco without a look of its own. In the SMS-plus list it gets the neutral
    // sprite, and its label is left untouched; in the card list it also gets its name and a drawn
    // colour.
    if (!random_colour_for_others) return;
    toggle.SetCell(0, name);
    // The draw below repeats until the index differs from the last one. With a single colour it
    // could loop forever, so fewer than two colours leave the label's colour as it is.
    if (colors.size() < 2) return;
    int index = lastColourIndex_;
    while (index == lastColourIndex_) index = engine::Random::Range(0, static_cast<int>(colors.size()));
    // Remembered across calls, so two neighbouring telcos without a look differ in index: with
    // three colours and a last index of 1, the next is 0 or 2.
    lastColourIndex_ = index;
    if (auto colour = engine::ParseColor(colors[static_cast<std::size_t>(index)])) {
        label->SetColor(*colour);
    }
}

// Serves both telco lists; on_chosen is the method that runs when the player switches the new
// toggle on. Returns null when the list or the row is missing.
engine::Node* ReChargeControl::makeTelcoToggle(
    RechargeList list, const std::string& code, const std::string& name, bool first,
    void (ReChargeControl::*on_chosen)(const std::string&)) {
    engine::RowList* rows = Rows(list);
    engine::CellsRow* row = rows ? rows->AddRow<engine::CellsRow>() : nullptr;
    if (!row) return nullptr;
    engine::Node* copy = &row->GetNode();
    copy->SetName(rows->Template()->Name() + "-" + code);
    applyTelcoLook(*row, code, name, list == RechargeList::CardTelcos);
    if (engine::Toggle* toggle = copy->GetComponent<engine::Toggle>()) {
        // The first toggle is switched on without notice, so on_chosen does not run for it. The
        // caller has to select the first telco itself, as both reply handlers do at the end.
        toggle->SetIsOnWithoutNotify(first);
        engine::Ref<ReChargeControl> self(this);
        toggle->OnValueChanged().AddListener([self, code, on_chosen](bool on) {
            if (ReChargeControl* panel = self.Get(); panel && on) (panel->*on_chosen)(code);
        });
    }
    copy->SetActive(true);
    return copy;
}

// ---- SMS ---------------------------------------------------------------------------------

void ReChargeControl::onSmsData(core::IncomingPacket& reply) {
    const std::vector<SmsPackage> packages = ReadSmsPackages(reply);
    engine::RowList* rows = Rows(RechargeList::SmsPackages);
    if (!rows) return;
    // Cleared only now, so on a second visit the old packages stay visible until the new ones are
    // here.
    rows->Clear();
    for (const SmsPackage& package : packages) {
        engine::CellsRow* row = rows->AddRow<engine::CellsRow>();
        if (!row) break;
        engine::Node* button = &row->GetNode();
        row->SetCell(0, GroupedIfDigits(package.price) + " VND");
        row->SetCell(2, GroupedIfDigits(package.gold) + " Gold");
        if (engine::Button* click = button->GetComponent<engine::Button>()) {
            // The listener keeps copies of the number and the text, because the package list ends
            // with this call while the button lives on.
            click->OnClick().AddListener([number = package.number, content = package.content] {
                OpenSmsLink(number, content);
            });
        }
        button->SetActive(true);
    }
}

void ReChargeControl::onSmsPlusData(core::IncomingPacket& reply) {
    const std::vector<SmsPlusTelco> telcos = ReadSmsPlusTelcos(reply);
    smsPlusPackages_.clear();
    if (engine::RowList* rows = Rows(RechargeList::SmsPlusTelcos)) rows->Clear();
    for (std::size_t i = 0; i < telcos.size(); ++i) {
        const SmsPlusTelco& telco = telcos[i];
        makeTelcoToggle(RechargeList::SmsPlusTelcos, telco.code, telco.name, i == 0,
                        &ReChargeControl::showSmsPlusPackages);
        // The entry is created on first use and then appended to. A code sent twice, with 2 and 3
        // packages, ends up with one list of 5.
        std::vector<SmsPlusPackage>& list = smsPlusPackages_[telco.code];
        list.insert(list.end(), telco.packages.begin(), telco.packages.end());
    }
    // Runs after the loop, when the packages are stored; calling it earlier would find an
    // incomplete list.
    if (!telcos.empty()) showSmsPlusPackages(telcos.front().code);
}

void ReChargeControl::showSmsPlusPackages(const std::string& telco) {
    if (telco == selectedSmsPlusTelco_) return;
    selectedSmsPlusTelco_ = telco;
    if (!FindTelcoLook(telco)) return;
    engine::RowList* rows = Rows(RechargeList::SmsPlusPackages);
    if (!rows) return;
    // Cleared before the look-up, so a telco without stored packages shows an empty list and not
    // the packages of the previous one.
    rows->Clear();
    const auto found = smsPlusPackages_.find(telco);
    if (found == smsPlusPackages_.end()) return;
    const bool with_units = telco == "VTT";
    for (const SmsPlusPackage& package : found->second) {
        engine::CellsRow* row = rows->AddRow<engine::CellsRow>();
        if (!row) break;
        engine::Node* button = &row->GetNode();
        const std::string price = core::AppUtils::GroupDigits(std::to_string(package.price));
        const std::string gold = core::AppUtils::GroupDigits(std::to_string(package.gold));
        row->SetCell(0, with_units ? price + " VND" : price);
        row->SetCell(2, with_units ? gold + " Gold" : gold);
        if (engine::Button* click = button->GetComponent<engine::Button>()) {
            click->OnClick().AddListener([number = package.number, content = package.content] {
                OpenSmsLink(number, content);
            });
        }
        button->SetActive(true);
        ShakeScale(button);
    }
}

// ---- scratch card ------------------------------------------------------------------------

void ReChargeControl::onCardData(core::IncomingPacket& reply) {
    const CardData data = ReadCardData(reply);
    engine::RowList* denominations = Rows(RechargeList::Denominations);
    if (denominations) denominations->Clear();
    // Option 0 is the placeholder, so option n stands for cardValues_[n - 1]. For values 10000 and
    // 20000 there are three options, and option 2 leads to cardValues_[1], which is 20000.
    cardValueOptions_.assign(1, valuePlaceholder);
    cardValues_.clear();
    for (const CardDenomination& denomination : data.denominations) {
        const std::string label = DenominationLabel(denomination.value);
        cardValueOptions_.push_back(label);
        cardValues_.push_back(denomination.value);
        // The rows are only a price table. Without that list the dropdown's options and values are
        // still filled, and a card can be sent.
        if (engine::CellsRow* row = denominations ? denominations->AddRow<engine::CellsRow>() : nullptr) {
            row->SetCell(0, label);
            row->SetCell(1, "=\t" + core::AppUtils::ShortMoneyKM(denomination.gold, true) + " Gold");
        }
    }
    if (engine::Dropdown* dropdown = dropListCardType.Get()) {
        dropdown->SetOptions(cardValueOptions_);
        // Back to the placeholder, so the player has to pick a value anew after each reply.
        dropdown->SetValueWithoutNotify(0);
        dropdown->RefreshShownValue();
    }
    if (engine::RowList* rows = Rows(RechargeList::CardTelcos)) rows->Clear();
    for (std::size_t i = 0; i < data.telcos.size(); ++i) {
        const CardTelco& telco = data.telcos[i];
        makeTelcoToggle(RechargeList::CardTelcos, telco.code, telco.name, i == 0,
                        &ReChargeControl::selectCardTelco);
        // Stored even if no toggle could be made. A code sent twice keeps the limits that came
        // last.
        scLimits_[telco.code] = telco.limits;
    }
    if (engine::Text* note = engine::SlotOf(rcTxtList, RechargeText::CardNote)) note->SetText(data.note);
    // The first toggle was switched on silently, so its telco is selected here; submitCard would
    // otherwise ask for a telco although one looks chosen.
    if (!data.telcos.empty()) selectCardTelco(data.telcos.front().code);
    StartRoutine(scrollCardListToTop());
}

engine::Routine ReChargeControl::scrollCardListToTop() {
    // The scroll comes 0.1 s after onCardData has added its rows, not within the same call.
    co_await engine::WaitSeconds(kScrollDelaySeconds);
    if (engine::ScrollRect* scroll = scrollRectNapCard.Get()) scroll->SetVerticalNormalizedPosition(1);
}

void ReChargeControl::selectCardTelco(const std::string& telco) {
    // Choosing the same telco again keeps what was typed. A different one empties both fields,
    // since its length limits may differ.
    if (telco == selectedScTelco_) return;
    selectedScTelco_ = telco;
    ClearField(RechargeField::CardSerial);
    ClearField(RechargeField::CardCode);
}

void ReChargeControl::submitCard() {
    const auto limits = scLimits_.find(selectedScTelco_);
    // True before the card data has come as well as when the reply named no telcos.
    if (selectedScTelco_.empty() || limits == scLimits_.end()) {
        core::AppUtils::ShowMessage(kChooseTelcoText, false);
        return;
    }
    const CardLimits& limit = limits->second;
    const std::string serial = FieldText(RechargeField::CardSerial);
    const std::string code = FieldText(RechargeField::CardCode);
    std::optional<std::string> refusal =
        LengthMessage("Seri", serial, limit.serial_min, limit.serial_max);
    // The code is checked only if the serial passed, so the player sees one message at a time, the
    // serial's first.
    if (!refusal) refusal = LengthMessage("Mã thẻ", code, limit.code_min, limit.code_max);
    if (refusal) {
        core::AppUtils::ShowMessage(*refusal, false);
        return;
    }
    engine::Dropdown* dropdown = dropListCardType.Get();
    // Without a dropdown the option counts as 0, the placeholder, and the submission ends at the
    // prompt below.
    const int option = dropdown ? dropdown->Value() : 0;
    // Keeps the index below within cardValues_: with two values, options 1 and 2 pass, while 0 and
    // 3 are refused. The test for less than 1 comes first, so the cast never sees a negative
    // number.
    if (option < 1 || static_cast<std::size_t>(option) > cardValues_.size() ||
        (dropdown && dropdown->ValueText() == valuePlaceholder)) {
        core::AppUtils::ShowMessage(valuePrompt, false);
        return;
    }
    const std::int64_t amount = cardValues_[static_cast<std::size_t>(option - 1)];
    core::OutgoingPacket packet("RECHARGE_BY_SC_EX");
    packet.WriteCommand();
    packet.WriteString(selectedScTelco_);
    // On the wire the code goes before the serial, the reverse of the order in which they were
    // checked.
    packet.WriteString(code);
    packet.WriteString(serial);
    packet.WriteString(std::to_string(amount));
    shell::SetShellSlotShown(kCardIndicatorSlot, true);
    core::Request(*this, packet, &ReChargeControl::onCardSubmitted);
    // The indicator covers the send only: a refusal never reaches the panel.
    shell::SetShellSlotShown(kCardIndicatorSlot, false);
}

// The reply's content is not read; its arrival alone brings the message and empties the fields.
// After a refusal this does not run, so the typed card stays there to be corrected.
void ReChargeControl::onCardSubmitted(core::IncomingPacket&) {
    core::AppUtils::ShowMessage(kCardProcessingText, false);
    ClearField(RechargeField::CardCode);
    ClearField(RechargeField::CardSerial);
}

// ---- store products ----------------------------------------------------------------------

void ReChargeControl::onIapProducts(core::IncomingPacket& reply) {
    const std::vector<IapProduct> products = ReadIapProducts(reply);
    std::vector<std::string> ids;
    ids.reserve(products.size());
    engine::RowList* rows = Rows(RechargeList::Products);
    if (rows) rows->Clear();
    for (const IapProduct& product : products) {
        ids.push_back(product.id);
        engine::CellsRow* row = rows ? rows->AddRow<engine::CellsRow>() : nullptr;
        // Skips only the row and goes on, because the ids of all products are still needed for the
        // store below.
        if (!row) continue;
        engine::Node* button = &row->GetNode();
        row->SetCell(1, core::AppUtils::GroupDigits(std::to_string(product.gold)) + " Gold");
        row->SetCell(0, core::AppUtils::GroupDigits(std::to_string(product.price)) + " VND");
        if (engine::Button* click = button->GetComponent<engine::Button>()) {
            click->OnClick().AddListener([id = product.id] { shell::PurchaseFlow::BuyChipIAP(id); });
        }
        button->SetActive(true);
    }
    if (shell::LoadingControl* shell = shell::LoadingControl::instance.Get()) {
        // The shell gets the ids before the store is set up, and also when the store is ready
        // already.
        shell->productIdBundle = ids;
    }
    // A store that is ready is not initialized a second time, even if this reply lists other
    // products.
    if (!shell::PurchaseFlow::IsStoreReady()) shell::PurchaseFlow::InitializePurchasing(ids);
}

// ---- closing -----------------------------------------------------------------------------

void ReChargeControl::showRecharge(bool show) {
    // Only false does anything: this operation closes the panel and cannot open it. A second tap
    // during the slide is ignored, so the close runs once.
    if (show || closing_) return;
    closing_ = true;
    engine::Ref<ReChargeControl> self(this);
    // Both header parts are handed over to leave with the page. The Ref covers a panel that is
    // gone before the callback runs.
    slide_.Close({Rtf(RechargeRect::HeaderA), Rtf(RechargeRect::HeaderB)}, [self] {
        if (ReChargeControl* panel = self.Get()) panel->onClosed();
    });
}

void ReChargeControl::onClosed() {
    closing_ = false;
    GetNode().SetActive(false);
    shell::SetShellSlotShown(kBackdropSlot, false);
    // Comes last, so the host is told when the panel and its backdrop are already hidden.
    TellHostClosed(GetWorld(), CashierPanel::TopUp);
}

}  // namespace cashier
