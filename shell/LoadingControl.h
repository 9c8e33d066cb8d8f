#pragma once

// LoadingControl: the app shell. One controller object that the start-up
// scenes create ("Main" hands over to "Loading", which holds the shell) and
// that survives every later scene change; every screen reaches it through
// LoadingControl::instance.
//
// It starts the client (push-notification set-up, stored mute settings, the
// scene "Lobby"), runs the reply watchdog every frame, and owns what every
// screen shares: the dialogs (error, check-version, disconnect with the
// client's restart, confirm, simple confirm, processing overlay, the
// not-enough-money path), the coin and number effects, and the layout slots
// of the other shell panels. The client core reaches the dialogs and the
// watchdog's counter through core::ShellHooks, which the live shell installs.
//
// Layout. The shell's layout fills numbered slot lists that screens address
// by the slot names of shell/ShellSlots.h (one table per list; loading the
// shell fails naming any named slot left empty), and a few single objects:
//   "loadingGojList" objects, "ldTextList" texts, "ldIpfList" input fields,
//   "ldTogList" toggles, "ldBtns" buttons, "ldColorList" colours as texts
//   ("#RRGGBBAA")
//   "panelProcessing", "blackPanel", "btnDoConfirm", "confirmText",
//   "confirmDialogAnim", "coin" (the flying coin's template)
//   "loadingPicture", "fallbackPicture", "avatarPictures" (30 sprite names)
//   "chatBox" (the chat box, shell/ChatBox.h)
// The sign-in panels (SignInPanels) are part of the shell's layout and fill
// their slots like every other panel.
// Every operation a button may call is declared in Bind under its own name.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ShellHooks.h"
#include "engine/Component.h"
#include "engine/Hook.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "shell/PlayerCard.h"
#include "shell/PurchaseFlow.h"
#include "shell/ShellHooksImpl.h"
#include "shell/ShellSlots.h"

namespace core {
class IncomingPacket;
}  // namespace core

namespace engine {
class Animator;
class Button;
class InputField;
class Text;
class Toggle;
}  // namespace engine

namespace shell {

class ChatBox;
class PlayerInfoCard;

// A downloaded game bundle the shell holds (slots of LoadingControl::asbs).

class LoadedBundle {
  public:
    virtual ~LoadedBundle() = default;
    // Releases the bundle; with `unload_loaded_objects` everything made from
    // it goes too.
    virtual void Unload(bool unload_loaded_objects) = 0;
};

class LoadingControl : public engine::Behaviour {
    ENGINE_COMPONENT(LoadingControl)
  public:
    // The one live shell; empty until the first shell wakes and after the
    // restart path has ended it.
    static inline engine::Ref<LoadingControl> instance;
    // True when the player refuses invitations from other players: the
    // persisted "invite", kept here while the client runs and switched by
    // the settings panel.
    static inline bool bandInvitation = false;
    // An invitation to a table that the session's INVITE handler hands on
    // while invitations are accepted: the inviter's account name, the bet
    // index, the room, the table number and the table's password (for that
    // table's entry only: never logged or shown).
    static inline engine::Hook<const std::string&, int, int, int, const std::string&> TableInvitationFrom;
    // The drawing-order index a floating window gets when it opens.
    static constexpr int MAX_SIBLING_INDEX = 18;
    // The drawing-order index the casino windows (Cao Thap, the Zombie and
    // BxB slots) give themselves as they become active; among the shell's
    // windows it too puts the window in front.
    static constexpr int WINDOW_SIBLING_INDEX = 22;
    // True while one of the floating windows is being dragged.
    static inline bool isDragging = false;

    // Chat channels and message kinds, as the server numbers them.
    static constexpr int CHANNEL_GENERAL = 1;
    static constexpr int CHANNEL_TABLE = 4;
    static constexpr int CHANNEL_PRIVATE = 5;
    static constexpr int TYPE_EMOTICON = 1;
    static constexpr int TYPE_QUICK_MESSAGE = 2;

