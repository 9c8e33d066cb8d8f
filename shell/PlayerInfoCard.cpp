/*
 * Fills the small player card and carries out its buttons. Show draws from the card it is given,
 * while the buttons read the card stored in LoadingControl, so the two agree as long as cards are
 * opened through showPlayerInfo. Closing runs the other way round: Close asks the shell, which
 * drops the stored card and then calls Hide here. Since the stored card dies on closing, the
 * button handlers copy what they need before they close.
 */
#include "shell/PlayerInfoCard.h"

#include <algorithm>
#include <string>

#include "core/AppUtils.h"
#include "core/OutgoingPacket.h"
#include "core/PlayerSearch.h"
#include "core/ServerConnection.h"
#include "core/SessionData.h"
#include "engine/Binder.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/LoadingControl.h"
#include "shell/PlayerCard.h"
#include "shell/ReportForm.h"

namespace shell {

namespace {

// StatusLine reduces an id to 0 through 9 to index this table, so the number of lines and the 10
// used there have to change together.
constexpr std::string_view kStatusLines[10] = {
    "Nó đang đến, cái lạnh của mùa đông...",
    "Vừa đổi thưởng 50k rồi ae...",
    "Cao thủ Mậu Binh đây, solo đê",
    "Solo TLMN 10K pm nhé",
    "Đang rảnh quẩy Xóc đĩa đi ae ơi",
    "Mình là girl, nhường mình Phỏm nha :v",
    "Vừa chơi được iQuay được 50k nè. Ahhii",
    "Đập trúng cái hũ 20k. Hên v~ lúa",
    "Thắng lớn slot rồi ae ơi =))",
    "Kết bạn với mình nha!!!",
};

std::string Amount(std::int64_t amount) {
    // A negative balance is shown as 0.
    return core::AppUtils::GroupDigits(std::to_string(std::max<std::int64_t>(amount, 0)));
}

void SetShown(engine::Button* button, bool shown) {
    if (button) button->GetNode().SetActive(shown);
}

// The card shown now, or null (with a log line) when a button is pressed
// with none.
const PlayerCard* ShownCard() {
    LoadingControl* shell = LoadingControl::instance.Get();
    if (!shell || !shell->shownPlayerCard) {
        engine::Log::Warning("Player card: no card is shown");
        return nullptr;
    }
    // The pointer leads into the shell's optional and is valid until the card is closed or
    // replaced, so use it before calling closeSmallInfo.
    return &*shell->shownPlayerCard;
}

// True when the card was given no picture of the player's own: none, or
// the loading placeholder of a seat whose avatar has not arrived yet.
bool IsPlaceholder(const std::string& picture) {
    const LoadingControl* shell = LoadingControl::instance.Get();
    // Without a shell the loading picture is unknown, and then just an empty picture counts as a
    // placeholder.
    return picture.empty() || (shell && picture == shell->loadingPicture);
}

}  // namespace

// The same id gives the same line each time, so a player keeps one status. Id 42 gives index 2,
// the third line. In C++ the remainder of a negative number is negative: -3 gives -3, adding 10
// makes 7, and the second remainder brings the sums of 10 and more back into range.
std::string_view PlayerInfoCard::StatusLine(std::int64_t user_id) {
    // Ids are not negative; one that is still gets a line of the table.
    const std::int64_t index = ((user_id % 10) + 10) % 10;
    return kStatusLines[index];
}

void PlayerInfoCard::Bind(engine::Binder& b) {
    b.List("smallInfoPanel_textList", smallInfoPanel_textList);
    b.List("smallInfo_btnList", smallInfo_btnList);
    b.List("smallInfo_imageList", smallInfo_imageList);
    b.Ref("card", card);
    b.Ref("reportForm", reportForm);
    b.Operation("Report", &PlayerInfoCard::Report);
    b.Operation("Friend", &PlayerInfoCard::Friend);
    b.Operation("Message", &PlayerInfoCard::Message);
    b.Operation("Kick", &PlayerInfoCard::Kick);
    b.Operation("Close", &PlayerInfoCard::Close);
}

void PlayerInfoCard::CheckBindings(std::vector<engine::BindingProblem>& problems) const {
    // The slot tables from the header name the expected entries, so a layout list is checked
    // against the same positions that Show reads.
    engine::CheckNamedSlots("smallInfoPanel_textList", smallInfoPanel_textList, kCardTextSlots, problems);
    engine::CheckNamedSlots("smallInfo_btnList", smallInfo_btnList, kCardButtonSlots, problems);
    engine::CheckNamedSlots("smallInfo_imageList", smallInfo_imageList, kCardImageSlots, problems);
    if (!card) problems.push_back({"card", "the card's box is not bound; point it at its node"});
    if (!reportForm) problems.push_back({"reportForm", "the report form is not bound; point it at its node"});
}

// Missing texts, buttons or images are skipped one by one, so an incomplete layout still shows the
// rest. Everything that depends on the player is set again on each call, as the same card object
// serves one player after another.
void PlayerInfoCard::Show(const PlayerCard& shown) {
    const bool own = shown.mode == "me";
    SetShown(engine::SlotOf(smallInfo_btnList, CardButton::Report), !own);
    SetShown(engine::SlotOf(smallInfo_btnList, CardButton::Friend), !own);
    SetShown(engine::SlotOf(smallInfo_btnList, CardButton::Message), !own);
    SetShown(engine::SlotOf(smallInfo_btnList, CardButton::Kick), shown.mode == "kick");

    if (engine::Text* name = engine::SlotOf(smallInfoPanel_textList, CardText::Name)) name->SetUntrustedText(shown.nick);
    if (engine::Text* status = engine::SlotOf(smallInfoPanel_textList, CardText::Status)) {
        status->SetUntrustedText(StatusLine(shown.userId));
    }
    if (engine::Text* gold = engine::SlotOf(smallInfoPanel_textList, CardText::Gold)) gold->SetText(Amount(shown.chip));
    if (engine::Text* man = engine::SlotOf(smallInfoPanel_textList, CardText::Man)) man->SetText(Amount(shown.man));
    if (engine::Text* label = engine::SlotOf(smallInfoPanel_textList, CardText::FriendLabel)) {
        label->SetText(shown.isFriend ? kRemoveFriendText : kAddFriendText);
    }
    GetNode().SetActive(true);
    if (engine::Node* box = card.Get()) LoadingControl::PopIn(box);
    // Routines run only on an active card.
    if (engine::Image* avatar = engine::SlotOf(smallInfo_imageList, CardImage::Avatar)) {
        if (IsPlaceholder(shown.picture)) {
            // The picture arrives later through this routine, which holds the image by Ref because
            // it can outlive this call. A picture the caller did supply is set directly.
            StartRoutine(core::AppUtils::LoadImage(engine::Ref<engine::Image>(avatar),
                                                   core::AppUtils::AvatarKey("", shown.userId), false, true));
        } else {
            avatar->SetSprite(shown.picture);
        }
    }
}

void PlayerInfoCard::Hide() {
    // This affects the view alone and leaves the shell's stored card in place; Close is the way
    // that ends both.
    LoadingControl::ShrinkAway(card.Get(), GetNode(), kCloseSeconds);
}

void PlayerInfoCard::Close() {
    if (LoadingControl* shell = LoadingControl::instance.Get()) {
        shell->closeSmallInfo(true);
    } else {
        // With no shell there is no stored card to drop, so hiding the view is enough.
        Hide();
    }
}

void PlayerInfoCard::Report() {
    OpenForm(true);
}

void PlayerInfoCard::Message() {
    OpenForm(false);
}

void PlayerInfoCard::OpenForm(bool report_mode) {
    const PlayerCard* shown = ShownCard();
    if (!shown) return;
    // The id and the name are taken while the card still exists: closeSmallInfo below resets it,
    // and shown would then point at nothing.
    const std::int64_t user_id = shown->userId;
    ReportForm* form = reportForm.Get();
    if (form) {
        if (engine::Text* name = form->Slot(ReportText::Recipient)) {
            name->SetUntrustedText(core::AppUtils::Ellipsize(shown->nick, kFormNameLength));
        }
    }
    // The backdrop stays up because the form opens right after.
    if (LoadingControl* shell = LoadingControl::instance.Get()) shell->closeSmallInfo(false);
    if (form) form->openReportPanel(user_id, report_mode);
}

void PlayerInfoCard::Friend() {
    const PlayerCard* shown = ShownCard();
    if (!shown) return;
    // The old state is copied because the reply comes when the stored card is gone. It decides
    // both the request (add when false, remove when true) and the label's new text.
    const bool was_friend = shown->isFriend;
    core::OutgoingPacket packet = core::FriendRequest(!was_friend, shown->userId, shown->nick);
    if (LoadingControl* shell = LoadingControl::instance.Get()) shell->closeSmallInfo(true);
    // The label changes when the reply arrives, not on the press. By then the card may be closed;
    // the next Show sets the label again from its own card.
    core::Request(*this, packet, [was_friend](PlayerInfoCard& view, core::IncomingPacket&) {
        if (engine::Text* label = engine::SlotOf(view.smallInfoPanel_textList, CardText::FriendLabel)) {
            label->SetText(was_friend ? kAddFriendText : kRemoveFriendText);
        }
    });
}

void PlayerInfoCard::Kick() {
    // The shell checks the mode, sends the request and closes the card.
    if (LoadingControl* shell = LoadingControl::instance.Get()) shell->kickShownPlayer();
}

}  // namespace shell
