#pragma once

// TableSeat: the views of one seat of a card table, bound by name in the
// table's layout (one per seat, seat 0 at the bottom). A table fills and
// empties them through the operations here; which of them a scene has is
// the scene's choice, and a view the layout leaves unbound is skipped.
//
// Layout fields: "avatar" (Image), "info" (the nick and balance panel),
// "balance", "nick" (Text), "ownerIcon", "turnRing" (Image, filled), "hand"
// (the face-down stack of seats 1 to 3), "countText" (the remaining-card
// count; its parent is the badge), "banner" (Text), "amount" (Text),
// "revealArea", "cardTemplate" (Image: where the seat's cards start),
// "chatBubble" with its "chatText", "emoticon" (Image), the betting views
// "betChip" with its "betText" and "chipSpot" (where chips fly to and from),
// "actionLabel" (Text: "ÚP", "THEO", ...) and "marker" (the dealer's or the
// turn's mark), and "side": where the seat sits round the table ("bottom",
// "right", "top", "left"). A layout that leaves "side" out gets the
// four-seat default from the table (seat 0 bottom, 1 right, 2 top, 3 left).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "tables/SeatMap.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace tables {

// How a seat shows its balance.
enum class BalanceFormat {
    Full,   // "," between groups of three digits (the own seat)
    Short,  // 16 K, 1 M (the other seats)
};

class TableSeat : public engine::Component {
    ENGINE_COMPONENT(TableSeat)
  public:
    TableSeat() = default;

    engine::Ref<engine::Image> avatar;
    engine::Ref<engine::Node> info;
    engine::Ref<engine::Text> balance;
    engine::Ref<engine::Text> nick;
    engine::Ref<engine::Node> ownerIcon;
    engine::Ref<engine::Image> turnRing;
    engine::Ref<engine::Node> hand;
    engine::Ref<engine::Text> countText;
    engine::Ref<engine::Text> banner;
    engine::Ref<engine::Text> amount;
    engine::Ref<engine::Node> revealArea;
    engine::Ref<engine::Image> cardTemplate;
    engine::Ref<engine::Node> chatBubble;
    engine::Ref<engine::Text> chatText;
    engine::Ref<engine::Image> emoticon;
    engine::Ref<engine::Node> betChip;
    engine::Ref<engine::Text> betText;
    engine::Ref<engine::Node> chipSpot;
    engine::Ref<engine::Text> actionLabel;
    engine::Ref<engine::Node> marker;
    // "bottom", "right", "top" or "left"; empty: the table's default.
    std::string side;

    // The side the layout names; null when it names none (or no side).
    std::optional<SeatSide> NamedSide() const;
    // The side of seat `seat` at a four-seat table, for a layout that names none.
    static SeatSide FourSeatSide(std::int32_t seat);
    SeatSide Side() const { return side_; }
    void SetSide(SeatSide side) { side_ = side; }
    // The seat's cards run upwards (a left or right seat).
    bool RunsUpwards() const { return side_ == SeatSide::Left || side_ == SeatSide::Right; }

    // The seat's bet: the chip with its amount, or hidden for 0 and below.
    void ShowBet(std::int64_t amount);
    // The action label with `text` (untrusted: a server's word may stand
    // there); an empty text hides it.
    void ShowAction(const std::string& text);
    // A chat line in the seat's bubble (untrusted text: its tags dropped) for
    // `seconds`; a later line restarts the time.
    void ShowChatLine(const std::string& text, float seconds);
    // The emoticon `picture` bouncing for `seconds`; a later one restarts it.
    void BounceEmoticon(const std::string& picture, float seconds);

    // The balance as a seat shows it: `leading_space` puts one blank in front.
    static std::string BalanceText(std::int64_t chip, BalanceFormat format, bool leading_space);

    // Shows the record: the info panel, balance, nick (10 characters, then
    // "..."), owner icon. The avatar is the table's to start (it runs a routine).
    void Fill(const TablePlayerInfo& record, BalanceFormat format);
    void ShowBalance(std::int64_t chip, BalanceFormat format, bool leading_space);
    // The empty-seat look: info panel hidden, avatar `empty_picture`, owner
    // icon and hand hidden.
    void ShowEmpty(const std::string& empty_picture);
    void ShowRing(float fill);
    void HideRing();
    // The remaining-card badge: count text and its parent.
    void ShowCount(const std::string& count, bool badge_shown);
    // The count after the seat played `played` cards (never below 0; a
    // count that is not a number reads as 0). A seat that played its last
    // card has no stack left to show: its hand and badge go.
    void LowerCount(std::size_t played);
    void HideBadge();

    void Bind(engine::Binder& b) override;
    void CheckBindings(std::vector<engine::BindingProblem>& problems) const override;

  private:
    SeatSide side_ = SeatSide::Bottom;
    engine::RoutineHandle bubble_timer_;
};

}  // namespace tables
