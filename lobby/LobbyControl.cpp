/*
 * Acts as the single front of the lobby: it holds the shared layout references and passes most
 * requests on to parts that sit beside it on the same node. Of finds a part by its type, and
 * CheckBindings reports a part that is absent or placed too late. The first OnEnable claims the
 * singleton and hooks up sign-in and the chart; Start then sets up the signed-in or the guest
 * view. OnDestroy leaves the pot values in LobbyHooks for the next lobby. Maintenance and update
 * calls go to the world's ConnectionCheck instead of a part.
 */
#include "lobby/LobbyControl.h"

#include <exception>
#include <functional>
#include <utility>

#include "cashier/RegisterCashier.h"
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
#include "lobby/ConnectionCheck.h"
#include "lobby/ChatControl.h"
#include "lobby/LobbyBundles.h"
#include "lobby/LobbyGameLaunch.h"
#include "lobby/LobbyHooks.h"
#include "lobby/LobbyJackpotBoard.h"
#include "lobby/TopJarViews.h"
#include "lobby/InboxControl.h"
#include "lobby/LinkUGUIText.h"
#include "lobby/LobbyInternal.h"
#include "lobby/LobbyPanels.h"
#include "lobby/LobbyPostLogin.h"
#include "lobby/LobbyPots.h"
#include "lobby/LobbyTables.h"
#include "lobby/LobbyUpdateCheck.h"
#include "lobby/LoopText.h"
#include "lobby/ProfileController.h"
#include "lobby/ProfileHistoryController.h"
#include "lobby/TableCreatePanel.h"
#include "lobby/TableList.h"
#include "lobby/UiEffects.h"
#include "lobby/UpdateLink.h"
#include "shell/ChartControl.h"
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

// The strings are the names the layout uses for fields and operations, so they must stay as they
// are, odd spellings such as "lobbyRtfListl" and "openRechareValue" included. Renaming a C++
// member is harmless as long as its string is kept.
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

    // Operations are what the layout's controls can call on the lobby. Most of them only forward
    // to a part, so a new button needs both an entry here and a forwarding method below.
    b.Operation("showLogPanel", &LobbyControl::showLogPanel);
    b.Operation("loginFacebook", &LobbyControl::loginFacebook);
    b.Operation("PlayNow", &LobbyControl::PlayNow);
    b.Operation("doAuthen", &LobbyControl::doAuthen);
    b.Operation("enterZone", &LobbyControl::enterZone);
    b.Operation("EnterGame", &LobbyControl::EnterGame);
    b.Operation("OpenGame", &LobbyControl::OpenGame);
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
    b.Operation("OpenChart", &LobbyControl::OpenChart);
    b.Operation("OpenInbox", &LobbyControl::OpenInbox);
    b.Operation("CloseInbox", &LobbyControl::CloseInbox);
    b.Operation("ShowSettingPanel", &LobbyControl::ShowSettingPanel);
    b.Operation("OpenPlayerInfo", &LobbyControl::OpenPlayerInfo);
    b.Operation("openRechareValue", &LobbyControl::openRechareValue);
    b.Operation("ChangeTopSlide", &LobbyControl::ChangeTopSlide);
    b.Operation("OpenTopSlide", &LobbyControl::OpenTopSlide);
    b.Operation("OpenEventSlide", &LobbyControl::OpenEventSlide);
    b.Operation("LoadData", &LobbyControl::LoadData);
    b.Operation("OpenNoti", &LobbyControl::OpenNoti);
}

// ---- lifecycle -----------------------------------------------------------------------

