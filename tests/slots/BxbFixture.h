#pragma once

// The BxB window's fixture, on the slots' fixture: the shell as the app's
// "Loading" places it, with the real BxB window (prefab BxbWindow) among the
// floating windows and stand-ins for the others, and the floating drag of the
// mini games registered. Over the fake socket the test plays the server;
// against the local peer the scenario bxb.json does.
//
//   MiniGame3X3& game = OpenWindow();   // signed in, opened as the lobby's button does
//   AnswerInfo();                        // PIGS.GET_INFO with a paytable
//   ClickSpin();  ...  Reply(SpinFrame({...cells}, {{0, 2, 3}}, 900));

#include <string>

#include "core/SessionData.h"
#include "engine/ComponentRegistry.h"
#include "minigames/RegisterMiniGames.h"
#include "shell/GameOpeners.h"
#include "slots/bxb/GameplayPanel.h"
#include "slots/bxb/MiniGame3X3.h"
#include "slots/bxb/SlotsPanel.h"
#include "tests/slots/SlotFixture.h"

namespace slots::test {

inline constexpr const char* kBxbWindow = "Shell/Windows/BxbWindow";

// The scene "Loading" with the real BxB window beside the other windows' stand-ins.
inline std::string LoadingWithBxbWindow() {
    std::string loading = shell::LoadingWithCashierStandIn();
    const std::string stand_in = shell::FloatingWindowStandIn("BxbWindow", "HŨ RỒNG");
    loading.replace(loading.find(stand_in), stand_in.size(), R"({"prefab": "BxbWindow"})");
    return loading;
}

template <typename Base>
class BxbFixture : public SlotFixture<Base> {
  protected:
    template <typename... Args>
    explicit BxbFixture(Args&&... args) : SlotFixture<Base>(std::forward<Args>(args)...) {
        minigames::RegisterMiniGameComponents(engine::ComponentRegistry::Global());
        const std::filesystem::path prefabs = this->t.Loader().AssetsFolder() / "prefabs";
        this->t->SetSceneBuilder([prefabs](engine::World& target, const std::string& name,
                                           std::vector<std::unique_ptr<engine::Node>>& roots) {
            engine::LayoutLoader layouts(target, prefabs);
            if (name == "Loading")
                return layouts.BuildSceneFromText(LoadingWithBxbWindow(), "loading", roots);
            return layouts.BuildSceneFromText(
                R"({"roots": [{"name": ")" + name + R"(", "components": [{"type": "Image"}]}]})",
                "stand-in", roots);
        });
    }

    static std::string W(const std::string& part) { return std::string(kBxbWindow) + "/" + part; }

    bxb::MiniGame3X3* Game() {
        return this->t.template Get<bxb::MiniGame3X3>(kBxbWindow);
    }
    bxb::GameplayPanel* Play() {
        return this->t.template Get<bxb::GameplayPanel>(W("Gameplay"));
    }
    bxb::SlotsPanel* Reels() { return this->t.template Get<bxb::SlotsPanel>(W("Reels")); }

    // Opened as the lobby's Hũ Rồng button opens it, for a signed-in player.
    void OpenBxb() {
        core::SessionData::LoggedIn = true;
        core::SessionData::UserName = "demo";
        shell::GameOpeners::OpenMiniGame3X3();
        this->t.Step(2);
    }
};

}  // namespace slots::test
