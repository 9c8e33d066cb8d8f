#pragma once

// PlayerRow: the row view of a list of players (the mailbox's receiver
// search, the chat box's partners, the money transfer's receiver search),
// on the row template of the list's engine::RowList: the avatar, the
// player's name, the online marker and the status word.
//
//   {"type": "PlayerRow", "refs": {"avatar": ".../Row/Avatar", "nick": ".../Row/Name",
//                                  "marker": ".../Row/Online", "status": ".../Row/Status"}}
//
//   PlayerRow* row = rows->AddRow<PlayerRow>();
//   row->Show(core::AppUtils::Ellipsize(name, 15), online, online ? online_sprite : offline_sprite);
//   StartRoutine(row->LoadAvatar(core::AppUtils::AvatarUrl(avatar_text, avatar)));
//
// The name is server text: it is shown as plain text (its tags dropped).

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace shell {

class PlayerRow final : public engine::Component {
    ENGINE_COMPONENT(PlayerRow)
  public:
    static constexpr const char* kOnlineWord = "Online";
    static constexpr const char* kOfflineWord = "Offline";

    PlayerRow() = default;
    void Bind(engine::Binder& b) override;
    void CheckBindings(std::vector<engine::BindingProblem>& problems) const override;

    // The name (server text), the status word and the marker's sprite.
    void Show(const std::string& name, bool online, const std::string& marker_sprite);
    // Loads the avatar picture from `url`; the list's owner runs it, so it
    // ends with the screen.
    engine::Routine LoadAvatar(const std::string& url) const;

    engine::Ref<engine::Image> avatar;
    engine::Ref<engine::Text> nick;
    engine::Ref<engine::Image> marker;
    engine::Ref<engine::Text> status;
};

}  // namespace shell
