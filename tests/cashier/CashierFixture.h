#pragma once

// The cashier's test fixture: the shell started at "Main" (with a stand-in
// lobby scene), the cashier's panels that "Loading" places in the shell, and the
// one server connection over the engine's fake WebSocket. The test plays the
// server: it reads the frames the panels send and answers them.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "cashier/CashierKit.h"
#include "cashier/RegisterCashier.h"
#include "core/IncomingPacket.h"
#include "core/OutgoingPacket.h"
#include "engine/Node.h"
#include "engine/net/Net.h"
#include "engine/ui/RowList.h"
#include "engine/ui/Text.h"
#include "tests/core/WireFields.h"
#include "tests/shell/ShellFixture.h"

namespace cashier::test {

// A reply frame: the command id, the status (0 unless given), then the
// fields written into it, by the tests' one field writer (tests/core/WireFields.h).
class Reply : public core::test::FieldWriter<Reply> {
  public:
    explicit Reply(const char* command, int status = 0) { bytes_ = core::test::Fields().Reply(command, status); }
    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
};

// The text `index` of a row in tree order (inactive ones included); null
// past its last.
inline engine::Text* TextAt(engine::Node* row, std::size_t index) {
    if (!row) return nullptr;
    const std::vector<engine::Text*> texts = row->GetComponentsInChildren<engine::Text>(true);
    return index < texts.size() ? texts[index] : nullptr;
}

// A refusal: status 1 and the server's text.
inline Reply Refusal(const char* command, const std::string& text) {
    Reply reply(command, 1);
    reply.Unicode(text);
    return reply;
}

// The screen under the panels: records the closes it is told of.
class RecordingHost : public engine::Component, public CashierHost {
    ENGINE_COMPONENT(RecordingHost)
  public:
    RecordingHost() = default;
    std::vector<CashierPanel> closed;
    void OnCashierClosed(CashierPanel panel) override { closed.push_back(panel); }
};

class CashierTest : public shell::ShellTest {
  protected:
    static constexpr const char* kMessage = "Shell/Dialogs/ErrorDialog/Message";

    CashierTest() {
        RegisterCashierComponents(engine::ComponentRegistry::Global());
        shell::InstallLobbyStandIn(t, shell::Cashier::Real);
    }

    // The shell, the cashier's panels and an open connection.
    void Start() {
        StartClient();
        socket = ConnectFake(net);
        core::SessionData::LoggedIn = true;
        ASSERT_NE(t.Find("Shell/Panels/CashierPanels"), nullptr) << t.Logs().Text();
        t.Step();
    }

    std::vector<core::IncomingPacket> SentOf(const char* command) {
        std::vector<core::IncomingPacket> frames;
        const auto id = static_cast<std::uint16_t>(core::OutgoingPacket(command).CommandId());
        for (const auto& bytes : socket->Sent()) {
            core::IncomingPacket packet(bytes);
            if (packet.CommandId() == id) frames.push_back(packet);
        }
        return frames;
    }
    int CountSent(const char* command) { return static_cast<int>(SentOf(command).size()); }
    core::IncomingPacket LastSent(const char* command) {
        std::vector<core::IncomingPacket> frames = SentOf(command);
        if (frames.empty()) {
            ADD_FAILURE() << command << " was not sent";
            return core::IncomingPacket(std::vector<std::uint8_t>{0, 0});
        }
        return frames.back();
    }

    void Answer(const Reply& reply, int frames = 2) { Answer(reply.Bytes(), frames); }
    // A whole frame a codec wrote (core/PlayerSearch.h's reply, say).
    void Answer(const std::vector<std::uint8_t>& frame, int frames = 2) {
        socket->PushMessage(frame);
        t.Step(frames);
    }

    // The live copies beside a list's template, in order.
    std::vector<engine::Node*> Copies(const std::string& template_path) {
        engine::Node* tpl = t.Find(template_path);
        // A list of copies is the RowList on the template's parent: its rows.
        if (auto* rows = tpl->Parent()->GetComponent<engine::RowList>(); rows && rows->Template() == tpl) {
            return rows->Rows();
        }
        std::vector<engine::Node*> copies;
        for (const auto& child : tpl->Parent()->Children()) {
            if (child->Name() != tpl->Name() && !child->IsDestroyPending()) copies.push_back(child.get());
        }
        return copies;
    }

    std::string Message() { return t.GetText(kMessage); }
    bool MessageShown() { return t.IsActive("Shell/Dialogs/ErrorDialog"); }
    void CloseMessage() {
        shell::LoadingControl::instance->showErrorPanel(false);
        t.StepSeconds(0.3);
    }

    engine::ScopedFakeNet net;
    engine::FakeWebSocket* socket = nullptr;
};

}  // namespace cashier::test
