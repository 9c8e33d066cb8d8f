/*
 * Runs a chat panel with three tabs on top of the server's chat and private mail frames. Opening
 * the box and switching tabs both lead to loadChatData, which subscribes and then pulls history
 * pages; replies become rows, while pushed lines arrive through chatMSGRecv and
 * showBroadcastMessage. currentChannel is the shared switch: it picks the history asked for, the
 * live lines shown and the route sendSMG takes. The rows on screen double as paging state, because
 * offsets are counted from the containers' children, so an extra node put there shifts the paging.
 * The private tab keeps parallel vectors of partner ids, names and toggles, and pmPartnerId marks
 * the conversation last asked for.
 */
#include "shell/ChatBox.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>

#include "core/AppUtils.h"
#include "core/OutgoingPacket.h"
#include "core/PrivateMessages.h"
#include "core/ServerConnection.h"
#include "core/SessionData.h"
#include "engine/Binder.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Routine.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RowList.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "shell/ChatManager.h"
#include "shell/ChatRules.h"
#include "shell/LoadingControl.h"
#include "shell/PlayerRow.h"
#include "shell/TableController.h"

namespace shell {

namespace {

// Fallback picture for a partner's dot when chatSpritesList has no entry for it.
const std::string kNoSprite;

constexpr float kHistoryHeightDivisor = 2.5f;
constexpr float kPmHeightDivisor = 2.3f;
constexpr float kLinkExtraHeight = 40.0f;
// Children of the line container that are not lines: the template and a spacer.
constexpr int kLineContainerExtras = 2;

// Sends a frame that expects no reply (chat lines and table messages).
void SendWithoutReply(const core::OutgoingPacket& packet, const char* command) {
    // Without a connection the frame is dropped with a log line, not queued; the command name is
    // passed in just for that line.
    core::ServerConnection* connection = core::AppUtils::Connection.get();
    if (!connection) {
        engine::Log::Warning(std::string("Chat: no connection; ") + command + " not sent");
        return;
    }
    connection->Send(packet.ToBytes(), /*expect_reply=*/false, /*show_waiting=*/false);
}


}  // namespace

// The strings are the names the layout uses for its fields and operations, so a member can be
// renamed freely but its string can't change without the layout.
void ChatBox::Bind(engine::Binder& b) {
    b.List("chatTogList", chatTogList);
    b.List("chatTabLabels", chatTabLabels);
    b.List("chatBotPanelList", chatBotPanelList);
    b.List("chatPanelIpfList", chatPanelIpfList);
    b.Ref("emoticonGrid", emoticonGrid);
    b.List("emoticonButtons", emoticonButtons);
    b.Ref("tableTabControl", tableTabControl);
    b.Ref("quickMessagePanel", quickMessagePanel);
    b.Value("chatSpritesList", chatSpritesList);
    b.Value("colorList", colorList);
    b.List("chatScrollView", chatScrollView);
    b.Ref("lineChatContent", lineChatContent);
    b.Ref("partnerRows", partnerRows);
    b.Ref("lineRows", lineRows);
    b.Ref("pmLineRows", pmLineRows);
    b.Ref("quickMessageRows", quickMessageRows);
    b.Ref("pmElementText", pmElementText);
    b.Operation("showChatBox", &ChatBox::showChatBox);
    b.Operation("sendSMG", &ChatBox::sendSMG);
    b.Operation("showEmoTiconPanel", &ChatBox::showEmoTiconPanel);
    b.Operation("_changeChatTog", &ChatBox::_changeChatTog);
    b.Operation("closeChatPanel", &ChatBox::closeChatPanel);
    b.Operation("chatScrollViewChanged", &ChatBox::chatScrollViewChanged);
    b.Operation("chatPmScrollViewChanged", &ChatBox::chatPmScrollViewChanged);
}

// Collects problems instead of stopping at the first, so one run reports the whole layout. The
// emoticon grid, the table tab control and the quick message panel are not checked here; the code
// tests them for null wherever it uses them.
void ChatBox::CheckBindings(std::vector<engine::BindingProblem>& problems) const {
    auto need = [&problems](bool ok, const std::string& what) {
        if (!ok) problems.push_back({what, "the chat box needs it"});
    };
    engine::CheckNamedSlots("chatTogList", chatTogList, kChatTabSlots, problems);
    engine::CheckNamedSlots("chatTabLabels", chatTabLabels, kChatTabSlots, problems);
    engine::CheckNamedSlots("chatBotPanelList", chatBotPanelList, kChatTabSlots, problems);
    engine::CheckNamedSlots("chatPanelIpfList", chatPanelIpfList, kChatInputSlots, problems);
    engine::CheckNamedSlots("chatScrollView", chatScrollView, kChatScrollSlots, problems);
    engine::CheckNamedValues("colorList", colorList, kChatColourSlots, problems);
    need(emoticonButtons.size() == kEmoticonCount, "emoticonButtons: twenty buttons");
    // Two dots plus twenty pictures make 22 entries, indexes 0 to 21. showEmoTiconPanel and
    // pickEmoticon rely on the pictures starting at index 2.
    need(chatSpritesList.size() == 2 + kEmoticonCount, "chatSpritesList: two dots and twenty pictures");
    need(static_cast<bool>(lineChatContent), "lineChatContent");
    need(static_cast<bool>(pmElementText), "pmElementText");
    need(static_cast<bool>(partnerRows), "partnerRows");
    need(static_cast<bool>(quickMessageRows), "quickMessageRows");
    need(static_cast<bool>(lineRows), "lineRows");
    need(static_cast<bool>(pmLineRows), "pmLineRows");
}

// Reads the panel's own switch and ignores its parents, unlike ScrollToEnd, which asks whether the
// node is active in the whole hierarchy.
bool ChatBox::IsShown() const {
    return GetNode().ActiveSelf();
}

// A missing entry or one that does not parse gives the fallback. Callers pass the colour the label
// or template already has, so a bad colorList leaves the text as it was.
engine::Color ChatBox::Colour(ChatColour colour, engine::Color fallback) const {
    const std::size_t index = engine::SlotIndex(colour);
    if (index >= colorList.size()) return fallback;
    return engine::ParseColor(colorList[index]).value_or(fallback);
}

// The container is not bound by itself; it is whatever node holds the line template. A non-null
// result therefore also means that the template exists.
engine::Node* ChatBox::LineContainer() const {
    engine::Text* line = lineChatContent.Get();
    return line ? line->GetNode().Parent() : nullptr;
}

// ---- opening, tabs ----------------------------------------------------------------

void ChatBox::showChatBox(int channel) {
    if (ChatManager* manager = ChatManager::instance.Get()) manager->OpenChat("chatBox");
    // Text left over from the last time the box was open is dropped, in both inputs.
    for (const auto& input : chatPanelIpfList) {
        if (engine::InputField* field = input.Get()) field->SetText("");
    }
    if (engine::Node* grid = emoticonGrid.Get()) grid->SetActive(false);
    if (engine::Node* quick = quickMessagePanel.Get()) quick->SetActive(false);
    engine::Toggle* table_tab = engine::SlotOf(chatTogList, ChatTab::Table);
    switch (channel) {
        case LoadingControl::CHANNEL_PRIVATE:
            previewToTableList = false;
            selectChatTab(1);
            break;
        case LoadingControl::CHANNEL_TABLE:
            if (table_tab) {
                table_tab->GetNode().SetActive(true);
                // On the table channel the table tab can be pressed; on the general channel it
                // stays visible but is locked, since the box was opened away from a table.
                table_tab->SetInteractable(true);
            }
            selectChatTab(2);
            previewToTableList = false;
            rebuildQuickMessages();
            // Needed when the table tab was already the current one: _changeChatTog then returns
            // early, and the panel hidden at the top of this method would stay hidden.
            if (engine::Node* quick = quickMessagePanel.Get()) quick->SetActive(true);
            break;
        case LoadingControl::CHANNEL_GENERAL:
            if (table_tab) {
                table_tab->GetNode().SetActive(true);
                table_tab->SetInteractable(false);
            }
            selectChatTab(0);
            previewToTableList = true;
            break;
        default: break;
    }
    // Switching the tab normally loads the channel through _changeChatTog, which leaves
    // currentChannel equal to channel. This covers the case where the tab did not change: on a
    // first opening on general chat, currentChatTab is already 0 while currentChannel is still -1,
    // so the load happens here.
    if (channel != currentChannel) loadChatData(channel, false);
}

// Paints the labels, shows the panel if it is hidden, then switches the toggle on. The labels are
// painted here as well as in _changeChatTog because that one does nothing when the tab is already
// current.
void ChatBox::selectChatTab(int tab) {
    for (std::size_t i = 0; i < chatTogList.size(); ++i) {
        const bool on = static_cast<int>(i) == tab;
        if (i < chatTabLabels.size()) {
            if (engine::Text* label = chatTabLabels[i].Get()) {
                label->SetColor(Colour(on ? ChatColour::Highlight : ChatColour::Other, label->Color()));
            }
        }
    }
    if (!IsShown()) {
        GetNode().SetActive(true);
        // A box that was hidden opens at the newest line; one already in view keeps its scroll
        // position.
        if (engine::ScrollRect* list = engine::SlotOf(chatScrollView, ChatScroll::Lines)) {
            list->SetNormalizedPosition({0, 0});
        }
    }
    // The tabs are one toggle group: switching one on switches the others
    // off, and runs _changeChatTog through the toggle's layout listener.
    if (tab >= 0 && static_cast<std::size_t>(tab) < chatTogList.size()) {
        if (engine::Toggle* toggle = chatTogList[static_cast<std::size_t>(tab)].Get()) {
            toggle->SetIsOn(true);
        }
    }
}

void ChatBox::_changeChatTog(int tab) {
    // Choosing the current tab again must not reload it, since loadChatData on the current channel
    // would fetch another page of older lines.
    if (tab == currentChatTab || tab < 0 || static_cast<std::size_t>(tab) >= chatTogList.size()) return;
    engine::Toggle* toggle = chatTogList[static_cast<std::size_t>(tab)].Get();
    // The listener also runs for the toggle being switched off. Going from tab 0 to tab 2 can call
    // this for both; just the one that is now on may go further.
    if (!toggle || !toggle->IsOn()) return;
    const auto bar = [this](int index) -> engine::Node* {
        return static_cast<std::size_t>(index) < chatBotPanelList.size()
                   ? chatBotPanelList[static_cast<std::size_t>(index)].Get()
                   : nullptr;
    };
    const auto label = [this](int index) -> engine::Text* {
        return static_cast<std::size_t>(index) < chatTabLabels.size()
                   ? chatTabLabels[static_cast<std::size_t>(index)].Get()
                   : nullptr;
    };
    // The old bar and label are reset while currentChatTab still holds the previous tab, so the
    // assignment has to come after them.
    if (engine::Node* previous = bar(currentChatTab)) previous->SetActive(false);
    if (engine::Text* text = label(currentChatTab)) text->SetColor(Colour(ChatColour::Other, text->Color()));
    currentChatTab = tab;
    if (engine::Text* text = label(tab)) text->SetColor(Colour(ChatColour::Highlight, text->Color()));
    if (engine::Node* next = bar(tab)) next->SetActive(true);
    // Both table panels are hidden first for any tab, and case 2 shows them again.
    if (engine::Node* control = tableTabControl.Get()) control->SetActive(false);
    if (engine::Node* quick = quickMessagePanel.Get()) quick->SetActive(false);
    switch (tab) {
        case 2:
            loadChatData(LoadingControl::CHANNEL_TABLE, false);
            if (engine::Node* control = tableTabControl.Get()) control->SetActive(true);
            if (engine::Node* quick = quickMessagePanel.Get()) quick->SetActive(true);
            break;
        case 1:
            loadChatData(LoadingControl::CHANNEL_PRIVATE, false);
            // loadChatData returns for the private channel without setting currentChannel, so it
            // is set here. sendSMG needs it to route to sendPrivate, and on the way back to
            // general or table chat the difference makes loadChatData subscribe afresh.
            currentChannel = LoadingControl::CHANNEL_PRIVATE;
            break;
        default: loadChatData(LoadingControl::CHANNEL_GENERAL, false); break;
    }
}

void ChatBox::closeChatPanel() {
    // Hides the panel and keeps channel, tab and rows. Reopening on the same channel therefore
    // shows the old lines without a new load.
    GetNode().SetActive(false);
}

// ---- general and table history ----------------------------------------------------

void ChatBox::loadChatData(int channel, bool preview) {
    // Private messages have no page in the line list: this branch subscribes, asks for the
    // partners and leaves currentChannel and the preview flag alone.
    if (channel == LoadingControl::CHANNEL_PRIVATE) {
        // Answered by its status alone: the answer ends the wait.
        core::Request(*this, core::PmSubscribeRequest(), [](ChatBox&, core::IncomingPacket&) {});
        loadPmPartners();
        return;
    }
    // The argument can switch the preview on but not off; passing false leaves the flag as
    // showChatBox last set it.
    if (preview) previewToTableList = true;
    // A repeated call for the current channel means "more": it asks for the next older page
    // instead of subscribing again.
    if (channel == currentChannel) {
        loadChatHistoryPage(false);
        return;
    }
    // Set before the request goes out, because the reply's handler asks for history by
    // currentChannel and not by the channel given here. If the channel has changed by then, the
    // page asked for is that of the newer one.
    currentChannel = channel;
    core::OutgoingPacket subscribe("CHAT.SUBS");
    subscribe.WriteCommand();
    subscribe.WriteByte(channel);
    subscribe.WriteInt64(0);
    core::Request(*this, subscribe,
                  [](ChatBox& box, core::IncomingPacket&) { box.loadChatHistoryPage(true); });
}

// With `first` the page starts at offset 0 and replaces the rows; otherwise the offset is the
// number of lines on screen. With 22 children in the container, 2 are the template and the spacer,
// so the next page starts at 20. Live lines count too, as they are children like the rest.
void ChatBox::loadChatHistoryPage(bool first) {
    int offset = 0;
    if (!first) {
        const engine::Node* container = LineContainer();
        offset = container ? static_cast<int>(container->ChildCount()) - kLineContainerExtras : 0;
        // A container with fewer than two children would give a negative offset.
        offset = std::max(offset, 0);
    }
    // No more history is asked for once 100 lines are on screen.
    if (offset >= kMaxChatLines) return;
    core::Request(*this, chat::HistoryRequest(currentChannel, offset),
                  [first](ChatBox& box, core::IncomingPacket& reply) { box.onHistory(reply, first); });
}

void ChatBox::onHistory(core::IncomingPacket& reply, bool first) {
    // Read whole before anything changes: a broken reply leaves the box as it was.
    const std::optional<std::vector<chat::HistoryLine>> rows = chat::ReadHistory(reply);
    if (!rows) return;
    std::vector<std::string> lines;
    std::vector<std::string> preview;
    for (std::size_t i = 0; i < rows->size(); ++i) {
        const chat::HistoryLine& row = (*rows)[i];
        // Rows with neither sender nor text are skipped, but they still count towards the three
        // preview rows: if the second row is blank, the preview gets two lines.
        if (row.sender.empty() && row.text.empty()) continue;
        lines.push_back(chat::PlainLine(row.sender, row.text));
        if (i < 3) preview.push_back(lines.back());
    }
    // The history is replaced, not extended: it holds the page just read, and rebuildChatLines
    // relies on that to add that page's rows and no others.
    chatHistory = std::move(lines);
    chatPreviewLines = std::move(preview);
    if (previewToTableList) refreshTableListPreview();
    rebuildChatLines(first);
}

// Adds a row for each entry of chatHistory. A first page clears the old rows; a later page is
// added above those already there.
void ChatBox::rebuildChatLines(bool first) {
    engine::Text* line_template = lineChatContent.Get();
    engine::Node* container = LineContainer();
    if (!line_template || !container) return;
    if (first) {
        if (engine::RowList* rows = lineRows.Get()) rows->Clear();
    }
    // The entries are finished display lines, not raw sender names, so the player's name is
    // escaped before it is matched against them.
    const std::string own = engine::EscapeUntrustedText(core::SessionData::UserName);
    const int template_index = line_template->GetNode().SiblingIndex();
    for (const std::string& entry : chatHistory) {
        engine::Color colour = line_template->Color();
        switch (chat::HistoryLineColour(entry, own)) {
            case chat::LineColour::Own: colour = Colour(ChatColour::Own, colour); break;
            case chat::LineColour::Highlight: colour = Colour(ChatColour::Highlight, colour); break;
            case chat::LineColour::Template: break;
        }
        engine::Node* line = NewLine(entry, colour);
        if (!line) continue;
        // Each row goes directly under the template and pushes the earlier ones down. Entries C,
        // B, A, newest first, end up as A, B, C from top to bottom, and an older page lands above
        // the lines already shown. The template's index stays valid throughout because rows are
        // inserted after it.
        line->SetSiblingIndex(template_index + 1);
    }
    ScrollToEnd(0);
}

// Returns null when there is no row list or it gives no row. The new row's place is left to the
// caller: under the template for history, last for live lines.
engine::Node* ChatBox::NewLine(const std::string& text, engine::Color colour) {
    engine::RowList* rows = lineRows.Get();
    engine::Text* label = rows ? rows->AddRow<engine::Text>() : nullptr;
    if (!label) return nullptr;
    engine::Node* line = &label->GetNode();
    line->SetName("Line");
    label->SetText(text);
    label->SetColor(colour);
    // Measured after the text is set, since the preferred height depends on it.
    const float height = chat::LineHeight(label->PreferredHeight(), kHistoryHeightDivisor);
    engine::LayoutElement* element = line->GetComponent<engine::LayoutElement>();
    // An element that is already on the row is reused, so the row ends up with a single minimum
    // height.
    if (!element) element = line->AddComponent<engine::LayoutElement>();
    element->SetMinHeight(height);
    line->SetActive(true);
    return line;
}

// Adds a live line at the bottom, and does nothing while the box is hidden; chatMSGRecv has by
// then stored its line in chatHistory.
void ChatBox::appendChatLine(const std::string& line, bool own) {
    if (!IsShown()) return;
    engine::Node* container = LineContainer();
    // The limit is compared with the child count, template and spacer included, so live lines stop
    // at 98 rows where paging counts the lines alone.
    if (!container || static_cast<int>(container->ChildCount()) >= kMaxChatLines) return;
    engine::Text* line_template = lineChatContent.Get();
    // line_template needs no null check, because LineContainer has just found its parent.
    engine::Node* added = NewLine(line, own ? Colour(ChatColour::Own, line_template->Color()) : line_template->Color());
    if (!added) return;
    added->SetName("LiveLine");
    added->SetAsLastSibling();
    ScrollToEnd(0);
}

void ChatBox::refreshTableListPreview() {
    TablePreview.Call(chat::PreviewText(chatPreviewLines));
}

// Stores a pushed line at the front, where the newest entry belongs, whatever channel is open; it
// gets a row just when its channel is the current one.
void ChatBox::chatMSGRecv(int channel, const std::string& sender, const std::string& text) {
    const std::string line = chat::PlainLine(sender, text);
    // The oldest entry makes way, so the length stays the same: C, B, A becomes D, C, B when D
    // arrives. An empty history grows to one entry.
    if (!chatHistory.empty()) chatHistory.pop_back();
    chatHistory.insert(chatHistory.begin(), line);
    if (previewToTableList) refreshTableListPreview();
    if (channel == currentChannel) appendChatLine(line, sender == core::SessionData::UserName);
}

void ChatBox::chatScrollViewChanged() {
    engine::ScrollRect* list = engine::SlotOf(chatScrollView, ChatScroll::Lines);
    engine::Node* content = list ? list->Content() : nullptr;
    // A content position of 5 or less means the list is at its top, which is the cue for older
    // lines: 3 asks for a page, 40 does not.
    if (!content || content->AnchoredPosition().y > 5.0f) return;
    loadChatHistoryPage(false);
}

void ChatBox::ScrollToEnd(float height) {
    // A box out of view starts no routine; selectChatTab scrolls to the end itself when it shows
    // the panel again.
    if (!GetNode().ActiveInHierarchy()) return;
    StartRoutine(ScrollToEndLater(height));
}

engine::Routine ChatBox::ScrollToEndLater(float height) {
    // Waits for the end of the frame so that rows added during it are part of the content before
    // the list jumps to its end.
    co_await engine::EndOfFrame();
    engine::ScrollRect* list = engine::SlotOf(chatScrollView, ChatScroll::Lines);
    if (!list) co_return;
    if (!list) co_return;
    list->SetNormalizedPosition({0, 0});
    if (height > 0) {
        if (engine::Node* content = list->Content()) {
            content->SetAnchoredPosition(content->AnchoredPosition() + engine::Vec2{0, 2 * height});
        }
    }
}

// ---- table chat -------------------------------------------------------------------

void ChatBox::showBroadcastMessage(int type, const std::string& sender, const std::string& text,
                                   const std::string& emoticon, int channel) {
    // The line list and the bubbles are independent: the line is added if the box is on this
    // channel, even where the game code is unknown and no bubble can follow.
    if (channel == currentChannel) {
        appendChatLine(chat::PlainLine(sender, text), sender == core::SessionData::UserName);
    }
    const std::optional<int> index = chat::GameIndexOf(core::SessionData::GameCode);
    if (!index) return;
    if (type == LoadingControl::TYPE_QUICK_MESSAGE) {
        TableControllers::ShowChatPanels(core::SessionData::GameCode, sender, text, "", std::nullopt);
    } else if (type == LoadingControl::TYPE_EMOTICON) {
        // The search starts past the two dots. An empty code matches nothing, and a code without a
        // picture in the list shows no bubble.
        for (std::size_t i = engine::SlotIndex(ChatSprite::FirstEmoticon); i < chatSpritesList.size(); ++i) {
            if (chat::EmoticonCode(chatSpritesList[i]) == emoticon && !emoticon.empty()) {
                TableControllers::ShowChatPanels(core::SessionData::GameCode, sender, text, emoticon,
                                                 chatSpritesList[i]);
                return;
            }
        }
    }
}

void ChatBox::rebuildQuickMessages() {
    engine::RowList* rows = quickMessageRows.Get();
    if (!rows) return;
    // Cleared before the game is looked up, so an unknown game leaves an empty list and not the
    // messages of the previous one.
    rows->Clear();
    const std::optional<int> index = chat::GameIndexOf(core::SessionData::GameCode);
    if (!index) return;
    for (const std::string& message : chat::QuickMessages(*index)) {
        engine::CellsRow* view = rows->AddRow<engine::CellsRow>();
        if (!view) break;
        engine::Node* row = &view->GetNode();
        row->SetName(message);
        if (engine::Text* label = view->Cell(0)) label->SetText(message);
        if (engine::Button* button = row->GetComponent<engine::Button>()) {
            engine::Ref<ChatBox> self(this);
            // The listener holds a Ref and its own copy of the message. The Ref is checked on each
            // click, since the row could be pressed when the box is gone, and the loop's message
            // does not outlive this call's loop.
            button->OnClick().AddListener([self, message] {
                ChatBox* box = self.Get();
                if (!box) return;
                if (engine::InputField* input = engine::SlotOf(box->chatPanelIpfList, ChatInput::Line)) {
                    // The message goes through the text input because sendSMG(0) reads it from
                    // there; it gets the same length check as typed text and is sent on the
                    // current channel.
                    input->SetText(message);
                }
                box->GetNode().SetActive(false);
                box->sendSMG(0);
            });
        }
        row->SetActive(true);
    }
}

// Works as a switch: an open grid is closed, a closed one is filled and opened.
void ChatBox::showEmoTiconPanel() {
    engine::Node* grid = emoticonGrid.Get();
    if (!grid) return;
    if (grid->ActiveSelf()) {
        grid->SetActive(false);
        return;
    }
    for (std::size_t i = 0; i < emoticonButtons.size(); ++i) {
        engine::Button* button = emoticonButtons[i].Get();
        if (!button) continue;
        // Emoticon numbers run from 1 and pictures start at index 2, so the picture is at number +
        // 1. The first button has number 1 and picture 2, the twentieth number 20 and picture 21.
        const int number = static_cast<int>(i) + 1;
        if (static_cast<std::size_t>(number + 1) < chatSpritesList.size()) {
            if (engine::Image* image = button->GetNode().GetComponent<engine::Image>()) {
                image->SetSprite(chatSpritesList[static_cast<std::size_t>(number + 1)]);
            }
        }
        // This runs at each opening of the grid; without the removal a button would gather
        // listeners and send its emoticon several times per click.
        button->OnClick().RemoveAllListeners();
        engine::Ref<ChatBox> self(this);
        button->OnClick().AddListener([self, number] {
            if (ChatBox* box = self.Get()) box->pickEmoticon(number);
        });
    }
    grid->SetActive(true);
}

void ChatBox::pickEmoticon(int number) {
    const std::size_t picture = static_cast<std::size_t>(number) + 1;
    if (picture >= chatSpritesList.size()) return;
    // The code has to be stored before sendSMG runs, as that call takes no emoticon and reads
    // selectedEmoticon. Off the table channel nothing is sent, yet the box still closes.
    selectedEmoticon = chat::EmoticonCode(chatSpritesList[picture]);
    sendSMG(kSendEmoticon);
    closeChatPanel();
}

// ---- sending ----------------------------------------------------------------------

void ChatBox::sendSMG(int index) {
    // The index picks the input to read, while currentChannel picks the route. kSendEmoticon is
    // 100, far outside the two input indexes, and leaves input null; the code below must not touch
    // input on that path.
    const bool emoticon = index == kSendEmoticon;
    engine::InputField* input = nullptr;
    if (!emoticon) {
        if (index < 0 || static_cast<std::size_t>(index) >= chatPanelIpfList.size()) return;
        input = chatPanelIpfList[static_cast<std::size_t>(index)].Get();
        if (!input) return;
        // The input checked is the one whose text goes out.
        switch (chat::CheckTyped(input->GetText())) {
            case chat::TypedText::Empty: return;
            case chat::TypedText::TooLong: core::AppUtils::ShowMessage(chat::kTooLongText, false); return;
            case chat::TypedText::Fits: break;
        }
    }
    if (currentChannel == LoadingControl::CHANNEL_TABLE) {
        if (emoticon && selectedEmoticon.empty()) return;
        core::OutgoingPacket packet("BROADCAST");
        packet.WriteCommand();
        packet.WriteUnicodeString(emoticon ? selectedEmoticon : input->GetText());
        // An emoticon's code travels in both string fields. A quick message has its text in the
        // first and an empty second one, and the type byte tells the two apart.
        packet.WriteString(emoticon ? selectedEmoticon : "");
        packet.WriteByte(emoticon ? LoadingControl::TYPE_EMOTICON : LoadingControl::TYPE_QUICK_MESSAGE);
        SendWithoutReply(packet, "BROADCAST");
        // Picking an emoticon also clears a half-typed line. For text from input 0 this and the
        // next statement clear the same field.
        if (engine::InputField* first = engine::SlotOf(chatPanelIpfList, ChatInput::Line)) first->SetText("");
        if (input) input->SetText("");
        return;
    }
    // Emoticons exist on the table channel alone. Past this point input is known to be non-null.
    if (emoticon) return;
    if (currentChannel == LoadingControl::CHANNEL_PRIVATE) {
        // The input is not cleared here; sendPrivate does that when the reply comes, so the text
        // stays in place until then.
        sendPrivate(input->GetText());
        return;
    }
    SendWithoutReply(chat::LineRequest(input->GetText(), currentChannel), "CHAT.SEND");
    input->SetText("");
}

// ---- private tab ------------------------------------------------------------------

void ChatBox::loadPmPartners() {
    if (engine::RowList* rows = partnerRows.Get()) rows->Clear();
    // The three vectors share one index and are cleared together. Until the reply refills them
    // sendPrivate finds no partner and shows kNoPartnerText, even though pmPartnerId keeps its old
    // value.
    pmPartnerIds.clear();
    pmPartnerNames.clear();
    pmPartnerToggles.clear();
    core::Request(*this, core::MailListRequest(core::MailTab::Inbox, 1, 0, kPmPageSize),
                  &ChatBox::onPartners);
}

void ChatBox::onPartners(core::IncomingPacket& reply) {
    const std::optional<std::vector<core::MailRow>> partners = core::ReadMailRows(reply);
    if (!partners) return;
    engine::RowList* rows = partnerRows.Get();
    if (!rows) return;
    pmPartnerIds.clear();
    pmPartnerNames.clear();
    pmPartnerToggles.clear();
    for (const core::MailRow& partner : *partners) {
        // The inbox lists mails, so one partner can come up several times; the first mail wins.
        // Peers 7, 9, 7 give the ids 7, 9 at positions 0 and 1.
        if (std::find(pmPartnerIds.begin(), pmPartnerIds.end(), partner.peer_id) != pmPartnerIds.end()) continue;
        PlayerRow* view = rows->AddRow<PlayerRow>();
        if (!view) break;
        engine::Node* row = &view->GetNode();
        row->SetName(engine::EscapeRichText(partner.sender));
        view->Show(partner.sender, partner.online,
                   engine::ValueAt(chatSpritesList, partner.online ? ChatSprite::OnlineDot : ChatSprite::OfflineDot,
                                   kNoSprite));
        StartRoutine(view->LoadAvatar(core::AppUtils::AvatarUrl(partner.avatar_text, partner.avatar)));
        engine::Toggle* toggle = row->GetComponent<engine::Toggle>();
        // Taken before the id is added, so it is this partner's index in all three vectors.
        const std::size_t position = pmPartnerIds.size();
        pmPartnerIds.push_back(partner.peer_id);
        pmPartnerNames.push_back(partner.sender);
        // Added even when the row has no toggle, because skipping it would shift the later toggles
        // away from their ids and names.
        pmPartnerToggles.emplace_back(toggle);
        if (toggle) {
            engine::Ref<ChatBox> self(this);
            const std::int64_t id = partner.peer_id;
            toggle->OnValueChanged().AddListener([self, position, id](bool) {
                if (ChatBox* box = self.Get()) box->selectPmPartner(position, id);
            });
        }
        row->SetActive(true);
    }
    if (!pmPartnerToggles.empty()) {
        // Switched on silently and then selected by a direct call, so the first conversation is
        // loaded once and not a second time through the listener. The toggle must be on first,
        // since selectPmPartner ignores one that is off.
        if (engine::Toggle* first = pmPartnerToggles[0].Get()) first->SetIsOnWithoutNotify(true);
        selectPmPartner(0, pmPartnerIds[0]);
    }
}

void ChatBox::selectPmPartner(std::size_t position, std::int64_t id) {
    if (position >= pmPartnerToggles.size()) return;
    engine::Toggle* chosen = pmPartnerToggles[position].Get();
    // Listeners also fire when a toggle goes off; those calls end here.
    if (!chosen || !chosen->IsOn()) return;
    for (std::size_t i = 0; i < pmPartnerToggles.size(); ++i) {
        engine::Toggle* toggle = pmPartnerToggles[i].Get();
        if (!toggle) continue;
        if (i != position) {
            // Switched off without notice, so that the other rows' listeners do not run in the
            // middle of this selection.
            toggle->SetIsOnWithoutNotify(false);
            toggle->SetInteractable(true);
        }
    }
    // The chosen row is locked so that a second tap can neither switch it off nor load it again;
    // the loop above unlocks it once another partner is chosen.
    chosen->SetInteractable(false);
    // The rows go before the page is asked for, because loadPmMessagesPage takes its offset from
    // the lines in the container. The new conversation would otherwise start part-way through.
    if (engine::RowList* rows = pmLineRows.Get()) rows->Clear();
    loadPmMessagesPage(id);
    if (engine::ScrollRect* view = engine::SlotOf(chatScrollView, ChatScroll::Conversation)) {
        view->SetNormalizedPosition({0, 0});
    }
}

void ChatBox::loadPmMessagesPage(std::int64_t id) {
    engine::Text* line_template = pmElementText.Get();
    const engine::Node* container = line_template ? line_template->GetNode().Parent() : nullptr;
    // One child is the template, so 16 children mean 15 lines shown and the next page starts at
    // offset 15. Unlike the general list, no spacer is subtracted.
    const int shown = container ? static_cast<int>(container->ChildCount()) - 1 : 0;
    if (shown > kMaxPmLines) return;
    // From here on this partner is the target of sendPrivate and of further paging.
    pmPartnerId = id;
    core::Request(*this, core::ConversationRequest(id, std::max(shown, 0), kPmPageSize),
                  &ChatBox::onPmMessages);
}

void ChatBox::onPmMessages(core::IncomingPacket& reply) {
    const std::optional<std::vector<core::ConversationLine>> rows = core::ReadConversation(reply);
    if (!rows) return;
    // Each line is put at the top, so the first one in the reply ends up lowest: 3, 2, 1 is shown
    // as 1, 2, 3, above what was there.
    for (const core::ConversationLine& row : *rows) addPmLine(row.sender, row.content, true);
}

// Builds one row of the conversation, placed under the template for history or at the bottom for a
// message just sent.
void ChatBox::addPmLine(const std::string& sender, const std::string& text, bool on_top) {
    engine::Text* line_template = pmElementText.Get();
    engine::RowList* rows = pmLineRows.Get();
    engine::Text* label = line_template && rows ? rows->AddRow<engine::Text>() : nullptr;
    // A label exists only if the template does too, which is why line_template is used below
    // without another check.
    if (!label) return;
    engine::Node* line = &label->GetNode();
    line->SetName("Message");
    const std::string shown = core::AppUtils::StripTags(text);
    label->SetText(chat::PlainLine(sender, shown));
    label->SetColor(Colour(sender == core::SessionData::UserName ? ChatColour::Own : ChatColour::Other,
                           label->Color()));
    float height = chat::LineHeight(label->PreferredHeight(), kPmHeightDivisor);
    // Looks at the text after tags are stripped, and adds the extra height once however many links
    // the message holds.
    if (shown.find("http") != std::string::npos) height += kLinkExtraHeight;
    engine::LayoutElement* element = line->GetComponent<engine::LayoutElement>();
    if (!element) element = line->AddComponent<engine::LayoutElement>();
    element->SetMinHeight(height);
    if (on_top) {
        line->SetSiblingIndex(line_template->GetNode().SiblingIndex() + 1);
    } else {
        line->SetAsLastSibling();
    }
    line->SetActive(true);
}

void ChatBox::chatPmScrollViewChanged() {
    engine::ScrollRect* view = engine::SlotOf(chatScrollView, ChatScroll::Conversation);
    engine::Node* content = view ? view->Content() : nullptr;
    // pmPartnerId is -1 until a conversation has been asked for, and before that there is nothing
    // to page.
    if (!content || content->AnchoredPosition().y > 5.0f || pmPartnerId < 0) return;
    loadPmMessagesPage(pmPartnerId);
}

void ChatBox::sendPrivate(const std::string& text) {
    // The message is addressed by name while the selection is kept as an id, so the id's position
    // is used to look up the name in the parallel vector.
    const auto at = std::find(pmPartnerIds.begin(), pmPartnerIds.end(), pmPartnerId);
    if (at == pmPartnerIds.end()) {
        core::AppUtils::ShowMessage(kNoPartnerText, false);
        return;
    }
    const std::string partner = pmPartnerNames[static_cast<std::size_t>(at - pmPartnerIds.begin())];
    // The text is captured by copy because the reply comes after the caller's string may have
    // changed or gone. The handler then clears the input and adds the player's own line at the
    // bottom.
    core::Request(*this, core::SendMailRequest(partner, text), [text](ChatBox& box, core::IncomingPacket&) {
        if (engine::InputField* input = engine::SlotOf(box.chatPanelIpfList, ChatInput::Private)) input->SetText("");
        box.addPmLine(core::SessionData::UserName, text, false);
    });
}

}  // namespace shell
