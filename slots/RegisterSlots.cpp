#include "slots/RegisterSlots.h"

#include "engine/ComponentRegistry.h"
#include "slots/GoldRush.h"
#include "slots/RedBlackBonus.h"
#include "slots/TwentyLineSlot.h"
#include "slots/kit/SlotViews.h"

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
