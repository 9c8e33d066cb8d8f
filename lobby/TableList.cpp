/*
 * Drives the bet-level screen as a chain of server requests, where each step is sent from the
 * reply handler of the one before. Start asks for the levels, whose amounts fill betAmounts; play
 * now, the create panel and invitations look up a bet by its index there. Play now and the create
 * panel share a timed click lock, and every way into a table ends in openGameScene. The chosen
 * room, table and bet travel through core::SessionData, so they have to be written before the
 * scene loads. Handlers that may run after the screen is gone hold an engine::Ref and check it
 * first.
 */
#include "lobby/TableList.h"

#include <cstddef>
#include <string>
#include <utility>

#include "core/PlaceRequests.h"
#include "core/AppUtils.h"
#include "core/OutgoingPacket.h"
#include "core/ServerConnection.h"
#include "core/SessionData.h"
#include "core/TablePlaceData.h"
#include "engine/Binder.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "lobby/LobbyControl.h"
#include "lobby/LobbyHooks.h"
#include "lobby/TableCreatePanel.h"
#include "shell/ChatBox.h"
#include "shell/GameOpeners.h"
#include "shell/LoadingControl.h"
#include "shell/SmallComponents.h"

namespace lobby {

namespace {

// Length limit handed to Ellipsize for the player's name in ShowPlayer.
constexpr int kShownNameLength = 9;
// A bet level the server switched off is drawn this faded.
constexpr float kSwitchedOffAlpha = 0.35f;
// How long the LoadScene routine stays alive after asking for a table scene; the way back to the
// lobby uses the shorter wait below.
constexpr float kTableSceneWaitSeconds = 0.5f;
constexpr float kLobbyWaitSeconds = 0.05f;
// The two halves enclose the grouped bet amount in beInvited, so the space at the end of this one
// and at the start of the next belong to the sentence.
constexpr const char* kInvitationText = "Bạn nhận được một lời mời chơi với mức cược ";
constexpr const char* kInvitationTextEnd = " Man. Bạn có muốn tham gia không?";
constexpr const char* kNotEnoughManText =
    "Bạn không đủ Man để chơi. Vui lòng nạp thêm để chơi tiếp";

// A negative balance is shown as "0"; for example -5 gives "0", while 1500 goes through
// GroupDigits.
std::string BalanceText(std::int64_t amount) {
    return amount < 0 ? "0" : core::AppUtils::GroupDigits(std::to_string(amount));
}

// The game's tables carry a maximum bet (Poker, Xi To); the others' have none.
bool HasMaxBetRule(const std::string& game_code) {
    // FindTableGame gives null for a code it does not know, and such a game counts as having no
    // maximum bet.
    const TableGame* game = FindTableGame(game_code);
    return game && game->max_bet_row;
}

// Builds the request for moving to a child or sibling place. The order of the writes is the wire
// format: command, place name, a unicode string, one byte. ENTER_PLACE in requestEnterPlace has
// the same sequence of field types but fills the last two itself.
core::OutgoingPacket PlacePacket(const char* command, const std::string& name) {
    core::OutgoingPacket packet(command);
    packet.WriteCommand();
    packet.WriteString(name);
    packet.WriteUnicodeString("");
    packet.WriteByte(0);
    return packet;
}

}  // namespace

void TableList::Bind(engine::Binder& b) {
    b.Ref("buttonback", buttonback);
    b.Ref("userNameText", userNameText);
    b.Ref("manText", manText);
    b.Ref("chipText", chipText);
    b.Ref("gameNameFull", gameNameFull);
    b.Ref("avatar_img", avatar_img);
    b.List("betAmtTextList", betAmtTextList);
    b.List("betAmtButtonList", betAmtButtonList);
    b.List("chat3TextList", chat3TextList);
    b.Ref("TabList", TabList);
    b.Ref("transPanel", transPanel);
    b.Ref("maxBetSlider", maxBetSlider);
    b.Ref("createPanel", createPanel);
    b.Operation("enterTable", &TableList::enterTable);
    b.Operation("back", &TableList::back);
    b.Operation("showRecharePanel", &TableList::showRecharePanel);
    b.Operation("openSetting", &TableList::openSetting);
    b.Operation("showChatBox", &TableList::showChatBox);
    b.Operation("openPlayerInfo", &TableList::openPlayerInfo);
    b.Operation("enterchild", &TableList::enterchild);
}

void TableList::Awake() {
    // A second TableList stops here and registers no invitation handler; Start makes the matching
    // check against instance. Invitations can arrive from here on, before any level is known, and
    // beInvited then drops them because betAmounts is still empty.
    if (!ClaimSingleton(instance)) return;
    if (engine::Node* tabs = TabList.Get()) tabs->SetActive(true);
    LobbyHooks::TableInvitation.Register(*this, &TableList::beInvited);
}

void TableList::OnDestroy() {
    UnsubscribeBalance();
}

// Runs in two parts. The bet levels, the chat preview and the current path are requested for
// everyone; the player's name, the balances and the pending messages follow only when a user name
// is present.
void TableList::Start() {
    if (instance.Get() != this) return;
    if (shell::LoadingControl* shell = shell::LoadingControl::instance.Get()) {
        shell->hasSendInvite = false;
    }
    getBetAmtList();
    // The registration is kept in a member so that it lasts as long as the component. It is made
    // before the chat data is requested below, so a preview arriving from then on has a receiver.
    chat_preview_ = shell::ChatBox::TablePreview.Register([self = engine::Ref<TableList>(this)](
                                                              const std::string& preview) {
        TableList* list = self.Get();
        if (!list || list->chat3TextList.empty()) return;
        if (engine::Text* text = list->chat3TextList[0].Get()) text->SetText(preview);
    });
    if (shell::LoadingControl* shell = shell::LoadingControl::instance.Get()) {
        shell->loadChatData(shell::LoadingControl::CHANNEL_GENERAL, true);
    }
    core::OutgoingPacket path("GET_CURRENT_PATH");
    path.WriteCommand();
    core::Request(*this, path, [](TableList&, core::IncomingPacket&) {});
    if (shell::LoadingControl* shell = shell::LoadingControl::instance.Get()) shell->delCoins();
    // A user name of zero or one character counts as not logged in: balances are neither shown nor
    // subscribed to, and pending messages stay pending.
    if (core::SessionData::UserName.size() <= 1) return;
    StartRoutine(shell::LoadingControl::_start());
    ShowPlayer();
    SubscribeBalance();
    if (!core::SessionData::PendingNotEnoughMoney.empty()) {
        // Cleared before the dialog opens, so the notice appears once and not again on the next
        // visit to this screen.
        core::SessionData::PendingNotEnoughMoney.clear();
        if (shell::LoadingControl* shell = shell::LoadingControl::instance.Get()) {
            // The button callback runs later, when the shell may be gone, so it holds a Ref
            // instead of the raw pointer. The recharge scene opens even if there is no dialog left
            // to close.
            engine::Ref<shell::LoadingControl> owner(shell);
            shell->OpenConfirmDialog(kNotEnoughManText, [owner] {
                if (shell::LoadingControl* dialogs = owner.Get()) dialogs->closeConfirmDialog();
                shell::GameOpeners::showRechargeScene(true);
            });
        }
    }
    core::AppUtils::ShowPendingTableListMessage();
}

// ---- the player and the balances -----------------------------------------------------

void TableList::ShowPlayer() {
    if (engine::Text* title = gameNameFull.Get()) title->SetText(core::SessionData::GameTitle);
    if (engine::Text* name = userNameText.Get()) {
        // Falls back to the user name when no display name is set. Both branches are strings of
        // static storage, so the reference stays valid without a copy.
        const std::string& shown = core::SessionData::DisplayName.empty()
                                       ? core::SessionData::UserName
                                       : core::SessionData::DisplayName;
        name->SetUntrustedText(core::AppUtils::Ellipsize(shown, kShownNameLength));
    }
    ShowBalance("man");
    ShowBalance("chip");
    if (engine::Image* avatar = avatar_img.Get(); avatar && core::SessionData::AvatarSprite) {
        avatar->SetSprite(*core::SessionData::AvatarSprite);
    }
}

// Serves both the first display and the balance-changed handler, which passes the kind that
// changed. A kind other than "man" or "chip" changes nothing.
void TableList::ShowBalance(const std::string& kind) {
    if (kind == "man") {
        if (engine::Text* man = manText.Get()) man->SetText(BalanceText(core::SessionData::ManAmount));
    } else if (kind == "chip") {
        if (engine::Text* chip = chipText.Get()) chip->SetText(BalanceText(core::SessionData::Chip));
    }
}

void TableList::SubscribeBalance() {
    // Dropping the old handler first keeps at most one registered, however often this is called;
    // otherwise the earlier token would be overwritten and its handler could not be removed.
    UnsubscribeBalance();
    engine::Ref<TableList> self(this);
    balance_token_ = core::SessionData::AddBalanceChangedHandler([self](const std::string& kind) {
        if (TableList* list = self.Get()) list->ShowBalance(kind);
    });
}

void TableList::UnsubscribeBalance() {
    // Token 0 means "not subscribed", which makes repeated calls harmless. Several exits rely on
    // that: requestEnterPlace, openGameScene, LoadScene and OnDestroy may each call this for the
    // same departure.
    if (balance_token_ == 0) return;
    core::SessionData::RemoveBalanceChangedHandler(balance_token_);
    balance_token_ = 0;
}

// ---- bet levels ----------------------------------------------------------------------

void TableList::getBetAmtList() {
    // Every bet button waits, switched off, for the levels the server sends:
    // a refused zone leaves no bright empty button behind its message.
    for (std::size_t i = 0; i < betAmtButtonList.size(); ++i) SetBetButtonOn(i, false);
    // The starting place depends on the scene the player came from. From the lobby the game's zone
    // must be entered first, then room "0", and only then can the levels be listed, so the
    // requests are nested rather than sent together. The other cases skip the steps that are not
    // needed, and Nothing leaves every button off.
    switch (BetListStartFor(core::SessionData::PreviousScene)) {
        case BetListStart::FromLobby:
            core::Request(*this, PlacePacket("ENTER_CHILD_PLACE", core::SessionData::GameCode),
                          [](TableList& list, core::IncomingPacket&) {
                              core::Request(list, PlacePacket("ENTER_CHILD_PLACE", "0"),
                                            [](TableList& inner, core::IncomingPacket&) {
                                                inner.requestBetLevels(true);
                                            });
                          });
            break;
        case BetListStart::EnterRoomZero:
            core::Request(*this, PlacePacket("ENTER_CHILD_PLACE", "0"),
                          [](TableList& list, core::IncomingPacket&) { list.requestBetLevels(false); });
            break;
        case BetListStart::ListAtOnce: requestBetLevels(false); break;
        case BetListStart::Nothing: break;
    }
}

void TableList::requestBetLevels(bool from_lobby) {
    // Emptied before the request, so until a good reply arrives each lookup by index fails its
    // range check and neither play now nor the create panel can use an old amount.
    betAmounts.clear();
    core::OutgoingPacket packet("LIST_BET_AMT");
    packet.WriteCommand();
    core::Request(*this, packet, [from_lobby](TableList& list, core::IncomingPacket& reply) {
        list.onBetLevels(reply, from_lobby);
    });
}

void TableList::onBetLevels(core::IncomingPacket& reply, bool from_lobby) {
    // An unreadable reply is dropped whole: betAmounts stays empty and the buttons stay off as
    // getBetAmtList left them.
    const std::optional<std::vector<BetLevel>> levels = ReadBetLevels(reply);
    if (!levels) {
        engine::Log::Warning("TableList: LIST_BET_AMT reply is shorter than its count; ignored");
        return;
    }
    betAmounts.clear();
    for (std::size_t i = 0; i < levels->size(); ++i) {
        // Amounts are kept for every level, including switched-off ones and those without a label,
        // so that a position in betAmounts remains the server's bet index.
        betAmounts.push_back((*levels)[i].amount);
        if (i < betAmtTextList.size()) {
            if (engine::Text* label = betAmtTextList[i].Get()) {
                label->SetText(core::AppUtils::ShortMoneyKM((*levels)[i].amount, true));
            }
        }
    }
    // A button beyond the levels the server sent has no amount: it stays off.
    for (std::size_t i = 0; i < betAmtButtonList.size(); ++i) {
        // The size test has to come first, since it guards the access to levels. With 5 levels and
        // 8 buttons, buttons 5 to 7 are switched off without reading past the end.
        SetBetButtonOn(i, i < levels->size() && (*levels)[i].enabled);
    }
    if (!from_lobby) return;
    bool any = false;
    // Reads back the state the loop above has just set, so it must run after it. The back button
    // is only switched on here, when at least one of buttons 3 to 6 accepts presses; otherwise its
    // state is left as it was.
    for (std::size_t i = 3; i <= 6 && i < betAmtButtonList.size(); ++i) {
        if (engine::Button* button = betAmtButtonList[i].Get()) any = any || button->Interactable();
    }
    if (any) {
        if (engine::Button* button = buttonback.Get()) button->SetInteractable(true);
    }
}

void TableList::SetBetButtonOn(std::size_t index, bool on) {
    // An index past the list and an empty reference both end as null and are ignored, so callers
    // need not check either.
    engine::Button* button = index < betAmtButtonList.size() ? betAmtButtonList[index].Get() : nullptr;
    if (!button) return;
    button->SetInteractable(on);
    const float alpha = on ? 1.0f : kSwitchedOffAlpha;
    for (engine::Graphic* graphic : button->GetNode().GetComponentsInChildren<engine::Graphic>(true)) {
        if (graphic->Alpha() != alpha) graphic->SetAlpha(alpha);
    }
}

// ---- play now ------------------------------------------------------------------------

void TableList::SetTransPanel(bool shown) {
    if (engine::Node* panel = transPanel.Get()) panel->SetActive(shown);
}

// Ends the click lock by time alone. The comparison is strict: with frames of 0.5 s the fourth
// brings the timer to exactly 2.0 and the lock holds, and the fifth releases it.
void TableList::Update() {
    if (!clickLockActive) return;
    clickLockTimer += GetWorld().GetTime().DeltaTime();
    if (clickLockTimer > kClickLockSeconds) {
        canClick = true;
        clickLockActive = false;
        SetTransPanel(false);
    }
}

// Returns false when a lock is running or transPanel is already shown for another reason; the
// caller must then do nothing. On success the panel is shown as well, which also makes beInvited
// drop invitations until Update hides it.
bool TableList::StartClickLock() {
    const engine::Node* panel = transPanel.Get();
    if (!canClick || (panel && panel->ActiveSelf())) return false;
    clickLockTimer = 0.0f;
    clickLockActive = true;
    canClick = false;
    SetTransPanel(true);
    return true;
}

void TableList::enterTable(int button) {
    // The negative test comes first so that an invalid number does not start the lock.
    if (button < 0 || !StartClickLock()) return;

    const int room = RoomOfButton(button);
    if (room != core::SessionData::RoomIndex) core::SessionData::RoomIndex = room;
    selectedBetIndex = BetIndexOfButton(button);
    // Both a missing level and an empty betAmounts end here. The lock has already started and runs
    // out through Update.
    if (static_cast<std::size_t>(selectedBetIndex) >= betAmounts.size()) {
        engine::Log::Warning("TableList: bet button " + std::to_string(button) +
                             " has no level from the server; nothing sent");
        return;
    }
    core::SessionData::ClientMode = 0;
    // The room has to be entered before its tables are requested, so getTableData waits for this
    // reply.
    core::Request(*this, PlacePacket("ENTER_SIBLING_PLACE", std::to_string(room)),
                  [](TableList& list, core::IncomingPacket&) {
                      core::SessionData::BetLevelIndex = list.selectedBetIndex;
                      list.getTableData(list.selectedBetIndex);
                  });
}

// Lists the tables of SessionData::RoomIndex, which enterTable has set. The bet index is carried
// along to the reply, where it selects the tables that fit.
void TableList::getTableData(int bet_index) {
    core::OutgoingPacket packet("LIST_ZONE_TABLE");
    packet.WriteCommand();
    packet.WriteByte(1);
    packet.WriteString(std::to_string(core::SessionData::RoomIndex));
    core::Request(*this, packet, [bet_index](TableList& list, core::IncomingPacket& reply) {
        list.onZoneTables(reply, bet_index);
    });
}

void TableList::onZoneTables(core::IncomingPacket& reply, int bet_index) {
    const std::optional<std::vector<ListedTable>> tables = ReadZoneTables(reply);
    if (!tables) {
        engine::Log::Warning("TableList: LIST_ZONE_TABLE reply has a bad table count; ignored");
        return;
    }
    const TableGame* game = FindTableGame(core::SessionData::GameCode);
    // An unknown game is given capacity 0 here.
    const std::vector<ListedTable> free =
        PickableTables(*tables, game ? game->capacity : 0, bet_index);
    if (free.empty()) {
        createTable(bet_index);
        return;
    }
    // The list is not empty at this point. The index relies on Range leaving out its upper bound:
    // with 3 free tables it has to give 0, 1 or 2.
    enterKnownTable(free[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(free.size())))], "");
}

