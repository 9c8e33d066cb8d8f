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
// Layout (see assets/prefabs/CashierPanels.json):
//   "ecTogs"    tab toggles: 0 CARD, 1 HIS, 2 LIST, 3 RULE, 4 SHOP
//   "ecRtfs"    0 and 1 frame parts; pages 2 RULE, 3 CARD, 4 HIS, 5 LIST, 6 SHOP
//   "ecGojs"    companions 0 RULE, 1 CARD, 4 HIS, 6 LIST, 9 SHOP (switched on
//               with their page); templates 2 telco toggle, 3 card value
//               button, 5 own request row, 7 exchange row, 8 policy row
//   "rcSprList" 0-2 logos of VTT, VNP, VMS, 3 the cancel button's face;
//               "neutralTelcoSprite" the logo of any other operator ("" none)
//   "rcTxtList" 0 policy note;  "rcIpfList" 2 gift code

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "cashier/TabSlide.h"
#include "engine/Component.h"
#include "engine/Object.h"

namespace core {
class IncomingPacket;
}

namespace engine {
class InputField;
class Node;
class Text;
class Toggle;
}  // namespace engine

namespace cashier {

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

  protected:
    void OnEnable() override;

  private:
    struct Tab;
    static const Tab* FindTab(const std::string& key);

    engine::Node* Rtf(int index) const;
    engine::Node* Goj(int index) const;

    void openPanel();
    void requestData(const std::string& kind);
    void onCashOutData(core::IncomingPacket& reply);
    void onHistory(core::IncomingPacket& reply);
    void onHistoryAll(core::IncomingPacket& reply);
    void onPolicy(core::IncomingPacket& reply);
    void confirmExchange(std::int64_t face, std::int64_t price);
    void confirmCancel(engine::Node* row, const std::string& card, std::int32_t id);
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
