/*
 * Keeps the lobby's pot counters current: filled from a GET_POT_ALL reply, moved by POT_CHANGED
 * pushes, or grown from demonstration values for a guest. Game code and bet level are mapped to a
 * slot, which indexes both the counter texts and lobbyPotValues on the lobby face. Rising values
 * pass through StartCountUp, which keeps one tracked count-up per text. The side area's tab
 * rotation runs beside this in lobbyRoutines[3], while lobbyRoutines[0] holds the guest growth,
 * which must end before server pots are shown.
 */
#include "lobby/LobbyPots.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "core/AppUtils.h"
#include "core/GameCatalogue.h"
#include "core/IncomingPacket.h"
#include "core/OutgoingPacket.h"
#include "core/ServerConnection.h"
#include "core/SessionData.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Random.h"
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

template <typename T>
T* AtSlot(const std::vector<engine::Ref<T>>& list, int slot) {
    // The lists belong to the layout and may be shorter than the slot table; a slot outside the
    // list gives null, which callers take as nothing to show.
    if (slot < 0 || static_cast<std::size_t>(slot) >= list.size()) return nullptr;
    return list[static_cast<std::size_t>(slot)].Get();
}

}  // namespace

void LobbyPots::getLobbyPots() {
    core::OutgoingPacket packet("MINIGAME.GET_POT_ALL");
    packet.WriteCommand();
    core::Request(*this, packet, [](LobbyPots& lobby, core::IncomingPacket& reply) {
        lobby.onLobbyPotsReply(reply);
    });
}

void LobbyPots::onLobbyPotsReply(core::IncomingPacket& reply) {
    for (const PotEntry& entry : ReadPotList(reply)) {
        const std::optional<int> slot = PotSlotOf(entry.game_code, entry.bet_level);
        if (!slot) continue;
        if (engine::Text* counter = AtSlot(Lobby().lobbyPotText, *slot)) {
            counter->SetText(core::AppUtils::GroupDigits(std::to_string(entry.pot)));
        }
        // Stored even where no counter text exists, since ApplyPotPush compares the next push with
        // this value.
        Lobby().lobbyPotValues[static_cast<std::size_t>(*slot)] = entry.pot;
    }
}

void LobbyPots::onPotChanged(core::IncomingPacket& push) {
    // Listeners do not see this byte: their copy of the push begins behind it.
    push.ReadByte();
    // Every pot listener of the client gets a reader of its own over the
    // rest of the push, whichever scene is shown.
    const std::vector<std::uint8_t> rest = push.CloneRemaining();
    for (core::PotEvent event : core::kPotFanOutOrder) {
        core::SessionData::RaisePotChanged(event, core::IncomingPacket(rest));
    }

    engine::World* world = engine::World::CurrentOrNull();
    LobbyControl* lobby = LobbyControl::instance.Get();
    LobbyPots* pots = lobby ? lobby->GetComponent<LobbyPots>() : nullptr;
    // The listeners above have been served by now; only the lobby's own counters need the lobby
    // scene.
    if (!world || !pots || world->ActiveSceneName() != "Lobby") return;
    // Read from the push itself, while the listeners' copy still starts with this byte. At 0 or
    // below, no list is read.
    if (push.ReadByte(true) <= 0) return;
    pots->ApplyPotPush(push);
}

void LobbyPots::ApplyPotPush(core::IncomingPacket& push) {
    for (const PotEntry& entry : ReadPotList(push)) {
        const std::optional<int> found = PotSlotOf(entry.game_code, entry.bet_level);
        if (!found) continue;
        const int slot = *found;
        const std::int32_t old = Lobby().lobbyPotValues[static_cast<std::size_t>(slot)];
        const std::int32_t value = entry.pot;
        if (engine::Text* row = AtSlot(Lobby().topPotSlotTxts, slot)) {
            if (old < value) {
                // No slot is given: the counter's own count-up is the one that stores the value.
                StartCountUp(row, old, value, std::nullopt, false);
            } else {
                row->SetText(core::AppUtils::FormatNumber(std::int64_t{value}));
            }
        }
        // With 5000 stored, a pot of 8000 counts up and lobbyPotValues changes only when the
        // count-up ends; a pot of 600 is written to the text and stored at once.
        if (engine::Text* counter = AtSlot(Lobby().lobbyPotText, slot)) {
            if (old < value) {
                StartCountUp(counter, old, value, slot, false);
            } else {
                counter->SetText(core::AppUtils::FormatNumber(std::int64_t{value}));
                Lobby().lobbyPotValues[static_cast<std::size_t>(slot)] = value;
            }
        }
    }
}

