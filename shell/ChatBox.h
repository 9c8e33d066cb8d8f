#pragma once

// ChatBox: the shell's chat box, a panel of the shell (prefab "ChatBox") and
// so present in every scene. The table list and the chess waiting room open
// it on the general channel, the tables on the table channel, through
// LoadingControl::showChatBox. Three tabs: 0 general chat, 1 private
// messages (one partner at a time), 2 table chat with the game's quick
// messages and emoticons.
//
// It also routes table chat to the table screens (showBroadcastMessage: a
// bubble over the sender's seat), keeps the general history that the table
// list previews in three lines, and takes the general lines the lobby's
// standing CHAT.MSG handler hands on (chatMSGRecv).
//
// Sending puts nothing on screen: the player's own line shows when the
// server sends it back. A private message is the exception: it goes as
// PM.CREATE to the selected partner and shows once the server accepts it.
// Typed texts are checked before they go out (empty sends nothing; too long
// for the wire says so); lines from other players are shown as plain text.
//
// Layout fields: "chatTogList" (3 tab toggles), "chatTabLabels" (their 3
// labels), "chatBotPanelList" (3 bottom bars), "chatPanelIpfList" (0 the
// general and table input, 1 the private input), "emoticonGrid",
// "emoticonButtons" (20 buttons), "tableTabControl", "quickMessagePanel",
// "chatSpritesList" (0 online dot, 1 offline dot, 2 to 21 the emoticon
// pictures "ico_emo_<code>"), "colorList" (0 selected tab and admin lines,
// 1 other tabs and partners' messages, 2 the player's own lines),
// "chatScrollView" (0 the line list, 1 the conversation), "lineChatContent"
// (the line template), "partnerRows" (the partners' RowList, each row a
// Toggle with a PlayerRow), "lineRows" and "pmLineRows" (the RowLists of the
// chat lines and of the private lines, copies of "lineChatContent" and
// "pmElementText"), "quickMessageRows" (a RowList of CellsRow buttons),
// "pmElementText" (the private line template). The line container holds the
// template and one spacer besides the lines.

#include <cstdint>
#include <string>
#include <vector>

#include "core/IncomingPacket.h"
#include "engine/Component.h"
#include "engine/Hook.h"
#include "engine/Math.h"
#include "engine/NamedSlots.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {
class Binder;
class Button;
class InputField;
class Node;
class RowList;
class ScrollRect;
class Text;
class Toggle;
}  // namespace engine

namespace shell {

// The entries of the chat box's layout lists, by name.
// clang-format off
#define VELKORA_CHAT_TAB_SLOTS(X, E) X(E, General, 0) X(E, Private, 1) X(E, Table, 2)
ENGINE_NAMED_SLOTS(ChatTab, kChatTabSlots, VELKORA_CHAT_TAB_SLOTS)            // toggles, labels, bars
#define VELKORA_CHAT_INPUT_SLOTS(X, E) X(E, Line, 0) X(E, Private, 1)
ENGINE_NAMED_SLOTS(ChatInput, kChatInputSlots, VELKORA_CHAT_INPUT_SLOTS)      // chatPanelIpfList
#define VELKORA_CHAT_SCROLL_SLOTS(X, E) X(E, Lines, 0) X(E, Conversation, 1)
ENGINE_NAMED_SLOTS(ChatScroll, kChatScrollSlots, VELKORA_CHAT_SCROLL_SLOTS)   // chatScrollView
#define VELKORA_CHAT_COLOUR_SLOTS(X, E) X(E, Highlight, 0) X(E, Other, 1) X(E, Own, 2)
ENGINE_NAMED_SLOTS(ChatColour, kChatColourSlots, VELKORA_CHAT_COLOUR_SLOTS)   // colorList
#define VELKORA_CHAT_SPRITE_SLOTS(X, E) X(E, OnlineDot, 0) X(E, OfflineDot, 1) X(E, FirstEmoticon, 2)
ENGINE_NAMED_SLOTS(ChatSprite, kChatSpriteSlots, VELKORA_CHAT_SPRITE_SLOTS)   // chatSpritesList
// clang-format on

class ChatBox final : public engine::Behaviour {
    ENGINE_COMPONENT(ChatBox)
  public:
    static constexpr int kMaxChatLines = 100;
    static constexpr int kPmPageSize = 15;
    static constexpr int kMaxPmLines = 90;
    static constexpr int kEmoticonCount = 20;
    // sendSMG's index that sends the picked emoticon instead of text.
    static constexpr int kSendEmoticon = 100;
    // Shown when a private message has no partner to go to.
    static constexpr const char* kNoPartnerText = "Hãy chọn người để nhắn tin.";

