#pragma once

// LobbyJackpotBoard: the side area's jackpot board. Four tabs choose the bet
// level (100, 500, 1000, 10000); LobbyPots moves the board on to the next tab
// every 10 seconds and hands each tab here (LobbyHooks::ShowJackpotBoard). A
// signed-in player sees the server's pots of that level (MINIGAME.GET_POT_ALL,
// asked for at every tab), largest first, each row opening its game; a guest
// sees the demonstration values, largest first, counting up every second,
// with no tap action.
//
// Layout fields: "rows" (the list's RowList, each row a JackpotBoardRow),
// "tabButtons" (four buttons), "tabMarks" (their selection marks) and the
// value "gameIcons" (seven sprite names, in the jackpot games' order).

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/IncomingPacket.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/RowList.h"
#include "lobby/LobbyPart.h"

namespace engine {
class Button;
class Image;
class Node;
class Text;
}  // namespace engine

namespace lobby {

inline constexpr std::array<std::int32_t, 4> kBoardTabLevels = {100, 500, 1000, 10000};
// What a guest value grows by each second, per tab.
inline constexpr std::array<std::int32_t, 4> kBoardGuestGrowth = {10, 50, 100, 1000};
// The jackpot games' row titles, in their order.
inline constexpr std::array<std::string_view, 7> kJackpotGameTitles = {
    "12 Con Giáp", "THOR", "WILD", "Tìm Kho Báu", "Hũ Rồng", "BEE", "Minipoker"};

// One game of a MINIGAME.GET_POT_ALL reply, as the board reads it.
struct LobbyJackpotEntry {
    std::string gameCode;
    // The pot of each tab's level; 0 where the reply gave none.
    std::array<std::int32_t, 4> pots{};
    std::int32_t levelCount = 0;
};

// The reply's games with the pot of `tab`'s level set (pairs of other levels
// are skipped). Throws, changing nothing, when the reply is cut short.
std::vector<LobbyJackpotEntry> ReadJackpotEntries(core::IncomingPacket& reply, int tab);
// Largest pot of `tab` first: each position in turn swaps with every later
// one that holds a larger pot (equal pots never swap).
void sortTopPots(std::vector<LobbyJackpotEntry>& entries, int tab);

// One game's row of the board: the parts of the row template.
class JackpotBoardRow final : public engine::Component {
    ENGINE_COMPONENT(JackpotBoardRow)
  public:
    JackpotBoardRow() = default;
    void Bind(engine::Binder& b) override;
    void CheckBindings(std::vector<engine::BindingProblem>& problems) const override;

    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> value;
    engine::Ref<engine::Image> icon;
};

class LobbyJackpotBoard final : public LobbyPart {
    ENGINE_COMPONENT(LobbyJackpotBoard)
  public:
    LobbyJackpotBoard() = default;

    // Shows tab 0 to 3: the tab buttons, then the rows (other tabs are ignored).
    void ShowTab(int tab);
    // The board of a guest or a signed-in player.
    void GetValueTopPot(int tab);
    void showFakeTopPot(int tab);

    // The rows of the current build, top to bottom.
    std::vector<engine::Node*> Rows() const;

    void Bind(engine::Binder& b) override;
    void CheckBindings(std::vector<engine::BindingProblem>& problems) const override;

  protected:
    void Awake() override;

  private:
    void onTopPotReply(int tab, core::IncomingPacket& reply);
    void ClearRows();
    JackpotBoardRow* MakeRow(int game);
    void OpenGame(int game);
    std::int32_t& GuestValue(int game, int tab);
    engine::Routine GuestGrowth(int tab, std::vector<int> games);

    engine::Ref<engine::RowList> rows;
    std::vector<engine::Ref<engine::Node>> tabButtons;
    std::vector<engine::Ref<engine::Node>> tabMarks;
    std::vector<std::string> gameIcons;

    std::vector<engine::Ref<engine::Text>> guest_texts_;
    engine::RoutineHandle growth_;
    int build_ = 0;  // the build a reply belongs to
    // What GuestValue gives for a (game, tab) the guest tables lack.
    std::int32_t guest_fallback_ = 0;
};

}  // namespace lobby
