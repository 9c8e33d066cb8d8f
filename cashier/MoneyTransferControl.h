#pragma once

// MoneyTransferControl: the money-transfer panel, a shared panel of the
// shell (its money-transfer slot). A signed-in player sends Man to another
// account named by its nick: typed, or chosen from a paged player search.
// The server decides whether a transfer is possible and moves the money;
// the balances follow the server's balance push.
//
// Before a transfer goes out the player confirms the receiver and the
// amount. An amount that is not a whole number above 0, or a nick that the
// wire's ASCII field cannot carry (printable ASCII, at most 255 bytes), is
// refused with a message and nothing is sent.
//
// Closing slides the panel away, empties the amount and receiver fields,
// puts the transfer form in front again and tells the screen underneath
// (CashierHost).
//
// Layout (see assets/prefabs/CashierPanels.json):
//   "rtfs"  0 and 1 frame parts, 2 transfer form, 3 player search
//   "ipfs"  0 receiver nick, 1 amount, 2 search text
//   "gojs"  0 result row template (child 0 holds the avatar as its first
//           child, child 2 the online marker; text 0 nick, text 1 online word)
//   "sprts" 0 online marker, 1 offline marker;  "txts" 0 page number

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace core {
class IncomingPacket;
}

namespace engine {
class InputField;
class Node;
class Text;
}  // namespace engine

namespace cashier {

class MoneyTransferControl : public engine::Behaviour {
    ENGINE_COMPONENT(MoneyTransferControl)
  public:
    static constexpr int kRowsShown = 6;
    static constexpr int kNickShown = 15;
    static constexpr float kSlideSeconds = 0.35f;
    static constexpr const char* kInvalidAmountText = "Số Man chuyển phải là số nguyên lớn hơn 0";
    static constexpr const char* kInvalidNickText =
        "Tên tài khoản nhận chỉ được dùng chữ cái, chữ số và ký hiệu không dấu";

    // ---- layout ----
    std::vector<engine::Ref<engine::Node>> rtfs;
    std::vector<engine::Ref<engine::InputField>> ipfs;
    std::vector<engine::Ref<engine::Node>> gojs;
    std::vector<std::string> sprts;
    std::vector<engine::Ref<engine::Text>> txts;

    // previous, current and next page of the player search; below 1: none.
    std::array<std::int32_t, 3> pageNumbers{0, 1, 0};

    // ---- operations ----
    // "" searches from page 1, "pre" and "next" page, anything else reloads.
    void SearchPlayer(const std::string& kind);
    void OpenSearch();
    void Transfer();
    void Close();

    void Bind(engine::Binder& b) override;

  protected:
    void OnEnable() override;

  private:
    engine::Node* Rtf(int index) const;
    engine::InputField* Field(int index) const;
    std::string FieldText(int index) const;
    void ClearField(int index);
    void ClearRows();

    void onSearchResult(core::IncomingPacket& reply);
    void sendTransfer(const std::string& nick, std::int64_t amount);
    void resetSubPanels();
    void onClosed();

    bool closing_ = false;
};

}  // namespace cashier
