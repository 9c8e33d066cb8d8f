#include "lobby/LobbyJackpotBoard.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "core/AppUtils.h"
#include "core/GameCatalogue.h"
#include "core/OutgoingPacket.h"
#include "core/ServerConnection.h"
#include "core/SessionData.h"
#include "engine/Binder.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "lobby/LobbyControl.h"
#include "lobby/LobbyHooks.h"
#include "lobby/LobbyPots.h"
#include "lobby/LobbyTables.h"

namespace lobby {
namespace {

constexpr int kTabCount = 4;

bool ValidTab(int tab) { return tab >= 0 && tab < kTabCount; }

}  // namespace

std::vector<LobbyJackpotEntry> ReadJackpotEntries(core::IncomingPacket& reply, int tab) {
    std::vector<LobbyJackpotEntry> entries;
    const std::int32_t level = kBoardTabLevels[static_cast<std::size_t>(tab)];
    const std::int32_t games = reply.ReadByte();
    for (std::int32_t game = 0; game < games; ++game) {
        LobbyJackpotEntry entry;
        entry.gameCode = reply.ReadUnicodeString();
        entry.levelCount = reply.ReadByte();
        for (std::int32_t pair = 0; pair < entry.levelCount; ++pair) {
            const std::int32_t bet = reply.ReadInt32();
            const std::int32_t pot = reply.ReadInt32();
            if (bet == level) entry.pots[static_cast<std::size_t>(tab)] = pot;
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

void sortTopPots(std::vector<LobbyJackpotEntry>& entries, int tab) {
    const auto t = static_cast<std::size_t>(tab);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        for (std::size_t j = i + 1; j < entries.size(); ++j) {
            if (entries[i].pots[t] < entries[j].pots[t]) std::swap(entries[i], entries[j]);
        }
    }
}

void LobbyJackpotBoard::Bind(engine::Binder& b) {
    b.Ref("rows", rows);
    b.List("tabButtons", tabButtons);
    b.List("tabMarks", tabMarks);
    b.Value("gameIcons", gameIcons);
}

void LobbyJackpotBoard::CheckBindings(std::vector<engine::BindingProblem>& problems) const {
    if (!rows) problems.push_back({"rows", "the board's row list is not bound"});
}

void JackpotBoardRow::Bind(engine::Binder& b) {
    b.Ref("title", title);
    b.Ref("value", value);
    b.Ref("icon", icon);
}

void JackpotBoardRow::CheckBindings(std::vector<engine::BindingProblem>& problems) const {
    if (!title || !value || !icon) problems.push_back({"title", "a row names its title, value and icon"});
}

void LobbyJackpotBoard::Awake() {
    LobbyHooks::ShowJackpotBoard.Register(*this, &LobbyJackpotBoard::ShowTab);
}

void LobbyJackpotBoard::ShowTab(int tab) {
    if (!ValidTab(tab)) return;
    for (std::size_t i = 0; i < tabButtons.size(); ++i) {
        const bool chosen = static_cast<int>(i) == tab;
        if (engine::Node* node = tabButtons[i].Get()) {
            if (auto* button = node->GetComponent<engine::Button>()) button->SetInteractable(!chosen);
        }
        if (i < tabMarks.size() && tabMarks[i]) tabMarks[i]->SetActive(chosen);
    }
    try {
        GetValueTopPot(tab);
    } catch (const std::exception& error) {
        // A board that cannot be built stays empty; the rotation goes on.
        engine::Log::Warning(std::string("The jackpot board was not built: ") + error.what());
    }
}

void LobbyJackpotBoard::GetValueTopPot(int tab) {
    if (!core::SessionData::LoggedIn) {
        showFakeTopPot(tab);
        return;
    }
    if (growth_) StopRoutine(growth_);
    guest_texts_.clear();
    ClearRows();
    const int build = ++build_;
    core::OutgoingPacket packet("MINIGAME.GET_POT_ALL");
    packet.WriteCommand();
    core::Request(*this, packet, [tab, build](LobbyJackpotBoard& board, core::IncomingPacket& reply) {
        // A reply of an earlier tab would mix its rows into this one.
        if (build == board.build_) board.onTopPotReply(tab, reply);
    });
}

void LobbyJackpotBoard::onTopPotReply(int tab, core::IncomingPacket& reply) {
    std::vector<LobbyJackpotEntry> entries;
    try {
        entries = ReadJackpotEntries(reply, tab);
    } catch (const std::exception& error) {
        engine::Log::Warning(std::string("A broken MINIGAME.GET_POT_ALL reply was dropped: ") +
                             error.what());
        return;
    }
    sortTopPots(entries, tab);
    const std::int32_t level = kBoardTabLevels[static_cast<std::size_t>(tab)];
    for (const LobbyJackpotEntry& entry : entries) {
        const std::int32_t pot = entry.pots[static_cast<std::size_t>(tab)];
        if (pot <= 1) continue;
        const std::optional<int> game = core::JackpotIndexOf(entry.gameCode);
        // A game the board does not know gets no row.
        if (!game) continue;
        JackpotBoardRow* row = MakeRow(*game);
        if (!row) return;
        engine::Text* value = row->value.Get();
        value->SetText(core::AppUtils::GroupDigits(std::to_string(pot)));
        if (const std::optional<int> slot = PotSlotOf(entry.gameCode, level)) {
            auto& slots = Lobby().topPotSlotTxts;
            if (slots.size() < static_cast<std::size_t>(kPotSlotCount)) slots.resize(kPotSlotCount);
            slots[static_cast<std::size_t>(*slot)] = value;
        }
        if (auto* button = row->GetNode().GetComponent<engine::Button>()) {
            engine::Ref<LobbyJackpotBoard> self(this);
            const int tapped = *game;
            button->OnClick().AddListener([self, tapped] {
                if (LobbyJackpotBoard* board = self.Get()) board->OpenGame(tapped);
            });
        }
    }
}

void LobbyJackpotBoard::OpenGame(int game) {
    if (const core::GameRow* row = core::GameAtJackpotIndex(game)) Lobby().OpenGame(std::string(row->code));
}

std::int32_t& LobbyJackpotBoard::GuestValue(int game, int tab) {
    auto& tables = Lobby().fakePotTables;
    if (tab == 1) {
        if (tables.size() > 2 && static_cast<std::size_t>(game) < tables[2].size()) {
            return tables[2][static_cast<std::size_t>(game)];
        }
    } else {
        const std::size_t index = static_cast<std::size_t>(game) * 3 + (tab == 0 ? 0 : tab == 2 ? 1 : 2);
        if (tables.size() > 1 && index < tables[1].size()) return tables[1][index];
    }
    guest_fallback_ = 0;
    return guest_fallback_;
}

void LobbyJackpotBoard::showFakeTopPot(int tab) {
    if (growth_) StopRoutine(growth_);
    ++build_;
    ClearRows();
    guest_texts_.clear();
    std::vector<int> games;
    for (int game = 0; game < (tab == 1 ? 3 : 7); ++game) games.push_back(game);
    // Largest first; they all grow by the same step, so the order stays.
    std::stable_sort(games.begin(), games.end(),
                     [&](int a, int b) { return GuestValue(a, tab) > GuestValue(b, tab); });
    for (int game : games) {
        JackpotBoardRow* row = MakeRow(game);
        if (!row) return;
        engine::Text* value = row->value.Get();
        value->SetText(core::AppUtils::GroupDigits(std::to_string(GuestValue(game, tab))));
        guest_texts_.push_back(value);
    }
    growth_ = StartRoutine(GuestGrowth(tab, std::move(games)));
}

engine::Routine LobbyJackpotBoard::GuestGrowth(int tab, std::vector<int> games) {
    const std::int32_t step = kBoardGuestGrowth[static_cast<std::size_t>(tab)];
    while (true) {
        co_await engine::WaitSeconds(1.0f);
        LobbyPots* pots = Part<LobbyPots>();
        for (std::size_t i = 0; i < games.size() && i < guest_texts_.size(); ++i) {
            std::int32_t& value = GuestValue(games[i], tab);
            if (pots && guest_texts_[i]) {
                pots->StartCountUp(guest_texts_[i], value, value + step, std::nullopt, true);
            }
            value += step;
        }
    }
}

JackpotBoardRow* LobbyJackpotBoard::MakeRow(int game) {
    engine::RowList* list = rows.Get();
    JackpotBoardRow* row = list ? list->AddRow<JackpotBoardRow>() : nullptr;
    if (!row) return nullptr;
    const auto index = static_cast<std::size_t>(game);
    row->GetNode().SetName(std::string(core::JackpotGameCodes()[index]));
    row->title->SetText(std::string(kJackpotGameTitles[index]));
    if (index < gameIcons.size()) row->icon->SetSprite(gameIcons[index]);
    return row;
}

void LobbyJackpotBoard::ClearRows() {
    if (engine::RowList* list = rows.Get()) list->Clear();
}

std::vector<engine::Node*> LobbyJackpotBoard::Rows() const {
    engine::RowList* list = rows.Get();
    return list ? list->Rows() : std::vector<engine::Node*>{};
}

}  // namespace lobby