void LobbyControl::FirstActivation() {
    // A lobby entered with the connection already up, as after a game, needs no new discovery.
    if (!core::AppUtils::Connected) StartDiscovery();
    // A second lobby destroys its own object; the steps below still run on it.
    const bool claimed = ClaimSingleton(instance);
    versionFileUrl = core::AppUtils::VersionBaseUrl +
                     (engine::Platform::Info().is_iphone ? "version_ios.txt" : "version.txt");
    // Only the player's own access token is ever sent with a Facebook login;
    // nothing fills this at start.
    facebookToken.clear();
    InitializeFacebook();
    // From here on the steps belong to the lobby that holds the singleton. A second lobby that
    // went further would take the sign-in panels and both actions away from the live one.
    if (!claimed) return;
    // The shell's sign-in panels hand over to this lobby.
    sign_in_target_ = shell::SignInPanels::SetTarget(*this);
    // Lets the shell's sign-in and chart code reach the lobby through these actions without
    // calling LobbyControl by name.
    shell::LoadingControl::doAuthenAction.Register(*this, &LobbyControl::doAuthen);
    shell::ChartControl::OpenChart.Register(*this, &LobbyControl::OpenChart);
}

void LobbyControl::InitializeFacebook() {
    engine::FacebookService& facebook = engine::Platform::Facebook();
    // The service outlives a lobby, so a later lobby finds it initialized and only reports the
    // activation.
    if (facebook.IsInitialized()) {
        facebook.ActivateApp();
        return;
    }
    // Neither callback captures this lobby, since the service may call them after it is destroyed.
    // They look up the platform service and the current world at the moment of the call.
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
                // A scale of 0 stops the game's time while the service's screen is shown, and 1
                // sets it going again.
                world->GetTime().SetTimeScale(game_shown ? 1.0f : 0.0f);
            }
        });
}

void LobbyControl::OnEnable() {
    // The first activation starts the lobby (routines can run from here on).
    if (!first_enable_done_) {
        // Set before the call, so FirstActivation cannot run a second time should the object be
        // enabled again meanwhile.
        first_enable_done_ = true;
        FirstActivation();
        // FirstActivation does not report whether the claim succeeded, so the instance is compared
        // here. A second lobby leaves without starting the music.
        if (instance.Get() != this) return;
    }
    // Reached on each later enabling too, so the background music is asked for again whenever the
    // lobby is shown again.
    if (shell::SoundManager* sound = shell::SoundManager::instance.Get()) {
        sound->PlayBackgroundSound("background");
    }
}

void LobbyControl::Start() {
    if (engine::Node* shown = Slot(LobbyObject::StartMark)) shown->SetActive(true);
    // The shell's cover is switched off only if it is active; a missing slot or a hidden cover is
    // passed over.
    if (engine::Node* cover = ShellSlot(shell::ShellObject::StartUpObject);
        cover && cover->ActiveSelf()) {
        cover->SetActive(false);
    }

    // The position in the list identifies the table: 0 holds the guest counters, 1 the board's 21
    // values, 2 its three values at 500. Clearing first keeps these positions right if the list
    // already had entries.
    fakePotTables.clear();
    fakePotTables.emplace_back(kGuestPotCounterValues.begin(), kGuestPotCounterValues.end());
    fakePotTables.emplace_back(kBoardGuestValues.begin(), kBoardGuestValues.end());
    fakePotTables.emplace_back(kBoardGuestValues500.begin(), kBoardGuestValues500.end());

    ChangeTopSlide(3);

    if (engine::Text* cleared = Slot(LobbyText::Notice)) cleared->SetText("");
    // The list may be empty, and front() on an empty vector is undefined, hence the test.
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
        // While the event is open the button is shown or hidden according to whether its status
        // has arrived. With the event closed the button is left as it stands.
        if (core::SessionData::LuckyEventOpen) {
            internal::SetShellSlotShown(shell::ShellObject::LuckyEventButton,
                                        core::SessionData::LuckyStatusReceived);
        }
        if (engine::Node* guest = button_Reg.Get(); guest && guest->Parent()) {
            // Hides the button's parent, so whatever else is grouped with the registration button
            // disappears with it.
            guest->Parent()->SetActive(false);
        }
        // The remembered values go on screen before the requests are sent, so fresh answers
        // overwrite them and not the other way round.
        ShowKnownSignedInState();
        startPostLogin();
        // The guest set-up below must not run for a signed-in player: it would hide the cash
        // buttons and start the guest counters over the real pots.
        return;
    }
    setCashButtons(false);
    if (LobbyPots* pots = GetComponent<LobbyPots>()) pots->StartGuestCounters();
}

