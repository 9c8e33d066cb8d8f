#include "minigames/MiniGameHistory.h"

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
    for (const shell::HistoryRow& record : records) {
        MiniGameHistoryRow* row = rows->AddRow<MiniGameHistoryRow>();
        if (!row) continue;
        std::vector<std::string> texts = {std::to_string(record.id), record.time};
        if (columns == HistoryColumns::WithBet) texts.push_back(record.bet);
        texts.push_back(record.change);
        texts.push_back(record.balance);
        for (std::size_t i = 0; i < row->cells.size() && i < texts.size(); ++i) {
            if (row->cells[i]) row->cells[i]->SetUntrustedText(texts[i]);
        }
    }
}

std::optional<PotChange> NewPotOf(const std::optional<core::IncomingPacket>& copy,
                                  std::string_view game, const engine::Text& shown) {
    if (!copy) return std::nullopt;
    try {
        const auto pots = PotsOf(*copy, game);
        if (!pots || pots->empty()) return std::nullopt;
        PotChange change;
        change.pot = pots->front().second;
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
