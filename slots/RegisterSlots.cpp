/*
 * Adds the component types of the slot games to the registry it is given, so that scene layouts
 * can use them. Shared framework pieces and the one-line game go in through their own helper
 * functions, and the remaining types are registered one by one.
 */
#include "slots/RegisterSlots.h"

#include "engine/ComponentRegistry.h"
#include "slots/bxb/BxbPanels.h"
#include "slots/bxb/ChooseLinesPanel.h"
#include "slots/bxb/GameplayPanel.h"
#include "slots/bxb/MiniGame3X3.h"
#include "slots/bxb/SlotsPanel.h"
#include "slots/fish/BalloonDrop.h"
#include "slots/fish/FishGameControllUI.h"
#include "slots/fish/FishGameController.h"
#include "slots/egypt/BirdGamePlay.h"
#include "slots/egypt/BirdManager.h"
#include "slots/egypt/ChangerBird.h"
#include "slots/egypt/EgyptPanels.h"
#include "slots/framework/BetPick.h"
#include "slots/oneline/MiniGameOneLineSlot.h"
#include "slots/twentyline/GoldRush.h"
#include "slots/twentyline/RedBlackBonus.h"
#include "slots/twentyline/TwentyLineSlot.h"
#include "slots/framework/LineSegments.h"
#include "slots/framework/MiniGamePanels.h"
#include "slots/framework/ReelStrip.h"
#include "slots/framework/SlotViews.h"
#include "slots/zombie/SlotZombie.h"

namespace slots {

// The registry is borrowed for the call and nothing is kept here. Register is a template on the
// component class, so this source needs the full class headers and the full ComponentRegistry,
// while callers get by with the forward declaration in the header.
void RegisterSlotComponents(engine::ComponentRegistry& registry) {
    kit::RegisterKitComponents(registry);
    RegisterReelStripComponents(registry);
    RegisterLineSegmentComponents(registry);
    RegisterMiniGamePanelComponents(registry);
    oneline::RegisterOneLineComponents(registry);
    // These types are found by plain name because lookup starts in namespace slots, even though
    // their headers sit in a folder per game. A new component needs a line here, or a place in one
    // of the helpers above, to be registered by this function.
    registry.Register<BirdControl>();
    registry.Register<ChestControl>();
    registry.Register<BlackRed>();
    registry.Register<BlackRedMiniGame>();
    registry.Register<BirdGateRedBlack>();
    registry.Register<GoldRush>();
    registry.Register<GoldRushCard>();
    registry.Register<GateGoldRush>();
    registry.Register<FishGameController>();
    registry.Register<FishGameControllUI>();
    registry.Register<FishGuideRowView>();
    registry.Register<BallonsDrop>();
    registry.Register<BallonsDropManager>();
    registry.Register<BirdManager>();
    registry.Register<BirdGamePlay>();
    registry.Register<ChangerBird>();
    registry.Register<SelectBet>();
    registry.Register<SelectNumLine>();
    registry.Register<History>();
    registry.Register<BirdGlory>();
    registry.Register<Guide>();
    registry.Register<BirdBetPick>();
    registry.Register<ChestBetPick>();
    // The zombie and bxb types live in nested namespaces and need the qualifier; without it the
    // names would not be found from here.
    registry.Register<zombie::SlotZombie>();
    registry.Register<zombie::ZombieBetButton>();
    registry.Register<bxb::MiniGame3X3>();
    registry.Register<bxb::GameplayPanel>();
    registry.Register<bxb::SlotsPanel>();
    registry.Register<bxb::SlotColumn>();
    registry.Register<bxb::LineEffectDrawer>();
    registry.Register<bxb::ChooseLinesPanel>();
    registry.Register<bxb::GloryPanel>();
    registry.Register<bxb::HistoryPanel>();
    registry.Register<bxb::GuidePanel>();
    registry.Register<bxb::UIGuideLine>();
}

}  // namespace slots
