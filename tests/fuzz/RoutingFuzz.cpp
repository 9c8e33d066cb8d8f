// Feeds arbitrary frames from the server to the real client: the shell and
// the lobby as a device starts them, connected to a fake server. Whatever
// the server sends (replies to the start-up questions, the login and the
// post-login requests, standing pushes), the client must route it to the
// lobby's and the shell's own handlers, and log, drop or disconnect, never
// read out of bounds or crash.
//
// Input: byte 0 holds flags (bit 0: sign in first, so the post-login
// requests are waiting and the signed-in pushes have their handlers; bit 1:
// answer the start-up questions first); the rest is a sequence of frames,
// each a 2-byte big-endian length and that many bytes (the command id, then
// the body).

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "tests/fuzz/ClientSession.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool registered = (fuzz::ClientSession::RegisterComponents(), true);
    (void)registered;
    if (size == 0) return 0;
    fuzz::ClientSession session;
    const std::uint8_t flags = data[0];
    if (flags & 2u) session.AnswerStartUp();
    if (flags & 1u) session.SignIn();

    std::size_t position = 1;
    while (position + 2 <= size) {
        const std::size_t length = (std::size_t{data[position]} << 8) | data[position + 1];
        position += 2;
        const std::size_t take = std::min(length, size - position);
        session.Deliver(std::vector<std::uint8_t>(data + position, data + position + take));
        position += take;
    }
    // Routines started by the frames (delays, count-ups) run a little.
    session.World().StepSeconds(0.25);
    return 0;
}
