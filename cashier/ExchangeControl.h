#pragma once

// ExchangeControl: the cash-out panel, a shared panel of the shell (its
// cash-out slot). A signed-in player exchanges Gold for phone scratch cards
// of the operators the server offers (CARD), follows and cancels their own
// requests (HIS), sees the latest exchanges of all players (LIST), reads the
// exchange policy (RULE), and redeems gift codes (SHOP). Every price, limit
// and result is the server's: the panel shows the catalogue, sends the
// player's choice after a confirmation and shows the server's answer. Each
// tab asks for its data again when its page comes into place.
//
// Closing slides the page and the two frame parts away, hides the panel and
// tells the screen underneath (CashierHost), which brings the lobby back.
//
// The scratch-card top-up lives in the top-up panel; "card" does nothing
// here. The SHOP page shows no exchange rows, so it asks for none.
//
// Layout (see assets/prefabs/CashierPanels.json), each list's entries named
// below: "ecTogs" (ExchangeTab: the tab toggles), "ecRtfs" (ExchangePart: the
// two frame parts and the pages), "ecGojs" (ExchangeObject: each page's
// companion, switched on with its page), "rcSprList" (ExchangeSprite: the logos of VTT, VNP and VMS and
// the cancel button's face), "neutralTelcoSprite" (the logo of any other
// operator, "" none), "rcTxtList" (ExchangeText), "rcIpfList"
// (ExchangeField); "requestRows", "exchangeRows", "policyRows": the row
// lists of the player's own requests (CashOutRequestRow), the latest
// exchanges and the policy (engine::CellsRow); "telcoRows", "valueRows": the
// card page's telco toggles and card value buttons (engine::CellsRow: the
// telco's name; the price and the face value).

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "cashier/CashierKit.h"
#include "cashier/TabSlide.h"
#include "engine/Component.h"
#include "engine/NamedSlots.h"
#include "engine/Object.h"
#include "engine/ui/RowList.h"

namespace core {
class IncomingPacket;
}

namespace engine {
class Button;
class Image;
class InputField;
class Node;
class Text;
class Toggle;
}  // namespace engine

namespace cashier {

// clang-format off
#define VELKORA_EXCHANGE_TAB_SLOTS(X, E) X(E, Card, 0) X(E, History, 1) X(E, List, 2) X(E, Rule, 3) X(E, Shop, 4)
ENGINE_NAMED_SLOTS(ExchangeTab, kExchangeTabSlots, VELKORA_EXCHANGE_TAB_SLOTS)            // ecTogs
#define VELKORA_EXCHANGE_PART_SLOTS(X, E) \
    X(E, FrameA, 0) X(E, FrameB, 1) X(E, RulePage, 2) X(E, CardPage, 3) X(E, HistoryPage, 4) \
    X(E, ListPage, 5) X(E, ShopPage, 6)
ENGINE_NAMED_SLOTS(ExchangePart, kExchangePartSlots, VELKORA_EXCHANGE_PART_SLOTS)         // ecRtfs
#define VELKORA_EXCHANGE_OBJECT_SLOTS(X, E) \
    X(E, RuleCompanion, 0) X(E, CardCompanion, 1) X(E, HistoryCompanion, 4) X(E, ListCompanion, 6) X(E, ShopCompanion, 9)
ENGINE_NAMED_SLOTS(ExchangeObject, kExchangeObjectSlots, VELKORA_EXCHANGE_OBJECT_SLOTS)   // ecGojs
#define VELKORA_EXCHANGE_SPRITE_SLOTS(X, E) X(E, Viettel, 0) X(E, Vinaphone, 1) X(E, Mobifone, 2) X(E, CancelFace, 3)
ENGINE_NAMED_SLOTS(ExchangeSprite, kExchangeSpriteSlots, VELKORA_EXCHANGE_SPRITE_SLOTS)   // rcSprList
#define VELKORA_EXCHANGE_TEXT_SLOTS(X, E) X(E, PolicyNote, 0)
ENGINE_NAMED_SLOTS(ExchangeText, kExchangeTextSlots, VELKORA_EXCHANGE_TEXT_SLOTS)         // rcTxtList
#define VELKORA_EXCHANGE_FIELD_SLOTS(X, E) X(E, GiftCode, 2)
ENGINE_NAMED_SLOTS(ExchangeField, kExchangeFieldSlots, VELKORA_EXCHANGE_FIELD_SLOTS)      // rcIpfList
// clang-format on

// One of the player's own exchange requests: the parts of the row template.
class CashOutRequestRow final : public engine::Component {
    ENGINE_COMPONENT(CashOutRequestRow)
  public:
    CashOutRequestRow() = default;
    void Bind(engine::Binder& b) override;
    void CheckBindings(std::vector<engine::BindingProblem>& problems) const override;

