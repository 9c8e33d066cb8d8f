#pragma once

// LobbyUpdateCheck: two questions to the server right after the connection
// opens (maintenance, then a new version), answered in the shell's
// check-version dialog: a notice, a blocking maintenance (no button at all),
// an optional update (its link on the action button) or a required one (no
// way past it). A dialog that lets the player go no further is announced
// through LobbyHooks::BlockingNoticeShown.

#include <functional>
#include <string>

#include "engine/Routine.h"
#include "lobby/LobbyPart.h"

namespace lobby {

class LobbyUpdateCheck final : public LobbyPart {
    ENGINE_COMPONENT(LobbyUpdateCheck)
  public:
    LobbyUpdateCheck() = default;

    // Runs checkMaintainAndUpdate on this part.
    void StartCheck();
    engine::Routine checkMaintainAndUpdate();
    void checkMaintain(std::function<void()> onNone,
                       std::function<void(const std::string&)> onNotice,
                       std::function<void(const std::string&)> onBlocking);
    void checkNewUpdate(std::function<void()> onNone,
                        std::function<void(const std::string&, const std::string&)> onOptional,
                        std::function<void(const std::string&, const std::string&)> onRequired);
    void showMaintain(const std::string& text);
    void showRequiredMaintain(const std::string& text);
    void showUpdate(const std::string& text, const std::string& link);
    void showRequiredUpdate(const std::string& text, const std::string& link);
};

}  // namespace lobby
