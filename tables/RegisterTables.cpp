#include "tables/RegisterTables.h"

#include "engine/ComponentRegistry.h"
#include "tables/BaiDepButton.h"
#include "tables/HandRow.h"
#include "tables/TableSeat.h"
#include "tables/manboard/BoardManager.h"
#include "tables/tienlen/TLMNControler.h"

namespace tables {

void RegisterTableComponents(engine::ComponentRegistry& registry) {
    registry.Register<TableSeat>();
    registry.Register<VuaBaiDepController>();
    registry.Register<HandRow>();
    registry.Register<TLMNCardCtrl>();
    registry.Register<tienlen::TLMNControler>();
    registry.Register<manboard::BoardManager>();
}

}  // namespace tables