    engine::Ref<engine::Text> number;
    engine::Ref<engine::Text> card;
    engine::Ref<engine::Text> status;
    engine::Ref<engine::Text> note;
    // Cancels a request still open, or shows the request's detail.
    engine::Ref<engine::Button> action;
    engine::Ref<engine::Image> actionFace;
    engine::Ref<engine::Text> actionLabel;
};

class ExchangeControl : public engine::Behaviour {
    ENGINE_COMPONENT(ExchangeControl)
  public:
    static constexpr const char* kCancelledMark = "ã hủy";
    static constexpr const char* kCancelledText = "Đã hủy";
    static constexpr const char* kCancelLabel = "HỦY";
    static constexpr const char* kCannotExchange = "Không thể đổi thưởng";
    static constexpr const char* kNotAvailable = "N/A";

    struct ValueButton {
        std::int64_t face = 0;
        std::int64_t price = 0;
        engine::Ref<engine::Node> node;
    };

    // ---- layout ----
    std::vector<engine::Ref<engine::Toggle>> ecTogs;
    std::vector<engine::Ref<engine::Node>> ecRtfs;
    std::vector<engine::Ref<engine::Node>> ecGojs;
    std::vector<std::string> rcSprList;
    std::string neutralTelcoSprite;
    std::vector<engine::Ref<engine::Text>> rcTxtList;
    std::vector<engine::Ref<engine::InputField>> rcIpfList;
    engine::Ref<engine::RowList> requestRows;
    engine::Ref<engine::RowList> exchangeRows;
    engine::Ref<engine::RowList> policyRows;
    engine::Ref<engine::RowList> telcoRows;
    engine::Ref<engine::RowList> valueRows;

    // ---- state ----
    int shownIndex() const;
    const std::string& currentTab() const { return currentTab_; }
    const std::string& selectedTelco() const { return selectedTelco_; }
    const std::vector<std::string>& telcoCodes() const { return telcoCodes_; }
    const std::vector<ValueButton>& valueButtons() const { return valueButtons_; }

    // ---- operations ----
    void changeContent(const std::string& key);
    void showExcharge(bool show);
    void doAction(const std::string& kind);
    void selectTelco(const std::string& code);

    void Bind(engine::Binder& b) override;
    void CheckBindings(std::vector<engine::BindingProblem>& problems) const override;

  protected:
    void OnEnable() override;

  private:
    struct Tab;
    static const Tab* FindTab(const std::string& key);

    engine::Node* Rtf(ExchangePart part) const;
    engine::Node* Goj(ExchangeObject object) const;

    void openPanel();
    void requestData(const std::string& kind);
    void onCashOutData(core::IncomingPacket& reply);
    void onHistory(core::IncomingPacket& reply);
    void onHistoryAll(core::IncomingPacket& reply);
    void onPolicy(core::IncomingPacket& reply);
    void confirmExchange(std::int64_t face, std::int64_t price);
    void confirmCancel(CashOutRequestRow* row, const std::string& card, std::int32_t id);
    void onClosed();
    std::string telcoSprite(const std::string& code) const;

    TabSlide slide_{this};
    std::string currentTab_;
    std::string selectedTelco_;
    std::vector<std::string> telcoCodes_;
    std::map<std::string, std::string> telcoNames_;
    std::vector<ValueButton> valueButtons_;
    bool closing_ = false;
};

}  // namespace cashier