void LobbyControl::Update() {
    // The balance is fetched anew in each frame, so the label follows MoneyManager without being
    // told of a change. Text set on this slot from elsewhere lasts only until the next update.
    if (engine::Text* balance = Slot(LobbyText::Balance)) {
        if (shell::MoneyManager* money = shell::MoneyManager::instance.Get()) {
            balance->SetText(money->FakeCoin());
        }
    }
}

void LobbyControl::ShowKnownSignedInState() {
    // The player, the balance, the mail badge and the pots as the last lobby
    // showed them; the profile and pot answers that follow refresh them.
    showProfileBox();
    setMailBadge(LobbyHooks::knownUnreadMail);
    // Stops at the shorter of the two lists, since the layout may bind fewer counters than there
    // are remembered values.
    for (std::size_t slot = 0; slot < lobbyPotText.size() && slot < LobbyHooks::knownPotValues.size();
         ++slot) {
        const std::int32_t value = LobbyHooks::knownPotValues[slot];
        // Zero or less means that no value is known, and the counter keeps what it shows.
        if (value <= 0) continue;
        // The value is stored even when the slot has no label, so OnDestroy can hand it on to the
        // next lobby.
        lobbyPotValues[slot] = value;
        if (engine::Text* counter = lobbyPotText[slot].Get()) {
            counter->SetText(core::AppUtils::GroupDigits(std::to_string(value)));
        }
    }
}

void LobbyControl::OnDestroy() {
    // Kept outside the component because the next lobby is a new object; its
    // ShowKnownSignedInState reads the values back. Guests are left out, so their counters are not
    // taken for real pots.
    if (core::SessionData::LoggedIn) LobbyHooks::knownPotValues = lobbyPotValues;
    // A second lobby that destroys itself must not clear the instance that belongs to the live
    // one.
    if (instance.Get() != this) return;
    instance.Reset();
    sign_in_target_.Reset();
}

// ---- helpers -------------------------------------------------------------------------

engine::Text* LobbyControl::Slot(LobbyText slot) const {
    // The three overloads pick their list by the type of the slot name, so a text name cannot be
    // used on the image list by mistake. The result can be null, and the callers in this class
    // test it before use.
    return engine::SlotOf(lobbyTxtList, slot);
}
engine::Node* LobbyControl::Slot(LobbyObject slot) const {
    return engine::SlotOf(lobbyGojList, slot);
}
engine::Image* LobbyControl::Slot(LobbyImage slot) const {
    return engine::SlotOf(lobbyImgList, slot);
}

namespace {

// A part the face needs on its node, placed before it by the layout.
template <typename Part>
void CheckPart(const LobbyControl& face, std::vector<engine::BindingProblem>& problems) {
    // Walks the node's components in order and stops at the lobby itself, so a part placed after
    // it is reported just like an absent one. With LobbyPots, LobbyControl, LobbyPanels in that
    // order, LobbyPots passes and LobbyPanels is reported.
    const engine::Node& node = face.GetNode();
    const auto& components = node.Components();
    for (const auto& component : components) {
        if (component.get() == &face) break;
        if (dynamic_cast<const Part*>(component.get())) return;
    }
    problems.push_back({std::string(Part::kTypeName),
                        "the lobby's node needs a " + std::string(Part::kTypeName) +
                            " component before LobbyControl; add it to the node's components"});
}

}  // namespace

