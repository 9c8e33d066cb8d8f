/*
 * Builds the rows of a chat list from two sources: history pages the server returns and live lines
 * handed on by a hook. OnEnable resets the panel, registers for live lines and asks for the first
 * page. Both sources create rows through AddRow, place them at opposite ends of the list and then
 * restart one shared delayed scroll. DoAction does the reverse work: it drops the registration on
 * closing and sends what was typed.
 */
#include "lobby/ChatControl.h"

#include <utility>

#include "core/AppUtils.h"
#include "core/OutgoingPacket.h"
#include "core/ServerConnection.h"
#include "core/SessionData.h"
#include "engine/Binder.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "lobby/LobbyHooks.h"
#include "shell/ChatRules.h"
#include "shell/LoadingControl.h"

namespace lobby {

namespace {

constexpr float kScrollDelaySeconds = 0.25f;

}  // namespace

void ChatControl::Bind(engine::Binder& b) {
    b.Ref("ipf", ipf);
    b.Ref("txt", txt);
    b.Ref("scr", scr);
    b.Operation("Show", &ChatControl::Show);
    b.Operation("DoAction", &ChatControl::DoAction);
    // These are the two strings DoAction compares against; a new action has to be added in both
    // places.
    b.Verbs("DoAction", {"Close", "Send"});
    b.Operation("ScrollChange", &ChatControl::ScrollChange);
}

void ChatControl::Show() {
    // Without a user name nothing opens, neither the shell's chat state nor the panel.
    if (core::SessionData::UserName.empty()) return;
    if (shell::LoadingControl* shell = shell::LoadingControl::instance.Get()) shell->OpenChat();
    GetNode().SetActive(true);
}

void ChatControl::OnEnable() {
    if (engine::ScrollRect* list = scr.Get()) list->SetVerticalNormalizedPosition(0);
    rows.clear();
    if (engine::InputField* input = ipf.Get()) input->SetText("");
    // LoadHistory puts this count into its request, so it must be back at zero before the call
    // below.
    loadedCount = 0;
    // The callback holds a Ref rather than the bare pointer, so a line that arrives after the
    // panel is gone does nothing. Assigning here also replaces the registration of an earlier
    // showing.
    world_lines_ = LobbyHooks::WorldChatLine.Register(
        [self = engine::Ref<ChatControl>(this)](const std::string& sender, const std::string& text) {
            if (ChatControl* panel = self.Get()) panel->OnWorldLine(sender, text);
        });
    LoadHistory(true);
}

void ChatControl::LoadHistory(bool clear) {
    core::Request(*this, shell::chat::HistoryRequest(shell::LoadingControl::CHANNEL_GENERAL, loadedCount),
                  [clear](ChatControl& panel, core::IncomingPacket& reply) {
        panel.OnLoadReply(reply, clear);
    });
    // Counts lines asked for, not lines received: a short or unreadable page moves it on by a full
    // page too.
    loadedCount += shell::chat::kHistoryPageLines;
}

void ChatControl::OnLoadReply(core::IncomingPacket& reply, bool clear) {
    // Read whole first: a broken page leaves the panel as it was.
    const std::optional<std::vector<shell::chat::HistoryLine>> read = shell::chat::ReadHistory(reply);
    if (!read) return;
    const std::vector<shell::chat::HistoryLine>& lines = *read;
    engine::Text* row_template = txt.Get();
    if (!row_template) return;
    engine::Node& template_node = row_template->GetNode();
    // Clearing comes before the test for an empty page, so an empty first page still empties the
    // list. Rows that live lines added while the request was out go as well. Children with the
    // template's own name stay.
    if (clear && template_node.Parent()) {
        for (const auto& child : template_node.Parent()->Children()) {
            if (child.get() != &template_node && child->Name() != template_node.Name()) {
                engine::Destroy(child.get());
            }
        }
        rows.clear();
    }
    if (lines.empty()) return;
    // Newest first on the wire: each older row goes on top.
    for (const shell::chat::HistoryLine& line : lines) {
        // Lines C, B, A on the wire end up as A, B, C from top to bottom.
        if (engine::Node* row = AddRow(line.sender, line.text)) row->SetAsFirstSibling();
    }
    RestartScroll();
}

void ChatControl::OnWorldLine(const std::string& sender, const std::string& text) {
    // A line that comes while the panel is hidden is dropped; the next OnEnable loads the history
    // afresh.
    if (!GetNode().ActiveSelf()) return;
    if (engine::Node* row = AddRow(sender, text)) row->SetAsLastSibling();
    RestartScroll();
}

// Returns the row without choosing its place among its siblings, which is the caller's task, or
// null when the template is gone.
engine::Node* ChatControl::AddRow(const std::string& sender, const std::string& text) {
    engine::Text* row_template = txt.Get();
    if (!row_template) return nullptr;
    if (static_cast<int>(rows.size()) >= kMaxRows) {
        engine::Destroy(rows.front().Get());
        rows.erase(rows.begin());
    }
    engine::Node* row = row_template->GetNode().Clone();
    // OnLoadReply spares children that carry the template's name, so a row needs another name to
    // be cleared.
    row->SetName("Row");
    row->GetComponent<engine::Text>()->SetText(
        shell::chat::WorldRow(sender, text, core::SessionData::UserName));
    row->SetActive(true);
    rows.emplace_back(row);
    return row;
}

void ChatControl::RestartScroll() {
    // Stopping the pending scroll first leaves one at a time: lines at 0.0 s and 0.1 s give a
    // single scroll at about 0.35 s.
    StopRoutine(scrollRoutine);
    if (GetNode().ActiveInHierarchy()) scrollRoutine = StartRoutine(ScrollToBottom());
}

engine::Routine ChatControl::ScrollToBottom() {
    co_await engine::WaitSeconds(kScrollDelaySeconds);
    // The list is looked up after the wait, since it may have gone meanwhile. Position 0 is the
    // bottom.
    if (engine::ScrollRect* list = scr.Get()) list->SetVerticalNormalizedPosition(0);
}

void ChatControl::DoAction(const std::string& action) {
    if (action == "Close") {
        world_lines_ = {};
        GetNode().SetActive(false);
        if (shell::LoadingControl* shell = shell::LoadingControl::instance.Get()) {
            shell->CloseChat();
            if (core::SessionData::LuckyEventOpen) {
                shell::SetShellSlotShown(shell::ShellObject::LuckyEventButton, true);
            }
        }
        return;
    }
    if (action != "Send") return;
    engine::InputField* input = ipf.Get();
    if (!input) return;
    // Refused text stays in the field, so a line that is too long can be shortened and sent again.
    switch (shell::chat::CheckTyped(input->GetText())) {
        case shell::chat::TypedText::Empty: return;
        case shell::chat::TypedText::TooLong:
            core::AppUtils::ShowMessage(shell::chat::kTooLongText, false);
            return;
        case shell::chat::TypedText::Fits: break;
    }
    core::ServerConnection* connection = core::AppUtils::Connection.get();
    if (!connection) return;
    // The server answers a chat line with nothing: it goes without a wait.
    connection->Send(
        shell::chat::LineRequest(input->GetText(), shell::LoadingControl::CHANNEL_GENERAL).ToBytes(),
        /*expect_reply=*/false, /*show_waiting=*/false);
    // Reached only after the line was handed to the connection; without one the text is kept. No
    // row is added here: the player's own line appears when it comes back as a live line or in a
    // history page.
    input->SetText("");
}

}  // namespace lobby