// Shared by play now and accepted invitations. It first fetches the table's data to learn its
// maximum bet, stores table id and bet in SessionData, and only then asks to enter. The path is
// built from SessionData::RoomIndex, so the caller must have set the room.
void TableList::enterKnownTable(const ListedTable& table, const std::string& password) {
    const std::string path = TablePath(core::SessionData::GameCode, core::SessionData::RoomIndex,
                                       std::to_string(table.table_id));
    core::OutgoingPacket packet("GET_TABLE_DATA");
    packet.WriteCommand();
    packet.WriteString(path);
    // The cast turns a negative index into a huge one, so a single comparison catches both ends;
    // -1, like an index past the list, gives a bet of 0.
    const std::int32_t bet = static_cast<std::size_t>(table.bet_index) < betAmounts.size()
                                 ? betAmounts[static_cast<std::size_t>(table.bet_index)]
                                 : 0;
    const std::int32_t table_id = table.table_id;
    core::Request(*this, packet, [table_id, bet, password](TableList& list, core::IncomingPacket& reply) {
        // A table without a maximum bet has none: an earlier table's does not carry over.
        bool has_max_bet = false;
        for (const auto& [name, value] : core::ReadTablePlaceData(reply).attributes) {
            if (name == "maxBet") {
                has_max_bet = true;
                core::SessionData::TableMaxBet = MaxBetOrPrevious(value, core::SessionData::TableMaxBet);
            }
        }
        if (!has_max_bet) core::SessionData::TableMaxBet = 0;
        core::SessionData::TableId = std::to_string(table_id);
        core::SessionData::TableBet = std::to_string(bet);
        list.selectedBetAmt = bet;
        list.requestEnterPlace(TablePath(core::SessionData::GameCode, core::SessionData::RoomIndex,
                                         core::SessionData::TableId),
                               password);
    });
}

