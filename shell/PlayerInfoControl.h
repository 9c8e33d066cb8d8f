#pragma once

// PlayerInfoControl: the shell's player info screen (loadingGojList 44, the
// prefab "PlayerInfoScreen"), the fuller form of the lobby's profile panel;
// the small player card a table seat opens is another panel (slot 13). In
// one screen it shows the player's name, Gold, avatar, phone line and VIP
// points beside the play history of the last three days, with pages, a game
// filter and a from and to day; small sub-panels over it change the
// password, pick one of the built-in avatars, enter a day (a DatePicker) and
// choose the game.
//
// It works when it is shown: each showing slides its five parts in, asks for
// PLAYER_PROFILE and the recent history (today minus three days to today).
// Its buttons call DoAction with a command text (the table is the
// PlayerInfoCommand enum below; any other text does nothing), ChangePage and
// Close. Close slides the parts out, hides the panel and hands over through
// the Closed hook (the lobby shows its profile panel, or the top-up screen
// when the player asked for it). An avatar chosen here goes to the
// AvatarChosen hook as well, for the lobby's own avatar.
//
// The password inputs are masked and emptied as soon as a change request
// leaves; the new password must pass PasswordChange::Check. Texts from the
// server (names, games, rows) are shown as plain text.
//
// Layout fields: "plRtfs", "plTxts", "plImgs", "plGojs", "plIpfs" (named
// slots below; every named slot must be bound), "datePicker" (the
// DatePicker of the date entry), "historyRows" (the history's RowList, its
// rows CellsRow copies of the row template), "gameRows" (the game choice's
// RowList, each a Button with a CellsRow of its name), "nextBtn", "preBtn", the value
// "errorColor" (a password error line when it shows). Operations:
// "DoAction" (a command text), "ChangePage" (true: next), "Close" (true: the
// player asked for top-up), "DoGameSelect" (a game code).

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/IncomingPacket.h"
#include "engine/Component.h"
#include "engine/Hook.h"
#include "engine/Math.h"
#include "engine/NamedSlots.h"
#include "engine/ui/RowList.h"
#include "engine/Object.h"
#include "shell/MatchHistory.h"

namespace engine {
class Button;
class Image;
class InputField;
class Node;
class Text;
}  // namespace engine

namespace shell {

class DatePicker;

// clang-format off
#define VELKORA_PLAYER_INFO_PART_SLOTS(X, E)                                    \
    X(E, TopBar, 0)                                                            \
    X(E, Account, 1)                                                           \
    X(E, History, 2)                                                           \
    X(E, BottomBar, 3)                                                         \
    X(E, Filters, 4)                                                           \
    X(E, ChangePassword, 5)                                                    \
    X(E, AvatarChooser, 6)                                                     \
    X(E, DateEntry, 7)                                                         \
    X(E, GameChooser, 8)
ENGINE_NAMED_SLOTS(PlayerInfoPart, kPlayerInfoPartSlots, VELKORA_PLAYER_INFO_PART_SLOTS)

#define VELKORA_PLAYER_INFO_TEXT_SLOTS(X, E)                                    \
    X(E, Name, 0)                                                              \
    X(E, Gold, 1)                                                              \
    X(E, OldPasswordError, 2)                                                  \
    X(E, NewPasswordError, 3)                                                  \
    X(E, RepeatPasswordError, 4)                                               \
    X(E, FromDate, 5)                                                          \
    X(E, ToDate, 6)                                                            \
    X(E, GameName, 7)                                                          \
    X(E, DateHint, 8)                                                          \
    X(E, VipPoints, 10)                                                        \
    X(E, PhoneLine, 11)                                                        \
    X(E, Page, 12)
ENGINE_NAMED_SLOTS(PlayerInfoText, kPlayerInfoTextSlots, VELKORA_PLAYER_INFO_TEXT_SLOTS)

#define VELKORA_PLAYER_INFO_IMAGE_SLOTS(X, E)                                   \
    X(E, Avatar, 0)
ENGINE_NAMED_SLOTS(PlayerInfoImage, kPlayerInfoImageSlots, VELKORA_PLAYER_INFO_IMAGE_SLOTS)

#define VELKORA_PLAYER_INFO_OBJECT_SLOTS(X, E)                                  \
    X(E, RowTemplate, 0)                                                       \
    X(E, VerifyPhone, 1)                                                       \
    X(E, Backdrop, 2)                                                          \
    X(E, AvatarCellTemplate, 3)                                                \
    X(E, VipBlock, 4)                                                          \
    X(E, OwnPasswordOnly, 5)                                                   \
    X(E, HiddenInReview, 6)
ENGINE_NAMED_SLOTS(PlayerInfoObject, kPlayerInfoObjectSlots, VELKORA_PLAYER_INFO_OBJECT_SLOTS)

#define VELKORA_PLAYER_INFO_INPUT_SLOTS(X, E)                                   \
    X(E, OldPassword, 0)                                                       \
    X(E, NewPassword, 1)                                                       \
    X(E, RepeatPassword, 2)
ENGINE_NAMED_SLOTS(PlayerInfoInput, kPlayerInfoInputSlots, VELKORA_PLAYER_INFO_INPUT_SLOTS)
// clang-format on

// What the panel's buttons ask for through DoAction, by their text.
enum class PlayerInfoCommand {
    OpenChangePassword,   // "openChangePass"
    CloseChangePassword,  // "closeChangePass"
    ChangePassword,       // "doChangePass"
    VerifyPhone,          // "authen"
    TopUp,                // "recharge"
    OpenAvatars,          // "openChangeAva"
    CloseAvatars,         // "closeChangeAva"
    OpenFromDate,         // "openDateSelect"
    OpenToDate,           // "openDateSelect2"
    CloseDateEntry,       // "closeDateSelect"
    AcceptDate,           // "doDateSelect"
    OpenGames,            // "openGameSelect"
    CloseGames,           // "closeGameSelect"
    Search,               // "doSearch"
};
// The command of a button text; empty for any other text.
std::optional<PlayerInfoCommand> ParsePlayerInfoCommand(std::string_view text);

class PlayerInfoControl : public engine::Behaviour {
    ENGINE_COMPONENT(PlayerInfoControl)
  public:
    static constexpr float kSlideSeconds = 0.35f;
    static constexpr float kErrorFadeSeconds = 2.0f;
    static constexpr int kRecentDays = 3;
    static constexpr int kNameLength = 12;
    static constexpr const char* kAllGamesText = "Tất cả";
    static constexpr const char* kPhonePrefix = "SĐT: ";