void LobbyPots::getXpot() {
    core::OutgoingPacket packet("XPOT.INFO");
    packet.WriteCommand();
    core::Request(*this, packet,
                  [](LobbyPots& lobby, core::IncomingPacket& reply) { lobby.onXpotReply(reply); });
}

void LobbyPots::onXpotReply(core::IncomingPacket& reply) {
    reply.ReadInt32();
    const std::int32_t count = reply.ReadInt32();
    std::vector<std::string> codes;
    for (std::int32_t i = 0; i < count; ++i) codes.push_back(reply.ReadUnicodeString());
    Lobby().xpotGameCodes = codes;
    for (const std::string& code : codes) {
        const std::optional<int> game = core::JackpotIndexOf(code);
        if (!game) continue;
        if (engine::Node* badge = AtSlot(Lobby().lobbyGojEventList, *game)) badge->SetActive(true);
        engine::Node* light = AtSlot(Lobby().lobbyGojEventLightList, *game);
        if (!light) continue;
        light->SetActive(true);
        // Linear and endless: each turn of 360 degrees in 5 seconds ends where the next begins, so
        // the light turns without a jerk.
        Lobby().xpotLightTween = engine::Tweens::LocalRotate(light, {0, 0, -360}, kLightTurnSeconds,
                                                             engine::RotateMode::Beyond360)
                                     .SetEase(engine::Ease::Linear)
                                     .SetLoops(engine::kEndlessLoops);
    }
}

// ---- the side area -------------------------------------------------------------------

void LobbyPots::ChangeTopSlide(int tab) {
    // A restarted rotation gives the chosen tab its full 10 seconds; the old one could move on a
    // moment later.
    if (lobbyRoutines[3]) StopRoutine(lobbyRoutines[3]);
    lobbyRoutines[3] = StartRoutine(TabRotation());
    ShowTopTab(tab);
}

void LobbyPots::ShowTopTab(int tab) {
    Lobby().topSlideIndex = tab;
    Lobby().topPotTab = tab;
    LobbyHooks::ShowJackpotBoard.Call(tab);
}

engine::Routine LobbyPots::TabRotation() {
    // The board moves on to the next tab every 10 seconds: 3, 0, 1, 2, 3...
    while (true) {
        co_await engine::WaitSeconds(kTabSeconds);
        // The index is read after the wait, so the rotation goes on from whatever tab is shown
        // then: from 3, (3 + 1) % 4 gives 0.
        ShowTopTab((Lobby().topSlideIndex + 1) % 4);
    }
}

void LobbyPots::OpenTopSlide() {
    if (!core::SessionData::LoggedIn) {
        Lobby().showLogPanel("log");
        return;
    }
    if (engine::Node* events = Lobby().Slot(LobbyObject::EventsView)) events->SetActive(false);
    if (engine::Node* board = Lobby().Slot(LobbyObject::JackpotBoard)) board->SetActive(true);
    if (engine::Image* board_button = Lobby().Slot(LobbyImage::BoardTab)) {
        if (auto* button = board_button->GetNode().GetComponent<engine::Button>()) {
            // The open view's own button is switched off and the other one on; OpenEventSlide does
            // the reverse.
            button->SetInteractable(false);
        }
    }
    if (engine::Image* events_button = Lobby().Slot(LobbyImage::EventsTab)) {
        if (auto* button = events_button->GetNode().GetComponent<engine::Button>()) {
            button->SetInteractable(true);
        }
    }
    // The board opens at tab 3, the 10000 level, and the rotation starts over.
    ChangeTopSlide(3);
}