// Records mode and password in SessionData before sending, and opens the table scene once the
// reply comes. Balance updates stop here because the screen is about to be left.
void TableList::requestEnterPlace(const std::string& path, const std::string& password) {
    core::SessionData::RequestedClientMode = joinMode;
    core::SessionData::TablePassword = password;
    UnsubscribeBalance();
    core::OutgoingPacket packet("ENTER_PLACE");
    packet.WriteCommand();
    packet.WriteString(path);
    packet.WriteUnicodeString(password);
    packet.WriteByte(joinMode);
    core::Request(*this, packet, [](TableList& list, core::IncomingPacket&) { list.openGameScene(); });
}

// Reached from play now when the room has no suitable table. The room was already entered by
// enterTable, so CREATE_RULE can be sent directly, unlike in CreateFromPanel.
void TableList::createTable(int bet_index) {
    // A new table of a game without a maximum bet has none.
    if (!HasMaxBetRule(core::SessionData::GameCode)) core::SessionData::TableMaxBet = 0;
    core::OutgoingPacket packet("CREATE_RULE");
    packet.WriteCommand();
    // The slider's float is cut down to a whole position, so 2.9 would count as 2. Without a
    // slider position 0 is used.
    const int slider = maxBetSlider ? static_cast<int>(maxBetSlider->Value()) : 0;
    WritePlayNowRules(packet, core::SessionData::GameCode, bet_index, MaxBetAt(slider));
    core::Request(*this, packet, [bet_index](TableList& list, core::IncomingPacket& reply) {
        list.onTableCreated(reply, bet_index);
    });
}

