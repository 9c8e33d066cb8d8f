#pragma once

// PanelSwitch: lets a layout's buttons show and hide a sub-panel, the way
// the money-transfer panel's buttons switch between its form and its player
// search: a listener calls "SetActive" with true or false on the node that
// carries this component.

#include "engine/Component.h"

namespace cashier {

class PanelSwitch : public engine::Component {
    ENGINE_COMPONENT(PanelSwitch)
  public:
    void SetActive(bool active);
    void Bind(engine::Binder& b) override;
};

}  // namespace cashier
