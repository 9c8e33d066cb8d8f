/*
 * Turns history records into rows of text, finds a game's pot in a pot push and starts money
 * count-ups. NewPotOf returns both the value on screen and the new pot, which a caller passes on
 * to CountUpMoney as its two ends. Broken or missing data does not throw out of NewPotOf: the
 * caller gets nothing and leaves its jackpot text as it is.
 */
#include "minigames/MiniGameHistory.h"

#include <algorithm>
#include <string>

#include "core/AppUtils.h"
#include "core/PacketError.h"
#include "engine/Binder.h"
#include "engine/Log.h"
#include "engine/ui/RowList.h"
#include "engine/ui/Text.h"
#include "shell/LoadingControl.h"

namespace minigames {

void MiniGameHistoryRow::Bind(engine::Binder& b) { b.List("cells", cells); }

void FillHistoryRows(engine::RowList* rows, const std::vector<shell::HistoryRow>& records,
                     HistoryColumns columns) {
    if (!rows) return;
    // Rows are only appended, so a caller that refills a list has to clear it first.
    for (const shell::HistoryRow& record : records) {
        MiniGameHistoryRow* row = rows->AddRow<MiniGameHistoryRow>();
        if (!row) continue;
        const bool formatted = columns == HistoryColumns::WithBetFormatted;
        auto amount = [formatted](const std::string& text) {
            if (!formatted) return text;
            try {
                return core::AppUtils::FormatNumber(core::AppUtils::ParseGrouped(text));
            } catch (const std::exception&) {
                return text;  // not a number: shown as it came
            }
        };
        std::vector<std::string> texts = {std::to_string(record.id), record.time};
        // Leaving the bet out moves the later texts up: the change then goes to the third cell and
        // the balance to the fourth.
        if (columns != HistoryColumns::WithoutBet) texts.push_back(amount(record.bet));
        texts.push_back(amount(record.change));
        texts.push_back(formatted && record.balance.empty() ? std::string("0") : record.balance);
        // The shorter of the two lists sets the limit: surplus cells keep their layout text and
        // surplus texts are dropped.
        for (std::size_t i = 0; i < row->cells.size() && i < texts.size(); ++i) {
            if (row->cells[i]) row->cells[i]->SetUntrustedText(texts[i]);
        }
    }
}

std::optional<PotChange> NewPotOf(const std::optional<core::IncomingPacket>& copy,
                                  std::string_view game, const engine::Text& shown,
                                  std::optional<std::int32_t> bet) {
    if (!copy) return std::nullopt;
    try {
        const auto pots = PotsOf(*copy, game);
        if (!pots) return std::nullopt;
        // Without a bet the test holds for the first pair, so the first pot is taken. With bet
        // 500, a pair keyed 100 is passed over.
        const auto found = std::find_if(pots->begin(), pots->end(), [&](const auto& pair) {
            return !bet || pair.first == *bet;
        });
        if (found == pots->end()) return std::nullopt;
        PotChange change;
        change.pot = found->second;
        // Caught separately from packet errors, so an unreadable text on screen does not discard
        // the new pot; the count-up then starts at 0.
        try {
            change.shown = core::AppUtils::ParseGrouped(shown.GetText());
        } catch (const std::exception&) {
            change.shown = 0;
        }
        return change;
    } catch (const core::PacketError& error) {
        engine::Log::Warning("MINIGAME.POT_CHANGED: the pot copy is broken (" +
                             std::string(error.what()) + "); the " + std::string(game) +
                             " jackpot stays");
        return std::nullopt;
    }
}

void CountUpMoney(engine::Text* text, std::int64_t from, std::int64_t to, float seconds, float scale,
                  float delay) {
    if (!text) return;
    if (shell::LoadingControl* shell = shell::LoadingControl::instance.Get()) {
        shell->TweenNum(text, from, to, seconds, scale, delay);
    } else {
        text->SetText(core::AppUtils::FormatNumber(to));
    }
}

}  // namespace minigames