void TableList::CreateFromPanel(int bet_index, int max_bet_position, bool four_players) {
    // The lock is taken before the index is checked, so a rejected index also blocks presses until
    // Update ends the lock.
    if (!StartClickLock()) return;
    if (bet_index < 0 || static_cast<std::size_t>(bet_index) >= betAmounts.size()) {
        engine::Log::Warning("TableList: bet index " + std::to_string(bet_index) +
                             " has no level from the server; no table created");
        return;
    }
    selectedBetAmt = betAmounts[static_cast<std::size_t>(bet_index)];
    // Four bet levels share a room: index 3 is in room 0, index 4 and index 6 in room 1.
    const int room = bet_index / 4;
    core::SessionData::RoomIndex = room;
    core::SessionData::ClientMode = 0;
    // Worked out now and captured by value, so the rules sent after the room reply match the
    // slider position at the moment of the press.
    const std::int32_t max_bet = MaxBetAt(max_bet_position);
    core::Request(*this, PlacePacket("ENTER_SIBLING_PLACE", std::to_string(room)),
                  [bet_index, max_bet, four_players](TableList& list, core::IncomingPacket&) {
                      const std::string& game = core::SessionData::GameCode;
                      if (game == "poker") core::SessionData::TableMaxBet = max_bet;
                      if (!HasMaxBetRule(game)) core::SessionData::TableMaxBet = 0;
                      core::OutgoingPacket packet("CREATE_RULE");
                      packet.WriteCommand();
                      WriteCreatePanelRules(packet, game, bet_index, max_bet, four_players);
                      core::Request(list, packet, [bet_index](TableList& inner, core::IncomingPacket& reply) {
                          inner.onTableCreated(reply, bet_index);
                      });
                  });
}

