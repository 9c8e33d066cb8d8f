#pragma once

// PlayerInfoCard: the small card the shell shows over any screen when a
// player is tapped (a table seat): name, a status line, the two balances,
// the avatar and what can be done with that player. It is the view of
// LoadingControl::showPlayerInfo, which keeps the card shown now
// (LoadingControl::shownPlayerCard); the card's buttons act on that one.
//
//   mode "me"    the player's own card: no buttons
//   mode "kick"  another player at a table the player owns: report, friend,
//                message and kick
//   other        another player: report, friend and message
//
// Report and message close the card and open the report form
// (shell/ReportForm.h) for that player; friend asks the server to add or
// remove the friend; kick asks the server to kick (it decides). Names come
// from the server and are shown as plain text.
//
// Layout: the component sits on the card's root, a full-screen backdrop
// that takes the clicks around the card; "card" is the box that pops in.
//   "smallInfoPanel_textList"  0 name, 1 status line, 2 Gold, 3 Man,
//                              4 label of the friend button
//   "smallInfo_btnList"        0 report, 1 friend, 2 message, 3 kick
//   "smallInfo_imageList"      0 avatar
//   "reportForm"               the report form the report and message open
// The buttons call Report, Friend, Message, Kick and Close.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/NamedSlots.h"
#include "engine/Object.h"

namespace engine {
class Binder;
class Button;
class Image;
class Node;
class Text;
}  // namespace engine

namespace shell {

struct PlayerCard;
class ReportForm;

// clang-format off
#define VELKORA_CARD_TEXT_SLOTS(X, E) \
    X(E, Name, 0) X(E, Status, 1) X(E, Gold, 2) X(E, Man, 3) X(E, FriendLabel, 4)
ENGINE_NAMED_SLOTS(CardText, kCardTextSlots, VELKORA_CARD_TEXT_SLOTS)
#define VELKORA_CARD_BUTTON_SLOTS(X, E) X(E, Report, 0) X(E, Friend, 1) X(E, Message, 2) X(E, Kick, 3)
ENGINE_NAMED_SLOTS(CardButton, kCardButtonSlots, VELKORA_CARD_BUTTON_SLOTS)
#define VELKORA_CARD_IMAGE_SLOTS(X, E) X(E, Avatar, 0)
ENGINE_NAMED_SLOTS(CardImage, kCardImageSlots, VELKORA_CARD_IMAGE_SLOTS)
// clang-format on

class PlayerInfoCard final : public engine::Behaviour {
    ENGINE_COMPONENT(PlayerInfoCard)
  public:
    static constexpr const char* kAddFriendText = "Thêm bạn";
    static constexpr const char* kRemoveFriendText = "Xóa bạn";
    static constexpr float kCloseSeconds = 0.1f;
    // The report form shows this many characters of the name.
    static constexpr int kFormNameLength = 15;

    // The status line of a player, by user id.
    static std::string_view StatusLine(std::int64_t user_id);

    // Fills the card for `card` and pops it in.
    void Show(const PlayerCard& card);
    // Shrinks the card away; its root hides when that ends.
    void Hide();

    void Report();
    void Friend();
    void Message();
    void Kick();
    void Close();

    void Bind(engine::Binder& b) override;
    void CheckBindings(std::vector<engine::BindingProblem>& problems) const override;

  private:
    void OpenForm(bool report_mode);

    std::vector<engine::Ref<engine::Text>> smallInfoPanel_textList;
    std::vector<engine::Ref<engine::Button>> smallInfo_btnList;
    std::vector<engine::Ref<engine::Image>> smallInfo_imageList;
    engine::Ref<engine::Node> card;
    engine::Ref<ReportForm> reportForm;
};

}  // namespace shell
