#pragma once

// ReChargeControl: the top-up panel, a shared panel of the shell (its top-up
// slot) that lies over whatever screen is open. Every time it is shown it
// asks the server which payment methods this client is offered, builds one
// tab per method in the order of the reply, and slides in the content of
// the chosen method: "GIFT" (gift code), "SMS", "SMS+" (text-message
// packages sent from the phone's composer), "CARD" (a prepaid scratch card)
// and "IAP" (the store's products). A method without content shows an empty
// page. Every list is asked for again each time its tab comes into place;
// the server decides and credits every amount, and the panel changes no
// balance itself.
//
// The header with its close button slides in as soon as the panel shows, so
// the player can always leave; until the method list comes the panel says
// that it is waiting ("waitingText"), and when no list has come after
// kMethodListTimeoutSeconds it says that the methods could not be loaded.
//
// Closing slides the page and the two header pieces away, hides the panel
// and the shell's backdrop, and tells the screen underneath (CashierHost).
//
// Safety: gift codes, card codes and serials are bearer secrets: they go
// only into their request, never into a log line. An sms: link is built
// with both its parts percent-encoded, and only for a service number of
// digits. A scratch card's denomination is sent with the exact value the
// server listed. A store purchase is confirmed only after the server's
// status-0 reply (shell::PurchaseFlow).
//
// Layout (see assets/prefabs/CashierPanels.json):
//   "rcGojList"  1 SMS page, 2 SMS+ page, 3 gift-code page, 7 card page,
//                10 store page (the other entries are the lists' templates)
//   "rcRowLists" the lists, each an engine::RowList whose template carries
//                an engine::CellsRow of its texts: 0 the method tabs, 1 the
//                SMS packages, 2 the SMS+ telcos, 3 the SMS+ packages, 4 the
//                denomination rows, 5 the card telcos (in "contenCard"), 6
//                the store products
//   "rcRtfList"  0 and 2 header pieces, 1 card page, 3 gift-code page, 4 SMS
//                page, 5 SMS+ page, 6 store page
//   "rcSprList"  telco logos of VTT, VNP, VMS; "neutralTelcoSprite" for others
//   "rcTxtList"  0 card note;  "rcIpfList" 0 card serial, 1 card code, 2 gift code
//   "dropListCardType", "scrollRectNapCard", "contenCard", "colors",
//   "waitingText" (the waiting or failure line over the empty pages)

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "cashier/CashierPackets.h"
#include "cashier/TabSlide.h"
#include "engine/Component.h"
#include "engine/NamedSlots.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "shell/ShellSlots.h"

namespace core {
class IncomingPacket;
}

namespace engine {
class CellsRow;
class Dropdown;
class InputField;
class Node;
class RowList;
class ScrollRect;
class Text;
class Toggle;
}  // namespace engine

namespace cashier {

// The entries of the panel's layout lists, by name.
// clang-format off
#define VELKORA_RECHARGE_OBJECT_SLOTS(X, E) \
    X(E, SmsPage, 1) X(E, SmsPlusPage, 2) X(E, GiftPage, 3) X(E, CardPage, 7) X(E, StorePage, 10)
ENGINE_NAMED_SLOTS(RechargeObject, kRechargeObjectSlots, VELKORA_RECHARGE_OBJECT_SLOTS)   // rcGojList
#define VELKORA_RECHARGE_LIST_SLOTS(X, E) \
    X(E, Tabs, 0) X(E, SmsPackages, 1) X(E, SmsPlusTelcos, 2) X(E, SmsPlusPackages, 3) \
    X(E, Denominations, 4) X(E, CardTelcos, 5) X(E, Products, 6)
ENGINE_NAMED_SLOTS(RechargeList, kRechargeListSlots, VELKORA_RECHARGE_LIST_SLOTS)         // rcRowLists
#define VELKORA_RECHARGE_RECT_SLOTS(X, E) \
    X(E, HeaderA, 0) X(E, CardPage, 1) X(E, HeaderB, 2) X(E, GiftPage, 3) X(E, SmsPage, 4) \
    X(E, SmsPlusPage, 5) X(E, StorePage, 6)
ENGINE_NAMED_SLOTS(RechargeRect, kRechargeRectSlots, VELKORA_RECHARGE_RECT_SLOTS)         // rcRtfList
#define VELKORA_RECHARGE_FIELD_SLOTS(X, E) X(E, CardSerial, 0) X(E, CardCode, 1) X(E, GiftCode, 2)
ENGINE_NAMED_SLOTS(RechargeField, kRechargeFieldSlots, VELKORA_RECHARGE_FIELD_SLOTS)      // rcIpfList
#define VELKORA_RECHARGE_TEXT_SLOTS(X, E) X(E, CardNote, 0)
ENGINE_NAMED_SLOTS(RechargeText, kRechargeTextSlots, VELKORA_RECHARGE_TEXT_SLOTS)         // rcTxtList
// clang-format on

class ReChargeControl : public engine::Behaviour {
    ENGINE_COMPONENT(ReChargeControl)
  public:
    static constexpr const char* kGiftCode = "GIFT";
    static constexpr const char* kSms = "SMS";
    static constexpr const char* kSmsPlus = "SMS+";
    static constexpr const char* kCard = "CARD";
    static constexpr const char* kStore = "IAP";

