#pragma once

// InboxControl: the lobby's mailbox (lobbyGojList 1). Four tabs of message
// lists (tab 1, the system messages, has pages), a conversation with one
// other player, a player search that starts a conversation, and sending a
// message. Messages live on the server: the panel asks for lists, shows them
// and sends what the player writes.
//
// Every time the panel is shown it starts on the list view with the system
// messages, hides the lobby's unread-mail badge, sends PM.SUBS and listens to
// the PM.CREATE push. A pushed message joins the open conversation only when
// the mailbox is shown and the conversation was opened from tab 0 with that
// player. Close leaves a conversation or the search for the list; on the list
// it shrinks the panel, hides it and lets the lobby bring back the buttons
// the mailbox covered (LobbyControl::CloseInbox).
//
// Everything from the server is shown as plain text: names and messages go
// in through Text::SetPlainText, and the system messages through
// LinkUGUIText, whose links open only as lobby::OpenTextLink allows.
//
// Layout fields: "gojs" (named slots: the three views),
// "ipfs" (search name, message), "txts" (InboxText: the conversation's
// title), "imgs" (InboxImage: the other player's avatar), "togs" (the four
// tab toggles), "buttons" (next page, previous page), "scrollRects" (the
// system list), "scr" (the conversation), "noResults" (optional: shown when
// a search finds nobody), "playerRows" (the search results' RowList, each
// row a shell::PlayerRow), "mailRows" (the list's RowList: a mail row, and
// a notice row as its second kind, each a MailRowView), "bubbles" (the
// conversation's RowList: the other player's bubble, and the player's own
// as its second kind, each a MailBubbleView), and the values "sprts" (InboxSprite: online mark,
// offline mark, administration avatar) and "colors" (InboxColour: the unread
// colour), each list's entries reached by name and checked at load.
//
// The page buttons show only on the system messages, the one tab with pages.
//
// Operations: "ChangeType" (tab), "DoAction" ("NewMess", "SearchPlayer",
// "Send"), "LoadMessSysFromPage" (1: next page, else previous), "Close",
// "CloseFaking". Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "core/IncomingPacket.h"
#include "engine/Component.h"
#include "engine/NamedSlots.h"
#include "engine/Object.h"
#include "lobby/MailPackets.h"

namespace engine {
class Button;
class Image;
class InputField;
class Node;
class RowList;
class ScrollRect;
class Text;
class Toggle;
}  // namespace engine

namespace lobby {

class LinkUGUIText;

// A row of the mailbox's list, on its templates: the sender, the content,
// the time, and for a mail the sender's avatar, for a notice its link text.
class MailRowView final : public engine::Component {
    ENGINE_COMPONENT(MailRowView)
  public:
    MailRowView() = default;
    void Bind(engine::Binder& b) override;
    void CheckBindings(std::vector<engine::BindingProblem>& problems) const override;

    engine::Ref<engine::Text> sender;
    engine::Ref<engine::Text> content;
    engine::Ref<engine::Text> time;
    engine::Ref<engine::Image> avatar;  // a mail's
    engine::Ref<LinkUGUIText> link;     // a notice's
};

// A bubble of the conversation: its box and the text in it.
class MailBubbleView final : public engine::Component {
    ENGINE_COMPONENT(MailBubbleView)
  public:
    MailBubbleView() = default;
    void Bind(engine::Binder& b) override;
    void CheckBindings(std::vector<engine::BindingProblem>& problems) const override;

