// Feeds arbitrary frames to the socket client's routing, and through it to
// the reply and push handlers that read them the way screens do (pot lists,
// history, glory and paytable rows, the current-path reply of "NotInRoom").
// Whatever the server sends, the client must route, log, drop or disconnect,
// and never read out of bounds.
//
// Input: byte 0 chooses which requests wait for a reply (one bit each);
// the rest is a sequence of frames, each a length byte and that many bytes.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/Loom.h"
#include "core/MiniGameList.h"
#include "core/OutgoingPacket.h"
#include "core/SessionData.h"
#include "core/ShellHooks.h"
#include "core/SocketClient.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/net/Net.h"

namespace {

using core::IncomingPacket;

class Starter : public engine::Behaviour {
    ENGINE_COMPONENT(Starter)
};

std::vector<std::uint8_t> Command(const char* name) {
    core::OutgoingPacket packet(name);
    packet.WriteCommand();
    return packet.ToBytes();
}

// The pot list every pot handler reads: Byte count, then per game a Unicode
// code, Byte n and n pairs of Int32.
void ReadPotList(IncomingPacket& packet) {
    const std::int32_t games = packet.ReadByte();
    for (std::int32_t g = 0; g < games; ++g) {
        packet.ReadUnicodeString();
        const std::int32_t pairs = packet.ReadByte();
        for (std::int32_t p = 0; p < pairs; ++p) {
            packet.ReadInt32();
            packet.ReadInt32();
        }
    }
}

// Requests that may wait for a reply, each with the handler a screen gives it.
struct Request {
    const char* command;
    core::SocketClient::Handler handler;
};

const std::vector<Request>& Requests() {
    static const std::vector<Request> requests = {
        {"LOGIN",
         [](IncomingPacket& reply) {
             core::SessionData::UserId = reply.ReadInt64();
             reply.ReadUnicodeString();
         }},
        {"XBOX.GET_INFO",
         [](IncomingPacket& reply) {
             const std::int32_t rows = reply.ReadByte();
             for (std::int32_t i = 0; i < rows; ++i) core::BxbPaytableRow::Read(reply);
         }},
        {"EGYPT.GET_HISTORY",
         [](IncomingPacket& reply) {
             const std::int32_t rows = reply.ReadByte();
             for (std::int32_t i = 0; i < rows; ++i) core::SlotHistoryRow::Read(reply);
         }},
        {"EGYPT.GLORY_BOARD",
         [](IncomingPacket& reply) {
             const auto entries = reply.ReadStringList();
             core::SlotGloryRow::ParseAll(entries);
             core::BxbGloryRow::ParseAll(entries);
         }},
        {"XBOX.START",
         [](IncomingPacket& reply) {
             const std::int32_t rows = reply.ReadByte();
             for (std::int32_t i = 0; i < rows; ++i) core::BxbHistoryRow::Read(reply);
         }},
        {"MINIGAME.GET_POT_ALL", [](IncomingPacket& reply) { ReadPotList(reply); }},
        {"CHAT.LOAD", nullptr},
        {"PLAYER_PROFILE",
         [](IncomingPacket& reply) {
             reply.ReadString();
             reply.ReadUnicode(true);
             reply.ReadByte(true);
             reply.ReadInt16();
         }},
    };
    return requests;
}

// A screen's standing push handlers.
void SubscribePushes(core::SocketClient& client) {
    client.Subscribe(
        Command("BALANCE_CHANGED"),
        [](IncomingPacket& push) {
            push.ReadInt32();
            core::SessionData::UpdateBalance("chip", push.ReadInt64());
            core::SessionData::UpdateBalance("man", push.ReadInt64());
        },
        "");
    client.Subscribe(
        Command("MINIGAME.POT_CHANGED"),
        [](IncomingPacket& push) {
            push.ReadByte();
            const std::vector<std::uint8_t> rest = push.CloneRemaining();
            core::SessionData::RaiseBetPickPotChanged(IncomingPacket(rest));
            core::SessionData::RaiseZombiePotChanged(IncomingPacket(rest));
        },
        "");
    client.Subscribe(
        Command("CHAT.MSG"),
        [](IncomingPacket& push) {
            push.ReadByteList();
            push.ReadStringList();
        },
        "");
    client.Subscribe(
        Command("GAME.EXIT"),
        [](IncomingPacket& push) {
            push.ReadByte();
            const std::int64_t value = push.ReadInt64();
            core::SessionData::RaiseGameExit(push.ReadUnicodeString(), value);
        },
        "");
}

struct Harness {
    Harness() {
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        core::ShellHooks::Install(&shell);
        starter = world.CreateNode("Screen")->AddComponent<Starter>();
        core::Loom::Initialize();
        core::SessionData::AddBetPickPotChangedHandler([] {
            if (auto& packet = core::SessionData::BetPickPotChangedPacket) ReadPotList(*packet);
        });
        core::SessionData::AddZombiePotChangedHandler([] {
            if (auto& packet = core::SessionData::ZombiePotChangedPacket) ReadPotList(*packet);
        });
        core::SessionData::AddGameExitHandler([](const std::string&, std::int64_t) {});
        core::SessionData::AddBalanceChangedHandler([](const std::string&) {});
    }

    engine::ScopedFakeNet net;
    engine::World world;
    core::ShellHooks shell;  // the no-shell defaults; their log lines go nowhere
    Starter* starter = nullptr;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Harness harness;
    if (size == 0) return 0;

    // A fresh connection per input, so that every input is judged alone.
    core::SocketClient client("wss://fuzz.example/ws/gameServer");
    SubscribePushes(client);
    harness.starter->StartRoutine(client.Connect());
    harness.net->LastWebSocket()->PushOpen();
    harness.world.StepFrames(1);

    const std::uint8_t waiting = data[0];
    const auto& requests = Requests();
    for (std::size_t i = 0; i < requests.size(); ++i) {
        if (waiting & (1u << i)) {
            client.Send(Command(requests[i].command), requests[i].handler, true,
                        (waiting & 1u) != 0);
        }
    }

    std::size_t position = 1;
    while (position < size) {
        const std::size_t length = data[position++];
        const std::size_t take = std::min(length, size - position);
        client.OnMessage(std::vector<std::uint8_t>(data + position, data + position + take));
        position += take;
    }
    // Runs the queued steps: handlers, error texts, the path request.
    harness.world.StepFrames(1);
    return 0;
}