void LobbyPots::OpenEventSlide() {
    if (!core::SessionData::LoggedIn) {
        Lobby().showLogPanel("log");
        return;
    }
    // The rotation is left running, so the tab index keeps moving while the events view is shown.
    if (engine::Node* events = Lobby().Slot(LobbyObject::EventsView)) events->SetActive(true);
    if (engine::Node* board = Lobby().Slot(LobbyObject::JackpotBoard)) board->SetActive(false);
    if (engine::Image* events_button = Lobby().Slot(LobbyImage::EventsTab)) {
        if (auto* button = events_button->GetNode().GetComponent<engine::Button>()) {
            button->SetInteractable(false);
        }
    }
    if (engine::Image* board_button = Lobby().Slot(LobbyImage::BoardTab)) {
        if (auto* button = board_button->GetNode().GetComponent<engine::Button>()) {
            button->SetInteractable(true);
        }
    }
}

// ---- guest counters and count-ups -----------------------------------------------------

engine::Routine LobbyPots::GuestCounterGrowth() {
    while (true) {
        // The wait stands first so that the continue below still suspends; otherwise an empty
        // table would loop without end in one frame.
        co_await engine::WaitSeconds(1.0f);
        if (Lobby().fakePotTables.empty()) continue;
        std::vector<std::int32_t>& values = Lobby().fakePotTables.front();
        const std::int32_t step = GuestCounterStep(Lobby().topPotTab);
        // Finished count-ups are dropped each second; otherwise the list would grow by one handle
        // per counter and second.
        std::erase_if(guest_count_ups_, [this](engine::RoutineHandle h) { return !IsRunning(h); });
        for (int slot = 0; slot < kPotSlotCount && slot < static_cast<int>(values.size()); ++slot) {
            const std::int32_t value = values[static_cast<std::size_t>(slot)];
            if (static_cast<std::size_t>(slot) < Lobby().lobbyPotText.size() &&
                Lobby().lobbyPotText[static_cast<std::size_t>(slot)]) {
                guest_count_ups_.push_back(StartCountUp(
                    Lobby().lobbyPotText[static_cast<std::size_t>(slot)], value, value + step, slot, true));
            }
            // The table advances at once, ahead of the text, so each target is exactly one step
            // above the last even when a count-up is cut short.
            values[static_cast<std::size_t>(slot)] = value + step;
        }
    }
}

// The random wait spreads the starts, so counters given new values together do not move in step.
float LobbyPots::CountUpWait(bool quickStart) {
    return quickStart ? engine::Random::Range(0.5f, 1.0f) : engine::Random::Range(0.0f, 3.0f);
}

// Progress grows by 2 per second, so a count lasts about half a second. From 1000 to 2000 with
// frames of 0.25 seconds the text shows 1500, 2000, then 2000 once more.
engine::Routine LobbyPots::CountUpSteps(engine::Ref<engine::Text> text, std::int32_t from,
                                        std::int32_t to, float wait) {
    if (wait > 0) co_await engine::WaitSeconds(wait);
    if (!text) co_return;
    text->GetNode().SetLocalScale({1.2f, 1.2f, 1.2f});
    double progress = 0;
    bool more = true;
    while (more) {
        // One more frame after the one that reaches the end, so the last
        // frame written shows `to`.
        more = progress < 1;
        progress += static_cast<double>(GetWorld().GetTime().DeltaTime()) * 2.0;
        // Worked out in double, so the end shows exactly `to` even for pots
        // too large for single precision.
        const double value = from + (static_cast<double>(to) - from) * std::min(progress, 1.0);
        // The cast cuts off the fraction, so adding 0.5 rounds to the nearest whole number: 1499.6
        // becomes 1500, not 1499.
        text->SetText(value <= 0
                          ? std::string("0")
                          : core::AppUtils::FormatNumber(static_cast<std::int64_t>(value + 0.5)));
        co_await engine::NextFrame();
        if (!text) co_return;
    }
    text->GetNode().SetLocalScale({1, 1, 1});
}

