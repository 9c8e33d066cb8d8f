#pragma once

// The slots' test fixture: the shell and the one connection as the card
// tables' fixture starts them (TableTest over the fake socket, PeerTableTest
// against the local peer), and the slot's scene built from the very bundle
// the peer serves, checked as the lobby checks a download. The test plays the
// server over the fake socket:
//
//   TwentyLineSlot& slot = OpenSlot(Egypt);          // scene "Bird" from egypt-slot.dlc
//   AnswerInfo();                                     // EGYPT.GET_INFO: 100, 500, 1000, 10000
//   Spin();                                           // the spin button, then the request's delay
//   Reply(SpinFrame(slot, {...symbols}, {{0, 1, 3}}, 3500));
//   SettleReels();                                    // the stop sequence

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "core/IncomingPacket.h"
#include "core/OutgoingPacket.h"
#include "core/SessionData.h"
#include "engine/ComponentRegistry.h"
#include "engine/SceneLoader.h"
#include "lobby/GameBundles.h"
#include "minigames/RegisterMiniGames.h"
#include "slots/RegisterSlots.h"
#include "slots/twentyline/TwentyLineSlot.h"
#include "tests/shell/CashierStandIn.h"
#include "tests/tables/PeerTableFixture.h"
#include "tests/tables/TableFixture.h"
#include "tools/peer/Peer.h"

namespace slots::test {

using core::test::Fields;

struct SlotTheme {
    const char* scene;   // "Bird"
    const char* bundle;  // "bird"
    const char* file;    // the peer's bundle file
    const char* prefix;  // "EGYPT"
    const char* code;    // the game code
};
inline constexpr SlotTheme Egypt{"Bird", "bird", "egypt-slot.dlc", "EGYPT", "thor_lightning"};
inline constexpr SlotTheme Goblins{"Chest", "chest", "goblins-slot.dlc", "GOBLINS", "12congiap"};
inline constexpr SlotTheme Fish{"Fish", "fish", "fish-slot.dlc", "69C", "wild"};

// The scene's layout out of the peer's bundle, or a failed test.
inline std::string BundleScene(const SlotTheme& theme) {
    const std::filesystem::path path = peer::ScenarioDir() / "bundles" / theme.file;
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string problem;
    const std::optional<std::string> layout =
        lobby::BundleLayout(*lobby::FindBundleGame(theme.bundle), bytes, &problem);
    EXPECT_TRUE(layout) << path << ": " << problem;
    return layout.value_or("{}");
}

template <typename Base>
class SlotFixture : public Base {
  protected:
    template <typename... Args>
    explicit SlotFixture(Args&&... args) : Base(std::forward<Args>(args)...) {
        RegisterSlotComponents(engine::ComponentRegistry::Global());
        // The floating windows' drag.
        minigames::RegisterMiniGameComponents(engine::ComponentRegistry::Global());
        const std::filesystem::path prefabs = this->t.Loader().AssetsFolder() / "prefabs";
        const std::string bird = BundleScene(Egypt);
        const std::string chest = BundleScene(Goblins);
        const std::string fish = BundleScene(Fish);
        const engine::SceneLoader loader = this->t.Loader();
        this->t->SetSceneBuilder([prefabs, bird, chest, fish, loader](
                                     engine::World& target, const std::string& name,
                                     std::vector<std::unique_ptr<engine::Node>>& roots) {
            engine::LayoutLoader layouts(target, prefabs);
            // The lobby's slot machine zone: the Egypt casino-game client.
            if (name == "SlotMachineScene") return layouts.BuildScene(loader.ScenePath(name), roots);
            if (name == "Bird") return layouts.BuildSceneFromText(bird, "egypt-slot.dlc", roots);
            if (name == "Chest")
                return layouts.BuildSceneFromText(chest, "goblins-slot.dlc", roots);
            if (name == "Fish") return layouts.BuildSceneFromText(fish, "fish-slot.dlc", roots);
            if (name == "Loading") {
                // The slots' own floating windows are real; the other games stand in.
                return layouts.BuildSceneFromText(
                    shell::LoadingWithStandIns(shell::CashierPlace::StandIn, {"OneLineWindow"}),
                    "loading stand-in", roots);
            }
            return layouts.BuildSceneFromText(
                R"({"roots": [{"name": ")" + name + R"(", "components": [{"type": "Image"}]}]})",
                "stand-in", roots);
        });
        core::SessionData::DisplayName = "Người chơi demo";
    }

