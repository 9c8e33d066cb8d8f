#pragma once

// UpdateLink: the open-link action of the check-version dialog's action
// button. The check runs again on every new connection, and the dialog is
// the shell's, so it outlives every lobby; the action therefore lives on the
// button itself: one per button, opening the newest link the check gave, so
// a tap never opens a page twice. The button's other listeners stay.
//
//   UpdateLink::Offer(action_button_node, link);

#include <string>

#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {
class Node;
}

namespace lobby {

class UpdateLink : public engine::Component {
    ENGINE_COMPONENT(UpdateLink)
  public:
    UpdateLink() = default;

    // Makes `link` what a tap on `action`'s button opens, adding the action
    // to the button the first time. A link that is not a web address is not
    // offered (logged); nothing happens without a button.
    static void Offer(engine::Node* action, const std::string& link);

    const std::string& Link() const { return link_; }

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void Open() const;

    std::string link_;
    engine::EventToken listener_ = 0;
};

}  // namespace lobby
