/*
 * Turns fuzzer bytes into server frames, waits, taps, drags and typing on a running world.
 * PlaySteps reads one step at a time through Reader and lets Pick choose a target from what is on
 * screen at that moment. It ends when the bytes or the frame budget run out. A step's operands are
 * read before its target is looked up, so a missing target does not shift the steps that follow.
 */
#include "tests/fuzz/FuzzSteps.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/TextEncoding.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/TestWorld.h"
#include "engine/net/FakeWebSocket.h"
#include "engine/net/Net.h"
#include "engine/ui/InputField.h"

namespace fuzz {
namespace {

// Reads past the end are harmless: Byte gives 0 and Bytes gives what is left, so a step cut short
// still runs.
class Reader {
  public:
    Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool AtEnd() const { return position_ >= size_; }
    std::uint8_t Byte() { return AtEnd() ? 0 : data_[position_++]; }
    std::vector<std::uint8_t> Bytes(std::size_t count) {
        // `position_` never passes `size_`, so the subtraction cannot wrap. Asking for 300 bytes
        // with 12 left takes 12.
        const std::size_t take = std::min(count, size_ - position_);
        std::vector<std::uint8_t> bytes(data_ + position_, data_ + position_ + take);
        position_ += take;
        return bytes;
    }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t position_ = 0;
};

// Every shown node, parents first, in drawing order.
void CollectShown(engine::Node& node, std::vector<engine::Node*>& out) {
    // Returning here skips the whole subtree, not just this node.
    if (!node.ActiveInHierarchy() || node.IsDestroyPending()) return;
    out.push_back(&node);
    for (const auto& child : node.Children()) CollectShown(*child, out);
}

// The index-th shown node (modulo their number) with a component of kind T,
// or the next one after it that a tap at its centre reaches.
template <typename T>
engine::Node* Pick(engine::TestWorld& world, std::uint8_t index) {
    // Collected afresh on each call, since an earlier step may have created, hidden or destroyed
    // nodes.
    std::vector<engine::Node*> shown;
    for (engine::Node* root : world->Roots()) CollectShown(*root, shown);
    std::vector<engine::Node*> handlers;
    for (engine::Node* node : shown) {
        if (node->GetComponent<T>()) handlers.push_back(node);
    }
    for (std::size_t tried = 0; tried < handlers.size(); ++tried) {
        // With 5 handlers and index 7 the order tried is 2, 3, 4, 0, 1. With no handlers the loop
        // is not entered, so the modulo never divides by zero.
        engine::Node* node = handlers[(index + tried) % handlers.size()];
        if (world->Input().ClickProblem(*node).empty()) return node;
    }
    return nullptr;
}

}  // namespace

void PlaySteps(engine::TestWorld& world, engine::FakeNet& net, const std::uint8_t* data,
               std::size_t size) {
    Reader in(data, size);
    int frames = 0;
    auto step = [&](int count) {
        // With 1700 frames used, a wait of 256 is cut to 100.
        count = std::min(count, kFrameBudget - frames);
        if (count > 0) world.Step(count);
        frames += count;
    };
    while (!in.AtEnd() && frames < kFrameBudget) {
        const std::uint8_t kind = in.Byte();
        switch (kind % 5) {
            case 0: {
                const std::size_t length = (std::size_t{in.Byte()} << 8) | in.Byte();
                std::vector<std::uint8_t> frame = in.Bytes(length);
                if (engine::FakeWebSocket* socket = net.LastWebSocket()) {
                    socket->PushMessage(std::move(frame));
                }
                step(1);
                break;
            }
            case 1:
                step(in.Byte() + 1);
                break;
            case 2: {
                const std::uint8_t index = in.Byte();
                if (engine::Node* node = Pick<engine::PointerHandler>(world, index)) {
                    // The tap is charged to the budget as one frame by hand, because it does not
                    // go through `step`.
                    world.ClickAt(engine::InputSystem::CentreOf(*node));
                    ++frames;
                }
                break;
            }
            case 3: {
                const std::uint8_t index = in.Byte();
                // Bytes from 128 up turn negative: 200 becomes -56, a drag of -224 units.
                const auto dx = static_cast<std::int8_t>(in.Byte());
                const auto dy = static_cast<std::int8_t>(in.Byte());
                if (engine::Node* node = Pick<engine::DragHandler>(world, index)) {
                    const engine::Vec2 from = engine::InputSystem::CentreOf(*node);
                    world.DragOnCanvas(from, from + engine::Vec2{dx * 4.0f, dy * 4.0f});
                    frames += 6;
                }
                break;
            }
            default: {
                const std::uint8_t index = in.Byte();
                const std::vector<std::uint8_t> bytes = in.Bytes(in.Byte());
                // The bytes are arbitrary, so the trip through UTF-16 replaces whatever is not
                // valid text before it is typed.
                const std::string text =
                    core::Utf16ToUtf8(core::Utf8ToUtf16(std::string(bytes.begin(), bytes.end())));
                if (engine::Node* node = Pick<engine::InputField>(world, index)) {
                    // The tap comes first so that the field has the focus when the text arrives.
                    world.ClickAt(engine::InputSystem::CentreOf(*node));
                    world->Input().Type(text);
                    // Both 4 and 9 select this case modulo 5, but only 9 has bit 3 set and
                    // submits.
                    if (kind & 8u) world->Input().Submit();
                    step(1);
                    ++frames;
                }
                break;
            }
        }
    }
}

}  // namespace fuzz
