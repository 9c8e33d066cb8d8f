#pragma once

// The lobby's test fixture: the client started at "Main" as on a device, with
// the shell and the lobby scene, the recording platform services and the
// engine's fake network. The test plays the server: it answers the frames the
// lobby sends on the fake WebSocket and pushes frames of its own.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/AppUtils.h"
#include "core/CommandTable.h"
#include "core/IncomingPacket.h"
#include "core/Loom.h"
#include "core/OutgoingPacket.h"
#include "core/SessionData.h"
#include "engine/ComponentRegistry.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/TestWorld.h"
#include "engine/net/Net.h"
#include "engine/platform/Platform.h"
#include "lobby/LobbyControl.h"
#include "lobby/LobbyHooks.h"
#include "lobby/LobbySettings.h"
#include "shell/LoadingControl.h"
#include "shell/RegisterShell.h"
#include "shell/SignInPanels.h"
#include "tests/core/WireFields.h"
#include "tests/shell/CashierStandIn.h"

namespace lobby::test {

inline constexpr const char* kDocumentUrl = "https://config.example/server-address.txt";
inline constexpr const char* kServerAddress = "wss://game.example:8443/ws/gameServer";
inline constexpr const char* kCountryUrl = "https://geo.example/country";

// The server's frames, written by the tests' one frame writer.
using core::test::Frame;
using core::test::Reply;

inline std::uint16_t IdOf(const char* command) {
    return static_cast<std::uint16_t>(core::OutgoingPacket(command).CommandId());
}

class LobbyTest : public ::testing::Test {
  protected:
    LobbyTest() {
        shell::InstallFloatingGameStandIns(t);
        shell::RegisterShellComponents(engine::ComponentRegistry::Global());
        RegisterLobbyComponents(engine::ComponentRegistry::Global());
        engine::Random::Seed(11);
        core::SessionData::ResetForLogout();
        core::SessionData::GameCode.clear();
        core::AppUtils::Connection.reset();
        core::AppUtils::Connected = false;
        core::AppUtils::VerificationShortCode = "8085";
        core::AppUtils::VerificationKeyword = "VK";
        core::Loom::DiscardPending();
        LobbySettings::ServerAddressUrl = kDocumentUrl;
        LobbySettings::CountryLookupUrl = kCountryUrl;
        net->FakeHttp().SetResponse(
            kDocumentUrl,
            engine::FakeHttpResponse::Ok(std::string("Velkora\n") + kServerAddress + "\n"));
        net->FakeHttp().SetResponse(kCountryUrl, engine::FakeHttpResponse::Ok("VN\n"));
    }
    ~LobbyTest() override {
        core::AppUtils::Connection.reset();
        core::AppUtils::Connected = false;
        core::Loom::DiscardPending();
        core::SessionData::ResetForLogout();
    }

    // Starts the client at "Main" and steps until the lobby is shown.
    LobbyControl* StartClient() {
        t.LoadScene("Main");
        for (int frame = 0; frame < 20 && t->ActiveSceneName() != "Lobby"; ++frame) t.Step();
        EXPECT_EQ(t->ActiveSceneName(), "Lobby");
        t.Step(2);
        return LobbyControl::instance.Get();
    }

    // Starts the client and lets it discover and connect to the fake server.
    LobbyControl* StartConnected() {
        LobbyControl* lobby = StartClient();
        Socket()->PushOpen();
        t.Step(2);
        EXPECT_TRUE(core::AppUtils::Connected);
        return lobby;
    }

    // Starts connected and signs account "Demo" (id 10001) in through the
    // lobby, answering the login and the profile; the floating Tai Xiu
    // window a sign-in may open is closed as a player would.
    LobbyControl* StartSignedIn() {
        LobbyControl* lobby = StartConnected();
        AnswerStartUp();
        lobby->DoLogin("Demo", "demo1234", false);
        t.Step(2);
        Push(LoginReply(10001));
        Push(ProfileReply("Demo", 1250000, 0));
        t.StepSeconds(0.5);
        if (t.IsActive("Shell/Windows/TaiXiuWindow")) t.Click("Shell/Windows/TaiXiuWindow/Close");
        return lobby;
    }

    engine::FakeWebSocket* Socket() {
        engine::FakeWebSocket* socket = net->LastWebSocket();
        if (!socket) ADD_FAILURE() << "the lobby made no WebSocket; log:\n" << t.Logs().Text();
        return socket;
    }

