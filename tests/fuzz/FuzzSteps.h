#pragma once

// A player and a server taking turns, read from a fuzzer's input: the one
// input format of the targets that drive a whole screen. Each step starts
// with a byte whose value modulo 5 says what it is:
//
//   0  frame  a 2-byte big-endian length and that many bytes (the command id,
//             then the body), delivered through the latest fake socket (a tap
//             may have made a new connection), its inbox and the connection's
//             routing, as a server frame is
//   1  wait   one byte n: n + 1 frames of the fixed clock
//   2  tap    one byte i: a tap at the centre of the i-th node (modulo their
//             number) that a tap reaches and that handles pointers
//   3  drag   bytes i, dx, dy: a drag from the i-th draggable node by
//             (dx, dy) * 4 canvas units (signed)
//   4  type   byte i, byte n, n bytes: a tap into the i-th input field and
//             the text typed (as well-formed UTF-8, as a keyboard gives it);
//             bit 3 of the step's first byte also submits it
//
// A run steps at most kFrameBudget frames in all (half a minute of the fixed
// clock), so no input runs long.
// make-seeds.py writes the same format (its `steps` helpers).

#include <cstddef>
#include <cstdint>

namespace engine {
class FakeNet;
class TestWorld;
}  // namespace engine

namespace fuzz {

inline constexpr int kFrameBudget = 1800;

void PlaySteps(engine::TestWorld& world, engine::FakeNet& net, const std::uint8_t* data,
               std::size_t size);

}  // namespace fuzz