// Problems are collected, not raised one by one, so a single check shows the whole list. Of
// dereferences the part it finds without a test, so a part reached through Of has to be named
// here.
void LobbyControl::CheckBindings(std::vector<engine::BindingProblem>& problems) const {
    engine::CheckNamedSlots("lobbyTxtList", lobbyTxtList, kLobbyTextSlots, problems);
    engine::CheckNamedSlots("lobbyGojList", lobbyGojList, kLobbyObjectSlots, problems);
    engine::CheckNamedSlots("lobbyImgList", lobbyImgList, kLobbyImageSlots, problems);
    CheckPart<LobbyDiscovery>(*this, problems);
    CheckPart<LobbySignIn>(*this, problems);
    CheckPart<LobbyPostLogin>(*this, problems);
    CheckPart<LobbyPots>(*this, problems);
    CheckPart<LobbyUpdateCheck>(*this, problems);
    CheckPart<LobbyGameLaunch>(*this, problems);
    CheckPart<LobbyPanels>(*this, problems);
    CheckPart<LobbyBundles>(*this, problems);
    CheckPart<LobbyJackpotBoard>(*this, problems);
}

void LobbyControl::StopAllLobbyRoutines() {
    // Each part is told through RoutinesStopped after its own routines have ended. Parts further
    // down the node may still have routines running at that moment, so a part's RoutinesStopped
    // should not count on the others being quiet.
    for (const auto& component : GetNode().Components()) {
        // The lobby is not found by the cast to LobbyPart, so it is compared by address. Other
        // components on the node keep their routines.
        if (component.get() == this || dynamic_cast<LobbyPart*>(component.get())) {
            component->StopAllRoutines();
        }
        if (auto* part = dynamic_cast<LobbyPart*>(component.get())) part->RoutinesStopped();
    }
}

bool LobbyPart::RequireLogin() const {
    // Meant as a guard at the start of an action: on false the sign-in panel has already been
    // opened, and the caller only has to return.
    if (core::SessionData::LoggedIn) return true;
    Lobby().showLogPanel("log");
    return false;
}

LobbyControl& LobbyPart::Lobby() const {
    // Dereferenced without a test; this relies on the LobbyControl that CheckBindings below asks
    // for.
    return *GetComponent<LobbyControl>();
}

void LobbyPart::CheckBindings(std::vector<engine::BindingProblem>& problems) const {
    // The counterpart of LobbyControl's own check: that one finds an absent part, this one a part
    // whose node has no lobby.
    if (GetComponent<LobbyControl>()) return;
    problems.push_back({"",
                        "a part of the lobby works only beside a LobbyControl on its node; "
                        "add one after the parts"});
}

// ---- the parts' work, as the rest of the client asks for it ---------------------------

namespace {

template <typename Part>
Part& Of(const LobbyControl& face) {
    // Needs the part to be on the lobby's node, which CheckBindings reports on. An absent part
    // would be a null dereference here, not a call that does nothing.
    return *face.GetComponent<Part>();
}

}  // namespace

void LobbyControl::getCountryCodeURL(CountryCallback callback) {
    Of<LobbyDiscovery>(*this).getCountryCodeURL(std::move(callback));
}
void LobbyControl::getForgetPassURL() {
    Of<LobbyDiscovery>(*this).getForgetPassURL();
}
engine::Routine LobbyControl::downloadText(std::string url, DownloadCallback callback) {
    // The routine is returned without being started here, so the caller decides which component
    // runs it or awaits it. The address and the callback are moved into the call and need not
    // outlive it on the caller's side.
    return Of<LobbyDiscovery>(*this).downloadText(std::move(url), std::move(callback));
}
void LobbyControl::StartDiscovery() {
    Of<LobbyDiscovery>(*this).StartDiscovery();
}
bool LobbyControl::IsDiscovering() const {
    return Of<LobbyDiscovery>(*this).IsDiscovering();
}

bool LobbyControl::StartUpChecksDone() const {
    // A finished country lookup is not enough by itself: the update check must be clear as well,
    // and it is asked only once the lookup is done.
    return Of<LobbyDiscovery>(*this).CountryLookupDone() && Of<LobbyUpdateCheck>(*this).CheckClear();
}