    std::string Path(const std::string& part) const {
        return std::string(theme_.scene) + "/" + part;
    }
    std::string Command(const char* name) const { return std::string(theme_.prefix) + "." + name; }

    // Every body the client sent of `command`, each read behind its id.
    std::vector<core::IncomingPacket> SentOf(const std::string& command) const {
        std::vector<core::IncomingPacket> bodies;
        const std::uint16_t id = core::OutgoingPacket(command).CommandId();
        for (const auto& bytes : SentFrames()) {
            core::IncomingPacket packet(bytes);
            if (packet.CommandId() == id) bodies.push_back(packet);
        }
        return bodies;
    }
    std::size_t CountSent(const std::string& command) const { return SentOf(command).size(); }

    // A START reply.
    std::vector<std::uint8_t> SpinFrame(const std::vector<int>& symbols,
                                        const std::vector<kit::WinLine>& lines = {},
                                        std::int32_t won = 0, int bonus = 0, bool big = false,
                                        bool jackpot = false, std::int32_t free_left = 0) const {
        Fields fields;
        fields.Byte(static_cast<std::int32_t>(symbols.size()));
        for (const int symbol : symbols) fields.Byte(symbol);
        fields.Byte(static_cast<std::int32_t>(lines.size()));
        for (const kit::WinLine& line : lines)
            fields.Byte(line.line).Byte(line.symbol).Byte(line.extra);
        fields.Int32(won)
            .Byte(0)
            .Byte(bonus)
            .Byte(big ? 1 : 0)
            .Byte(jackpot ? 1 : 0)
            .Int32(free_left)
            .Byte(0);
        return fields.Reply(Command("START").c_str());
    }

    // What the client sent, frame by frame.
    virtual std::vector<std::vector<std::uint8_t>> SentFrames() const = 0;

    SlotTheme theme_ = Egypt;
};

// The slot over the fake socket.
class SlotTest : public SlotFixture<tables::test::TableTest> {
  protected:
    TwentyLineSlot& OpenSlot(const SlotTheme& theme) {
        theme_ = theme;
        StartShellAndLink();
        t.LoadScene(theme.scene);
        t.Step(3);
        EXPECT_NE(TwentyLineSlot::instance.Get(), nullptr) << t.Logs().Text();
        return *TwentyLineSlot::instance;
    }
    void AnswerInfo() {
        Reply(Fields().Byte(4).Int32(100).Int32(500).Int32(1000).Int32(10000).Byte(0).Reply(
            Command("GET_INFO").c_str()));
    }
    // Taps spin and waits out the request's delay.
    void Spin() {
        t.Click(Path("Bottom/Spin"));
        t.StepSeconds(0.6);
    }
    void SettleReels() { t.StepSeconds(2.1); }

    static std::vector<int> Symbols(int symbol) { return std::vector<int>(15, symbol); }
    std::vector<std::vector<std::uint8_t>> SentFrames() const override {
        return socket_ ? socket_->Sent() : std::vector<std::vector<std::uint8_t>>{};
    }
};

// The slot against the local peer and its slots scenario.
class SlotPeerTest : public SlotFixture<tables::test::PeerTableTest> {
  protected:
    SlotPeerTest() : SlotFixture("slots.json") {}
    std::vector<std::vector<std::uint8_t>> SentFrames() const override {
        std::vector<std::vector<std::uint8_t>> frames;
        for (const peer::ReceivedFrame& frame : server_.Frames()) frames.push_back(frame.bytes);
        return frames;
    }
};

}  // namespace slots::test
