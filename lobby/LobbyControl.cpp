#include "lobby/LobbyControl.h"

#include <exception>
#include <functional>
#include <utility>

#include "core/AppUtils.h"
#include "core/IncomingPacket.h"
#include "core/OutgoingPacket.h"
#include "core/ServerConnection.h"
#include "core/SessionData.h"
#include "engine/Binder.h"
#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "lobby/LobbyInternal.h"
#include "lobby/LobbyTables.h"
#include "lobby/LoopText.h"
#include "lobby/UpdateLink.h"
#include "shell/MoneyManager.h"
#include "shell/SignInPanels.h"
#include "shell/SoundManager.h"

namespace lobby {

using internal::Shell;
using internal::ShellSlot;

namespace {

// The guest board's demonstration values: the seven games at 100, 1000 and
// 10000, then the first three games at 500.
constexpr std::array<std::int32_t, 21> kBoardGuestValues = {
    535051,    9249616,   80071503, 550025,   9810709,  98206844, 777215,
    6377172,   117320110, 824931,   6207840,  93067324, 667659,   8171007,
    108177596, 965979,    8435642,  70763592, 987358,   5463971,  75903864};
constexpr std::array<std::int32_t, 3> kBoardGuestValues500 = {5578442, 4149930, 4755536};

}  // namespace

LobbyControl::LobbyControl() = default;

void LobbyControl::Bind(engine::Binder& b) {
    b.Value("uri", uri);
    b.Value("countryCode", countryCode);
    b.Value("forgetPassURL", forgetPassURL);
    b.List("lobbyPotText", lobbyPotText);
    b.List("lobbyTxtList", lobbyTxtList);
    b.List("lobbyGojList", lobbyGojList);
    b.List("lobbyImgList", lobbyImgList);
    b.List("lobbyRtfListl", lobbyRtfListl);
    b.List("lobbyGojEventList", lobbyGojEventList);
    b.List("lobbyGojEventLightList", lobbyGojEventLightList);
    b.List("topPotSlotTxts", topPotSlotTxts);
    b.Ref("settingBtnGO", settingBtnGO);
    b.Ref("button_Reg", button_Reg);
    b.Ref("button_DoiThuong", button_DoiThuong);
    b.Ref("button_MoneyTransfer", button_MoneyTransfer);
    b.Ref("loopText", loopText);
    b.Ref("bgfx", bgfx);
    b.Value("mts", mts);
    b.Ref("gameCaptionText", gameCaptionText);

    b.Operation("showLogPanel", &LobbyControl::showLogPanel);
    b.Operation("loginFacebook", &LobbyControl::loginFacebook);
    b.Operation("PlayNow", &LobbyControl::PlayNow);
    b.Operation("doAuthen", &LobbyControl::doAuthen);
    b.Operation("enterZone", &LobbyControl::enterZone);
    b.Operation("EnterGame", &LobbyControl::EnterGame);
    b.Operation("OpenTaiXiu", &LobbyControl::OpenTaiXiu);
    b.Operation("OpenMiniPoker", &LobbyControl::OpenMiniPoker);
    b.Operation("OpenLuckyWheel", &LobbyControl::OpenLuckyWheel);
    b.Operation("OpenBauCua", &LobbyControl::OpenBauCua);
    b.Operation("OpenSlotZombie", &LobbyControl::OpenSlotZombie);
    b.Operation("OpenSlot3x3", &LobbyControl::OpenSlot3x3);
    b.Operation("OpenSlotOneLine", &LobbyControl::OpenSlotOneLine);
    b.Operation("OpenRecharge", &LobbyControl::OpenRecharge);
    b.Operation("OpenGiftCode", &LobbyControl::OpenGiftCode);
    b.Operation("OpenExchange", &LobbyControl::OpenExchange);
    b.Operation("OpenMoneyTransfer", &LobbyControl::OpenMoneyTransfer);
    b.Operation("OpenFreeChip", &LobbyControl::OpenFreeChip);
    b.Operation("ChangeTopSlide", &LobbyControl::ChangeTopSlide);
    b.Operation("OpenTopSlide", &LobbyControl::OpenTopSlide);
    b.Operation("OpenEventSlide", &LobbyControl::OpenEventSlide);
}

// ---- lifecycle -----------------------------------------------------------------------

void LobbyControl::FirstActivation() {
    if (!core::AppUtils::Connected) StartDiscovery();
    // A second lobby destroys its own object; the steps below still run on it.
    const bool claimed = ClaimSingleton(instance);
    versionFileUrl = core::AppUtils::VersionBaseUrl +
                     (engine::Platform::Info().is_iphone ? "version_ios.txt" : "version.txt");
    // Only the player's own access token is ever sent with a Facebook login;
    // nothing fills this at start.
    facebookToken.clear();
    InitializeFacebook();
    if (!claimed) return;
    // The shell's sign-in panels hand over to this lobby.
    shell::SignInPanels::SetTarget(this);
    shell::LoadingControl::doAuthenAction.Register(*this, &LobbyControl::doAuthen);
}

void LobbyControl::InitializeFacebook() {
    engine::FacebookService& facebook = engine::Platform::Facebook();
    if (facebook.IsInitialized()) {
        facebook.ActivateApp();
        return;
    }
    facebook.Initialize(
        [](bool initialized) {
            if (initialized) {
                engine::Platform::Facebook().ActivateApp();
            } else {
                core::AppUtils::Log("Failed to Initialize the Facebook SDK");
            }
        },
        [](bool game_shown) {
            // The game stands still while the service's own screens cover it.
            if (engine::World* world = engine::World::CurrentOrNull()) {
                world->GetTime().SetTimeScale(game_shown ? 1.0f : 0.0f);
            }
        });
}

void LobbyControl::OnEnable() {
    // The first activation starts the lobby (routines can run from here on).
    if (!first_enable_done_) {
        first_enable_done_ = true;
        FirstActivation();
        if (instance.Get() != this) return;
    }
    if (shell::SoundManager* sound = shell::SoundManager::instance.Get()) {
        sound->PlayBackgroundSound("background");
    }
}

void LobbyControl::Start() {
    if (engine::Node* shown = Slot(LobbyObject::StartMark)) shown->SetActive(true);
    if (engine::Node* cover = ShellSlot(shell::ShellObject::StartUpObject);
        cover && cover->ActiveSelf()) {
        cover->SetActive(false);
    }

    fakePotTables.clear();
    fakePotTables.emplace_back(kGuestPotCounterValues.begin(), kGuestPotCounterValues.end());
    fakePotTables.emplace_back(kBoardGuestValues.begin(), kBoardGuestValues.end());
    fakePotTables.emplace_back(kBoardGuestValues500.begin(), kBoardGuestValues500.end());

    ChangeTopSlide(3);

    if (engine::Text* cleared = Slot(LobbyText::Notice)) cleared->SetText("");
    if (engine::Image* background = bgfx.Get(); background && !mts.empty()) {
        background->SetMaterial(mts.front());
    }
    if (engine::Node* cover = ShellSlot(shell::ShellObject::GameClosingCover);
        cover && cover->ActiveSelf()) {
        cover->SetActive(false);
    }

    if (engine::Node* settings = settingBtnGO.Get()) {
        settings->SetActive(core::SessionData::LoggedIn);
    }
    if (core::SessionData::LoggedIn) {
        if (core::SessionData::LuckyEventOpen) {
            internal::SetShellSlotShown(shell::ShellObject::LuckyEventButton,
                                        core::SessionData::LuckyStatusReceived);
        }
        if (engine::Node* guest = button_Reg.Get(); guest && guest->Parent()) {
            guest->Parent()->SetActive(false);
        }
        startPostLogin();
        return;
    }
    setCashButtons(false);
    for (int slot = 0; slot < kPotSlotCount; ++slot) {
        if (static_cast<std::size_t>(slot) >= lobbyPotText.size()) break;
        if (engine::Text* text = lobbyPotText[static_cast<std::size_t>(slot)].Get()) {
            text->SetText(core::AppUtils::FormatNumber(
                std::int64_t{kGuestPotCounterValues[static_cast<std::size_t>(slot)]}, false));
        }
    }
    lobbyRoutines[0] = StartRoutine(GuestCounterGrowth());
}

void LobbyControl::Update() {
    if (engine::Text* balance = Slot(LobbyText::Balance)) {
        if (shell::MoneyManager* money = shell::MoneyManager::instance.Get()) {
            balance->SetText(money->FakeCoin());
        }
    }
}

void LobbyControl::OnDisable() {
    // The lobby's sequences stop with it; a discovery that was under way
    // starts again when it is asked for next.
    discovering_ = false;
}

void LobbyControl::OnDestroy() {
    if (instance.Get() != this) return;
    instance.Reset();
    if (shell::SignInPanels::Target() == this) shell::SignInPanels::SetTarget(nullptr);
}

// ---- helpers -------------------------------------------------------------------------

engine::Text* LobbyControl::Slot(LobbyText slot) const {
    return engine::SlotOf(lobbyTxtList, slot);
}
engine::Node* LobbyControl::Slot(LobbyObject slot) const {
    return engine::SlotOf(lobbyGojList, slot);
}
engine::Image* LobbyControl::Slot(LobbyImage slot) const {
    return engine::SlotOf(lobbyImgList, slot);
}

void LobbyControl::CheckBindings(std::vector<engine::BindingProblem>& problems) const {
    engine::CheckNamedSlots("lobbyTxtList", lobbyTxtList, kLobbyTextSlots, problems);
    engine::CheckNamedSlots("lobbyGojList", lobbyGojList, kLobbyObjectSlots, problems);
    engine::CheckNamedSlots("lobbyImgList", lobbyImgList, kLobbyImageSlots, problems);
}

void RegisterLobbyComponents(engine::ComponentRegistry& registry) {
    registry.Register<LobbyControl>();
    registry.Register<LoopText>();
    registry.Register<SparkLine>();
    registry.Register<UpdateLink>();
}

}  // namespace lobby
