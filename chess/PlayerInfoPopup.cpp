/*
 * Shows a card about one player that slides in, filled in two steps. Opening it puts up the name
 * and money the caller already has and asks the server for the profile; the reply adds the texts,
 * the friend state, a row per chess game and an icon per chess achievement. Each icon is named by
 * its achievement's index, and pressing it turns that name back into the index to show the
 * details. Opening and closing share one node, its tween and two named delayed calls, so each must
 * cancel what the other left running.
 */
#include "chess/PlayerInfoPopup.h"

#include <algorithm>
#include <cctype>
#include <ctime>

#include "core/AppUtils.h"
#include "core/OutgoingPacket.h"
#include "core/PlayerSearch.h"
#include "core/PacketError.h"
#include "core/ServerConnection.h"
#include "engine/Binder.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tables/TableNodes.h"

namespace chess {

using tables::Show;

namespace {

// Vertical position the panel slides to on closing; opening slides it back to 0.
constexpr float kOffScreen = 960.0f;

// A missing row, child or text component is skipped without a word, so a template may leave out
// fields.
void SetChild(engine::Node* row, const char* child, const std::string& value) {
    engine::Node* node = row ? row->Find(child) : nullptr;
    if (auto* text = node ? node->GetComponent<engine::Text>() : nullptr) text->SetUntrustedText(value);
}

bool IsChessGame(std::string_view code) { return !ChessGameName(code).empty(); }

// A profile field shows "..." unless it says something.
std::string FieldText(const std::string& value) { return value.size() > 1 ? value : "..."; }

}  // namespace

// Also serves as the filter behind IsChessGame: a code without a name here gets neither a row nor
// an icon. The match is exact, including case.
std::string ChessGameName(std::string_view game_code) {
    if (game_code == "xiangqi") return "Cờ Tướng";
    if (game_code == "mystery_xiangqi") return "Cờ Úp";
    if (game_code == "chess") return "Cờ Vua";
    return {};
}

// Single digits get a leading zero, so 7 becomes "07" and 0 becomes "00", but -7 stays "-7". The
// minus sign is taken off before grouping, which leaves GroupDigits plain digits.
std::string PopupMoney(std::int64_t amount) {
    if (amount >= 0 && amount < 10) return "0" + std::to_string(amount);
    if (amount < 0) return "-" + core::AppUtils::GroupDigits(std::to_string(-amount));
    return core::AppUtils::GroupDigits(std::to_string(amount));
}

// Keeps the result between 0 and 1 for use as a scale: 30 of 120 gives 0.25, and 150 of 120 gives
// 1. The first check also prevents a division by zero.
float ProgressFill(std::int64_t progress, std::int64_t target) {
    if (target <= 0 || progress <= 0) return 0.0f;
    if (progress >= target) return 1.0f;
    return static_cast<float>(static_cast<double>(progress) / static_cast<double>(target));
}

// Whole seconds are enough for a date, so 86400000 becomes 86400, one day after the epoch. The day
// is that of the device's time zone, and a time that cannot be converted gives an empty string.
std::string AchievementDate(std::int64_t milliseconds) {
    const std::time_t seconds = static_cast<std::time_t>(milliseconds / 1000);
    std::tm local{};
    if (!localtime_r(&seconds, &local)) return {};
    char buffer[16];
    std::strftime(buffer, sizeof buffer, "%d-%m-%Y", &local);
    return buffer;
}

// Stays true while the panel slides out, because the node is switched off only at the end of the
// slide.
bool PlayerInfoPopup::IsOpen() const {
    const engine::Node* node = panel.Get();
    return node && node->ActiveSelf();
}

// Icons and achievements are cleared together, since an icon's name is an index into that list.
void PlayerInfoPopup::ClearRows() {
    for (auto& row : rows_) engine::Destroy(row.Get());
    rows_.clear();
    for (auto& icon : icons_) engine::Destroy(icon.Get());
    icons_.clear();
    achievements.clear();
}

// Can be called while the popup is open or still sliding out. Everything tied to the previous
// player's rows is dropped first, and without a panel nothing happens at all.
void PlayerInfoPopup::chessShowInfoPopUp(const PopupPlayer& shown) {
    engine::Node* node = panel.Get();
    if (!node) return;
    ClearRows();
    player = shown;
    // Counts as not a friend until the profile reply says otherwise; the label set below agrees
    // with this.
    infoIsFriend = false;
    if (engine::Text* text = nameText.Get()) text->SetUntrustedText(shown.name);
    if (engine::Text* text = moneyText.Get()) text->SetText(PopupMoney(shown.money));
    if (engine::Text* text = friendLabel.Get()) text->SetText(kAddFriendText);
    if (engine::Text* text = statusText.Get()) text->SetText("");
    Show(statusBox.Get(), false);
    // Shown first: a routine of an inactive node would not run.
    node->SetActive(true);
    node->SetAsLastSibling();
    if (engine::Image* image = avatar.Get()) {
        image->SetOverrideSprite("");
        StartRoutine(core::AppUtils::LoadImage(avatar, core::AppUtils::AvatarKey(shown.avatar, shown.userId), false, false));
    }
    core::Request(*this, core::PlayerProfile::Request(shown.userId), &PlayerInfoPopup::chessRecvPlayerProfile);
    // If the popup was closing, its slide would work against the new one and its delayed hide
    // would switch the panel off after it had been reopened. Both are stopped here.
    GetWorld().Tweens().Kill(node);
    CancelInvoke("hidePopup");
    engine::Tweens::AnchoredPosition(node, {0, 0}, kSlideSeconds);
    // The opened callback runs once the slide's time is over, and is optional.
    Invoke("popupArrived", kSlideSeconds, [this] {
        if (opened) opened();
    });
}

// Starts the slide out and hides the panel when it ends. The closed callback runs at once, not
// after the slide.
void PlayerInfoPopup::chessCloseInfoPopUp() {
    engine::Node* node = panel.Get();
    if (!node) return;
    // Closing before the panel has arrived must not report it as opened afterwards.
    CancelInvoke("popupArrived");
    Show(achievementPopup.Get(), false);
    GetWorld().Tweens().Kill(node);
    engine::Tweens::AnchoredPosition(node, {0, kOffScreen}, kSlideSeconds);
    Invoke("hidePopup", kSlideSeconds, [shown = engine::Ref<engine::Node>(node)] { Show(shown.Get(), false); });
    if (closed) closed();
}

// The whole record is read before anything is shown, so a broken reply changes nothing on screen
// and the name and money stay.
void PlayerInfoPopup::chessRecvPlayerProfile(core::IncomingPacket& reply) {
    core::PlayerCardRecord record;
    try {
        record = core::PlayerCardRecord::Read(reply);
    } catch (const core::PacketError& error) {
        engine::Log::Warning(std::string("PlayerInfoPopup: the profile of ") + player.name +
                             " is refused: " + error.what());
        return;
    }
    if (engine::Text* text = aboutText.Get()) text->SetUntrustedText(FieldText(record.about));
    if (engine::Text* text = noteText.Get()) text->SetUntrustedText(FieldText(record.note));
    if (engine::Text* text = statusText.Get()) text->SetUntrustedText(record.status);
    // Same threshold as FieldText: an empty or one-byte status shows no box.
    Show(statusBox.Get(), record.status.size() > 1);
    for (const core::PlayerGameRecord& game : record.games) {
        if (IsChessGame(game.gameCode)) ShowRecord(game);
    }
    infoIsFriend = record.isFriend;
    if (engine::Text* text = friendLabel.Get()) text->SetText(infoIsFriend ? kRemoveFriendText : kAddFriendText);
    // The full list is kept, other games included, so that indexes stay valid. If the middle one
    // of three belongs to another game, the icons are named "0" and "2".
    achievements = record.achievements;
    for (std::size_t i = 0; i < achievements.size(); ++i) {
        if (IsChessGame(achievements[i].gameCode)) ShowAchievement(i);
    }
}

// Levels count from 1. With five pictures, level 3 gives the third, level 0 the first and level 9
// the fifth, the last two with a warning.
std::string PlayerInfoPopup::LevelPicture(std::int32_t level) const {
    // Needed before the clamp below, whose upper bound would be less than its lower one for an
    // empty list.
    if (levelPictures.empty()) return {};
    const std::int32_t last = static_cast<std::int32_t>(levelPictures.size());
    if (level < 1 || level > last) {
        engine::Log::Warning("PlayerInfoPopup: level " + std::to_string(level) + " is outside 1.." +
                             std::to_string(last) + "; the nearest is shown");
    }
    return levelPictures[static_cast<std::size_t>(std::clamp(level, 1, last) - 1)];
}

// Copies the template beside itself, fills the copy and only then switches it on. The copy is
// remembered in rows_ so that ClearRows can destroy it.
void PlayerInfoPopup::ShowRecord(const core::PlayerGameRecord& record) {
    engine::Node* source = rowTemplate.Get();
    if (!source) return;
    engine::Node* row = source->Clone(source->Parent());
    row->SetName("Record" + std::to_string(rows_.size()));
    SetChild(row, "Game", ChessGameName(record.gameCode));
    SetChild(row, "First", std::to_string(record.firstCount));
    SetChild(row, "Third", std::to_string(record.thirdCount));
    SetChild(row, "Second", std::to_string(record.secondCount));
    SetChild(row, "Amount", PopupMoney(record.amount));
    SetChild(row, "Progress", std::to_string(record.progress) + "/" + std::to_string(record.progressTarget));
    if (engine::Node* level = row->Find("Level")) {
        if (auto* image = level->GetComponent<engine::Image>()) image->SetSprite(LevelPicture(record.level));
    }
    if (engine::Node* fill = row->Find("Bar/Fill")) {
        // Only the width is scaled, so 0.25 leaves a quarter of the bar.
        fill->SetLocalScale({ProgressFill(record.progress, record.progressTarget), 1, 1});
    }
    row->SetActive(true);
    rows_.emplace_back(row);
}

void PlayerInfoPopup::ShowAchievement(std::size_t index) {
    engine::Node* source = achievementTemplate.Get();
    if (!source) return;
    engine::Node* icon = source->Clone(source->Parent());
    // This name is the link to openArchiment, which reads the index from it; another naming scheme
    // must keep the index as its first digits.
    icon->SetName(std::to_string(index));
    if (auto* image = icon->GetComponent<engine::Image>()) {
        // The achievement's own picture, by its name.
        StartRoutine(core::AppUtils::LoadImage(engine::Ref<engine::Image>(image), achievements[index].picture, false, false));
    }
    if (auto* button = icon->GetComponent<engine::Button>()) {
        // The listener keeps its own copy of the name and checks that the popup still exists
        // before calling it.
        button->OnClick().AddListener([popup = engine::Ref<PlayerInfoPopup>(this), name = icon->Name()] {
            if (PlayerInfoPopup* p = popup.Get()) p->openArchiment(name);
        });
    }
    icon->SetActive(true);
    icons_.emplace_back(icon);
}

// Reads the first run of digits in the name, so both "12" and "Icon12b" mean index 12. It can also
// be called by name through Bind, hence the checks on what it is given.
void PlayerInfoPopup::openArchiment(const std::string& name) {
    const auto digit = std::find_if(name.begin(), name.end(), [](unsigned char c) { return std::isdigit(c); });
    std::size_t index = 0;
    bool any = false;
    for (auto it = digit; it != name.end() && std::isdigit(static_cast<unsigned char>(*it)); ++it) {
        any = true;
        index = index * 10 + static_cast<std::size_t>(*it - '0');
        // Stopping as soon as the number passes the list's size keeps a long run of digits from
        // overflowing. With three achievements "99" stops at 9, which the check below refuses.
        if (index > achievements.size()) break;
    }
    // The flag tells a name without digits from a real index 0, as both leave index at 0.
    if (!any || index >= achievements.size()) {
        engine::Log::Warning("PlayerInfoPopup: no achievement \"" + name + "\"");
        return;
    }
    const core::PlayerAchievement& shown = achievements[index];
    if (achievementImage.Get()) {
        StartRoutine(core::AppUtils::LoadImage(achievementImage, shown.picture, false, false));
    }
    if (engine::Text* text = achievementText.Get()) {
        // The title and description are escaped separately because the joined text goes through
        // SetText, not the untrusted setter.
        text->SetText("Thành tích: " + engine::EscapeRichText(shown.title) + " \n Mô tả: " +
                      engine::EscapeRichText(shown.description) + " \n Ngày đạt: " + AchievementDate(shown.date));
    }
    Show(achievementPopup.Get(), true);
}

void PlayerInfoPopup::closeArchiment() { Show(achievementPopup.Get(), false); }

// The state before the request is captured, and the reply sets its opposite. Two quick presses
// therefore send the same request twice and end in the same state, instead of switching back.
// Until a reply comes, flag and label stay unchanged.
void PlayerInfoPopup::chessAddFriend() {
    const bool was_friend = infoIsFriend;
    core::OutgoingPacket packet = core::FriendRequest(!was_friend, player.userId, player.name);
    core::Request(*this, packet, [was_friend](PlayerInfoPopup& popup, core::IncomingPacket&) {
        popup.infoIsFriend = !was_friend;
        if (engine::Text* text = popup.friendLabel.Get()) {
            text->SetText(popup.infoIsFriend ? kRemoveFriendText : kAddFriendText);
        }
    });
}

// The strings are the names under which fields and operations are bound, separate from the C++
// names, so renaming a member here does not change them.
void PlayerInfoPopup::Bind(engine::Binder& b) {
    b.Ref("panel", panel);
    b.Ref("nameText", nameText);
    b.Ref("moneyText", moneyText);
    b.Ref("friendLabel", friendLabel);
    b.Ref("statusText", statusText);
    b.Ref("statusBox", statusBox);
    b.Ref("aboutText", aboutText);
    b.Ref("noteText", noteText);
    b.Ref("avatar", avatar);
    b.Ref("rowTemplate", rowTemplate);
    b.Ref("achievementTemplate", achievementTemplate);
    b.Ref("achievementPopup", achievementPopup);
    b.Ref("achievementImage", achievementImage);
    b.Ref("achievementText", achievementText);
    b.Value("levelPictures", levelPictures);
    b.Operation("chessCloseInfoPopUp", &PlayerInfoPopup::chessCloseInfoPopUp);
    b.Operation("chessAddFriend", &PlayerInfoPopup::chessAddFriend);
    b.Operation("openArchiment", &PlayerInfoPopup::openArchiment);
    b.Operation("closeArchiment", &PlayerInfoPopup::closeArchiment);
}

}  // namespace chess
