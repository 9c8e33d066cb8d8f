// Cost of building and reading typical frames: a Tai Xiu bet, a chat line,
// a login reply, and the mini-game pot push that the lobby hands to every
// pot listener.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bench/BenchFrames.h"
#include "core/IncomingPacket.h"
#include "core/OutgoingPacket.h"

namespace {

using bench::LoginReplyFrame;
using core::IncomingPacket;
using core::OutgoingPacket;

std::vector<std::uint8_t> BetFrame() {
    OutgoingPacket packet("TAIXIU.BET");
    packet.WriteCommand();
    packet.WriteByte(1);
    packet.WriteInt64(5'000'000);
    return packet.ToBytes();
}

std::vector<std::uint8_t> ChatFrame() {
    OutgoingPacket packet("CHAT.SEND");
    packet.WriteCommand();
    packet.WriteByte(1);
    packet.WriteUnicodeString("Cao thủ Mậu Binh đây, solo đê. Vào bàn 12 nhé ae!");
    return packet.ToBytes();
}

// Ten games with four bet levels each, the size of a real pot push.
std::vector<std::uint8_t> PotPushFrame() {
    const char* codes[] = {"thor_lightning", "12congiap", "wild",     "timkhobau", "hurong", "bee",
                           "minipoker",      "caothap",   "daptrung", "vongquay"};
    OutgoingPacket packet("MINIGAME.POT_CHANGED");
    packet.WriteCommand();
    packet.WriteByte(0);
    packet.WriteByte(10);
    for (const char* code : codes) {
        packet.WriteUnicodeString(code);
        packet.WriteByte(4);
        for (int level = 0; level < 4; ++level) {
            packet.WriteInt32(100 * (level + 1));
            packet.WriteInt32(1'000'000 * (level + 1));
        }
    }
    return packet.ToBytes();
}

// A reply listing many texts (a friend list, a table list): the cost grows
// with the number of texts, not with its square.
void BM_EncodeTextList(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        OutgoingPacket packet("CHAT.SEND");
        packet.WriteCommand();
        packet.WriteInt16(count);
        for (int i = 0; i < count; ++i) packet.WriteUnicodeString("người chơi số 1234");
        benchmark::DoNotOptimize(packet.ToBytes());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_EncodeTextList)->Arg(1024)->Arg(8192)->Arg(32767)->Complexity(benchmark::oN);

void BM_EncodeBet(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(BetFrame());
}
BENCHMARK(BM_EncodeBet);

void BM_EncodeChatLine(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(ChatFrame());
}
BENCHMARK(BM_EncodeChatLine);

void BM_EncodeLoginReply(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(LoginReplyFrame());
}
BENCHMARK(BM_EncodeLoginReply);

void BM_DecodeChatLine(benchmark::State& state) {
    const auto frame = ChatFrame();
    for (auto _ : state) {
        IncomingPacket packet(frame);
        benchmark::DoNotOptimize(packet.ReadByte());
        benchmark::DoNotOptimize(packet.ReadUnicodeString());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(frame.size()));
}
BENCHMARK(BM_DecodeChatLine);

void BM_DecodeLoginReply(benchmark::State& state) {
    const auto frame = LoginReplyFrame();
    for (auto _ : state) {
        IncomingPacket packet(frame);
        packet.ReadByte();
        benchmark::DoNotOptimize(packet.ReadInt64());
        benchmark::DoNotOptimize(packet.ReadString());
        benchmark::DoNotOptimize(packet.ReadUnicodeString());
        benchmark::DoNotOptimize(packet.ReadInt64());
        benchmark::DoNotOptimize(packet.ReadInt64());
        benchmark::DoNotOptimize(packet.ReadString());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(frame.size()));
}
BENCHMARK(BM_DecodeLoginReply);

// The lobby's fan-out: one copy of the pot list per pot event, each read in
// full by its listener.
void BM_DecodePotPushFanOut(benchmark::State& state) {
    const auto frame = PotPushFrame();
    const int listeners = static_cast<int>(state.range(0));
    for (auto _ : state) {
        IncomingPacket push(frame);
        push.ReadByte();
        const auto rest = push.CloneRemaining();
        std::int64_t total = 0;
        for (int i = 0; i < listeners; ++i) {
            IncomingPacket pots(rest);
            const int games = pots.ReadByte();
            for (int g = 0; g < games; ++g) {
                benchmark::DoNotOptimize(pots.ReadUnicodeString());
                const int pairs = pots.ReadByte();
                for (int p = 0; p < pairs; ++p) {
                    pots.ReadInt32();
                    total += pots.ReadInt32();
                }
            }
        }
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_DecodePotPushFanOut)->Arg(1)->Arg(10);

}  // namespace
