#pragma once

// LobbyControl: the controller of the scene "Lobby", the screen the shell
// loads after its start and to which every game returns. Besides the lobby
// screen it owns the whole road to a signed-in session:
//
//   start-up      discovers the game server from the published server-address
//                 document, makes the one connection and connects; then asks
//                 for the country code, the lost-password page and the x-pot
//                 marks, and runs the update and maintenance check
//   sign-in       account login, Facebook login, play-now as a device guest
//                 (with its captcha check), registration, phone verification
//   post-login    the profile, the follow-up requests and the standing push
//                 handlers (balances, game exits, pots, announcements, chat,
//                 alerts, invitations, unread mail)
//   game launch   card and chess zones, downloadable slot games, the floating
//                 games of the shell
//
// One instance exists per visit of the scene (LobbyControl::instance); the
// connection outlives it and serves every later scene. Everything runs on
// the main thread: the sequences are routines of the lobby object and the
// connection queues every reply and push handler on the main-thread queue.
//
// Where the system's own behaviour would leave the player stuck or unsafe,
// the lobby does the sound thing instead: a discovery that finds no valid
// address, or whose download fails, offers a retry; a sign-in without a
// connection discovers the server again; the country look-up always calls
// back (also after an error reply, a failed download or a time-out); only
// the player's own Facebook access token is ever sent; server-supplied pages
// open only over https; account names and passwords outside ASCII are
// refused with a message; the headline ticker is built once per post-login
// sequence from both of its replies.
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
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/IncomingPacket.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Tween.h"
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
    using CountryCallback = std::function<void(const std::string& country_code)>;
    using DownloadCallback = std::function<void(bool ok, const std::string& text)>;
    using CaptchaCallback = std::function<void(const std::string& address)>;

    static inline engine::Ref<LobbyControl> instance;

    static constexpr const char* kLanguage = "vi-VN";
    static constexpr const char* kDownloadFailedText = " bi loi, khong download dc text";
    static constexpr const char* kDiscoveryFailedText =
        "Không tìm thấy máy chủ trò chơi. Vui lòng kiểm tra kết nối mạng và bấm OK để thử lại.";
    static constexpr const char* kNotSignedInToFacebookText = "Bạn chưa đăng nhập Facebook";
    static constexpr const char* kFacebookErrorText = "Có lỗi khi đăng nhập Facebook";
    static constexpr const char* kComingSoonText = "Coming soon";
    static constexpr const char* kNotReadyText = "Tính năng đang phát triển.";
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
    std::array<engine::RoutineHandle, 4> lobbyRoutines{};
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
    bool IsDiscovering() const { return discovering_; }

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
    void setCashButtons(bool show);
    // The ticker lines of the last post-login sequence.
    const std::vector<std::string>& headlineLines() const { return headline_lines_; }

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
    void OpenTaiXiu();
    void OpenMiniPoker();
    void OpenLuckyWheel();
    void OpenBauCua();
    void OpenSlotZombie();
    void OpenSlot3x3();
    void OpenSlotOneLine();

    // ---- cashier panels ----
    void OpenRecharge(bool open);
    void OpenGiftCode();
    void OpenExchange(bool unused);
    void OpenMoneyTransfer(bool open);
    void OpenFreeChip(bool open);

    void Bind(engine::Binder& b) override;
    void CheckBindings(std::vector<engine::BindingProblem>& problems) const override;
    void Update() override;

  protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    struct PostLoginTicker;

    // Start-up.
    void FirstActivation();
    engine::Routine DiscoverAndConnect();
    engine::Routine ConnectTo(std::string address);
    void AfterConnect();
    void OfferDiscoveryRetry(const std::string& reason);
    engine::Routine GuestCounterGrowth();
    engine::Routine CountUpSteps(engine::Ref<engine::Text> text, std::int32_t from, std::int32_t to,
                                 bool quickStart);
    void InitializeFacebook();
    void FinishCountryLookup(std::uint64_t lookup, const std::string& code);
    engine::Routine CountryLookupTimeout(std::uint64_t lookup);
    void OnCountryAddress(std::uint64_t lookup, const std::string& address);
    // Waits until the connection is open, discovering the server again when
    // there is none; callers check ConnectionOpen() afterwards, since
    // discovery or the connect may have failed (and said so to the player).
    engine::Routine EnsureConnected();
    bool ConnectionOpen() const;

    // Sign-in.
    engine::Routine loginSequence(std::string kind, std::string name, std::string password,
                                  bool remember);
    void onLoginReply(core::IncomingPacket& packet, const std::string& kind,
                      const std::string& name, const std::string& password, bool remember);
    engine::Routine PlayNowWhenConnected();
    engine::Routine playNowSequence();
    void onPlayNowReply(core::IncomingPacket& packet);
    void onCaptchaReply(core::IncomingPacket& packet, const CaptchaCallback& callback);
    void onCaptchaSuccess(core::IncomingPacket& packet);
    engine::Routine registerSequence(std::string name, std::string password);
    void onFacebookLogin(bool cancelled, bool logged_in, const std::string& token);
    void sendVerificationSms();
    void MarkSignedIn();
    bool CredentialsAcceptable(const std::string& name, const std::string& password) const;
    void OpenCaptchaPage(const std::string& address);

    // Post-login.
    void onPlayerProfile(core::IncomingPacket& packet);
    void requestPlayerProfile();
    void onTickerPart(std::uint64_t sequence, std::optional<std::vector<std::string>> honour,
                      std::optional<std::vector<std::string>> headlines);

    // Pots.
    void onLobbyPotsReply(core::IncomingPacket& packet);
    void onXpotReply(core::IncomingPacket& packet);
    void ApplyPotPush(core::IncomingPacket& packet);
    void ShowTopTab(int tab);
    engine::Routine TabRotation();

    // Cashier slides.
    void SlideOut(float y3, std::function<void()> at_end);
    void SlideBack(float y3);
    void SetLuckyAndLauncher(bool shown);
    bool RequireLogin();

    engine::Text* Slot(LobbyText slot) const;
    engine::Node* Slot(LobbyObject slot) const;
    engine::Image* Slot(LobbyImage slot) const;

    bool discovering_ = false;
    bool first_enable_done_ = false;
    std::uint64_t country_lookup_ = 0;
    // The look-up whose answer countryCode holds: an older one ending later
    // leaves it alone.
    std::uint64_t country_lookup_applied_ = 0;
    // Each look-up's waiting callers, answered by that look-up only.
    std::map<std::uint64_t, std::vector<CountryCallback>> country_callbacks_;
    // A login asked for while no server was found: sent once the retry connects.
    struct PendingLogin {
        std::string kind;
        std::string name;
        std::string password;
        bool remember = false;
    };
    std::optional<PendingLogin> pending_login_;
    std::uint64_t ticker_sequence_ = 0;
    std::shared_ptr<PostLoginTicker> ticker_;
    std::vector<std::string> headline_lines_;
    std::vector<engine::RoutineHandle> guest_count_ups_;
};

// Registers the lobby's components (LobbyControl, LoopText, SparkLine) for
// layouts.
void RegisterLobbyComponents(engine::ComponentRegistry& registry);

}  // namespace lobby