    engine::Ref<engine::Node> box;
    engine::Ref<engine::Text> text;
};

// clang-format off
#define VELKORA_INBOX_OBJECT_SLOTS(X, E)                                        \
    X(E, ListView, 0)                                                          \
    X(E, ComposeView, 1)                                                       \
    X(E, ConversationView, 2)
ENGINE_NAMED_SLOTS(InboxObject, kInboxObjectSlots, VELKORA_INBOX_OBJECT_SLOTS)

#define VELKORA_INBOX_INPUT_SLOTS(X, E) X(E, SearchName, 0) X(E, Message, 1)
ENGINE_NAMED_SLOTS(InboxInput, kInboxInputSlots, VELKORA_INBOX_INPUT_SLOTS)

#define VELKORA_INBOX_TOGGLE_SLOTS(X, E)                                        \
    X(E, InboxTab, 0) X(E, SystemTab, 1) X(E, NoticesTab, 2) X(E, SentTab, 3)
ENGINE_NAMED_SLOTS(InboxToggle, kInboxToggleSlots, VELKORA_INBOX_TOGGLE_SLOTS)

#define VELKORA_INBOX_BUTTON_SLOTS(X, E) X(E, NextPage, 0) X(E, PreviousPage, 1)
ENGINE_NAMED_SLOTS(InboxButton, kInboxButtonSlots, VELKORA_INBOX_BUTTON_SLOTS)

#define VELKORA_INBOX_TEXT_SLOTS(X, E) X(E, ConversationTitle, 0)
ENGINE_NAMED_SLOTS(InboxText, kInboxTextSlots, VELKORA_INBOX_TEXT_SLOTS)          // txts

#define VELKORA_INBOX_IMAGE_SLOTS(X, E) X(E, ConversationAvatar, 0)
ENGINE_NAMED_SLOTS(InboxImage, kInboxImageSlots, VELKORA_INBOX_IMAGE_SLOTS)       // imgs

#define VELKORA_INBOX_SPRITE_SLOTS(X, E) X(E, OnlineMark, 0) X(E, OfflineMark, 1) X(E, AdminAvatar, 2)
ENGINE_NAMED_SLOTS(InboxSprite, kInboxSpriteSlots, VELKORA_INBOX_SPRITE_SLOTS)    // sprts

#define VELKORA_INBOX_COLOUR_SLOTS(X, E) X(E, Unread, 0)
ENGINE_NAMED_SLOTS(InboxColour, kInboxColourSlots, VELKORA_INBOX_COLOUR_SLOTS)    // colors
// clang-format on

class InboxControl : public engine::Behaviour {
    ENGINE_COMPONENT(InboxControl)
  public:
    static constexpr float kPopSeconds = 0.1f;
    static constexpr float kScrollSeconds = 0.2f;
    static constexpr int kContentCut = 100;
    static constexpr int kNameCut = 15;
    static constexpr std::size_t kSearchRows = 9;
    static constexpr float kBubbleMaxWidth = 600.0f;
    static constexpr float kFirstPageRowHeight = 295.0f;
    static constexpr float kPageRowExtraHeight = 150.0f;
    static constexpr const char* kAdminName = "Admin";
    static constexpr const char* kOnlineText = "Online";
    static constexpr const char* kOfflineText = "Offline";

    InboxControl() = default;

    void ChangeType(int tab);
    void DoAction(const std::string& action);
    void LoadMessSysFromPage(int direction);
    void Close();
    void CloseFaking();

    int CurrentTab() const { return current_tab_; }
    const std::string& ChatPartner() const { return chat_partner_; }
    std::int64_t OpenConversationId() const { return open_conversation_id_; }
    std::int32_t PrevPage() const { return prev_page_; }
    std::int32_t NextPage() const { return next_page_; }

    void Bind(engine::Binder& b) override;
    void CheckBindings(std::vector<engine::BindingProblem>& problems) const override;

  protected:
    void OnEnable() override;

  private:
    engine::Node* Slot(InboxObject slot) const { return engine::SlotOf(gojs_, slot); }
    engine::InputField* Slot(InboxInput slot) const { return engine::SlotOf(ipfs_, slot); }
    engine::Toggle* Slot(InboxToggle slot) const { return engine::SlotOf(togs_, slot); }
    engine::Button* Slot(InboxButton slot) const { return engine::SlotOf(buttons_, slot); }
    std::string Sprite(InboxSprite slot) const;
    // Gives an unread message's text the unread colour.
    void PaintUnread(engine::Text& text) const;

    void ShowView(InboxObject view);
    void OnTabRows(MailTab tab, core::IncomingPacket& reply);
    void OnFirstSystemPage(core::IncomingPacket& reply);
    void OnSystemPage(core::IncomingPacket& reply);
    void OnConversation(core::IncomingPacket& reply);
    void OnPlayers(core::IncomingPacket& reply);
    void OnLiveMail(core::IncomingPacket& push);

    // Destroys every row of the list.
    void ClearList();
    // A new row of the list: a mail, or a notice.
    MailRowView* NewRow(bool notice);
    void OpenConversation(const std::string& name, std::int64_t peer_id, const std::string& picture,
                          InboxObject from_view);
    // A row was tapped: the picture of its avatar goes with the conversation.
    void OnRowTapped(const engine::Image* avatar, const std::string& name, std::int64_t peer_id, bool live,
                     bool from_search);
    engine::Node* MakeBubble(const std::string& sender, const std::string& content);
    void ScrollConversationToBottom();

    // Layout.
    std::vector<engine::Ref<engine::Node>> gojs_;
    std::vector<engine::Ref<engine::InputField>> ipfs_;
    std::vector<engine::Ref<engine::Text>> txts_;
    std::vector<engine::Ref<engine::Image>> imgs_;
    std::vector<engine::Ref<engine::Toggle>> togs_;
    std::vector<engine::Ref<engine::Button>> buttons_;
    std::vector<engine::Ref<engine::ScrollRect>> scroll_rects_;
    engine::Ref<engine::ScrollRect> scr_;
    engine::Ref<engine::Node> no_results_;
    engine::Ref<engine::RowList> player_rows_;
    engine::Ref<engine::RowList> mail_rows_;
    engine::Ref<engine::RowList> bubbles_;
    std::vector<std::string> sprts_ = {"marker_online", "marker_offline", "avatar_admin"};
    std::vector<std::string> colors_ = {"#FFD54AFF"};

    // State.
    std::string chat_partner_;
    int current_tab_ = -1;
    std::int64_t open_conversation_id_ = 0;
    std::int32_t prev_page_ = -1;
    std::int32_t next_page_ = -1;
};

}  // namespace lobby