void LobbyControl::showLogPanel(const std::string& kind) {
    // Also the panel a guest is sent to by LobbyPart::RequireLogin, with the kind "log".
    Of<LobbySignIn>(*this).showLogPanel(kind);
}
void LobbyControl::DoLogin(const std::string& name, const std::string& password, bool remember) {
    Of<LobbySignIn>(*this).DoLogin(name, password, remember);
}
void LobbyControl::loginFacebook() {
    Of<LobbySignIn>(*this).loginFacebook();
}
void LobbyControl::CallbackFromWebGL(const std::string& token) {
    Of<LobbySignIn>(*this).CallbackFromWebGL(token);
}
void LobbyControl::PlayNow() {
    Of<LobbySignIn>(*this).PlayNow();
}
void LobbyControl::DoReg(const std::string& name, const std::string& password) {
    Of<LobbySignIn>(*this).DoReg(name, password);
}
void LobbyControl::doAuthen() {
    // Registered as the shell's doAuthenAction in FirstActivation as well as bound for the layout,
    // so a change here affects both ways in.
    Of<LobbySignIn>(*this).doAuthen();
}
void LobbyControl::checkSuccess() {
    Of<LobbySignIn>(*this).checkSuccess();
}
void LobbyControl::DoCaptcha(CaptchaCallback callback) {
    Of<LobbySignIn>(*this).DoCaptcha(std::move(callback));
}

void LobbyControl::startPostLogin() {
    Of<LobbyPostLogin>(*this).startPostLogin();
}
void LobbyControl::registerPushHandlers() {
    Of<LobbyPostLogin>(*this).registerPushHandlers();
}
void LobbyControl::checkShowButton() {
    Of<LobbyPostLogin>(*this).checkShowButton();
}
void LobbyControl::showProfileBox() {
    Of<LobbyPostLogin>(*this).showProfileBox();
}
void LobbyControl::requestLobbyInfo() {
    Of<LobbyPostLogin>(*this).requestLobbyInfo();
}
void LobbyControl::requestLuckyStatus() {
    Of<LobbyPostLogin>(*this).requestLuckyStatus();
}
void LobbyControl::requestMailAndEvents() {
    Of<LobbyPostLogin>(*this).requestMailAndEvents();
}
void LobbyControl::setMailBadge(std::int32_t count) {
    // Called with the remembered count by ShowKnownSignedInState before the server's answer is in,
    // so it must cope with a number that is soon replaced.
    Of<LobbyPostLogin>(*this).setMailBadge(count);
}
void LobbyControl::setCashButtons(bool show) {
    Of<LobbyPostLogin>(*this).setCashButtons(show);
}
const std::vector<std::string>& LobbyControl::headlineLines() const {
    // Returns a reference to the part's own list, valid while the part lives. Copy the lines if
    // they are to be kept beyond that or compared after a change.
    return Of<LobbyPostLogin>(*this).headlineLines();
}
void LobbyControl::onBalanceChanged(core::IncomingPacket& packet) {
    // This and the packet handlers after it are static functions of the parts, called by class
    // name. They do not go through Of and so do not depend on which parts are on this node.
    LobbyPostLogin::onBalanceChanged(packet);
}
void LobbyControl::onGameExit(core::IncomingPacket& packet) {
    LobbyPostLogin::onGameExit(packet);
}
void LobbyControl::onNotifyAll(core::IncomingPacket& packet) {
    LobbyPostLogin::onNotifyAll(packet);
}
void LobbyControl::onChatMessage(core::IncomingPacket& packet) {
    LobbyPostLogin::onChatMessage(packet);
}
void LobbyControl::onAlert(core::IncomingPacket& packet) {
    LobbyPostLogin::onAlert(packet);
}
void LobbyControl::onInvite(core::IncomingPacket& packet) {
    LobbyPostLogin::onInvite(packet);
}
void LobbyControl::onPotChanged(core::IncomingPacket& packet) {
    // Pot changes go to LobbyPots, unlike the handlers above, which belong to LobbyPostLogin.
    LobbyPots::onPotChanged(packet);
}

