/*
 * Puts one seat's state on screen through views that the scene may or may not have bound. Most
 * operations fetch their view from its reference and do nothing when it is null, so a table can
 * call them without knowing the layout. The remaining-card count has no field of its own:
 * ShowCount writes it into the text, and LowerCount reads it back from there, so the text is the
 * store. A chat bubble and an emoticon hide themselves later, one by a routine and the other by a
 * tween, and a new one first stops its predecessor.
 */
#include "tables/TableSeat.h"

#include <algorithm>
#include <exception>

#include "core/AppUtils.h"
#include "engine/Binder.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tables/SeatMap.h"
#include "tables/TableNodes.h"

namespace tables {

// Full turns 1234567 into "1,234,567"; with leading_space the result is " 1,234,567".
std::string TableSeat::BalanceText(std::int64_t chip, BalanceFormat format, bool leading_space) {
    std::string text = format == BalanceFormat::Full
                           ? core::AppUtils::GroupDigits(std::to_string(chip))
                           : core::AppUtils::ShortMoney(chip, true);
    return leading_space ? " " + text : text;
}

void TableSeat::Fill(const TablePlayerInfo& record, BalanceFormat format) {
    Show(info, true);
    ShowBalance(record.chip, format, true);
    // The nick is a player's own text and goes in as untrusted; the balance is built here from a
    // number, so ShowBalance can use plain SetText.
    if (engine::Text* text = nick.Get()) text->SetUntrustedText(core::AppUtils::Ellipsize(record.nick, 10));
    Show(ownerIcon, record.owner);
}

void TableSeat::ShowBalance(std::int64_t chip, BalanceFormat format, bool leading_space) {
    if (engine::Text* text = balance.Get()) text->SetText(BalanceText(chip, format, leading_space));
}

void TableSeat::ShowEmpty(const std::string& empty_picture) {
    Show(info, false);
    if (engine::Image* image = avatar.Get()) {
        // Sprite and override are both replaced, so neither keeps the picture of a player who has
        // left.
        image->SetSprite(empty_picture);
        image->SetOverrideSprite(empty_picture);
        image->SetMaterial("");
    }
    Show(ownerIcon, false);
    Show(hand, false);
}

void TableSeat::ShowRing(float fill) {
    if (engine::Image* ring = turnRing.Get()) {
        ring->GetNode().SetActive(true);
        ring->SetFillAmount(fill);
    }
}

void TableSeat::HideRing() {
    if (engine::Image* ring = turnRing.Get()) ring->GetNode().SetActive(false);
}

void TableSeat::ShowCount(const std::string& count, bool badge_shown) {
    engine::Text* text = countText.Get();
    if (!text) return;
    text->SetText(count);
    // A false badge_shown leaves the badge as it is; it does not hide it. HideBadge does that.
    if (badge_shown && text->GetNode().Parent()) text->GetNode().Parent()->SetActive(true);
}

void TableSeat::LowerCount(std::size_t played) {
    engine::Text* text = countText.Get();
    if (!text) return;
    std::int64_t count = 0;
    try {
        // An empty or non-numeric text makes stoll throw, as does a number too large for it; each
        // case counts as 0, so the stack and badge are then hidden below.
        count = std::stoll(text->GetText());
    } catch (const std::exception&) {
        count = 0;
    }
    // With "3" on the badge, playing 2 leaves 1 and the stack stays; playing 5 gives -2, which is
    // raised to 0, and the stack and badge go.
    const std::int64_t left = std::max<std::int64_t>(0, count - static_cast<std::int64_t>(played));
    text->SetText(std::to_string(left));
    if (left > 0) return;
    if (engine::Node* stack = hand.Get()) stack->SetActive(false);
    HideBadge();
}

void TableSeat::HideBadge() {
    if (engine::Text* text = countText.Get(); text && text->GetNode().Parent()) {
        text->GetNode().Parent()->SetActive(false);
    }
}

namespace {

struct NamedSeatSide {
    const char* name;
    SeatSide side;
};
constexpr NamedSeatSide kSides[] = {
    {"bottom", SeatSide::Bottom}, {"right", SeatSide::Right}, {"top", SeatSide::Top}, {"left", SeatSide::Left}};

}  // namespace

std::optional<SeatSide> TableSeat::NamedSide() const {
    for (const NamedSeatSide& entry : kSides) {
        // Compares the text exactly: "left" matches, "Left" does not.
        if (side == entry.name) return entry.side;
    }
    return std::nullopt;
}

SeatSide TableSeat::FourSeatSide(std::int32_t seat) {
    switch (seat) {
        case 1:
            return SeatSide::Right;
        case 2:
            return SeatSide::Top;
        case 3:
            return SeatSide::Left;
        // Seat 0 lands here, and so does any number outside 1 to 3.
        default:
            return SeatSide::Bottom;
    }
}

void TableSeat::ShowBet(std::int64_t amount) {
    Show(betChip, amount > 0);
    if (engine::Text* text = betText.Get()) {
        text->SetText(amount > 0 ? core::AppUtils::ShortMoney(amount, true) : "");
    }
}

void TableSeat::ShowAction(const std::string& text) {
    if (engine::Text* label = actionLabel.Get()) {
        label->SetUntrustedText(text);
        label->GetNode().SetActive(!text.empty());
    }
}

void TableSeat::ShowChatLine(const std::string& text, float seconds) {
    // The line is the player's own text: it goes in as untrusted text, its tags dropped.
    if (engine::Text* line = chatText.Get()) line->SetUntrustedText(text);
    engine::Node* bubble = chatBubble.Get();
    if (!bubble) return;
    bubble->SetActive(true);
    // Without this, the earlier timer would close the bubble on the newer line: with two 3-second
    // lines sent 2 seconds apart, the second would vanish after 1 second.
    if (bubble_timer_) StopRoutine(bubble_timer_);
    // The bubble and the time are passed as parameters, not captured: a coroutine copies its
    // parameters into its frame, while captures would stay in this temporary lambda, which is gone
    // before the wait ends.
    bubble_timer_ = StartRoutine([](engine::Ref<engine::Node> panel, float wait) -> engine::Routine {
        co_await engine::WaitSeconds(wait);
        if (panel) panel->SetActive(false);
    }(engine::Ref<engine::Node>(bubble), seconds));
}

void TableSeat::BounceEmoticon(const std::string& picture, float seconds) {
    engine::Image* image = emoticon.Get();
    if (!image) return;
    engine::Node* node = &image->GetNode();
    image->SetSprite(picture);
    // A bounce still running would go on scaling the node and could hide the new picture when it
    // ended. It may also have stopped at any size, hence the reset to 1 before the new bounce.
    GetWorld().Tweens().Kill(node);
    node->SetLocalScale({1, 1, 1});
    node->SetActive(true);
    engine::Tweens::Scale(node, 1.2f, seconds)
        .SetEase(engine::Ease::OutBounce)
        .OnComplete([node = engine::Ref<engine::Node>(node)] {
            // The seat's node may have been destroyed while the bounce ran.
            if (!node) return;
            node->SetActive(false);
            node->SetLocalScale({1, 1, 1});
        });
}

void TableSeat::CheckBindings(std::vector<engine::BindingProblem>& problems) const {
    // An empty side is valid, since the table then supplies its default; only a word that names no
    // side is reported.
    if (!side.empty() && !NamedSide()) {
        problems.push_back({"side", "\"" + side + "\" is no side: write bottom, right, top or left"});
    }
}

void TableSeat::Bind(engine::Binder& b) {
    b.Ref("avatar", avatar);
    b.Ref("info", info);
    b.Ref("balance", balance);
    b.Ref("nick", nick);
    b.Ref("ownerIcon", ownerIcon);
    b.Ref("turnRing", turnRing);
    b.Ref("hand", hand);
    b.Ref("countText", countText);
    b.Ref("banner", banner);
    b.Ref("amount", amount);
    b.Ref("revealArea", revealArea);
    b.Ref("cardTemplate", cardTemplate);
    b.Ref("chatBubble", chatBubble);
    b.Ref("chatText", chatText);
    b.Ref("emoticon", emoticon);
    b.Ref("betChip", betChip);
    b.Ref("betText", betText);
    b.Ref("chipSpot", chipSpot);
    b.Ref("actionLabel", actionLabel);
    b.Ref("marker", marker);
    b.Value("side", side);
}

}  // namespace tables
