/*
 * Passes the true or false a layout listener sends on to its own node.
 */
#include "cashier/PanelSwitch.h"

#include "engine/Binder.h"
#include "engine/Node.h"

namespace cashier {

void PanelSwitch::Bind(engine::Binder& b) {
    b.Operation("SetActive", &PanelSwitch::SetActive);
}

void PanelSwitch::SetActive(bool active) {
    GetNode().SetActive(active);
}

}  // namespace cashier