    static constexpr const char* kNotReadyText = "Tính năng đang phát triển";
    static constexpr const char* kCardProcessingText =
        "Hệ thống đang xử lý. Thông tin sẽ được gửi vào hòm thư của bạn.";
    static constexpr const char* kChooseTelcoText = "Vui lòng chọn nhà mạng";
    static constexpr float kMethodListTimeoutSeconds = 15.0f;
    static constexpr shell::ShellObject kBackdropSlot = shell::ShellObject::ModalBackdrop;
    static constexpr shell::ShellObject kCardIndicatorSlot =
        shell::ShellObject::ScratchCardIndicator;

    // ---- layout ----
    std::vector<engine::Ref<engine::Node>> rcGojList;
    std::vector<engine::Ref<engine::Node>> rcRtfList;
    std::vector<engine::Ref<engine::RowList>> rcRowLists;
    std::vector<std::string> rcSprList;
    std::string neutralTelcoSprite;
    std::vector<engine::Ref<engine::Text>> rcTxtList;
    std::vector<engine::Ref<engine::InputField>> rcIpfList;
    engine::Ref<engine::Dropdown> dropListCardType;
    engine::Ref<engine::ScrollRect> scrollRectNapCard;
    engine::Ref<engine::Node> contenCard;
    std::vector<std::string> colors;
    std::string valuePlaceholder = "Chọn mệnh giá thẻ nạp";
    std::string valuePrompt = "Vui lòng chọn mệnh giá thẻ nạp";
    engine::Ref<engine::Text> waitingText;
    std::string waitingLabel = "Đang tải các hình thức nạp...";
    std::string unavailableLabel =
        "Chưa tải được các hình thức nạp. Vui lòng đóng lại và thử lại sau.";
    std::string noMethodLabel = "Hiện chưa có hình thức nạp nào.";

    // ---- state ----
    // Index in rcRtfList of the page in place; -1 when none is.
    int shownIndex() const;
    const std::string& currentTab() const { return currentTab_; }
    // Method codes with a tab, in reply order.
    std::vector<std::string> TabCodes() const;
    engine::Toggle* TabOf(const std::string& code) const;
    const std::string& selectedSmsPlusTelco() const { return selectedSmsPlusTelco_; }
    const std::string& selectedScTelco() const { return selectedScTelco_; }
    const std::vector<std::string>& cardValueOptions() const { return cardValueOptions_; }

    // ---- operations ----
    void changeContent(const std::string& code);
    // "gift" redeems the gift code, "card" submits the scratch card.
    void doAction(const std::string& kind);
    // false closes the panel; true does nothing.
    void showRecharge(bool show);
    void DoIap();
    void showSmsPlusPackages(const std::string& telco);
    void selectCardTelco(const std::string& telco);

    void Bind(engine::Binder& b) override;
    void CheckBindings(std::vector<engine::BindingProblem>& problems) const override;

  protected:
    void OnEnable() override;

  private:
    struct Method;
    static const Method* FindMethod(const std::string& code);

    engine::Node* Goj(RechargeObject slot) const;
    engine::RowList* Rows(RechargeList list) const;
    engine::Node* Rtf(RechargeRect slot) const;
    engine::InputField* Field(RechargeField slot) const;
    std::string FieldText(RechargeField slot) const;
    void ClearField(RechargeField slot);

    void requestMethodList();
    void onMethodList(core::IncomingPacket& reply);
    void requestMethodData(const std::string& code);
    void onSmsData(core::IncomingPacket& reply);
    void onSmsPlusData(core::IncomingPacket& reply);
    void onCardData(core::IncomingPacket& reply);
    void onCardSubmitted(core::IncomingPacket& reply);
    void onIapProducts(core::IncomingPacket& reply);
    void onClosed();
    void submitGiftCode();
    void submitCard();
    std::string telcoSprite(const std::string& telco) const;
    void applyTelcoLook(engine::CellsRow& toggle, const std::string& code, const std::string& name,
                        bool random_colour_for_others);
    engine::Node* makeTelcoToggle(RechargeList list, const std::string& code,
                                  const std::string& name, bool first,
                                  void (ReChargeControl::*on_chosen)(const std::string&));
    engine::Routine scrollCardListToTop();
    engine::Routine giveUpOnMethodList();
    void showWaitingLine(const std::string& line);

    TabSlide slide_{this};
    std::string currentTab_;
    std::vector<std::pair<std::string, engine::Ref<engine::Toggle>>> tabs_;
    std::string selectedSmsPlusTelco_;
    std::string selectedScTelco_;
    std::map<std::string, std::vector<SmsPlusPackage>> smsPlusPackages_;
    std::map<std::string, CardLimits> scLimits_;
    std::vector<std::string> cardValueOptions_;
    // The exact value of each option after the placeholder, in option order.
    std::vector<std::int64_t> cardValues_;
    int lastColourIndex_ = 0;
    bool closing_ = false;
    bool methodListAnswered_ = false;
};

}  // namespace cashier