void LobbyControl::getLobbyPots() {
    Of<LobbyPots>(*this).getLobbyPots();
}
void LobbyControl::getXpot() {
    Of<LobbyPots>(*this).getXpot();
}
void LobbyControl::ChangeTopSlide(int tab) {
    Of<LobbyPots>(*this).ChangeTopSlide(tab);
}
void LobbyControl::OpenTopSlide() {
    Of<LobbyPots>(*this).OpenTopSlide();
}
void LobbyControl::OpenEventSlide() {
    Of<LobbyPots>(*this).OpenEventSlide();
}
engine::Routine LobbyControl::countUpText(engine::Ref<engine::Text> text, std::int32_t from,
                                          std::int32_t to, bool quickStart) {
    // The label travels as a Ref and not as a plain pointer, because the count runs over time and
    // the label may be destroyed before it ends.
    return Of<LobbyPots>(*this).countUpText(std::move(text), from, to, quickStart);
}
engine::Routine LobbyControl::countUpPotText(engine::Ref<engine::Text> text, std::int32_t from,
                                             std::int32_t to, int slot, bool quickStart) {
    // Differs from countUpText by the slot number, which tells the part which pot is being
    // counted.
    return Of<LobbyPots>(*this).countUpPotText(std::move(text), from, to, slot, quickStart);
}

void LobbyControl::checkMaintain(std::function<void()> onNone,
                                 std::function<void(const std::string&)> onNotice,
                                 std::function<void(const std::string&)> onBlocking) {
    // ConnectionCheck is looked up through the world and not on this node, which is why
    // CheckBindings does not ask for it. The Of used here is its own static function, not the
    // template above.
    ConnectionCheck::Of(GetWorld()).checkMaintain(std::move(onNone), std::move(onNotice),
                                              std::move(onBlocking));
}
void LobbyControl::checkNewUpdate(
    std::function<void()> onNone,
    std::function<void(const std::string&, const std::string&)> onOptional,
    std::function<void(const std::string&, const std::string&)> onRequired) {
    ConnectionCheck::Of(GetWorld()).checkNewUpdate(std::move(onNone), std::move(onOptional),
                                               std::move(onRequired));
}
void LobbyControl::showMaintain(const std::string& text) {
    ConnectionCheck::Of(GetWorld()).showMaintain(text);
}
void LobbyControl::showRequiredMaintain(const std::string& text) {
    ConnectionCheck::Of(GetWorld()).showRequiredMaintain(text);
}
void LobbyControl::showUpdate(const std::string& text, const std::string& link) {
    ConnectionCheck::Of(GetWorld()).showUpdate(text, link);
}
void LobbyControl::showRequiredUpdate(const std::string& text, const std::string& link) {
    ConnectionCheck::Of(GetWorld()).showRequiredUpdate(text, link);
}
engine::Routine LobbyControl::checkMaintainAndUpdate() {
    // As with downloadText, the routine is only handed back; nothing starts it here.
    return ConnectionCheck::Of(GetWorld()).checkMaintainAndUpdate();
}

