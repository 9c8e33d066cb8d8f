/*
 * Registers the component classes of the card tables with the engine's registry, one call per
 * concrete type, so that layouts can use them.
 */
#include "tables/RegisterTables.h"

#include "engine/ComponentRegistry.h"
#include "tables/BaiDepButton.h"
#include "tables/HandRow.h"
#include "tables/TableSeat.h"
#include "tables/chan/ChanController.h"
#include "tables/manboard/BoardManager.h"
#include "tables/manboard/CardControl.h"
#include "tables/maubinh/MauBinhController.h"
#include "tables/phom/PhomController.h"
#include "tables/phom/PhomHand.h"
#include "tables/poker/PokerController.h"
#include "tables/tienlen/TLMNControler.h"
#include "tables/xidach/XiDachController.h"
#include "tables/xito/XiToController.h"

namespace tables {

void RegisterTableComponents(engine::ComponentRegistry& registry) {
    registry.Register<TableSeat>();
    registry.Register<VuaBaiDepController>();
    registry.Register<HandRow>();
    // The card controls are registered as their concrete types. Their shared base HandCardCtrl is
    // not: it has a protected constructor and no ENGINE_COMPONENT line. A further kind of hand
    // card needs both that macro in its class and a Register line here, beside the existing ones.
    registry.Register<TLMNCardCtrl>();
    registry.Register<tienlen::TLMNControler>();
    registry.Register<manboard::BoardManager>();
    registry.Register<manboard::CardControl>();
    registry.Register<PhomCardCtrl>();
    registry.Register<phom::PhomHand>();
    registry.Register<phom::PhomController>();
    registry.Register<poker::PokerController>();
    registry.Register<xito::XiToController>();
    registry.Register<maubinh::MauBinhController>();
    registry.Register<MauBinhCardCtrl>();
    registry.Register<xidach::XiDachController>();
    registry.Register<chan::ChanController>();
}

}  // namespace tables
