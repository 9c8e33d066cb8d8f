#include "cashier/PanelSwitch.h"

#include "engine/Binder.h"
#include "engine/Node.h"

namespace cashier {

void PanelSwitch::Bind(engine::Binder& b) {
    b.Operation("SetActive", [this](bool active) { SetActive(active); });
}

void PanelSwitch::SetActive(bool active) {
    GetNode().SetActive(active);
}

}  // namespace cashier
