#include "slots/RegisterSlots.h"

#include "engine/ComponentRegistry.h"
#include "slots/twentyline/GoldRush.h"
#include "slots/twentyline/RedBlackBonus.h"
#include "slots/twentyline/TwentyLineSlot.h"
#include "slots/framework/SlotViews.h"

namespace slots {

void RegisterSlotComponents(engine::ComponentRegistry& registry) {
    kit::RegisterKitComponents(registry);
    registry.Register<BirdControl>();
    registry.Register<ChestControl>();
    registry.Register<BlackRed>();
    registry.Register<BlackRedMiniGame>();
    registry.Register<BirdGateRedBlack>();
    registry.Register<GoldRush>();
    registry.Register<GoldRushCard>();
    registry.Register<GateGoldRush>();
}

}  // namespace slots
