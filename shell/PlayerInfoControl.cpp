/*
 * Runs the profile panel: it shows the account and the play history, and handles the password,
 * avatar, date and game sub-panels. Enabling the panel resets it, slides its parts in and sends
 * the profile and history requests, whose replies fill it in later. Layout buttons reach Run
 * through DoAction's command words, and some methods call Run themselves to share a command's side
 * effects. The history requests are built from page_ and game_filter_, so both have to be set
 * before a request is made. Close slides everything out and calls Closed when the panel is hidden.
 */
#include "shell/PlayerInfoControl.h"

#include <array>
#include <utility>

#include "core/AppUtils.h"
#include "core/PlayerProfile.h"
#include "core/ServerConnection.h"
#include "core/SessionData.h"
#include "core/ShellHooks.h"
#include "engine/Binder.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "shell/DatePicker.h"
#include "shell/PlayerAccount.h"
#include "shell/SignInPanels.h"

namespace shell {

namespace {

// One table serves both the parser and the list of verbs that Bind registers for DoAction, so a
// word added here is known to both. The count has to equal the number of rows: spare entries would
// have an empty name and match an empty command.
constexpr std::array<std::pair<std::string_view, PlayerInfoCommand>, 14> kCommands = {{
    {"openChangePass", PlayerInfoCommand::OpenChangePassword},
    {"closeChangePass", PlayerInfoCommand::CloseChangePassword},
    {"doChangePass", PlayerInfoCommand::ChangePassword},
    {"authen", PlayerInfoCommand::VerifyPhone},
    {"recharge", PlayerInfoCommand::TopUp},
    {"openChangeAva", PlayerInfoCommand::OpenAvatars},
    {"closeChangeAva", PlayerInfoCommand::CloseAvatars},
    {"openDateSelect", PlayerInfoCommand::OpenFromDate},
    {"openDateSelect2", PlayerInfoCommand::OpenToDate},
    {"closeDateSelect", PlayerInfoCommand::CloseDateEntry},
    {"doDateSelect", PlayerInfoCommand::AcceptDate},
    {"openGameSelect", PlayerInfoCommand::OpenGames},
    {"closeGameSelect", PlayerInfoCommand::CloseGames},
    {"doSearch", PlayerInfoCommand::Search},
}};

// Where each sliding part rests while the panel is shown, and where Close
// sends it.
constexpr engine::Vec2 kShownAt[] = {{0, 0}, {12, 19}, {190, 19}, {0, 0}, {0, 0}};
// Both position tables are indexed by the part's number, so their order follows PlayerInfoPart.
// They hold the five sliding parts; the sub-panels scale instead and have no entry.
constexpr engine::Vec2 kClosedAt[] = {{0, 160}, {-500, 19}, {1500, 19}, {0, -200}, {0, 160}};

constexpr engine::Vec2 ShownAt(PlayerInfoPart part) {
    return kShownAt[static_cast<int>(part)];
}
constexpr engine::Vec2 ClosedAt(PlayerInfoPart part) {
    return kClosedAt[static_cast<int>(part)];
}

// Opening and closing a sub-panel use this same id, which lets either one stop the other's tween.
std::string SubPanelTweenId(PlayerInfoPart part) {
    return "subPanel" + std::to_string(static_cast<int>(part));
}

void SetShown(engine::Node* node, bool shown) {
    if (node) node->SetActive(shown);
}

}  // namespace

std::optional<PlayerInfoCommand> ParsePlayerInfoCommand(std::string_view text) {
    for (const auto& [name, command] : kCommands) {
        if (name == text) return command;
    }
    // Matching is exact, including upper and lower case.
    return std::nullopt;
}

void PlayerInfoControl::Bind(engine::Binder& b) {
    b.List("plRtfs", plRtfs);
    b.List("plTxts", plTxts);
    b.List("plImgs", plImgs);
    b.List("plGojs", plGojs);
    b.List("plIpfs", plIpfs);
    b.Ref("datePicker", date_picker_);
    b.Ref("historyRows", history_rows_);
    b.Ref("gameRows", game_rows_);
    b.Ref("nextBtn", next_button_);
    b.Ref("preBtn", previous_button_);
    b.Value("errorColor", error_color_);
    b.Operation("DoAction", &PlayerInfoControl::DoAction);
    b.VerbsOf("DoAction", kCommands);
    b.Operation("ChangePage", &PlayerInfoControl::ChangePage);
    b.Operation("Close", &PlayerInfoControl::Close);
    b.Operation("DoGameSelect", &PlayerInfoControl::DoGameSelect);
}

// The two page buttons are not reported when missing, and the code tests them before use.
void PlayerInfoControl::CheckBindings(std::vector<engine::BindingProblem>& problems) const {
    engine::CheckNamedSlots("plRtfs", plRtfs, kPlayerInfoPartSlots, problems);
    engine::CheckNamedSlots("plTxts", plTxts, kPlayerInfoTextSlots, problems);
    engine::CheckNamedSlots("plImgs", plImgs, kPlayerInfoImageSlots, problems);
    engine::CheckNamedSlots("plGojs", plGojs, kPlayerInfoObjectSlots, problems);
    engine::CheckNamedSlots("plIpfs", plIpfs, kPlayerInfoInputSlots, problems);
    if (!date_picker_) problems.push_back({"datePicker", "the date entry's picker is not bound"});
    if (!history_rows_) problems.push_back({"historyRows", "the history's row list is not bound"});
    if (!game_rows_) problems.push_back({"gameRows", "the game choice's row list is not bound"});
}

std::string PlayerInfoControl::TextOf(PlayerInfoText slot) const {
    const engine::Text* text = Slot(slot);
    // A missing text reads as an empty string, which then goes into the history query as the day.
    return text ? text->GetText() : std::string();
}

// ---- showing -------------------------------------------------------------------------

void PlayerInfoControl::OnEnable() {
    // A pop-out of an earlier showing may have left the panel shrunk.
    GetNode().SetLocalScale(engine::Vec3::One());
    // Sub-panels left open at an earlier closing are hidden at once, without the shrinking of
    // CloseSubPanel.
    for (PlayerInfoPart part : {PlayerInfoPart::ChangePassword, PlayerInfoPart::AvatarChooser,
                                PlayerInfoPart::DateEntry, PlayerInfoPart::GameChooser}) {
        SetShown(Slot(part), false);
    }
    SetShown(Slot(PlayerInfoObject::Backdrop), false);

    // This has to come before RequestRecentHistory below, which asks for the page stored here.
    page_ = 1;
    if (next_button_) next_button_->SetInteractable(true);
    if (previous_button_) previous_button_->SetInteractable(true);
    const std::string& method = core::SessionData::LoginMethod;
    // The block appears for a known login method other than "fb"; an empty method hides it as
    // well.
    SetShown(Slot(PlayerInfoObject::OwnPasswordOnly), method != "fb" && !method.empty());
    SetShown(Slot(PlayerInfoObject::HiddenInReview), !core::SessionData::StoreReviewMode);

    const HistoryDate today = HistoryDate::Today();
    if (engine::Text* from = Slot(PlayerInfoText::FromDate)) {
        from->SetText(today.DaysBefore(kRecentDays).Text());
    }
    if (engine::Text* to = Slot(PlayerInfoText::ToDate)) to->SetText(today.Text());
    if (engine::Text* game = Slot(PlayerInfoText::GameName)) game->SetText(kAllGamesText);

    // The history part is not in this list: it slides in from OnHistoryReply, when there are rows
    // to show.
    for (PlayerInfoPart part :
         {PlayerInfoPart::Filters, PlayerInfoPart::TopBar, PlayerInfoPart::BottomBar}) {
        Slide(part, ShownAt(part));
    }
    // The profile and the history are asked for independently, and neither handler relies on the
    // other having run.
    core::Request(*this, core::PlayerProfile::Request(core::SessionData::UserId),
                  &PlayerInfoControl::OnProfileReply);
    Slide(PlayerInfoPart::Account, ShownAt(PlayerInfoPart::Account));
    RequestRecentHistory();
}

void PlayerInfoControl::Slide(PlayerInfoPart part, engine::Vec2 to) {
    engine::Node* node = Slot(part);
    if (!node) return;
    // The id is made of the part's number, so a new slide replaces one still running on the same
    // part and leaves the other parts moving. Without this, opening and closing in quick
    // succession would leave two tweens pulling one node to different places.
    GetWorld().Tweens().Kill(this, "slide" + std::to_string(static_cast<int>(part)));
    engine::Tweens::AnchoredPosition(node, to, kSlideSeconds)
        .SetId(this, "slide" + std::to_string(static_cast<int>(part)));
}

void PlayerInfoControl::OnProfileReply(core::IncomingPacket& reply) {
    const core::PlayerProfile profile = core::PlayerProfile::Read(reply);
    const bool facebook = core::SessionData::LoginMethod == "fb";
    // A name from a "fb" login is shown whole; other names are cut to kNameLength.
    if (engine::Text* name = Slot(PlayerInfoText::Name)) {
        name->SetUntrustedText(facebook ? profile.UserName
                                    : core::AppUtils::Ellipsize(profile.UserName, kNameLength));
    }
    if (engine::Text* gold = Slot(PlayerInfoText::Gold)) {
        gold->SetText(core::AppUtils::GroupDigits(std::to_string(profile.Chip)));
    }
    if (engine::Image* avatar = Slot(PlayerInfoImage::Avatar)) {
        avatar->SetSprite(core::AppUtils::AvatarSpriteName());
    }
    // Without a phone number the player is offered to verify one, except in store review mode.
    // With a number the offer goes away, the number is kept in the session, and the VIP block
    // appears and gets its points from a second request.
    if (profile.PhoneNumber.empty()) {
        SetShown(Slot(PlayerInfoObject::VerifyPhone), !core::SessionData::StoreReviewMode);
        if (engine::Text* phone = Slot(PlayerInfoText::PhoneLine))
            phone->GetNode().SetActive(false);
    } else {
        SetShown(Slot(PlayerInfoObject::VerifyPhone), false);
        core::SessionData::PhoneNumber = profile.PhoneNumber;
        // The block is shown here and hidden in Close, so the branch without a number does not
        // have to touch it.
        SetShown(Slot(PlayerInfoObject::VipBlock), true);
        if (engine::Text* phone = Slot(PlayerInfoText::PhoneLine)) {
            phone->SetUntrustedText(kPhonePrefix + profile.PhoneNumber);
            phone->GetNode().SetActive(true);
        }
        core::Request(*this, VipPoints::Request(core::SessionData::UserName),
                      [](PlayerInfoControl& panel, core::IncomingPacket& vip_reply) {
                          const VipPoints vip = VipPoints::Read(vip_reply);
                          if (engine::Text* points = panel.Slot(PlayerInfoText::VipPoints)) {
                              points->SetText(std::to_string(vip.points));
                          }
                      });
    }
    Slide(PlayerInfoPart::Account, ShownAt(PlayerInfoPart::Account));
}

// ---- the history ---------------------------------------------------------------------

void PlayerInfoControl::RequestHistory(HistoryKind kind, const std::string& from,
                                       const std::string& to) {
    const HistoryQuery query{.game = game_filter_, .page = page_, .from = from, .to = to};
    // The kind travels with the request, because the reply is read and shown differently for each
    // and does not say which one it answers.
    core::Request(*this, query.Request(),
                  [kind](PlayerInfoControl& panel, core::IncomingPacket& reply) {
                      panel.OnHistoryReply(reply, kind);
                  });
}

void PlayerInfoControl::RequestRecentHistory() {
    const HistoryDate today = HistoryDate::Today();
    RequestHistory(HistoryKind::Recent, today.DaysBefore(kRecentDays).Text(), today.Text());
}

// Recent and Page replies replace the rows and the game list, bring the history part in and write
// the page number. A Search reply replaces the rows alone, and the reading stops after them.
void PlayerInfoControl::OnHistoryReply(core::IncomingPacket& reply, HistoryKind kind) {
    engine::RowList* list = history_rows_.Get();
    if (kind == HistoryKind::Search) {
        // A search shows its rows; the games, the page buttons and the page
        // number stay as they are.
        ShowHistoryRows(list, HistoryReply::ReadRows(reply));
        return;
    }
    if (kind == HistoryKind::Page) {
        std::vector<HistoryRow> rows = HistoryReply::ReadRows(reply);
        if (rows.empty()) {
            // Past the last page: back to it, with its rows still shown.
            if (page_ > 1) --page_;
            // ChangePage has already moved page_ forward, so it is taken back here. Going from
            // page 3 to an empty page 4 returns page_ to 3, and the page text, not yet changed,
            // still reads 3. The button stays off until a page with rows arrives or the panel is
            // enabled again.
            if (next_button_) next_button_->SetInteractable(false);
            return;
        }
        // The packet is read in order: rows, then the names, then the codes. An empty page returns
        // above without reading the last two.
        const std::string names = reply.ReadUnicodeString();
        const std::string codes = reply.ReadUnicodeString();
        if (next_button_) next_button_->SetInteractable(true);
        ShowHistoryRows(list, rows);
        ShowGames(HistoryReply::PairGames(names, codes));
    } else {
        const HistoryReply history = HistoryReply::Read(reply);
        ShowHistoryRows(list, history.rows);
        ShowGames(history.games);
    }
    Slide(PlayerInfoPart::History, ShownAt(PlayerInfoPart::History));
    if (engine::Text* page = Slot(PlayerInfoText::Page)) page->SetText(std::to_string(page_));
}

void PlayerInfoControl::ShowGames(const std::vector<HistoryGame>& games) {
    engine::RowList* rows = game_rows_.Get();
    // Cleared before the list is tested, so codes from an earlier reply are no longer accepted by
    // DoGameSelect even when the layout has no list. If a code comes twice, the later name is
    // kept.
    game_name_by_code_.clear();
    if (!rows) return;
    rows->Clear();
    for (const HistoryGame& game : games) {
        game_name_by_code_[game.code] = game.name;
        engine::CellsRow* row = rows->AddRow<engine::CellsRow>();
        if (!row) break;
        engine::Node& copy = row->GetNode();
        copy.SetName(game.code);
        row->SetCell(0, game.name);
        if (engine::Button* button = copy.GetComponent<engine::Button>()) {
            button->OnClick().AddListener(
                [self = engine::Ref<PlayerInfoControl>(this), code = game.code] {
                    if (PlayerInfoControl* panel = self.Get()) panel->DoGameSelect(code);
                });
        }
    }
}

void PlayerInfoControl::DoGameSelect(const std::string& code) {
    // Just the codes of the latest game list are accepted, and the name shown comes from that list
    // too.
    auto name = game_name_by_code_.find(code);
    if (name == game_name_by_code_.end()) {
        engine::Log::Warning("Player info: the game \"" + code + "\" was not offered; ignored");
        return;
    }
    if (engine::Text* game = Slot(PlayerInfoText::GameName)) game->SetUntrustedText(name->second);
    // The order matters: the filter is stored first, then CloseGames sets page_ to 1, and the
    // request at the end uses both. Asking earlier would fetch the old page number for the new
    // game.
    game_filter_ = code;
    Run(PlayerInfoCommand::CloseGames);
    // A game choice always lists the last three days, whatever the day
    // texts show.
    RequestRecentHistory();
}

void PlayerInfoControl::ChangePage(bool next) {
    // The step is tried on a copy, so page_ is unchanged when the query refuses the move. The days
    // come from the texts on screen, unlike a game choice, which uses the recent days.
    HistoryQuery query{.game = game_filter_, .page = page_, .from = {}, .to = {}};
    if (!(next ? query.NextPage() : query.PreviousPage())) return;
    page_ = query.page;
    RequestHistory(HistoryKind::Page, TextOf(PlayerInfoText::FromDate),
                   TextOf(PlayerInfoText::ToDate));
}

// ---- commands ------------------------------------------------------------------------

void PlayerInfoControl::DoAction(const std::string& command) {
    // A text that is not in the command table is ignored without a log line.
    if (const std::optional<PlayerInfoCommand> parsed = ParsePlayerInfoCommand(command)) {
        Run(*parsed);
    }
}

void PlayerInfoControl::Run(PlayerInfoCommand command) {
    switch (command) {
        case PlayerInfoCommand::OpenChangePassword:
            OpenSubPanel(PlayerInfoPart::ChangePassword);
            break;
        case PlayerInfoCommand::CloseChangePassword:
            // Closing wipes the three fields, whether the player cancels or the change is being
            // sent. ChangePassword therefore copies their texts before it runs this command.
            for (PlayerInfoInput slot : {PlayerInfoInput::OldPassword, PlayerInfoInput::NewPassword,
                                         PlayerInfoInput::RepeatPassword}) {
                if (engine::InputField* field = Slot(slot)) field->SetTextWithoutNotify("");
            }
            CloseSubPanel(PlayerInfoPart::ChangePassword);
            break;
        case PlayerInfoCommand::ChangePassword:
            ChangePassword();
            break;
        case PlayerInfoCommand::VerifyPhone:
            if (SignInPanels* panels = SignInPanels::instance.Get()) panels->DoAuthen();
            break;
        case PlayerInfoCommand::TopUp:
            // The true is handed to Closed once the panel has slid out, which is how its listener
            // learns that the player wants to top up.
            Close(true);
            break;
        case PlayerInfoCommand::OpenAvatars:
            OpenAvatars();
            break;
        case PlayerInfoCommand::CloseAvatars:
            CloseSubPanel(PlayerInfoPart::AvatarChooser);
            break;
        case PlayerInfoCommand::OpenFromDate:
            OpenDateEntry(true);
            break;
        case PlayerInfoCommand::OpenToDate:
            OpenDateEntry(false);
            break;
        case PlayerInfoCommand::CloseDateEntry:
            // Clearing the picker does not touch the day texts; AcceptDate writes those before it
            // runs this command.
            if (DatePicker* picker = date_picker_.Get()) picker->Clear();
            CloseSubPanel(PlayerInfoPart::DateEntry);
            break;
        case PlayerInfoCommand::AcceptDate:
            AcceptDate();
            break;
        case PlayerInfoCommand::OpenGames:
            // The filter goes back to every game until one is chosen, and
            // the game text says so.
            game_filter_ = "all";
            if (engine::Text* game = Slot(PlayerInfoText::GameName)) game->SetText(kAllGamesText);
            OpenSubPanel(PlayerInfoPart::GameChooser);
            break;
        case PlayerInfoCommand::CloseGames:
            // Also reached when the player closes the chooser without a choice. The filter is then
            // still "all", as OpenGames set it, and no request is sent from here.
            page_ = 1;
            CloseSubPanel(PlayerInfoPart::GameChooser);
            break;
        case PlayerInfoCommand::Search:
            page_ = 1;
            // A Search reply does not write the page number, so it is set here along with page_.
            if (engine::Text* page = Slot(PlayerInfoText::Page)) page->SetText("1");
            RequestHistory(HistoryKind::Search, TextOf(PlayerInfoText::FromDate),
                           TextOf(PlayerInfoText::ToDate));
            break;
    }
}

void PlayerInfoControl::OpenSubPanel(PlayerInfoPart part) {
    engine::Node* panel = Slot(part);
    // Returning before the backdrop is shown matters: with no sub-panel there would be nothing to
    // close and so nothing to take the backdrop away.
    if (!panel) return;
    SetShown(Slot(PlayerInfoObject::Backdrop), true);
    GetWorld().Tweens().Kill(this, SubPanelTweenId(part));
    panel->SetActive(true);
    // The growth starts from the scale the panel has. A finished close leaves it at 0.5, so the
    // next opening runs from 0.5 to 1.
    engine::Tweens::Scale(panel, 1.0f, kSlideSeconds)
        .SetEase(engine::Ease::OutBack)
        .SetId(this, SubPanelTweenId(part));
}

void PlayerInfoControl::CloseSubPanel(PlayerInfoPart part) {
    engine::Node* panel = Slot(part);
    // For a hidden panel there is nothing to shrink, and the backdrop is left alone.
    if (!panel || !panel->ActiveSelf()) return;
    GetWorld().Tweens().Kill(this, SubPanelTweenId(part));
    engine::Tweens::Scale(panel, 0.5f, kSlideSeconds)
        .SetEase(engine::Ease::InBack)
        .SetId(this, SubPanelTweenId(part))
        .OnComplete([panel = engine::Ref<engine::Node>(panel),
                     backdrop = engine::Ref<engine::Node>(Slot(PlayerInfoObject::Backdrop))] {
            if (panel) panel->SetActive(false);
            if (backdrop) backdrop->SetActive(false);
        });
}

// ---- password ------------------------------------------------------------------------

void PlayerInfoControl::ShowError(PlayerInfoText line, const char* id) {
    engine::Text* text = Slot(line);
    if (!text) return;
    // An earlier fade of the same line is stopped first, so a second failed try shows the message
    // at full strength again. Each error line is called with an id of its own, and fades on
    // different lines do not disturb each other.
    GetWorld().Tweens().Kill(this, id);
    engine::Color colour = error_color_;
    // The fade runs from 1 to 0, so the alpha set in the layout's error colour is not used.
    colour.a = 1.0f;
    text->SetColor(colour);
    text->GetNode().SetActive(true);
    engine::Tweens::Alpha(text, 0.0f, kErrorFadeSeconds)
        .SetId(this, id)
        .OnComplete([text = engine::Ref<engine::Text>(text)] {
            if (text) text->GetNode().SetActive(false);
        });
}

void PlayerInfoControl::ChangePassword() {
    engine::InputField* old_field = Slot(PlayerInfoInput::OldPassword);
    engine::InputField* new_field = Slot(PlayerInfoInput::NewPassword);
    engine::InputField* repeat_field = Slot(PlayerInfoInput::RepeatPassword);
    // All three fields are needed; with one missing the button does nothing.
    if (!old_field || !new_field || !repeat_field) return;
    const std::string old_password = old_field->GetText();
    const std::string new_password = new_field->GetText();
    const PasswordProblem problem =
        PasswordChange::Check(old_password, new_password, repeat_field->GetText());
    // An empty field is reported at its own line in the form, while the other problems go to a
    // message box. In both cases the form stays open with its texts, so the player can correct
    // them.
    switch (problem) {
        case PasswordProblem::None:
            break;
        case PasswordProblem::OldEmpty:
            ShowError(PlayerInfoText::OldPasswordError, "error_old");
            return;
        case PasswordProblem::NewEmpty:
            ShowError(PlayerInfoText::NewPasswordError, "error_new");
            return;
        case PasswordProblem::RepeatEmpty:
            ShowError(PlayerInfoText::RepeatPasswordError, "error_re");
            return;
        case PasswordProblem::Mismatch:
        case PasswordProblem::TooShort:
        case PasswordProblem::NotAscii:
        case PasswordProblem::TooLong:
            core::AppUtils::ShowMessage(PasswordChange::MessageOf(problem), false);
            return;
    }
    // Closing empties the input fields, which is harmless here because old_password and
    // new_password are copies. The form closes before the server has answered.
    Run(PlayerInfoCommand::CloseChangePassword);
    // The reply handler gets just the packet, so the new password waits here until
    // OnChangePasswordReply uses it.
    pending_password_ = new_password;
    core::Request(*this, PasswordChange::Request(old_password, new_password),
                  &PlayerInfoControl::OnChangePasswordReply);
}

void PlayerInfoControl::OnChangePasswordReply(core::IncomingPacket&) {
    PasswordChange::Accepted(pending_password_);
    // The characters are overwritten before the string is emptied, since clear() by itself sets
    // the length to 0 and need not touch the buffer. This has to follow Accepted, which still
    // needs the password.
    pending_password_.assign(pending_password_.size(), '\0');
    pending_password_.clear();
    core::AppUtils::ShowMessage(PasswordChange::kChangedText, false);
}

// ---- avatars -------------------------------------------------------------------------

void PlayerInfoControl::OpenAvatars() {
    // A "fb" login does not get the chooser, so its picture cannot be changed here.
    if (core::SessionData::LoginMethod == "fb") return;
    engine::Node* cell_template = Slot(PlayerInfoObject::AvatarCellTemplate);
    // The cells are made at the first opening and reused later; without the flag each opening
    // would add another full set. If the template is missing the flag stays false and the chooser
    // opens without new cells.
    if (!avatars_built_ && cell_template) {
        avatars_built_ = true;
        const core::ShellHooks& hooks = core::ShellHooks::Current();
        for (int index = 0; index < core::ShellHooks::kBuiltInAvatarCount; ++index) {
            engine::Node* cell = cell_template->Clone();
            cell->SetName("Avatar" + std::to_string(index));
            if (engine::Image* picture = cell->GetComponentInChildren<engine::Image>(true)) {
                picture->SetSprite(hooks.BuiltInAvatar(index));
            }
            if (engine::Button* button = cell->GetComponentInChildren<engine::Button>(true)) {
                // The index is captured by value, so each cell keeps its own number after the loop
                // has moved on.
                button->OnClick().AddListener([self = engine::Ref<PlayerInfoControl>(this), index] {
                    if (PlayerInfoControl* panel = self.Get()) panel->ChooseAvatar(index);
                });
            }
            cell->SetActive(true);
        }
    }
    OpenSubPanel(PlayerInfoPart::AvatarChooser);
}

void PlayerInfoControl::ChooseAvatar(int index) {
    // Valid indexes run from 0 to kBuiltInAvatarCount - 1; others are ignored and leave the
    // chooser open.
    if (index < 0 || index >= core::ShellHooks::kBuiltInAvatarCount) return;
    CloseSubPanel(PlayerInfoPart::AvatarChooser);
    const std::string sprite = core::ShellHooks::Current().BuiltInAvatar(index);
    // The session is updated before AvatarChosen is called, so a listener that reads the session
    // finds the new picture. This method sends no request itself.
    core::SessionData::AvatarSprite = sprite;
    if (engine::Image* avatar = Slot(PlayerInfoImage::Avatar)) avatar->SetSprite(sprite);
    AvatarChosen.Call(sprite);
}

// ---- days ----------------------------------------------------------------------------

void PlayerInfoControl::OpenDateEntry(bool from_date) {
    // One date entry serves both days. This flag remembers which of them was opened, and
    // AcceptDate uses it to choose the text to write.
    editing_from_date_ = from_date;
    if (DatePicker* picker = date_picker_.Get()) {
        picker->ShowHint();
        const std::string shown =
            TextOf(from_date ? PlayerInfoText::FromDate : PlayerInfoText::ToDate);
        // The picker starts on the day now shown, with the current year passed along for reading
        // the text. If the text cannot be read as a day, the picker stays as ShowHint left it.
        if (const std::optional<HistoryDate> day =
                HistoryDate::FromText(shown, HistoryDate::Today().year)) {
            picker->SetDate(*day);
        }
    }
    if (engine::Text* hint = Slot(PlayerInfoText::DateHint)) hint->SetText(DatePicker::kHintText);
    OpenSubPanel(PlayerInfoPart::DateEntry);
}

void PlayerInfoControl::AcceptDate() {
    DatePicker* picker = date_picker_.Get();
    const std::optional<HistoryDate> day = picker ? picker->Chosen() : std::nullopt;
    // A missing picker and an incomplete or wrong choice end the same way: a message, with the
    // entry still open and the day text unchanged.
    if (!day) {
        core::AppUtils::ShowMessage(DatePicker::kWrongDateText, false);
        return;
    }
    const PlayerInfoText target =
        editing_from_date_ ? PlayerInfoText::FromDate : PlayerInfoText::ToDate;
    if (engine::Text* text = Slot(target)) text->SetText(day->Text());
    // The page number belonged to the old range of days, so it starts again at 1. No request is
    // sent here; the new day is used by the next search or page change.
    page_ = 1;
    Run(PlayerInfoCommand::CloseDateEntry);
}

// ---- closing -------------------------------------------------------------------------

void PlayerInfoControl::Close(bool top_up) {
    page_ = 1;
    if (engine::Text* page = Slot(PlayerInfoText::Page)) page->SetText("1");
    // The page and the filter are reset at closing, so the next showing starts with all games.
    game_filter_ = "all";
    for (PlayerInfoPart part : {PlayerInfoPart::Filters, PlayerInfoPart::TopBar,
                                PlayerInfoPart::Account, PlayerInfoPart::History}) {
        Slide(part, ClosedAt(part));
    }
    engine::Node* last = Slot(PlayerInfoPart::BottomBar);
    // Hiding the panel and calling Closed both hang on this part's tween, so the layout has to
    // provide the bottom bar.
    if (!last) return;
    // Slide names its tweens "slide" plus the part's number, so this literal reaches a running
    // slide of the bar as long as the bar's number is 3.
    GetWorld().Tweens().Kill(this, "slide3");
    engine::Tweens::AnchoredPosition(last, ClosedAt(PlayerInfoPart::BottomBar), kSlideSeconds)
        .SetId(this, "slide3")
        .OnComplete([self = engine::Ref<PlayerInfoControl>(this), top_up] {
            PlayerInfoControl* panel = self.Get();
            if (!panel) return;
            // These pieces depend on the profile reply. Hiding them now means the next showing
            // does not start with an earlier account's phone line or VIP block while its own reply
            // is on the way.
            SetShown(panel->Slot(PlayerInfoObject::VipBlock), false);
            SetShown(panel->Slot(PlayerInfoObject::VerifyPhone), false);
            if (engine::Text* phone = panel->Slot(PlayerInfoText::PhoneLine)) {
                phone->GetNode().SetActive(false);
            }
            panel->GetNode().SetActive(false);
            // Called last, so the listener finds the panel already hidden.
            Closed.Call(top_up);
        });
}

}  // namespace shell
