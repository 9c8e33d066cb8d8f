#include "minigames/RegisterMiniGames.h"

#include "engine/ComponentRegistry.h"
#include "minigames/FloatingDrag.h"
#include "minigames/MiniGameControl.h"
#include "minigames/TXControl.h"

namespace minigames {

void RegisterMiniGameComponents(engine::ComponentRegistry& registry) {
    registry.Register<TXControl>();
    registry.Register<BowlDragControl>();
    registry.Register<TaiXiuHistoryRowView>();
    registry.Register<TaiXiuChatLine>();
    registry.Register<MiniGameControl>();
    registry.Register<MainDrag>();
}

}  // namespace minigames