// A plain call, not a coroutine: the wait is drawn at once. The routine is not entered in
// count_ups_, so StartCountUp does not take it over.
engine::Routine LobbyPots::countUpText(engine::Ref<engine::Text> text, std::int32_t from,
                                       std::int32_t to, bool quickStart) {
    return CountUp(std::move(text), from, to, std::nullopt, CountUpWait(quickStart));
}

engine::Routine LobbyPots::countUpPotText(engine::Ref<engine::Text> text, std::int32_t from,
                                          std::int32_t to, int slot, bool quickStart) {
    return CountUp(std::move(text), from, to, slot, CountUpWait(quickStart));
}

engine::Routine LobbyPots::CountUp(engine::Ref<engine::Text> text, std::int32_t from,
                                   std::int32_t to, std::optional<int> slot, float wait) {
    co_await CountUpSteps(text, from, to, wait);
    // Stored only after a full count: a routine stopped early or a text that has gone leaves
    // lobbyPotValues at the old value.
    if (slot && text && *slot >= 0 && *slot < kPotSlotCount) {
        Lobby().lobbyPotValues[static_cast<std::size_t>(*slot)] = to;
    }
    co_await engine::WaitSeconds(0.05f);
}

// Keeps one tracked count-up per text. If one is half way from 1000 to 2000 and shows 1500 when
// 3000 arrives, it is stopped and the new one counts from 1500 to 3000.
engine::RoutineHandle LobbyPots::StartCountUp(engine::Ref<engine::Text> text, std::int32_t from,
                                              std::int32_t to, std::optional<int> slot,
                                              bool quickStart) {
    // Done before the search, since erasing afterwards would leave the found iterator invalid.
    std::erase_if(count_ups_, [this](const RunningCountUp& running) {
        return !running.text || !IsRunning(running.routine);
    });
    const auto running = std::find_if(count_ups_.begin(), count_ups_.end(),
                                      [&](const RunningCountUp& r) { return r.text == text; });
    float wait = CountUpWait(quickStart);
    if (running != count_ups_.end()) {
        // The new value takes over at once from what the text shows now.
        wait = 0;
        StopRoutine(running->routine);
        try {
            from = static_cast<std::int32_t>(core::AppUtils::ParseGrouped(text->GetText()));
        } catch (const std::exception&) {
            // A text that shows no number keeps the caller's start.
        }
        // The stopped routine can no longer undo its own 1.2 enlargement.
        text->GetNode().SetLocalScale({1, 1, 1});
        count_ups_.erase(running);
    }
    const engine::RoutineHandle routine = StartRoutine(CountUp(text, from, to, slot, wait));
    count_ups_.push_back({text, routine});
    return routine;
}

void LobbyPots::StartGuestCounters() {
    for (int slot = 0; slot < kPotSlotCount; ++slot) {
        if (static_cast<std::size_t>(slot) >= Lobby().lobbyPotText.size()) break;
        if (engine::Text* text = Lobby().lobbyPotText[static_cast<std::size_t>(slot)].Get()) {
            text->SetText(core::AppUtils::FormatNumber(
                std::int64_t{kGuestPotCounterValues[static_cast<std::size_t>(slot)]}, false));
        }
    }
    // The first growth comes a second later, so the start values show first.
    lobbyRoutines[0] = StartRoutine(GuestCounterGrowth());
}

void LobbyPots::EndGuestCounters() {
    for (int slot : {0, 1}) {
        if (lobbyRoutines[static_cast<std::size_t>(slot)]) {
            StopRoutine(lobbyRoutines[static_cast<std::size_t>(slot)]);
            lobbyRoutines[static_cast<std::size_t>(slot)] = {};
        }
    }
    // The guest count-ups still waiting would write demonstration values over
    // the server's pots when they end.
    for (engine::RoutineHandle count_up : guest_count_ups_) StopRoutine(count_up);
    guest_count_ups_.clear();
    for (const engine::Ref<engine::Text>& counter : Lobby().lobbyPotText) {
        // A count-up stopped half way leaves its text at 1.2 times the size.
        if (counter) counter->GetNode().SetLocalScale({1, 1, 1});
    }
}

}  // namespace lobby
