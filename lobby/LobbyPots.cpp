// The lobby's pot counters, the pot push that feeds every pot listener of
// the client, the x-pot marks, and the side area's two views.

#include <string>
#include <vector>

#include "core/AppUtils.h"
#include "core/IncomingPacket.h"
#include "core/OutgoingPacket.h"
#include "core/ServerConnection.h"
#include "core/SessionData.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "lobby/LobbyControl.h"
#include "lobby/LobbyHooks.h"
#include "lobby/LobbyTables.h"

namespace lobby {
namespace {

constexpr float kTabSeconds = 10.0f;
constexpr float kLightTurnSeconds = 5.0f;

struct PotEntry {
    std::string game_code;
    std::int32_t bet_level = 0;
    std::int32_t pot = 0;
};

// The pot list of MINIGAME.GET_POT_ALL and MINIGAME.POT_CHANGED: Byte n,
// then per game Unicode code, Byte m and m pairs (Int32 level, Int32 pot).
// Read whole before anything is shown, so a broken list changes nothing.
std::vector<PotEntry> ReadPotList(core::IncomingPacket& packet) {
    std::vector<PotEntry> entries;
    const std::int32_t games = packet.ReadByte();
    for (std::int32_t game = 0; game < games; ++game) {
        const std::string code = packet.ReadUnicodeString();
        const std::int32_t pairs = packet.ReadByte();
        for (std::int32_t pair = 0; pair < pairs; ++pair) {
            PotEntry entry;
            entry.game_code = code;
            entry.bet_level = packet.ReadInt32();
            entry.pot = packet.ReadInt32();
            entries.push_back(std::move(entry));
        }
    }
    return entries;
}

template <typename T>
T* At(const std::vector<engine::Ref<T>>& list, int slot) {
    if (slot < 0 || static_cast<std::size_t>(slot) >= list.size()) return nullptr;
    return list[static_cast<std::size_t>(slot)].Get();
}

}  // namespace

void LobbyControl::getLobbyPots() {
    core::OutgoingPacket packet("MINIGAME.GET_POT_ALL");
    packet.WriteCommand();
    core::Request(*this, packet, [](LobbyControl& lobby, core::IncomingPacket& reply) {
        lobby.onLobbyPotsReply(reply);
    });
}

void LobbyControl::onLobbyPotsReply(core::IncomingPacket& reply) {
    for (const PotEntry& entry : ReadPotList(reply)) {
        const std::optional<int> slot = PotSlotOf(entry.game_code, entry.bet_level);
        if (!slot) continue;
        if (engine::Text* counter = At(lobbyPotText, *slot)) {
            counter->SetText(core::AppUtils::GroupDigits(std::to_string(entry.pot)));
        }
        lobbyPotValues[static_cast<std::size_t>(*slot)] = entry.pot;
    }
}

void LobbyControl::onPotChanged(core::IncomingPacket& push) {
    push.ReadByte();
    // Every pot listener of the client gets a reader of its own over the
    // rest of the push, whichever scene is shown.
    const std::vector<std::uint8_t> rest = push.CloneRemaining();
    core::SessionData::RaiseBetPickPotChanged(core::IncomingPacket(rest));
    core::SessionData::RaiseBirdChestFishPotChanged(core::IncomingPacket(rest));
    core::SessionData::RaiseCaoThapPotChanged(core::IncomingPacket(rest));
    core::SessionData::RaiseEggBreakPotChanged(core::IncomingPacket(rest));
    core::SessionData::RaiseSparePotChanged(core::IncomingPacket(rest));
    core::SessionData::RaiseLuckyWheelPotChanged(core::IncomingPacket(rest));
    core::SessionData::RaiseMiniPokerPotChanged(core::IncomingPacket(rest));
    core::SessionData::RaiseZombiePotChanged(core::IncomingPacket(rest));
    core::SessionData::RaiseBxbPotChanged(core::IncomingPacket(rest));
    core::SessionData::RaiseOneLinePotChanged(core::IncomingPacket(rest));

    engine::World* world = engine::World::CurrentOrNull();
    LobbyControl* lobby = instance.Get();
    if (!world || !lobby || world->ActiveSceneName() != "Lobby") return;
    if (push.ReadByte(true) <= 0) return;
    lobby->ApplyPotPush(push);
}

void LobbyControl::ApplyPotPush(core::IncomingPacket& push) {
    for (const PotEntry& entry : ReadPotList(push)) {
        const std::optional<int> found = PotSlotOf(entry.game_code, entry.bet_level);
        if (!found) continue;
        const int slot = *found;
        const std::int32_t old = lobbyPotValues[static_cast<std::size_t>(slot)];
        const std::int32_t value = entry.pot;
        if (engine::Text* row = At(topPotSlotTxts, slot)) {
            if (old < value) {
                StartRoutine(countUpText(row, old, value, false));
            } else {
                row->SetText(core::AppUtils::FormatNumber(std::int64_t{value}));
            }
        }
        if (engine::Text* counter = At(lobbyPotText, slot)) {
            if (old < value) {
                StartRoutine(countUpPotText(counter, old, value, slot, false));
            } else {
                counter->SetText(core::AppUtils::FormatNumber(std::int64_t{value}));
                lobbyPotValues[static_cast<std::size_t>(slot)] = value;
            }
        }
    }
}

void LobbyControl::getXpot() {
    core::OutgoingPacket packet("XPOT.INFO");
    packet.WriteCommand();
    core::Request(*this, packet,
            [](LobbyControl& lobby, core::IncomingPacket& reply) { lobby.onXpotReply(reply); });
}

void LobbyControl::onXpotReply(core::IncomingPacket& reply) {
    reply.ReadInt32();
    const std::int32_t count = reply.ReadInt32();
    std::vector<std::string> codes;
    for (std::int32_t i = 0; i < count; ++i) codes.push_back(reply.ReadUnicodeString());
    xpotGameCodes = codes;
    for (const std::string& code : codes) {
        const std::optional<int> game = JackpotGameIndex(code);
        if (!game) continue;
        if (engine::Node* badge = At(lobbyGojEventList, *game)) badge->SetActive(true);
        engine::Node* light = At(lobbyGojEventLightList, *game);
        if (!light) continue;
        light->SetActive(true);
        xpotLightTween = engine::Tweens::LocalRotate(light, {0, 0, -360}, kLightTurnSeconds,
                                                     engine::RotateMode::Beyond360)
                             .SetEase(engine::Ease::Linear)
                             .SetLoops(engine::kEndlessLoops);
    }
}

// ---- the side area -------------------------------------------------------------------

void LobbyControl::ChangeTopSlide(int tab) {
    if (lobbyRoutines[3]) StopRoutine(lobbyRoutines[3]);
    lobbyRoutines[3] = StartRoutine(TabRotation());
    ShowTopTab(tab);
}

void LobbyControl::ShowTopTab(int tab) {
    topSlideIndex = tab;
    topPotTab = tab;
    LobbyHooks::ShowJackpotBoard.Call(tab);
}

engine::Routine LobbyControl::TabRotation() {
    // The board moves on to the next tab every 10 seconds: 3, 0, 1, 2, 3...
    while (true) {
        co_await engine::WaitSeconds(kTabSeconds);
        ShowTopTab((topSlideIndex + 1) % 4);
    }
}

void LobbyControl::OpenTopSlide() {
    if (!core::SessionData::LoggedIn) {
        showLogPanel("log");
        return;
    }
    if (engine::Node* events = Slot(LobbyObject::EventsView)) events->SetActive(false);
    if (engine::Node* board = Slot(LobbyObject::JackpotBoard)) board->SetActive(true);
    if (engine::Image* board_button = Slot(LobbyImage::BoardTab)) {
        if (auto* button = board_button->GetNode().GetComponent<engine::Button>()) {
            button->SetInteractable(false);
        }
    }
    if (engine::Image* events_button = Slot(LobbyImage::EventsTab)) {
        if (auto* button = events_button->GetNode().GetComponent<engine::Button>()) {
            button->SetInteractable(true);
        }
    }
    ChangeTopSlide(3);
}

void LobbyControl::OpenEventSlide() {
    if (!core::SessionData::LoggedIn) {
        showLogPanel("log");
        return;
    }
    if (engine::Node* events = Slot(LobbyObject::EventsView)) events->SetActive(true);
    if (engine::Node* board = Slot(LobbyObject::JackpotBoard)) board->SetActive(false);
    if (engine::Image* events_button = Slot(LobbyImage::EventsTab)) {
        if (auto* button = events_button->GetNode().GetComponent<engine::Button>()) {
            button->SetInteractable(false);
        }
    }
    if (engine::Image* board_button = Slot(LobbyImage::BoardTab)) {
        if (auto* button = board_button->GetNode().GetComponent<engine::Button>()) {
            button->SetInteractable(true);
        }
    }
}

}  // namespace lobby
