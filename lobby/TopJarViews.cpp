/*
 * Connects the jackpot views to their scene objects by name and fills one line of the list on
 * request.
 */
#include "lobby/TopJarViews.h"

#include "engine/Binder.h"
#include "engine/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace lobby {

void TopJarUIItem::Bind(engine::Binder& b) {
    b.Ref("gameNameTxt", gameNameTxt);
    b.Ref("jarIconImg", jarIconImg);
    b.Ref("currentJarTxt", currentJarTxt);
}

void TopJarUIItem::UpdateInfo(const std::string& game_name, const std::string& icon,
                              const std::string& amount) {
    // Each reference is tested separately, so a scene that lacks one part still gets the others
    // filled.
    if (engine::Text* name = gameNameTxt.Get()) name->SetUntrustedText(game_name);
    if (engine::Image* image = jarIconImg.Get()) image->SetOverrideSprite(icon);
    if (engine::Text* value = currentJarTxt.Get()) value->SetUntrustedText(amount);
}

void TopJarUIPanel::Bind(engine::Binder& b) {
    b.Ref("item", item);
    b.Ref("container", container);
}

}  // namespace lobby
