#pragma once

// What the tests of the server link share: a world whose frames drain the
// main-thread queue, the engine's fake network, the recording shell seam and
// a screen component to run connect sequences on.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/AppUtils.h"
#include "core/Loom.h"
#include "core/OutgoingPacket.h"
#include "core/SessionData.h"
#include "core/ShellHooks.h"
#include "tests/core/RecordingShellHooks.h"
#include "core/SocketClient.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/net/Net.h"

namespace core::test {

// A screen that starts routines, as the lobby does.
class Screen : public engine::Behaviour {
    ENGINE_COMPONENT(Screen)
};

// A frame as the server sends it: the command's id, then `body`.
inline std::vector<std::uint8_t> ServerFrame(const char* command,
                                             const std::vector<std::uint8_t>& body = {}) {
    OutgoingPacket packet(command);
    packet.WriteCommand();
    std::vector<std::uint8_t> frame = packet.ToBytes();
    frame.insert(frame.end(), body.begin(), body.end());
    return frame;
}

// A command-only packet, the way screens name a command.
inline std::vector<std::uint8_t> Command(const char* command) {
    return ServerFrame(command);
}

// A failed reply: status byte 1 and the server's text.
inline std::vector<std::uint8_t> ErrorReply(const char* command, const std::string& text,
                                            std::int32_t status = 1) {
    OutgoingPacket packet(command);
    packet.WriteCommand();
    packet.WriteByte(status);
    packet.WriteUnicodeString(text);
    return packet.ToBytes();
}

class LinkTest : public ::testing::Test {
  protected:
    LinkTest() {
        Loom::DiscardPending();
        SessionData::WaitingCommandKey.clear();
        AppUtils::Connected = false;
        screen_ = world_.CreateNode("Screen")->AddComponent<Screen>();
    }

    ~LinkTest() override {
        AppUtils::Connection.reset();
        AppUtils::Connected = false;
        SessionData::WaitingCommandKey.clear();
        Loom::DiscardPending();
    }

    // A client connected through the fake network, as the lobby makes one.
    std::unique_ptr<SocketClient> ConnectedClient() {
        auto client = std::make_unique<SocketClient>("wss://game.example:8443/ws/gameServer");
        AppUtils::Connected = true;
        screen_->StartRoutine(client->Connect([this] { ++connected_calls_; }));
        socket_ = net_->LastWebSocket();
        socket_->PushOpen();
        Step();
        return client;
    }

    void Step(int frames = 1) { world_.StepFrames(frames); }

    float Watchdog() const { return shell_.ReplyWatchdogSeconds(); }

    engine::LogCapture log_;
    engine::ScopedFakeNet net_;
    engine::World world_;
    RecordingShellHooks shell_;
    Screen* screen_ = nullptr;
    engine::FakeWebSocket* socket_ = nullptr;
    int connected_calls_ = 0;
};

}  // namespace core::test
