/*
 * Drives a mailbox panel with three views in one node: a tabbed mail list, a player search and a
 * conversation. Showing the panel runs OnEnable, which resets it to the system tab, and from there
 * taps and tabs send requests whose replies fill the row lists through the On... handlers. A reply
 * that cannot be read leaves the screen as it was, because each handler parses first and clears
 * its list afterwards. Mail rows and search rows both lead through OnRowTapped into
 * OpenConversation. The shared state is the current tab, the page numbers on either side of the
 * shown page, the partner's name and the id of the conversation that accepts pushed messages.
 * Layout references may be unbound, so they are checked before use.
 */
#include "lobby/InboxControl.h"

#include <utility>

#include "core/AppUtils.h"
#include "core/ServerConnection.h"
#include "core/SessionData.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RowList.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "lobby/LinkUGUIText.h"
#include "lobby/LobbyControl.h"
#include "lobby/LobbyInternal.h"
#include "shell/PlayerRow.h"

namespace lobby {
namespace {

// Added on both sides of the text, so a fitted box is 32 larger than its text.
constexpr float kBubblePadding = 16.0f;
constexpr float kBubbleGap = 12.0f;
constexpr float kFirstPageLinkSize = 26;
constexpr float kPageContentSize = 30;

const std::string kNoValue;

// Server text as plain text, in a label that may be unbound.
void SetPlain(const engine::Ref<engine::Text>& label, std::string_view text) {
    if (engine::Text* shown = label.Get()) shown->SetUntrustedText(text);
}

// A prefix match on the lowered name, so "Admin", "ADMIN" and "administrator" all match, while
// "sysadmin" does not.
bool StartsWithAdmin(const std::string& name) {
    return internal::LowerAscii(name).starts_with("admin");
}

// Scrolls a view to a vertical position (1 the top, 0 the bottom) in a
// short slide.
void ScrollTo(engine::ScrollRect* view, float y) {
    if (!view) return;
    // The tween's callbacks run on later frames, when the view may already be destroyed. They hold
    // a Ref and test it each time instead of keeping the raw pointer.
    const engine::Ref<engine::ScrollRect> handle(view);
    engine::Tweens::To<float>(
        view, [handle] { return handle ? handle->VerticalNormalizedPosition() : 0.0f; },
        [handle](float to) {
            if (handle) handle->SetVerticalNormalizedPosition(to);
        },
        y, InboxControl::kScrollSeconds);
}

}  // namespace

void MailRowView::Bind(engine::Binder& b) {
    b.Ref("sender", sender);
    b.Ref("content", content);
    b.Ref("time", time);
    b.Ref("avatar", avatar);
    b.Ref("link", link);
}

void MailRowView::CheckBindings(std::vector<engine::BindingProblem>& problems) const {
    // One problem, filed under "sender", covers any of the three being unbound. Avatar and link
    // are left out because a row has one or the other depending on its kind, and the code that
    // fills rows tests both.
    if (!sender || !content || !time) problems.push_back({"sender", "a mail row names its sender, content and time"});
}

void MailBubbleView::Bind(engine::Binder& b) {
    b.Ref("box", box);
    b.Ref("text", text);
}

void MailBubbleView::CheckBindings(std::vector<engine::BindingProblem>& problems) const {
    if (!box || !text) problems.push_back({"box", "a bubble names its box and its text"});
}

void InboxControl::Bind(engine::Binder& b) {
    b.List("gojs", gojs_);
    b.List("ipfs", ipfs_);
    b.List("txts", txts_);
    b.List("imgs", imgs_);
    b.List("togs", togs_);
    b.List("buttons", buttons_);
    b.List("scrollRects", scroll_rects_);
    b.Ref("scr", scr_);
    b.Ref("noResults", no_results_);
    b.Ref("playerRows", player_rows_);
    b.Ref("mailRows", mail_rows_);
    b.Ref("bubbles", bubbles_);
    b.Value("sprts", sprts_);
    b.Value("colors", colors_);
    b.Operation("ChangeType", &InboxControl::ChangeType);
    b.Operation("DoAction", &InboxControl::DoAction);
    // These are the strings DoAction compares against. A new action has to be added in both
    // places.
    b.Verbs("DoAction", {"NewMess", "SearchPlayer", "Send"});
    b.Operation("LoadMessSysFromPage", &InboxControl::LoadMessSysFromPage);
    b.Operation("Close", &InboxControl::Close);
    b.Operation("CloseFaking", &InboxControl::CloseFaking);
}

void InboxControl::CheckBindings(std::vector<engine::BindingProblem>& problems) const {
    engine::CheckNamedSlots("gojs", gojs_, kInboxObjectSlots, problems);
    engine::CheckNamedSlots("ipfs", ipfs_, kInboxInputSlots, problems);
    engine::CheckNamedSlots("togs", togs_, kInboxToggleSlots, problems);
    engine::CheckNamedSlots("buttons", buttons_, kInboxButtonSlots, problems);
    engine::CheckNamedSlots("txts", txts_, kInboxTextSlots, problems);
    engine::CheckNamedSlots("imgs", imgs_, kInboxImageSlots, problems);
    // This list has no named slots, so its one used entry, the view OnSystemPage scrolls, is
    // checked by index.
    if (scroll_rects_.empty() || !scroll_rects_[0]) {
        problems.push_back({"scrollRects[0]", "the system list's scroll view is not bound"});
    }
    if (!scr_) problems.push_back({"scr", "the conversation's scroll view is not bound"});
    if (!player_rows_) problems.push_back({"playerRows", "the search results' row list is not bound"});
    if (!mail_rows_) problems.push_back({"mailRows", "the mail list's row list is not bound"});
    if (!bubbles_) problems.push_back({"bubbles", "the conversation's row list is not bound"});
    engine::CheckNamedValues("sprts", sprts_, kInboxSpriteSlots, problems);
    engine::CheckNamedValues("colors", colors_, kInboxColourSlots, problems);
    // PaintUnread skips a colour it cannot parse without a word, so a bad value is reported here
    // at load, where it can be noticed.
    if (!engine::ParseColor(engine::ValueAt(colors_, InboxColour::Unread, kNoValue))) {
        problems.push_back({"colors", "needs the unread colour as \"#RRGGBBAA\""});
    }
}

std::string InboxControl::Sprite(InboxSprite slot) const {
    return engine::ValueAt(sprts_, slot, kNoValue);
}

void InboxControl::PaintUnread(engine::Text& text) const {
    if (std::optional<engine::Color> colour = engine::ParseColor(engine::ValueAt(colors_, InboxColour::Unread, kNoValue)))
        text.SetColor(*colour);
}

// ---- showing and leaving -------------------------------------------------------------

void InboxControl::OnEnable() {
    // Runs on every showing, including the off-and-on of CloseFaking, so everything here has to be
    // repeatable and must not count on state left by the last visit.
    ShowView(InboxObject::ListView);
    // Close animates the same node under the same id. Ending that tween first keeps a shrink and a
    // grow from pulling on the scale at once.
    GetWorld().Tweens().Kill(this, "pop");
    engine::Tweens::Scale(&GetNode(), 1.0f, kPopSeconds)
        .SetEase(engine::Ease::OutBack)
        .SetId(this, "pop");

    // The toggles are set silently, so none of them calls ChangeType while the set is half
    // changed. This must come before the ChangeType call below, which returns early when the
    // toggle of the requested tab is off.
    for (int tab = 0; tab < kMailTabCount; ++tab) {
        if (engine::Toggle* toggle = engine::SlotOf(togs_, static_cast<InboxToggle>(tab))) {
            toggle->SetIsOnWithoutNotify(tab == static_cast<int>(MailTab::System));
        }
    }
    // No tab has the number -1, so ChangeType sees a change and requests the list again even if
    // the system tab was the last one shown.
    current_tab_ = -1;
    ChangeType(static_cast<int>(MailTab::System));

    if (LobbyControl* lobby = LobbyControl::instance.Get()) {
        if (engine::Text* badge = lobby->Slot(LobbyText::MailBadgeCount)) {
            // The badge is hidden through the count's parent node, so whatever surrounds the
            // number goes with it.
            if (engine::Node* holder = badge->GetNode().Parent()) holder->SetActive(false);
        }
    }

    if (core::ServerConnection* connection = core::AppUtils::Connection.get()) {
        // Answered by its status alone: the answer ends the wait.
        core::Request(*this, core::PmSubscribeRequest(), [](InboxControl&, core::IncomingPacket&) {});
        const auto push = core::CommandOnly("PM.CREATE");
        // OnEnable comes by again on each showing, so the push is unsubscribed before it is
        // subscribed once more.
        connection->Unsubscribe(push);
        connection->Subscribe(push, *this, &InboxControl::OnLiveMail);
    }
}

void InboxControl::ShowView(InboxObject view) {
    for (InboxObject each :
         {InboxObject::ListView, InboxObject::ComposeView, InboxObject::ConversationView}) {
        // Activates the one requested view and deactivates the other two in the same pass, so
        // exactly one of the bound views is left showing.
        if (engine::Node* node = Slot(each)) node->SetActive(each == view);
    }
}

void InboxControl::Close() {
    // Zero means no conversation takes pushed messages. It is reset on both ways out, back to the
    // list and off the panel.
    open_conversation_id_ = 0;
    engine::Node* list = Slot(InboxObject::ListView);
    // With the list hidden, the player is in the search or a conversation, so Close only steps
    // back to the list. An unbound list counts as already being on it, which lets the panel still
    // be closed.
    if (list && !list->ActiveSelf()) {
        CloseFaking();
        return;
    }
    GetWorld().Tweens().Kill(this, "pop");
    engine::Tweens::Scale(&GetNode(), 0.5f, kPopSeconds)
        .SetEase(engine::Ease::InBack)
        .SetId(this, "pop")
        .OnComplete([self = engine::Ref<InboxControl>(this)] {
            // The panel may be destroyed during the shrink, hence the Ref. It is hidden only now,
            // after the animation, by the lobby if there is one and otherwise directly. The scale
            // stays at 0.5 until OnEnable grows it back to 1.
            InboxControl* inbox = self.Get();
            if (!inbox) return;
            if (LobbyControl* lobby = LobbyControl::instance.Get()) {
                lobby->CloseInbox();
            } else {
                inbox->GetNode().SetActive(false);
            }
        });
}

void InboxControl::CloseFaking() {
    // Switching the node off and on makes OnEnable run again, which brings back the list view, the
    // system tab and a fresh request without a separate reset path.
    GetNode().SetActive(false);
    GetNode().SetActive(true);
}

// ---- the lists -----------------------------------------------------------------------

void InboxControl::ChangeType(int tab) {
    // Called by the tab toggles and by OnEnable. For tab 2 it asks for the notices, hides the page
    // buttons and leaves toggles 0, 1 and 3 tappable. Calling it again with the current tab sends
    // no request but still brings the buttons and toggles in line.
    if (tab < 0 || tab >= kMailTabCount) return;
    engine::Toggle* chosen = Slot(static_cast<InboxToggle>(tab));
    // A tab toggle that has just been switched off reports too; only the
    // one switched on is a choice.
    if (chosen && !chosen->IsOn()) return;
    if (tab != current_tab_) {
        const auto kind = static_cast<MailTab>(tab);
        // Only system messages come in pages, so they start from page 1 and have their own reply
        // handler, which also records the neighbouring page numbers.
        if (kind == MailTab::System) {
            core::Request(*this, MailListRequest(kind, 1), &InboxControl::OnFirstSystemPage);
        } else {
            // The tab is captured with the request, since current_tab_ may have moved on by the
            // time the reply arrives and the rows are built differently per tab.
            core::Request(*this, MailListRequest(kind),
                          [kind](InboxControl& inbox, core::IncomingPacket& reply) {
                              inbox.OnTabRows(kind, reply);
                          });
        }
    }
    current_tab_ = tab;
    // The page buttons page the system messages; on another tab they would
    // fill its list with system pages.
    for (InboxButton pager : {InboxButton::NextPage, InboxButton::PreviousPage}) {
        if (engine::Button* button = Slot(pager)) {
            button->GetNode().SetActive(tab == static_cast<int>(MailTab::System));
        }
    }
    for (int each = 0; each < kMailTabCount; ++each) {
        if (engine::Toggle* toggle = Slot(static_cast<InboxToggle>(each))) {
            // The chosen tab cannot be tapped again, so a tap cannot switch it off and leave no
            // tab selected.
            toggle->SetInteractable(each != tab);
        }
    }
}

void InboxControl::ClearList() {
    if (engine::RowList* rows = mail_rows_.Get()) rows->Clear();
}

MailRowView* InboxControl::NewRow(bool notice) {
    engine::RowList* rows = mail_rows_.Get();
    // The number picks the row template: 0 is a mail, 1 a notice. Null comes back when the list is
    // unbound, and callers stop filling on null.
    return rows ? rows->AddRow<MailRowView>(notice ? 1 : 0) : nullptr;
}

void InboxControl::OnTabRows(MailTab tab, core::IncomingPacket& reply) {
    std::optional<std::vector<MailRow>> rows = ReadMailRows(reply);
    if (!rows) return;
    // Cleared only once the reply has been read, so a bad reply keeps the old rows on screen.
    ClearList();
    const bool plain = tab == MailTab::Notices;
    for (const MailRow& mail : *rows) {
        MailRowView* row = NewRow(plain);
        if (!row) return;
        SetPlain(row->sender, mail.sender);
        SetPlain(row->content, core::AppUtils::Ellipsize(mail.content, kContentCut));
        SetPlain(row->time, FormatMailTime(mail.time));
        if (plain) {
            // In a notice row the content label carries the text here, so the template's link
            // label is emptied to keep its sample text from showing. The system's first page does
            // the reverse.
            if (LinkUGUIText* link = row->link.Get(); link && link->Label()) link->Label()->SetUntrustedText("");
        } else if (tab == MailTab::Inbox && StartsWithAdmin(mail.sender)) {
            // The built-in avatar is used only on the inbox tab; elsewhere such a name gets its
            // picture loaded like any other.
            if (engine::Image* avatar = row->avatar.Get()) avatar->SetSprite(Sprite(InboxSprite::AdminAvatar));
        } else if (row->avatar) {
            StartRoutine(core::AppUtils::LoadImage(row->avatar, core::AppUtils::AvatarUrl("", mail.avatar), false,
                                                   false));
        }
        // Only conversations opened from the inbox tab take pushed messages; OnRowTapped uses this
        // to set open_conversation_id_.
        const bool live = tab == MailTab::Inbox;
        if (auto* button = row->GetNode().GetComponent<engine::Button>()) {
            // Name and peer id are copied into the listener because the parsed rows are gone when
            // this method returns. The row and the panel are held by Ref, since the row is
            // destroyed at the next ClearList.
            button->OnClick().AddListener([self = engine::Ref<InboxControl>(this),
                                           row = engine::Ref<MailRowView>(row), name = mail.sender,
                                           peer = mail.peer_id, live] {
                InboxControl* inbox = self.Get();
                MailRowView* tapped = row.Get();
                if (inbox && tapped) inbox->OnRowTapped(tapped->avatar.Get(), name, peer, live, false);
            });
        }
    }
}

void InboxControl::OnRowTapped(const engine::Image* avatar, const std::string& name, std::int64_t peer_id,
                               bool live, bool from_search) {
    // Reuses the sprite the row is showing, so the conversation needs no second avatar download. A
    // notice row has no avatar and passes an empty name.
    const std::string picture = avatar ? avatar->ActiveSprite() : std::string();
    OpenConversation(name, peer_id, picture,
                     from_search ? InboxObject::ComposeView : InboxObject::ListView);
    // Set after the conversation is opened. A tap that is not live leaves the id alone.
    if (live) open_conversation_id_ = peer_id;
}

void InboxControl::OnFirstSystemPage(core::IncomingPacket& reply) {
    std::optional<SystemMailPage> page = ReadSystemMailPage(reply);
    if (!page) return;
    ClearList();
    for (const SystemMail& mail : page->mails) {
        MailRowView* row = NewRow(true);
        if (!row) return;
        SetPlain(row->sender, kAdminName);
        // The message goes into the link label below, so the content label is emptied.
        SetPlain(row->content, "");
        SetPlain(row->time, FormatMailTime(mail.time));
        if (LinkUGUIText* link = row->link.Get()) {
            link->onClicked().AddListener([](const std::string& address) { OpenTextLink(address); });
            if (engine::Text* label = link->Label()) {
                label->SetFontSize(static_cast<int>(kFirstPageLinkSize));
                if (!mail.read) PaintUnread(*label);
            }
            link->SetText(mail.content);
        }
        engine::Node& node = row->GetNode();
        // These rows get a fixed height of 295 whatever their text, unlike OnSystemPage, which
        // measures each message. The width is kept.
        node.SetSizeDelta({node.SizeDelta().x, kFirstPageRowHeight});
    }
    prev_page_ = page->prev_page;
    next_page_ = page->next_page;
    if (engine::Button* previous = Slot(InboxButton::PreviousPage))
        previous->SetInteractable(false);
    // A next page that does not exist cannot be asked for.
    if (engine::Button* next = Slot(InboxButton::NextPage)) next->SetInteractable(next_page_ >= 0);
}

void InboxControl::LoadMessSysFromPage(int direction) {
    // Exactly 1 means next; any other value means previous. The numbers come from the last page
    // received and are negative when there is no such page or none has arrived yet, in which case
    // nothing is sent.
    const std::int32_t page = direction == 1 ? next_page_ : prev_page_;
    if (page < 0) return;
    core::Request(*this, MailListRequest(MailTab::System, page), &InboxControl::OnSystemPage);
}

// Handles pages reached with the page buttons. Unlike the first page, the message goes into the
// content label, the link label is emptied and each row is sized to its text.
void InboxControl::OnSystemPage(core::IncomingPacket& reply) {
    std::optional<SystemMailPage> page = ReadSystemMailPage(reply);
    if (!page) return;
    ClearList();
    ScrollTo(engine::SlotOf(scroll_rects_, 0), 1.0f);  // the top
    for (const SystemMail& mail : page->mails) {
        MailRowView* view = NewRow(true);
        if (!view) return;
        engine::Node* row = &view->GetNode();
        SetPlain(view->sender, kAdminName);
        if (LinkUGUIText* link = view->link.Get(); link && link->Label()) link->Label()->SetUntrustedText("");
        SetPlain(view->time, FormatMailTime(mail.time));
        float content_height = 0;
        if (engine::Text* content = view->content.Get()) {
            // The font size and the text must both be set before PreferredHeight is read, as the
            // height depends on them.
            content->SetFontSize(static_cast<int>(kPageContentSize));
            if (!mail.read) PaintUnread(*content);
            content->SetUntrustedText(mail.content);
            content_height = content->PreferredHeight();
            engine::Node& box = content->GetNode();
            box.SetSizeDelta({box.SizeDelta().x, content_height});
        }
        // The extra 150 is room for the row's other parts. A message 200 high gets a content box
        // of 200 and a row of 350; without a content label the row is just 150.
        row->SetSizeDelta({row->SizeDelta().x, content_height + kPageRowExtraHeight});
    }
    prev_page_ = page->prev_page;
    next_page_ = page->next_page;
    if (engine::Button* next = Slot(InboxButton::NextPage)) next->SetInteractable(next_page_ >= 0);
    if (engine::Button* previous = Slot(InboxButton::PreviousPage)) {
        previous->SetInteractable(prev_page_ >= 0);
    }
}

// ---- conversations -------------------------------------------------------------------

void InboxControl::OpenConversation(const std::string& name, std::int64_t peer_id,
                                    const std::string& picture, InboxObject from_view) {
    // Kept because Send addresses its message by this name, not by the peer id.
    chat_partner_ = name;
    if (engine::Text* title = engine::SlotOf(txts_, InboxText::ConversationTitle)) title->SetUntrustedText(name);
    if (engine::Node* view = Slot(from_view)) view->SetActive(false);
    if (engine::Node* view = Slot(InboxObject::ConversationView)) view->SetActive(true);
    // The old bubbles go before the request is sent, so the previous partner's messages are not on
    // show under the new name while the reply is on its way.
    if (engine::RowList* bubbles = bubbles_.Get()) bubbles->Clear();
    if (engine::Image* avatar = engine::SlotOf(imgs_, InboxImage::ConversationAvatar)) avatar->SetSprite(picture);
    core::Request(*this, ConversationRequest(peer_id), &InboxControl::OnConversation);
}

void InboxControl::OnConversation(core::IncomingPacket& reply) {
    std::optional<std::vector<ConversationLine>> lines = ReadConversation(reply);
    if (!lines) return;
    for (const ConversationLine& line : *lines) {
        // Each line is moved to the front as it is made, which reverses the reply: lines A, B, C
        // end up as C, B, A from the top. Sent and pushed messages skip this step.
        if (engine::Node* bubble = MakeBubble(line.sender, line.content))
            bubble->SetAsFirstSibling();
    }
    ScrollConversationToBottom();
}

engine::Node* InboxControl::MakeBubble(const std::string& sender, const std::string& content) {
    // The side is decided by comparing the sender with the logged-in user's name; the second
    // template, 1, is the player's own bubble.
    const bool own = sender == core::SessionData::UserName;
    engine::RowList* bubbles = bubbles_.Get();
    MailBubbleView* view = bubbles ? bubbles->AddRow<MailBubbleView>(own ? 1 : 0) : nullptr;
    if (!view) return nullptr;
    engine::Node* bubble = &view->GetNode();
    engine::Node* box = view->box.Get();
    engine::Text* text = view->text.Get();
    // Without a box or text the bubble cannot be sized, but it is still returned so the caller can
    // place it.
    if (!box || !text) return bubble;
    text->SetUntrustedText(content);
    // A short message gets a box of its own size; a long one keeps the
    // template's width and wraps inside it.
    const float width = text->PreferredWidth();
    // Text 200 wide and 40 high gives a box of 232 by 72 and a bubble 84 high. The width is
    // settled first because wrapping, and so the preferred height, can depend on it.
    if (width < kBubbleMaxWidth) {
        box->SetSizeDelta({width + 2 * kBubblePadding, box->SizeDelta().y});
    }
    box->SetSizeDelta({box->SizeDelta().x, text->PreferredHeight() + 2 * kBubblePadding});
    bubble->SetSizeDelta({bubble->SizeDelta().x, box->SizeDelta().y + kBubbleGap});
    return bubble;
}

void InboxControl::ScrollConversationToBottom() {
    ScrollTo(scr_.Get(), 0.0f);
}

void InboxControl::OnLiveMail(core::IncomingPacket& push) {
    std::optional<LiveMail> mail = ReadLiveMail(push);
    if (!mail) return;
    LobbyControl* lobby = LobbyControl::instance.Get();
    engine::Node* mailbox = lobby ? lobby->Slot(LobbyObject::Mailbox) : nullptr;
    // A push can arrive while the mailbox is hidden, since hiding it does not unsubscribe. It is
    // then dropped here, and opening the conversation later requests its messages anew.
    if (!mailbox || !mailbox->ActiveInHierarchy()) return;
    // Zero is tested on its own, so a push whose peer id is 0 cannot match the "none open" state.
    // With 42 open, a push from 42 adds a bubble and one from 43 is ignored.
    if (open_conversation_id_ == 0 || mail->peer_id != open_conversation_id_) return;
    MakeBubble(mail->nick, mail->content);
    ScrollConversationToBottom();
}

// ---- the buttons ---------------------------------------------------------------------

void InboxControl::DoAction(const std::string& action) {
    // An action that matches none of the three names does nothing.
    if (action == "NewMess") {
        if (engine::InputField* name = Slot(InboxInput::SearchName)) name->SetText("");
        if (engine::Node* none = no_results_.Get()) none->SetActive(false);
        if (engine::Node* list = Slot(InboxObject::ListView)) list->SetActive(false);
        if (engine::Node* compose = Slot(InboxObject::ComposeView)) compose->SetActive(true);
    } else if (action == "SearchPlayer") {
        engine::InputField* name = Slot(InboxInput::SearchName);
        // An empty field sends no request and leaves the earlier results in place.
        if (!name || name->GetText().empty()) return;
        core::Request(*this, PlayerSearchRequest(name->GetText()), &InboxControl::OnPlayers);
    } else if (action == "Send") {
        engine::InputField* message = Slot(InboxInput::Message);
        if (!message || message->GetText().empty()) return;
        core::Request(*this, SendMailRequest(chat_partner_, message->GetText()),
                      [text = message->GetText()](InboxControl& inbox, core::IncomingPacket&) {
                          if (engine::InputField* input = inbox.Slot(InboxInput::Message))
                              input->SetText("");
                          inbox.MakeBubble(core::SessionData::UserName, text);
                          inbox.ScrollConversationToBottom();
                      });
    }
}

void InboxControl::OnPlayers(core::IncomingPacket& reply) {
    std::optional<std::vector<FoundPlayer>> players = ReadFoundPlayers(reply, kSearchRows);
    if (!players) return;
    engine::RowList* rows = player_rows_.Get();
    if (!rows) return;
    // Old results are cleared before the new ones are added; an empty result leaves the list bare
    // and shows the "no results" node instead.
    rows->Clear();
    if (engine::Node* none = no_results_.Get()) none->SetActive(players->empty());
    for (const FoundPlayer& player : *players) {
        shell::PlayerRow* row = rows->AddRow<shell::PlayerRow>();
        if (!row) return;
        // Only the displayed name is cut to 15 characters. The listener below keeps the full one,
        // because it becomes the address that Send uses.
        row->Show(core::AppUtils::Ellipsize(player.name, kNameCut), player.online,
                  Sprite(player.online ? InboxSprite::OnlineMark : InboxSprite::OfflineMark));
        StartRoutine(row->LoadAvatar(core::AppUtils::AvatarUrl(player.avatar_text, player.avatar)));
        if (auto* button = row->GetNode().GetComponent<engine::Button>()) {
            button->OnClick().AddListener([self = engine::Ref<InboxControl>(this),
                                           row = engine::Ref<shell::PlayerRow>(row), name = player.name,
                                           id = player.user_id] {
                InboxControl* inbox = self.Get();
                shell::PlayerRow* tapped = row.Get();
                // The last two arguments say that the conversation takes no pushed messages and
                // that it replaces the search view, not the list.
                if (inbox && tapped) inbox->OnRowTapped(tapped->avatar.Get(), name, id, false, true);
            });
        }
    }
}

}  // namespace lobby