// Common end of both ways to create a table. An empty id means there is no table to open: the
// session's table stays unchanged and the player remains on this screen.
void TableList::onTableCreated(core::IncomingPacket& reply, int bet_index) {
    const std::string table_id = reply.ReadString();
    if (table_id.empty()) return;
    core::SessionData::TableId = table_id;
    const std::size_t index = static_cast<std::size_t>(bet_index);
    // The level list is checked again because this runs in a later reply; an index no longer
    // covered gives "0".
    core::SessionData::TableBet = index < betAmounts.size() ? std::to_string(betAmounts[index]) : "0";
    openGameScene();
}

void TableList::openGameScene() {
    UnsubscribeBalance();
    const TableGame* game = FindTableGame(core::SessionData::GameCode);
    if (!game) return;
    // Checked before the flag below is set, so after the "not ready" message the player can still
    // go back or choose again.
    if (!game->scene_built) {
        core::AppUtils::ShowMessage(core::AppUtils::kNotReadyText, false);
        return;
    }
    // One scene change per visit: the flag is shared with back() and not reset here, so a late
    // reply cannot load a table scene after the player has started to leave.
    if (scene_change_started_) return;
    scene_change_started_ = true;
    StartRoutine(LoadScene(std::string(game->scene), kTableSceneWaitSeconds));
}

