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
// Layout (see assets/prefabs/CashierPanels.json), each list's entries named
// below: "rtfs" (TransferPart), "ipfs" (TransferField), "gojs" (the result
// row template), "sprts" (TransferSprite: the online and offline markers),
// "txts" (TransferText: the page number), and "resultRows", the search
// results' RowList, each row a shell::PlayerRow.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/NamedSlots.h"
#include "engine/Object.h"
#include "engine/ui/RowList.h"

namespace core {
class IncomingPacket;
}

namespace engine {
class Image;
class InputField;
class Node;
class Text;
}  // namespace engine

namespace cashier {

// clang-format off
#define VELKORA_TRANSFER_PART_SLOTS(X, E) X(E, FrameA, 0) X(E, FrameB, 1) X(E, Form, 2) X(E, Search, 3)
ENGINE_NAMED_SLOTS(TransferPart, kTransferPartSlots, VELKORA_TRANSFER_PART_SLOTS)      // rtfs
#define VELKORA_TRANSFER_FIELD_SLOTS(X, E) X(E, Receiver, 0) X(E, Amount, 1) X(E, SearchText, 2)
ENGINE_NAMED_SLOTS(TransferField, kTransferFieldSlots, VELKORA_TRANSFER_FIELD_SLOTS)   // ipfs
#define VELKORA_TRANSFER_SPRITE_SLOTS(X, E) X(E, Online, 0) X(E, Offline, 1)
ENGINE_NAMED_SLOTS(TransferSprite, kTransferSpriteSlots, VELKORA_TRANSFER_SPRITE_SLOTS)  // sprts
#define VELKORA_TRANSFER_TEXT_SLOTS(X, E) X(E, PageNumber, 0)
ENGINE_NAMED_SLOTS(TransferText, kTransferTextSlots, VELKORA_TRANSFER_TEXT_SLOTS)      // txts
// clang-format on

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
    engine::Ref<engine::RowList> resultRows;

    // previous, current and next page of the player search; below 1: none.
    std::array<std::int32_t, 3> pageNumbers{0, 1, 0};

    // ---- operations ----
    // "" searches from page 1, "pre" and "next" page, anything else reloads.
    void SearchPlayer(const std::string& kind);
    void OpenSearch();
    void Transfer();
    void Close();

    void Bind(engine::Binder& b) override;
    void CheckBindings(std::vector<engine::BindingProblem>& problems) const override;

  protected:
    void OnEnable() override;

  private:
    engine::Node* Rtf(TransferPart part) const;
    engine::InputField* Field(TransferField field) const;
    std::string FieldText(TransferField field) const;
    void ClearField(TransferField field);
    void ClearRows();

    void onSearchResult(core::IncomingPacket& reply);
    void sendTransfer(const std::string& nick, std::int64_t amount);
    void resetSubPanels();
    void onClosed();

    bool closing_ = false;
};

}  // namespace cashier