    // The table list's general-chat preview (three lines, oldest first),
    // for the table list while it is shown.
    static inline engine::Hook<const std::string&> TablePreview;

    // Opens the box on a channel (general, private or table).
    void showChatBox(int channel);
    // Loads a channel: subscribes when it is not the current one, else the
    // next history page. `preview` keeps the table list's preview fed.
    void loadChatData(int channel, bool preview);
    // Sends the text of input `index`, or the picked emoticon for 100.
    void sendSMG(int index);
    void showEmoTiconPanel();
    // A tab toggle changed (its index as the layout's argument).
    void _changeChatTog(int tab);
    void closeChatPanel();
    void chatScrollViewChanged();
    void chatPmScrollViewChanged();
    // A new general-chat line.
    void chatMSGRecv(int channel, const std::string& sender, const std::string& text);
    // A table chat message (emoticon or quick message) from the BROADCAST push.
    void showBroadcastMessage(int type, const std::string& sender, const std::string& text,
                              const std::string& emoticon, int channel);

    int CurrentChannel() const { return currentChannel; }
    int CurrentTab() const { return currentChatTab; }
    bool PreviewToTableList() const { return previewToTableList; }
    const std::vector<std::string>& History() const { return chatHistory; }
    const std::vector<std::string>& PreviewLines() const { return chatPreviewLines; }
    std::int64_t PartnerId() const { return pmPartnerId; }

    void Bind(engine::Binder& b) override;
    void CheckBindings(std::vector<engine::BindingProblem>& problems) const override;

  private:
    void selectChatTab(int tab);
    void loadChatHistoryPage(bool first);
    void onHistory(core::IncomingPacket& reply, bool first);
    void rebuildChatLines(bool first);
    void appendChatLine(const std::string& line, bool own);
    void refreshTableListPreview();
    void rebuildQuickMessages();
    void pickEmoticon(int number);
    void loadPmPartners();
    void onPartners(core::IncomingPacket& reply);
    void selectPmPartner(std::size_t position, std::int64_t id);
    void loadPmMessagesPage(std::int64_t id);
    void onPmMessages(core::IncomingPacket& reply);
    void sendPrivate(const std::string& text);
    void addPmLine(const std::string& sender, const std::string& text, bool on_top);
    engine::Node* LineContainer() const;
    engine::Node* NewLine(const std::string& text, engine::Color colour);
    engine::Color Colour(ChatColour colour, engine::Color fallback) const;
    void ScrollToEnd(float height);
    engine::Routine ScrollToEndLater(float height);
    bool IsShown() const;

    // The layout.
    std::vector<engine::Ref<engine::Toggle>> chatTogList;
    std::vector<engine::Ref<engine::Text>> chatTabLabels;
    std::vector<engine::Ref<engine::Node>> chatBotPanelList;
    std::vector<engine::Ref<engine::InputField>> chatPanelIpfList;
    engine::Ref<engine::Node> emoticonGrid;
    std::vector<engine::Ref<engine::Button>> emoticonButtons;
    engine::Ref<engine::Node> tableTabControl;
    engine::Ref<engine::Node> quickMessagePanel;
    std::vector<std::string> chatSpritesList;
    std::vector<std::string> colorList;
    std::vector<engine::Ref<engine::ScrollRect>> chatScrollView;
    engine::Ref<engine::Text> lineChatContent;
    engine::Ref<engine::RowList> partnerRows;
    engine::Ref<engine::RowList> lineRows;
    engine::Ref<engine::RowList> pmLineRows;
    engine::Ref<engine::RowList> quickMessageRows;
    engine::Ref<engine::Text> pmElementText;

    // Chat state.
    int currentChannel = -1;
    bool previewToTableList = true;
    std::vector<std::string> chatHistory;
    std::vector<std::string> chatPreviewLines;
    int currentChatTab = 0;
    std::string selectedEmoticon;
    std::vector<std::int64_t> pmPartnerIds;
    std::vector<std::string> pmPartnerNames;
    std::vector<engine::Ref<engine::Toggle>> pmPartnerToggles;
    std::int64_t pmPartnerId = -1;
};

}  // namespace shell