    // The panel closed; true when the player asked for the top-up screen.
    static inline engine::Hook<bool /*top_up*/> Closed;
    // The player picked a built-in avatar (its sprite name).
    static inline engine::Hook<const std::string& /*sprite*/> AvatarChosen;

    PlayerInfoControl() = default;

    void DoAction(const std::string& command);
    void ChangePage(bool next);
    void Close(bool top_up);
    void DoGameSelect(const std::string& code);

    int page() const { return page_; }
    const std::string& gameFilter() const { return game_filter_; }

    engine::Node* Slot(PlayerInfoPart slot) const { return engine::SlotOf(plRtfs, slot); }
    engine::Text* Slot(PlayerInfoText slot) const { return engine::SlotOf(plTxts, slot); }
    engine::Image* Slot(PlayerInfoImage slot) const { return engine::SlotOf(plImgs, slot); }
    engine::Node* Slot(PlayerInfoObject slot) const { return engine::SlotOf(plGojs, slot); }
    engine::InputField* Slot(PlayerInfoInput slot) const { return engine::SlotOf(plIpfs, slot); }

    void Bind(engine::Binder& b) override;
    void CheckBindings(std::vector<engine::BindingProblem>& problems) const override;

  protected:
    void OnEnable() override;

  private:
    enum class HistoryKind { Recent, Page, Search };

    void Run(PlayerInfoCommand command);
    void OpenSubPanel(PlayerInfoPart part);
    void CloseSubPanel(PlayerInfoPart part);
    void Slide(PlayerInfoPart part, engine::Vec2 to);
    void ShowError(PlayerInfoText line, const char* id);

    void RequestHistory(HistoryKind kind, const std::string& from, const std::string& to);
    void RequestRecentHistory();
    void OnProfileReply(core::IncomingPacket& reply);
    void OnHistoryReply(core::IncomingPacket& reply, HistoryKind kind);
    void ShowGames(const std::vector<HistoryGame>& games);
    void ChangePassword();
    void OnChangePasswordReply(core::IncomingPacket& reply);
    void OpenAvatars();
    void ChooseAvatar(int index);
    void OpenDateEntry(bool from_date);
    void AcceptDate();
    std::string TextOf(PlayerInfoText slot) const;

    std::vector<engine::Ref<engine::Node>> plRtfs;
    std::vector<engine::Ref<engine::Text>> plTxts;
    std::vector<engine::Ref<engine::Image>> plImgs;
    std::vector<engine::Ref<engine::Node>> plGojs;
    std::vector<engine::Ref<engine::InputField>> plIpfs;
    engine::Ref<DatePicker> date_picker_;
    engine::Ref<engine::RowList> history_rows_;
    engine::Ref<engine::RowList> game_rows_;
    engine::Ref<engine::Button> next_button_;
    engine::Ref<engine::Button> previous_button_;
    engine::Color error_color_{0.95f, 0.35f, 0.35f, 1.0f};

    int page_ = 1;
    std::string game_filter_ = "all";
    std::map<std::string, std::string> game_name_by_code_;
    bool editing_from_date_ = true;
    bool avatars_built_ = false;
    std::string pending_password_;
};

}  // namespace shell