    static constexpr float kWatchdogLimitSeconds = core::ShellHooks::kReplyTimeoutSeconds;
    static constexpr float kPopSeconds = 0.25f;
    static constexpr float kScreenStartDelay = 0.5f;
    // What the disconnect panel says; the panel's layout text is this.
    static constexpr const char* kDisconnectText = "Mất kết nối, vui lòng thử lại.";
    // Shown when a screen could not be opened (its layout is broken).
    static constexpr const char* kSceneLoadFailedText =
        "Không mở được màn hình này. Vui lòng cập nhật hoặc cài lại trò chơi.";
    static constexpr const char* kFirstScene = "Main";
    static constexpr const char* kLobbyScene = "Lobby";

    // The push-notification application id (a deployment setting, a GUID in
    // its 36-character form); the application sets it before the shell starts.
    static void SetPushApplicationId(std::string id);
    static const std::string& PushApplicationId();

    LoadingControl() = default;

    // ---- state shared with the other screens ----

    // The reply watchdog's counter in seconds, -1 while it is off. The socket
    // client moves it through core::ShellHooks.
    float currMessTime = -1.0f;
    // [0] sound effects muted, [1] background music muted.
    std::array<bool, 2> mute{};
    // The push subscription's user id, or "null"; sent with every login.
    std::string userID;
    // The player's country code, learnt by the lobby at start-up.
    std::string countryCode;
    // Downloaded game bundles; the bundle loader fills slot 0.
    std::array<std::shared_ptr<LoadedBundle>, 5> asbs;
    // Store product ids to register with the purchase service.
    std::vector<std::string> productIdBundle;

    // ---- layout ----
    std::vector<engine::Ref<engine::Node>> loadingGojList;
    std::vector<engine::Ref<engine::Text>> ldTextList;
    std::vector<engine::Ref<engine::InputField>> ldIpfList;
    std::vector<engine::Ref<engine::Toggle>> ldTogList;
    std::vector<std::string> ldColorList;
    std::vector<engine::Ref<engine::Button>> ldBtns;
    engine::Ref<engine::Node> panelProcessing;
    engine::Ref<engine::Node> blackPanel;
    // The player card (shell/PlayerInfoCard.h).
    engine::Ref<PlayerInfoCard> smallInfoPanel;
    engine::Ref<engine::Button> btnDoConfirm;
    engine::Ref<engine::Text> confirmText;
    engine::Ref<engine::Animator> confirmDialogAnim;
    engine::Ref<engine::Node> coin;
    std::string loadingPicture;
    std::string fallbackPicture;
    std::vector<std::string> avatarPictures;
    engine::Ref<ChatBox> chatBox;

    // The object at a named slot (null only for a shell made in code
    // without its layout: a loaded shell has every named slot bound).
    engine::Node* Slot(ShellObject slot) const;
    engine::Text* Slot(ShellText slot) const;
    engine::InputField* Slot(ShellInput slot) const;
    engine::Toggle* Slot(ShellToggle slot) const;
    engine::Button* Slot(ShellButton slot) const;
    // The colour at a named slot of ldColorList; white when unreadable.
    engine::Color Slot(ShellColour slot) const;

    // ---- lifecycle ----

    // The screen-start routine a screen runs on itself:
    //   StartRoutine(LoadingControl::_start());
    // waits 0.5 s, then hides the loading overlay. It belongs to the screen,
    // so a screen destroyed within the 0.5 s leaves the overlay as it was.
    static engine::Routine _start();
    // Stores `muted` for sound effects (index 0) or background music (1).
    void ChangeSound(int index, bool muted);
    // Sets the engine's target frame rate.
    void changeVisibility(int rate);
    void changeMiniGamePot(const std::string& code, int value);
    void showBlackPanel(bool show);
    // Shows the settings panel (loadingGojList 17) over the current scene.
    void openSettingPanel();
    // The floating mini-game launcher's tap.
    void openMiniGames();
    // Passes a random whole number from 0 to 2 to the debug log.
    void test(int unused);

