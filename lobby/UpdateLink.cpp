/*
 * Keeps one link-opening component on a button. Offer checks the address, finds or adds the
 * component and stores the link. The click listener from Awake reads the stored link at the tap,
 * so a later Offer needs no second listener.
 */
#include "lobby/UpdateLink.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "shell/SafeLinks.h"

namespace lobby {

void UpdateLink::Offer(engine::Node* action, const std::string& link) {
    engine::Button* button = action ? action->GetComponent<engine::Button>() : nullptr;
    if (!button) return;
    // The link is the server's: opened only when it is a web address.
    if (!shell::IsAllowedServerLink(link, shell::ServerLinkKind::PlainPage)) {
        // A refused link changes nothing: one accepted earlier stays in force.
        engine::Log::Warning("The update link is not an http or https address; it is not offered");
        return;
    }
    UpdateLink* update = action->GetComponent<UpdateLink>();
    if (!update) update = action->AddComponent<UpdateLink>();
    update->link_ = link;
}

void UpdateLink::Awake() {
    engine::Button* button = GetComponent<engine::Button>();
    if (!button) return;
    engine::Ref<UpdateLink> self(this);
    listener_ = button->OnClick().AddListener([self] {
        if (const UpdateLink* update = self.Get()) update->Open();
    });
}

void UpdateLink::OnDestroy() {
    if (engine::Button* button = GetComponent<engine::Button>()) {
        // The button can outlive this component, so the listener is removed by its token.
        button->OnClick().RemoveListener(listener_);
    }
}

void UpdateLink::Open() const {
    if (!link_.empty()) engine::Platform::Urls().Open(link_);
}

}  // namespace lobby
