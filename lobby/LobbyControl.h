#pragma once

// LobbyControl: the controller of the scene "Lobby", the screen the shell
// loads after its start and to which every game returns, and the face of the
// lobby that the rest of the client calls. Its work is done by small
// components on the same node, each in its own file:
//
//   LobbyDiscovery    the road to the game server: the server-address
//                     document, the one connection, the look-ups sign-in needs
//   LobbySignIn       account and Facebook login, play-now as a device guest
//                     (with its captcha check), registration, phone
//                     verification
//   LobbyPostLogin    the profile, the follow-up requests and the standing
//                     push handlers
//   LobbyPots         the pot counters, the pot push, the x-pot marks, the
//                     jackpot board and the side area
//   LobbyUpdateCheck  the update and maintenance check
//   LobbyGameLaunch   card and chess zones, downloadable games, the floating
//                     games, the cashier's panels and the leaderboard
//   LobbyPanels       the mailbox and the settings panel
//   LobbyBundles      the downloadable games' bundles: version check,
//                     download with progress, install, opening
//   LobbyJackpotBoard the side area's jackpot board: one bet level's pots,
//                     largest first
//
// The face keeps the lobby's layout fields and the state other screens read,
// declares every operation a button may call, and hands each call to its part.
// The lobby's layout places the parts before the face (they must be active
// when the face starts the lobby); a node without one of them fails to load.
//
// One instance exists per visit of the scene (LobbyControl::instance); the
// connection outlives it and serves every later scene. Everything runs on
// the main thread.
//
// Layout fields: "lobbyTxtList", "lobbyGojList" and "lobbyImgList" (numbered
//   slots, named in lobby/LobbySlots.h; every named slot must be bound),
//   "lobbyPotText" (24 texts), "lobbyRtfListl" (the four sliding parts),
//   "settingBtnGO", "button_Reg", "button_DoiThuong", "button_MoneyTransfer",
//   "loopText", "bgfx", "mts", "gameCaptionText", "lobbyGojEventList",
//   "lobbyGojEventLightList", "topPotSlotTxts", and the values "uri",
//   "countryCode", "forgetPassURL". These single objects and lists are
//   optional; a missing one is skipped.
// Every operation a button may call is declared in Bind under its own name.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/IncomingPacket.h"
#include "engine/Component.h"
#include "engine/Hook.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Tween.h"
#include "lobby/LobbyDiscovery.h"
#include "lobby/LobbySignIn.h"
#include "lobby/LobbySlots.h"
#include "shell/SignInPanels.h"

namespace engine {
class ComponentRegistry;
class Image;
class Node;
class Text;
}  // namespace engine

namespace core {
class OutgoingPacket;
}

namespace lobby {

class LoopText;

class LobbyControl : public engine::Behaviour, public shell::SignInTarget {
    ENGINE_COMPONENT(LobbyControl)
  public:
    using CountryCallback = LobbyDiscovery::CountryCallback;
    using DownloadCallback = LobbyDiscovery::DownloadCallback;
    using CaptchaCallback = LobbySignIn::CaptchaCallback;

    static inline engine::Ref<LobbyControl> instance;

    static constexpr const char* kLanguage = "vi-VN";
    static constexpr const char* kDownloadFailedText = " bi loi, khong download dc text";
    static constexpr const char* kDiscoveryFailedText =
        "Không tìm thấy máy chủ trò chơi. Vui lòng kiểm tra kết nối mạng và bấm OK để thử lại.";
    static constexpr const char* kNotSignedInToFacebookText = "Bạn chưa đăng nhập Facebook";
    static constexpr const char* kFacebookErrorText = "Có lỗi khi đăng nhập Facebook";
    static constexpr const char* kComingSoonText = "Coming soon";
    static constexpr const char* kNoConnectionText = "Chưa kết nối được máy chủ. Vui lòng thử lại.";
    static constexpr const char* kProfileFailedText =
        "Không tải được thông tin tài khoản. Bấm OK để thử lại.";

    LobbyControl();

    // ---- fields (scene values first) ----
    std::string uri;
    std::string countryCode;
    std::string forgetPassURL;
    std::optional<std::string> lastDownloadedText;
    std::string versionFileUrl;
    std::string facebookToken;
    std::vector<std::vector<std::int32_t>> fakePotTables;
    int topPotTab = 3;
    int topSlideIndex = 3;
    std::array<std::int32_t, 24> lobbyPotValues{};
    std::vector<std::string> xpotGameCodes;
    engine::TweenHandle xpotLightTween;

    // ---- layout ----
    std::vector<engine::Ref<engine::Text>> lobbyPotText;
    std::vector<engine::Ref<engine::Text>> lobbyTxtList;
    std::vector<engine::Ref<engine::Node>> lobbyGojList;
    std::vector<engine::Ref<engine::Image>> lobbyImgList;
    std::vector<engine::Ref<engine::Node>> lobbyRtfListl;
    std::vector<engine::Ref<engine::Node>> lobbyGojEventList;
    std::vector<engine::Ref<engine::Node>> lobbyGojEventLightList;
    std::vector<engine::Ref<engine::Text>> topPotSlotTxts;
    engine::Ref<engine::Node> settingBtnGO;
    engine::Ref<engine::Node> button_Reg;
    engine::Ref<engine::Node> button_DoiThuong;
    engine::Ref<engine::Node> button_MoneyTransfer;
    engine::Ref<LoopText> loopText;
    engine::Ref<engine::Image> bgfx;
    std::vector<std::string> mts;
    // Shows the caption of a downloadable game while its scene loads.
    engine::Ref<engine::Text> gameCaptionText;