    // Pop-in: show, scale 0, scale to 1 over 0.25 s (out-back). Pop-out:
    // scale to 0 over 0.25 s (in-back), hidden when that ends.
    static void PopIn(engine::Node* panel);
    static void PopOut(engine::Node* panel);
    // The close of a pop-up that holds its own backdrop: `box` shrinks to 0
    // over `seconds`, then `root` (the backdrop) hides; at once when there
    // is no box or `root` is not shown.
    static void ShrinkAway(engine::Node* box, engine::Node& root, float seconds);

    // ---- dialogs ----

    void showError(const std::string& text);
    void showError2(const std::string& text);
    void showErrorPanel(bool show);
    void showErrorPanel2(bool show);
    void showCheckVer(const std::string& text);
    void showCheckVer2(const std::string& text);
    void showCheckVerPanel(bool show);
    void showCheckVerPanel2(bool show);
    void closeCheckVerPanel();
    void closeCheckVerPanel2();
    // true: the disconnect panel pops in. false: the restart path (tweens and
    // the shell's routines stop, bundles 0 and 1 unload, the session is
    // forgotten, the old connection's socket is closed, "Main" loads and this
    // shell ends).
    void showDisconnectPanel(bool show);
    void closeConfirmDialog();
    void CloseConfirm();
    void showProcessing(bool show);
    // The server refused the next match for lack of money: keeps the text for
    // the table list and marks the current table to leave after the match.
    void notEnoughChip(const std::string& text);
    // The not-enough-money confirm; its OK starts the lobby's phone
    // verification offer (doAuthenAction).
    void _showNotEnoughMoney(const std::string& text);
    // The confirm dialog as callers open it: `on_ok` the OK button's only
    // code listener, the text, the backdrop, "DialogAnim".
    void OpenConfirmDialog(const std::string& text, std::function<void()> on_ok);
    // The simple confirm box of AppUtils::ShowConfirm.
    void ShowSimpleConfirm(const std::string& text, std::function<void()> on_ok);

    // The lobby's phone-verification offer (LobbyControl::doAuthen), which
    // the lobby registers while it lives.
    static inline engine::Hook<> doAuthenAction;

    // Game codes whose table leaves after the match when money runs out.
    static bool HasLeaveAfterMatchRule(const std::string& game_code);

    // ---- coin and number effects ----

    // Starts a coin effect of `kind` ("volcano", "fireWorks" or "line") with
    // `count` coins from `start` to `end`, after `delay` for "line", under
    // `container` for "line". Any other kind does nothing. Returns at once.
    // Positions are anchored positions of a coin in its parent: the shell's
    // coin layer spans the canvas and the template is anchored at its centre,
    // so (0, 0) is the middle of the screen (or of the container).
    void flyCoins(const std::string& kind, int count, engine::Vec2 start, engine::Vec2 end,
                  float unused, float delay, engine::Node* container = nullptr);
    // Stops and removes every coin the shell still holds (moved under
    // `container` first when one is given), then every leftover copy.
    void delCoins(engine::Node* container = nullptr);
    // Counts `text` from `from` to `to` with a scale pulse; a count-up
    // already running on that text stops and this one starts from its value.
    void TweenNum(engine::Text* text, std::int64_t from, std::int64_t to, float duration,
                  float scale, float delay);
    // Stops the count-up TweenNum started last.
    void StopTweenNum();
    // The live coin copies by key; null before the first coin effect.
    const std::map<std::string, engine::Ref<engine::Node>>* effectObjects() const {
        return effect_objects_ ? &*effect_objects_ : nullptr;
    }

    // ---- chat box (shell/ChatBox.h, a panel of the shell's layout) ----
    // Opens the chat box on CHANNEL_GENERAL, CHANNEL_PRIVATE or CHANNEL_TABLE.
    void showChatBox(int channel);
    void loadChatData(int channel, bool preview);
    // A new general-chat line (the lobby's CHAT.MSG handler).
    void chatMSGRecv(int channel, const std::string& sender, const std::string& text);
    // Table chat (an emoticon or a quick message): a line in the box, a
    // bubble over the sender's seat.
    void showBroadcastMessage(int type, const std::string& sender, const std::string& text,
                              const std::string& emoticon, int channel);
    // The world chat panel opens or closes: the mini-game launcher hides or
    // shows again.
    void OpenChat();
    void CloseChat();
    // Called when a drag of the chat lists ends; the chat box acts on them.
    void chatScrollViewChanged();
    void chatPmScrollViewChanged();

