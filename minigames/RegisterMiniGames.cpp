/*
 * Hands the mini games' component types to the registry it is given, one call for each type, and
 * keeps no state of its own. Row types stand beside the windows because they are components too:
 * TXControl, for example, asks its row lists for TaiXiuChatLine and TaiXiuHistoryRowView by type.
 * A new window therefore needs a line for itself and one for each row type it brings.
 */
#include "minigames/RegisterMiniGames.h"

#include "engine/ComponentRegistry.h"
#include "minigames/CaoThapControl.h"
#include "minigames/EggBreakControl.h"
#include "minigames/EggMotion.h"
#include "minigames/FeastControl.h"
#include "minigames/LuckyWheelControl.h"
#include "minigames/MiniGameHistory.h"
#include "minigames/MiniGameControl.h"
#include "minigames/MiniGameController.h"
#include "minigames/MiniPokerControl.h"
#include "minigames/TXControl.h"

namespace minigames {

void RegisterMiniGameComponents(engine::ComponentRegistry& registry) {
    registry.Register<TXControl>();
    registry.Register<BowlDragControl>();
    registry.Register<TaiXiuHistoryRowView>();
    registry.Register<TaiXiuChatLine>();
    registry.Register<MiniGameControl>();
    registry.Register<MiniGameController>();
    registry.Register<FeastControl>();
    registry.Register<BauCuaStripRow>();
    registry.Register<BauCuaHistoryRowView>();
    registry.Register<LuckyWheelControl>();
    registry.Register<MiniGameHistoryRow>();
    registry.Register<EggBreakControl>();
    registry.Register<EggView>();
    registry.Register<EggMotion>();
    registry.Register<CaoThapControl>();
    registry.Register<MiniPockerrControl>();
    registry.Register<SpinMiniPocker>();
}

}  // namespace minigames