// The scene name is taken by value because a coroutine can outlive the caller's string;
// openGameScene passes a temporary. PreviousScene is set before the load, which also makes
// beInvited refuse invitations from then on.
engine::Routine TableList::LoadScene(std::string scene, float wait_seconds) {
    shell::LoadingUIPanel::Show();
    core::SessionData::PreviousScene = "TableList";
    UnsubscribeBalance();
    GetWorld().LoadScene(scene);
    co_await engine::WaitRealSeconds(wait_seconds);
}

// ---- the other buttons ---------------------------------------------------------------

void TableList::back() {
    if (scene_change_started_) return;
    scene_change_started_ = true;
    StartRoutine(shell::LoadingControl::_start());
    // Two steps up, out of the room and then out of the game's zone, undoing the two
    // ENTER_CHILD_PLACE moves made on the way in from the lobby. The replies are not waited for;
    // the lobby is loaded straight away.
    for (int i = 0; i < 2; ++i) {
        core::SessionData::ClientMode = 0;
        core::SessionData::RequestedClientMode = 0;
        core::Request(*this, core::EnterParentPlaceRequest(0), [](TableList&, core::IncomingPacket&) {});
    }
    UnsubscribeBalance();
    StartRoutine(LoadScene("Lobby", kLobbyWaitSeconds));
}