    // The frames the lobby sent of one command, oldest first; with `since`,
    // only those after the first `since` frames it sent (SentCount).
    std::vector<core::IncomingPacket> SentOf(const char* command, std::size_t since = 0) {
        std::vector<core::IncomingPacket> frames;
        if (!net->LastWebSocket()) return frames;
        const auto& sent = net->LastWebSocket()->Sent();
        for (std::size_t i = since; i < sent.size(); ++i) {
            core::IncomingPacket packet(sent[i]);
            if (packet.CommandId() == IdOf(command)) frames.push_back(packet);
        }
        return frames;
    }
    std::size_t SentCount() {
        return net->LastWebSocket() ? net->LastWebSocket()->Sent().size() : 0;
    }
    int CountSent(const char* command) { return static_cast<int>(SentOf(command).size()); }
    // The names of every command sent, in order, for the commands named.
    std::vector<std::string> SentNames(const std::vector<std::string>& of) {
        std::vector<std::string> names;
        if (!net->LastWebSocket()) return names;
        for (const auto& bytes : net->LastWebSocket()->Sent()) {
            core::IncomingPacket packet(bytes);
            for (const std::string& name : of) {
                if (packet.CommandId() == IdOf(name.c_str())) names.push_back(name);
            }
        }
        return names;
    }

    // The server's part: a frame delivered at the next frame.
    void Push(const Frame& frame, int frames = 1) { Push(frame.Bytes(), frames); }
    // A frame written by a command's codec.
    void Push(const std::vector<std::uint8_t>& frame, int frames = 1) {
        Socket()->PushMessage(frame);
        t.Step(frames);
    }

    // Answers the start-up questions as a server with nothing to report.
    void AnswerStartUp() {
        Push(Reply("IP_LOOKUP.URL").Unicode(kCountryUrl));
        Push(Reply("LOST_PWD.URL").Unicode("https://help.example/lost"));
        t.StepSeconds(1.1);
        Push(Reply("APP.MAINTAIN").Unicode("0").Unicode("0").Unicode(""));
        Push(Reply("APP.NEW_VERSION").Unicode("0").Unicode("0").Unicode("").Unicode(""));
    }

    // A successful LOGIN_EX reply for player `id` with `unread` mails.
    static Frame LoginReply(std::int64_t id, std::int32_t unread = 0) {
        return Reply("LOGIN_EX")
            .Int64(id)
            .String("")
            .Unicode("")
            .Unicode("")
            .Byte(0)
            .Byte(0)
            .Byte(0)
            .Int32(unread);
    }

    static Frame ProfileReply(const std::string& name, std::int64_t gold, std::int64_t man,
                              const std::string& phone = "0900000000") {
        return Reply("PLAYER_PROFILE")
            .String(name)
            .Unicode(name)
            .String("")
            .Byte(0)
            .String("")
            .Unicode("")
            .Int64(gold)
            .Int64(man)
            .String(phone);
    }

    // A MATCH.HISTORY reply: a row per (id, game), then the game names and
    // codes, each list joined by ",".
    struct HistoryEntry {
        std::int64_t id;
        std::string game;
    };
    static Frame HistoryReply(const std::vector<HistoryEntry>& rows, const std::string& names,
                              const std::string& codes) {
        Frame frame = Reply("MATCH.HISTORY");
        frame.Byte(static_cast<std::int32_t>(rows.size()));
        for (const HistoryEntry& row : rows) {
            frame.Int64(row.id)
                .Unicode("30-12 20:59")
                .Unicode(row.game)
                .Unicode("10,000")
                .Unicode("+5,000")
                .Unicode("1,255,000");
        }
        return frame.Unicode(names).Unicode(codes);
    }
    // The fields of a MATCH.HISTORY request: game, page, first day, last day.
    static std::vector<std::string> HistoryQueryOf(core::IncomingPacket request) {
        std::vector<std::string> fields{request.ReadUnicodeString()};
        fields.push_back(std::to_string(request.ReadByte()));
        fields.push_back(request.ReadUnicodeString());
        fields.push_back(request.ReadUnicodeString());
        return fields;
    }

    shell::LoadingControl* Shell() { return shell::LoadingControl::instance.Get(); }
    shell::SignInPanels* Panels() { return shell::SignInPanels::instance.Get(); }

    engine::TestPlatform platform;
    engine::ScopedFakeNet net;
    engine::TestWorld t;
};

}  // namespace lobby::test