    // ---- start-up and discovery ----

    // Starts the country-code look-up; `callback` (may be empty) gets the
    // code when the look-up ends in any way.
    void getCountryCodeURL(CountryCallback callback);
    // Asks for the lost-password page's address (forgetPassURL).
    void getForgetPassURL();
    // A GET of `url`; `callback` gets (true, body) or (false, an error text).
    engine::Routine downloadText(std::string url, DownloadCallback callback);
    // Finds the server, connects and runs the after-connect steps; offers a
    // retry when no address is found.
    void StartDiscovery();
    bool IsDiscovering() const;
    // True once the start-up look-ups of this connection are over: the
    // country code has answered (or failed) and the maintenance and update
    // check had nothing to show. A player signs in from here on.
    bool StartUpChecksDone() const;

    // ---- sign-in ----
    void showLogPanel(const std::string& kind);
    void DoLogin(const std::string& name, const std::string& password, bool remember) override;
    void loginFacebook() override;
    void CallbackFromWebGL(const std::string& token);
    void PlayNow();
    void DoReg(const std::string& name, const std::string& password) override;
    std::string ForgetPassUrl() const override { return forgetPassURL; }
    void doAuthen();
    void checkSuccess();
    void DoCaptcha(CaptchaCallback callback);

    // ---- post-login ----
    void startPostLogin();
    void registerPushHandlers();
    void checkShowButton() override;
    void showProfileBox();
    void requestLobbyInfo();
    void requestLuckyStatus();
    void requestMailAndEvents();
    void setMailBadge(std::int32_t count);
    // A signed-in player's lobby at its start: what the last lobby showed
    // (player, mail badge, pots) until the server's answers come again.
    void ShowKnownSignedInState();
    void setCashButtons(bool show);
    // The ticker lines of the last post-login sequence.
    const std::vector<std::string>& headlineLines() const;

    // Standing push handlers; they need no lobby screen.
    static void onBalanceChanged(core::IncomingPacket& packet);
    static void onGameExit(core::IncomingPacket& packet);
    static void onNotifyAll(core::IncomingPacket& packet);
    static void onChatMessage(core::IncomingPacket& packet);
    static void onAlert(core::IncomingPacket& packet);
    static void onInvite(core::IncomingPacket& packet);
    static void onPotChanged(core::IncomingPacket& packet);

    // ---- pots and the jackpot board ----
    void getLobbyPots();
    void getXpot();
    void ChangeTopSlide(int tab);
    void OpenTopSlide();
    void OpenEventSlide();
    engine::Routine countUpText(engine::Ref<engine::Text> text, std::int32_t from, std::int32_t to,
                                bool quickStart);
    engine::Routine countUpPotText(engine::Ref<engine::Text> text, std::int32_t from,
                                   std::int32_t to, int slot, bool quickStart);

    // ---- update and maintenance check ----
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
    engine::Routine checkMaintainAndUpdate();

    // ---- game launch ----
    void enterZone(const std::string& zone);
    void EnterGame(const std::string& game);
    // Any game of the catalogue by its code, as its row enters it (a zone,
    // a downloadable game, a floating window), behind its sign-in gate. The
    // named openers below are its rows'.
    void OpenGame(const std::string& game_code);
    void OpenTaiXiu();
    void OpenMiniPoker();
    void OpenLuckyWheel();
    void OpenBauCua();
    void OpenSlotZombie();
    void OpenSlot3x3();
    void OpenSlotOneLine();
    // The notification button: the shell's events panel (a guest gets the login form).
    void OpenNoti();
    // Downloads a game's bundle ("chest", "fish", "bird") unless one is loading.
    void LoadData(const std::string& game);

    // ---- cashier panels ----
    void OpenRecharge(bool open);
    void OpenGiftCode();
    void OpenExchange(bool unused);
    void OpenMoneyTransfer(bool open);
    void OpenFreeChip(bool open);
    // The leaderboard (no sign-in needed): true slides the lobby away and
    // shows it, false slides the lobby back.
    void OpenChart(bool open);

    // ---- panels over the lobby ----
    void OpenInbox();
    void CloseInbox();
    void ShowSettingPanel(bool open);
    // The player's own profile panel (ProfileController).
    void OpenPlayerInfo(bool unused);
    // Records the top-up option the player info panel asked for.
    void openRechareValue(int value);
    int rechargeValue = 0;

    // The typed accessors of the lobby's named slots (lobby/LobbySlots.h).
    engine::Text* Slot(LobbyText slot) const;
    engine::Node* Slot(LobbyObject slot) const;
    engine::Image* Slot(LobbyImage slot) const;

    // Stops every routine of the lobby and of its parts (a game is loading).
    void StopAllLobbyRoutines();

    void Bind(engine::Binder& b) override;
    void CheckBindings(std::vector<engine::BindingProblem>& problems) const override;
    void Update() override;

  protected:
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

  private:
    // The shell's sign-in panels hand over to this lobby while it is held.
    engine::Registration sign_in_target_;
    void FirstActivation();
    void InitializeFacebook();

    bool first_enable_done_ = false;
};

// Registers the lobby's components (LobbyControl and its parts, LoopText,
// SparkLine, UpdateLink) for layouts.
void RegisterLobbyComponents(engine::ComponentRegistry& registry);

}  // namespace lobby