void LobbyControl::enterZone(const std::string& zone) {
    Of<LobbyGameLaunch>(*this).enterZone(zone);
}
void LobbyControl::EnterGame(const std::string& game) {
    Of<LobbyGameLaunch>(*this).EnterGame(game);
}
void LobbyControl::OpenGame(const std::string& game_code) {
    Of<LobbyGameLaunch>(*this).OpenGame(game_code);
}
void LobbyControl::OpenTaiXiu() {
    // These methods let a button open a game without passing an argument. The string decides which
    // game opens, and it does not always resemble the method's name: OpenSlotZombie passes
    // "timkhobau", OpenSlot3x3 "hurong" and OpenSlotOneLine "bee".
    OpenGame("taixiu");
}
void LobbyControl::OpenMiniPoker() {
    OpenGame("minipoker");
}
void LobbyControl::OpenLuckyWheel() {
    OpenGame("vongquay");
}
void LobbyControl::OpenBauCua() {
    OpenGame("baucua");
}
void LobbyControl::OpenSlotZombie() {
    OpenGame("timkhobau");
}
void LobbyControl::OpenSlot3x3() {
    OpenGame("hurong");
}
void LobbyControl::OpenSlotOneLine() {
    OpenGame("bee");
}
void LobbyControl::OpenRecharge(bool open) {
    Of<LobbyGameLaunch>(*this).OpenRecharge(open);
}
void LobbyControl::OpenGiftCode() {
    Of<LobbyGameLaunch>(*this).OpenGiftCode();
}
void LobbyControl::OpenExchange(bool unused) {
    // The argument is passed along although it is named unused, so the signature matches the one
    // the operation is bound with.
    Of<LobbyGameLaunch>(*this).OpenExchange(unused);
}
void LobbyControl::OpenMoneyTransfer(bool open) {
    Of<LobbyGameLaunch>(*this).OpenMoneyTransfer(open);
}
void LobbyControl::OpenFreeChip(bool open) {
    Of<LobbyGameLaunch>(*this).OpenFreeChip(open);
}
void LobbyControl::OpenChart(bool open) {
    // Reached from the layout and through shell::ChartControl::OpenChart, which FirstActivation
    // registers.
    Of<LobbyGameLaunch>(*this).OpenChart(open);
}

void LobbyControl::OpenNoti() {
    Of<LobbyPanels>(*this).OpenNoti();
}

void LobbyControl::LoadData(const std::string& game) {
    // Downloads without opening the game afterwards; LobbyBundles ignores the call while another
    // download runs.
    Of<LobbyBundles>(*this).LoadData(game);
}

void LobbyControl::OpenInbox() {
    Of<LobbyPanels>(*this).OpenInbox();
}
void LobbyControl::CloseInbox() {
    Of<LobbyPanels>(*this).CloseInbox();
}
void LobbyControl::ShowSettingPanel(bool open) {
    Of<LobbyPanels>(*this).ShowSettingPanel(open);
}
void LobbyControl::OpenPlayerInfo(bool unused) {
    Of<LobbyPanels>(*this).OpenPlayerInfo(unused);
}
void LobbyControl::openRechareValue(int value) {
    // Only stores the amount; despite the method's name no panel is opened here.
    rechargeValue = value;
}

// Makes the lobby's component types known to the registry, for layouts to use. A new part of the
// lobby needs a line here and, if it is reached through Of, a CheckPart line in
// LobbyControl::CheckBindings.
void RegisterLobbyComponents(engine::ComponentRegistry& registry) {
    registry.Register<LobbyControl>();
    registry.Register<TableList>();
    registry.Register<ChatControl>();
    registry.Register<TableCreatePanel>();
    registry.Register<LobbyDiscovery>();
    registry.Register<LobbySignIn>();
    registry.Register<LobbyPostLogin>();
    registry.Register<LobbyPots>();
    registry.Register<LobbyUpdateCheck>();
    registry.Register<ConnectionCheck>();
    registry.Register<LobbyGameLaunch>();
    registry.Register<LobbyPanels>();
    registry.Register<InboxControl>();
    registry.Register<MailRowView>();
    registry.Register<MailBubbleView>();
    registry.Register<LinkUGUIText>();
    registry.Register<ProfileController>();
    registry.Register<ProfileHistoryController>();
    registry.Register<LobbyBundles>();
    // Used by the layouts inside downloaded bundles, so it has to stay registered even if the
    // lobby's own layout never names it.
    registry.Register<BundleGameExit>();
    registry.Register<LobbyJackpotBoard>();
    registry.Register<JackpotBoardRow>();
    registry.Register<TopJarUIItem>();
    registry.Register<TopJarUIPanel>();
    registry.Register<LoopText>();
    registry.Register<SparkLine>();
    registry.Register<TypeOutScript>();
    registry.Register<GuidSlotControl>();
    registry.Register<HighlightSmt>();
    registry.Register<UpdateLink>();
    // The lobby's layout places the free-chip panel, and the lobby places the
    // cashier's shared panels under the shell.
    cashier::RegisterCashierComponents(registry);
}

}  // namespace lobby