void TableList::showRecharePanel() {
    shell::GameOpeners::showRechargeScene(true);
}

void TableList::openSetting() {
    if (shell::LoadingControl* shell = shell::LoadingControl::instance.Get()) shell->openSettingPanel();
}

void TableList::beInvited(int bet_index, int room, int table_id, const std::string& password) {
    const TableCreatePanel* panel = createPanel.Get();
    const engine::Node* lock = transPanel.Get();
    if ((panel && panel->IsOpen()) || core::SessionData::PreviousScene == "TableList" ||
        (lock && lock->ActiveSelf())) {
        return;
    }
    // Checked before the dialog opens because the amount is part of its question.
    if (bet_index < 0 || static_cast<std::size_t>(bet_index) >= betAmounts.size()) {
        engine::Log::Warning("TableList: an invitation at bet index " + std::to_string(bet_index) +
                             " names no listed level; dropped");
        return;
    }
    shell::LoadingControl* shell = shell::LoadingControl::instance.Get();
    if (!shell) return;
    const std::int32_t amount = betAmounts[static_cast<std::size_t>(bet_index)];
    // Built by hand from the invitation instead of a table listing; enterKnownTable uses only the
    // id and the bet index.
    ListedTable table;
    table.table_id = table_id;
    table.bet_index = bet_index;
    table.waiting = true;
    // The player may answer much later, so list and shell are both held as Refs and checked
    // separately: the dialog is closed even when the list no longer exists.
    engine::Ref<TableList> self(this);
    engine::Ref<shell::LoadingControl> dialogs(shell);
    shell->OpenConfirmDialog(
        kInvitationText + core::AppUtils::GroupDigits(std::to_string(amount)) + kInvitationTextEnd,
        [self, dialogs, room, table, password] {
            if (shell::LoadingControl* owner = dialogs.Get()) owner->closeConfirmDialog();
            TableList* list = self.Get();
            if (!list) return;
            // Has to precede enterKnownTable, which builds the table's path from this room. It is
            // set only on acceptance, so an ignored invitation does not move the player's room.
            core::SessionData::RoomIndex = room;
            list->enterKnownTable(table, password);
        });
}

void TableList::showChatBox() {
    if (shell::LoadingControl* shell = shell::LoadingControl::instance.Get()) {
        shell->showChatBox(shell::LoadingControl::CHANNEL_GENERAL);
    }
}

// Only sends the move; the reply triggers nothing, and neither RoomIndex nor the bet levels are
// updated.
void TableList::enterchild(const std::string& place) {
    core::Request(*this, PlacePacket("ENTER_CHILD_PLACE", place), [](TableList&, core::IncomingPacket&) {});
}

}  // namespace lobby
