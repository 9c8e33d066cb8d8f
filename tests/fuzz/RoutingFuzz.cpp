// Feeds arbitrary frames from the server to the real client: the shell and
// the lobby as a device starts them, connected to a fake server. Whatever
// the server sends (replies to the start-up questions, the login and the
// post-login requests, standing pushes), the client must route it to the
// lobby's and the shell's own handlers, and log, drop or disconnect, never
// read out of bounds or crash.
//
// Input: byte 0 holds flags (bit 0: sign in first, so the post-login
// requests are waiting; bit 1: answer the start-up questions first); the
// rest is a sequence of frames, each a 2-byte big-endian length and that many
// bytes (the command id, then the body).

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/AppUtils.h"
#include "core/Loom.h"
#include "core/OutgoingPacket.h"
#include "core/SessionData.h"
#include "engine/Log.h"
#include "engine/TestWorld.h"
#include "engine/net/Net.h"
#include "engine/platform/Platform.h"
#include "lobby/LobbyControl.h"
#include "lobby/LobbySettings.h"
#include "shell/RegisterShell.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

constexpr const char* kDocumentUrl = "https://config.example/server-address.txt";
constexpr const char* kLoginPanel = "Shell/Panels/SignInPanels/LoginPanel";

std::vector<std::uint8_t> Reply(const char* command, const std::vector<std::string>& texts) {
    core::OutgoingPacket packet(command);
    packet.WriteCommand();
    packet.WriteByte(0);
    for (const std::string& text : texts) packet.WriteUnicodeString(text);
    return packet.ToBytes();
}

std::vector<std::uint8_t> LoginReply() {
    core::OutgoingPacket packet("LOGIN_EX");
    packet.WriteCommand();
    packet.WriteByte(0);
    packet.WriteInt64(4242);
    packet.WriteString("");
    packet.WriteUnicodeString("");
    packet.WriteUnicodeString("");
    packet.WriteByte(0);
    packet.WriteByte(0);
    packet.WriteByte(0);
    packet.WriteInt32(0);
    return packet.ToBytes();
}

struct Once {
    Once() {
        fuzz::SetUpScreens(shell::RegisterShellComponents, lobby::RegisterLobbyComponents);
        lobby::LobbySettings::ServerAddressUrl = kDocumentUrl;
        lobby::LobbySettings::CountryLookupUrl = "https://geo.example/country";
    }
};

void ResetSession() {
    core::AppUtils::Connection.reset();
    core::AppUtils::Connected = false;
    core::Loom::DiscardPending();
    core::SessionData::ResetForLogout();
    core::SessionData::GameCode.clear();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Once once;
    if (size == 0) return 0;
    ResetSession();
    {
        engine::TestPlatform platform;
        engine::ScopedFakeNet net;
        net->FakeHttp().SetResponse(
            kDocumentUrl,
            engine::FakeHttpResponse::Ok("Velkora\nwss://game.example:8443/ws/gameServer\n"));
        net->FakeHttp().SetResponse("https://geo.example/country",
                                    engine::FakeHttpResponse::Ok("VN\n"));
        engine::TestWorld t;
        t.LoadScene("Main");
        for (int frame = 0; frame < 20 && t->ActiveSceneName() != "Lobby"; ++frame) t.Step();
        t.Step(2);  // the server-address document arrives and the lobby connects
        if (t->ActiveSceneName() != "Lobby" || !net->LastWebSocket()) {
            std::fprintf(stderr, "the lobby did not start (scene %s):\n%s\n",
                         t->ActiveSceneName().c_str(), t.Logs().Text().c_str());
            std::abort();
        }
        engine::FakeWebSocket* socket = net->LastWebSocket();
        socket->PushOpen();
        t.Step(2);

        const std::uint8_t flags = data[0];
        if (flags & 2u) {
            socket->PushMessage(Reply("IP_LOOKUP.URL", {"https://geo.example/country"}));
            socket->PushMessage(Reply("LOST_PWD.URL", {"https://help.example/lost"}));
            t.StepSeconds(1.1);
            socket->PushMessage(Reply("APP.MAINTAIN", {"0", "0", ""}));
            socket->PushMessage(Reply("APP.NEW_VERSION", {"0", "0", "", ""}));
            t.Step();
        }
        if (flags & 1u) {
            t.Click("Lobby/Top/TopBar/GuestButtons/Login");
            t.StepSeconds(0.3);
            t.Type(std::string(kLoginPanel) + "/NameInput", "demo");
            t.Type(std::string(kLoginPanel) + "/PasswordInput", "demo1234");
            t.Click(std::string(kLoginPanel) + "/Login");
            t.Step(2);
            socket->PushMessage(LoginReply());
            t.Step(2);
        }

        std::size_t position = 1;
        while (position + 2 <= size) {
            const std::size_t length = (std::size_t{data[position]} << 8) | data[position + 1];
            position += 2;
            const std::size_t take = std::min(length, size - position);
            socket->PushMessage(std::vector<std::uint8_t>(data + position, data + position + take));
            position += take;
            t.Step();
        }
        // Routines started by the frames (delays, count-ups) run a little.
        t.StepSeconds(0.25);
    }
    ResetSession();
    return 0;
}