    // ---- player card, feedback form and invitations (PlayerCard.cpp) ----

    // Texts of the invitations.
    static constexpr const char* kInviteSentText = "Gửi lời mời thành công!";
    static constexpr const char* kNobodyToInviteText = "Không có người chơi nào để mời.";
    static constexpr float kInviteWaitSeconds = 10.0f;
    // The most players one batch invites.
    static constexpr int kInviteBatchMost = 10;

    // Opens the player card (shell/PlayerInfoCard.h) for `card`.
    void showPlayerInfo(const PlayerCard& card);
    // Closes the card; the shared backdrop too when `hide_backdrop`.
    void closeSmallInfo(bool hide_backdrop);
    // Hides the player-info panel and shows it again in the same frame, so
    // that its on-show work runs again.
    void ShowPlayerInforPanel();
    // Opens the feedback form (shell/PmControl.h) with `title` when it is not
    // empty; every feedback goes to the operators, whatever `recipient` says.
    void showPmPanel(const std::string& recipient, const std::string& title);
    // What the lobby's and the settings panel's feedback buttons open it with.
    static constexpr const char* kFeedbackRecipient = "admin";
    static constexpr const char* kFeedbackTitle = "PHẢN HỒI, GÓP Ý";
    // The card's kick button: asks the server to kick the shown player (the
    // server decides; nothing changes here before its answer) and closes.
    void kickShownPlayer();
    // Invites players of the zone to the player's table, at most one batch
    // per kInviteWaitSeconds.
    void sendInvite();
    // Ends the wait between invitations (the table list does on load).
    void EndInviteWait();

    // The card shown now, if any.
    std::optional<PlayerCard> shownPlayerCard;
    bool hasSendInvite = false;

    void Bind(engine::Binder& b) override;
    void CheckBindings(std::vector<engine::BindingProblem>& problems) const override;
    void Update() override;
    // The in-app purchase flow's state, attached while this shell is the live one.
    PurchaseFlowState& PurchaseState() { return purchase_flow_; }

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    bool IsInstance() const { return instance.Get() == this; }
    void OnZonePlayers(core::IncomingPacket& reply, int budget, int batch);
    double invite_wait_ends_ = 0;
    int invite_batch_ = 0;
    int invite_batch_answered_ = -1;
    // The simple confirm turned the dark backdrop on, and its close turns it off.
    bool simple_confirm_backdrop_ = false;
    engine::RoutineHandle invite_wait_;
    void WatchdogTick(float frame_seconds);
    void FireWatchdog();
    void RunStartUp();
    void OpenConfirmWith(const std::string& text, const std::function<void()>& on_ok);

    engine::Node* CopyCoin();
    std::string Register(const std::string& base, int number, engine::Node* copy);
    void StartCleanUp();
    engine::Routine Volcano(int count, engine::Vec2 start);
    engine::Routine FireWorks(int count, engine::Vec2 start);
    engine::Routine Line(int count, engine::Vec2 start, engine::Vec2 end, float delay,
                         engine::Ref<engine::Node> container);
    engine::Routine CleanUpLater();
    engine::Routine CountUp(engine::Ref<engine::Text> text, std::uint64_t token, std::int64_t from,
                            std::int64_t to, float duration, float scale, float delay);

    engine::EventToken scene_failed_token_ = 0;
    std::optional<std::map<std::string, engine::Ref<engine::Node>>> effect_objects_;
    engine::RoutineHandle numberTweenRoutine;
    bool started_up_ = false;
    // The core's calls to the shell, installed while this shell is the live one.
    LoadingControlHooks core_hooks_;
    PurchaseFlowState purchase_flow_;
};

// For the screens that reach into the shell's layout: the object at a named
// slot of the live shell, or null when no shell is loaded.
engine::Node* ShellSlot(ShellObject slot);
// Shows or hides that object; does nothing when there is none.
void SetShellSlotShown(ShellObject slot, bool shown);

}  // namespace shell
