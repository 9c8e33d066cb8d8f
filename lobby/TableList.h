#pragma once

// TableList: the screen between the lobby and a card table (scene
// "TableList"). It shows the player, the two balances and one button per bet
// level; a bet button plays now: it moves to the level's room, asks for the
// room's tables, enters a free one at random or creates one when none is
// free, then loads the game's table scene. The lobby's zone buttons load it
// with the game in SessionData::GameCode; the tables load it again when the
// player leaves ("<scene>K" after a kick). A game whose table scene this
// client does not have yet stops at the "not ready" message.
//
// Bet buttons call enterTable with their number: room n / 10, level n % 10
// of that room (lobby/TableListRules.h). The create panel
// (lobby/TableCreatePanel.h) opens a new table through CreateFromPanel.
// Presses are locked for two seconds after each play-now or create; replies
// do not end the lock.
//
// An invitation from another player (the lobby's INVITE push, through
// LobbyHooks::TableInvitation) asks in the shell's confirm dialog and, when
// the player accepts, enters the invited table. It is dropped while the
// create panel is open, while the click lock runs, once a scene change has
// started, and when its bet level is not one the server listed.
//
// A bet button the server switched off is drawn faded as well as refusing
// presses. The chat button opens the shell's chat box on the general channel;
// the screen previews the last three general lines ("chat3TextList" 0).

#include <cstdint>
#include <string>
#include <vector>

#include "core/IncomingPacket.h"
#include "engine/Component.h"
#include "engine/Hook.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "lobby/TableListRules.h"

namespace engine {
class Binder;
class Button;
class Image;
class Node;
class Slider;
class Text;
}  // namespace engine

namespace lobby {

class TableCreatePanel;

class TableList final : public engine::Behaviour {
    ENGINE_COMPONENT(TableList)
  public:
    static inline engine::Ref<TableList> instance;
    static constexpr float kClickLockSeconds = 2.0f;

    void enterTable(int button);
    void back();
    void showRecharePanel();
    void openSetting();
    void openPlayerInfo() {}
    // Opens the shell's chat box on the general channel.
    void showChatBox();
    void enterchild(const std::string& place);
    void beInvited(int bet_index, int room, int table_id, const std::string& password);

    // The create panel's choice: a new table at that bet index, with the
    // maximum bet at that slider position and, for Tien Len, four or two
    // seats. Ignored while the click lock runs.
    void CreateFromPanel(int bet_index, int max_bet_position, bool four_players);

    bool CanClick() const { return canClick; }
    const std::vector<std::int32_t>& BetAmounts() const { return betAmounts; }

    void Bind(engine::Binder& b) override;

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void getBetAmtList();
    void requestBetLevels(bool from_lobby);
    void onBetLevels(core::IncomingPacket& reply, bool from_lobby);
    // Switches a bet button on or off; an off one is faded.
    void SetBetButtonOn(std::size_t index, bool on);
    void getTableData(int bet_index);
    void onZoneTables(core::IncomingPacket& reply, int bet_index);
    void enterKnownTable(const ListedTable& table, const std::string& password);
    bool StartClickLock();
    void requestEnterPlace(const std::string& path, const std::string& password);
    void createTable(int bet_index);
    void onTableCreated(core::IncomingPacket& reply, int bet_index);
    void openGameScene();
    void ShowPlayer();
    void ShowBalance(const std::string& kind);
    void SubscribeBalance();
    void UnsubscribeBalance();
    void SetTransPanel(bool shown);
    engine::Routine LoadScene(std::string scene, float wait_seconds);

    // The scene's objects.
    engine::Ref<engine::Button> buttonback;
    engine::Ref<engine::Text> userNameText;
    engine::Ref<engine::Text> manText;
    engine::Ref<engine::Text> chipText;
    engine::Ref<engine::Text> gameNameFull;
    engine::Ref<engine::Image> avatar_img;
    std::vector<engine::Ref<engine::Text>> betAmtTextList;
    std::vector<engine::Ref<engine::Button>> betAmtButtonList;
    // [0] the last lines of the general chat, written by the shell's chat box.
    std::vector<engine::Ref<engine::Text>> chat3TextList;
    engine::Ref<engine::Node> TabList;
    engine::Ref<engine::Node> transPanel;
    engine::Ref<engine::Slider> maxBetSlider;
    engine::Ref<TableCreatePanel> createPanel;

    // Running state.
    std::vector<std::int32_t> betAmounts;
    int selectedBetIndex = 0;
    std::int32_t selectedBetAmt = 0;
    int joinMode = 1;
    bool canClick = true;
    bool clickLockActive = false;
    float clickLockTimer = 0.0f;
    std::uint64_t balance_token_ = 0;
    engine::Registration chat_preview_;
    bool scene_change_started_ = false;
};

}  // namespace lobby
