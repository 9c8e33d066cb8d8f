/*
 * Fills one player's list row from bound widgets: Show sets the name, status word and marker at
 * once, while the picture comes separately through the routine LoadAvatar returns.
 */
#include "shell/PlayerRow.h"

#include "core/AppUtils.h"
#include "engine/Binder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace shell {

void PlayerRow::Bind(engine::Binder& b) {
    b.Ref("avatar", avatar);
    b.Ref("nick", nick);
    b.Ref("marker", marker);
    b.Ref("status", status);
}

void PlayerRow::CheckBindings(std::vector<engine::BindingProblem>& problems) const {
    // One missing widget or several give a single problem, filed under "nick" whichever it is.
    if (!avatar || !nick || !marker || !status) {
        problems.push_back({"nick", "a player row names its avatar, nick, marker and status"});
    }
}

void PlayerRow::Show(const std::string& name, bool online, const std::string& marker_sprite) {
    // The name is outside text, so it takes the untrusted setter; the status words are constants.
    // An unbound widget is skipped.
    if (engine::Text* text = nick.Get()) text->SetUntrustedText(name);
    if (engine::Text* text = status.Get()) text->SetText(online ? kOnlineWord : kOfflineWord);
    if (engine::Image* image = marker.Get()) image->SetSprite(marker_sprite);
}

engine::Routine PlayerRow::LoadAvatar(const std::string& url) const {
    return core::AppUtils::LoadImage(avatar, url, false, false);
}

}  // namespace shell
