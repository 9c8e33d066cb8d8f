#pragma once

// PlayerInfoPopup: the player popup of a board table (the xiangqi table's;
// the chess table uses the same one). Opening it shows the player's name,
// money and avatar at once and asks for PLAYER_PROFILE; the reply (read
// whole by core::PlayerCardRecord before anything is shown) gives the
// status line, two profile fields ("..." when shorter than two
// characters), one row per record of a chess game (the game's name, its
// counts and amount, progress "/" target, the level's picture and a bar
// filled by progress / target), the friend button's label and the
// achievements of the chess games, each with its own picture; a tap on one
// shows its title, description and date. The friend button sends
// FRIEND.CREATE or FRIEND.DELETE for the player and flips its label when
// the server agrees.
//
// Values from the profile are clamped before use: a level outside the
// level pictures shows the nearest one (and a log line), a progress target
// of 0 or less shows an empty bar, a progress beyond its target a full one.
// Names and texts from the server are plain text.
//
// The popup slides in from the top and out again; `opened` and `closed`
// run when it has arrived and when it starts to leave (the replay hides its
// media controls meanwhile).
//
// Layout fields: "panel" (what slides), "nameText", "moneyText",
// "friendLabel", "statusText", "statusBox", "aboutText", "noteText",
// "avatar", "rowTemplate" (a hidden row: Texts "Game", "First", "Third",
// "Second", "Amount", "Progress"; Images "Level", "Bar/Fill"),
// "achievementTemplate" (a hidden Button with an Image),
// "achievementPopup", "achievementImage", "achievementText"; the value
// "levelPictures" (level n shows entry n - 1). Operations:
// "chessCloseInfoPopUp", "chessAddFriend", "openArchiment" (the icon's
// name), "closeArchiment".

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/IncomingPacket.h"
#include "core/PlayerProfile.h"
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Image;
class Node;
class Text;
}  // namespace engine

namespace chess {

// Who the popup is about: what the table knows before the profile arrives.
struct PopupPlayer {
    std::string name;
    std::int64_t userId = 0;
    std::int64_t money = 0;
    std::string avatar;
    std::int32_t avatarNumber = 0;
};

// The chess games' names ("Cờ Tướng", "Cờ Úp", "Cờ Vua"); empty for another game.
std::string ChessGameName(std::string_view game_code);
// Money as the popups write it: at least two digits, "," between thousands (05, 1,234,567).
std::string PopupMoney(std::int64_t amount);
// The bar's fill: progress / target within 0 and 1, 0 for a target of 0 or less.
float ProgressFill(std::int64_t progress, std::int64_t target);
// A "dd-MM-yyyy" local date of milliseconds since 1970-01-01 00:00 UTC.
std::string AchievementDate(std::int64_t milliseconds);

class PlayerInfoPopup : public engine::Behaviour {
    ENGINE_COMPONENT(PlayerInfoPopup)
  public:
    static constexpr float kSlideSeconds = 0.3f;
    static constexpr const char* kAddFriendText = "Kết bạn";
    static constexpr const char* kRemoveFriendText = "Hủy Kết bạn";

    engine::Ref<engine::Node> panel;
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Text> moneyText;
    engine::Ref<engine::Text> friendLabel;
    engine::Ref<engine::Text> statusText;
    engine::Ref<engine::Node> statusBox;
    engine::Ref<engine::Text> aboutText;
    engine::Ref<engine::Text> noteText;
    engine::Ref<engine::Image> avatar;
    engine::Ref<engine::Node> rowTemplate;
    engine::Ref<engine::Node> achievementTemplate;
    engine::Ref<engine::Node> achievementPopup;
    engine::Ref<engine::Image> achievementImage;
    engine::Ref<engine::Text> achievementText;
    std::vector<std::string> levelPictures;

    std::function<void()> opened;
    std::function<void()> closed;

    // ---- state ----
    PopupPlayer player;
    bool infoIsFriend = false;
    std::vector<core::PlayerAchievement> achievements;

    void chessShowInfoPopUp(const PopupPlayer& shown);
    void chessCloseInfoPopUp();
    void chessAddFriend();
    void openArchiment(const std::string& name);
    void closeArchiment();
    void chessRecvPlayerProfile(core::IncomingPacket& reply);
    bool IsOpen() const;

    void Bind(engine::Binder& b) override;

  private:
    void ClearRows();
    void ShowRecord(const core::PlayerGameRecord& record);
    void ShowAchievement(std::size_t index);
    std::string LevelPicture(std::int32_t level) const;

    std::vector<engine::Ref<engine::Node>> rows_;
    std::vector<engine::Ref<engine::Node>> icons_;
};

}  // namespace chess
