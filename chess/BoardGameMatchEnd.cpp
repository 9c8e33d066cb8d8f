// The end of a board match: GAMEOVER's results above the seats, the
// balances counting up and the result popup with the winner's and the
// loser's panels (the rest of the table is in BoardGameTable.cpp).

#include "chess/BoardGameTable.h"

#include <algorithm>
#include <string>

#include "core/AppUtils.h"
#include "core/PacketError.h"
#include "core/SessionData.h"
#include "engine/Log.h"
#include "engine/NamedSlots.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tables/TableNodes.h"
#include "tables/TableSeat.h"

namespace chess {

using tables::SetText;
using tables::Show;

void BoardGameTable::chessRecvGameOver(core::IncomingPacket& packet) {
    isPlaying = false;
    seats.isPlaying = false;
    // This branch does not return: a player about to leave still gets the results, the counting
    // balances and the popup below.
    if (regQuit && seats.IsSeated()) {
        // Registered to leave: the table goes a few seconds after the result.
        ShowPopup(chessPopupBack, false);
        Invoke("leaveAfterGameOver", kLeaveAfterGameOverSeconds, [this] { backToTableList(); });
    }
    StopMatchClock();
    StopTurnRing();
    std::string own_result;
    bool shown_sides = false;
    // Only sides named in this packet are turned on again, so a panel filled by an earlier match
    // does not stay up.
    for (const auto& side : resultSides) Show(side, false);
    try {
        const std::int32_t count = packet.ReadByte();
        for (std::int32_t i = 0; i < count; ++i) {
            const std::int32_t slot = packet.ReadByte();
            // This byte is read only to move past it; without that, ReadInt64 would start one byte
            // early. All three fields are read before the slot is checked, so a skipped entry
            // leaves the reader at the next one.
            packet.ReadByte();
            const std::int64_t change = packet.ReadInt64();
            if (slot != 0 && slot != 1) {
                engine::Log::Warning(std::string(Policy().controller) + ": GAMEOVER names slot " +
                                     std::to_string(slot) + "; skipped");
                continue;
            }
            // GroupDigits gets the digits without a sign: -2500 is passed as 2500 and the minus is
            // put back in front, while 0 shows the draw text.
            const std::string shown = change > 0   ? "+" + core::AppUtils::GroupDigits(std::to_string(change))
                                      : change < 0 ? "-" + core::AppUtils::GroupDigits(std::to_string(-change))
                                                   : "HÒA";
            if (engine::Text* label = engine::SlotOf(resultLabels, slot)) {
                label->SetText(shown);
                StartRoutine(riseResult(slot));
            }
            // With changes of +900 for slot 1 and -900 for slot 0, slot 1 fills panel 0 and slot 0
            // fills panel 1. When both changes are 0, slot 0 takes panel 0 and slot 1 panel 1, so
            // the two do not overwrite each other.
            if (const tables::TablePlayerInfo* record = seats.OfSlot(slot)) {
                StartRoutine(countMoney(record->seat, record->chip, record->chip + change));
                // The winner's panel, the loser's; in a draw each slot's own.
                FillResultSide(change > 0 ? 0 : change < 0 ? 1 : slot, *record, change);
                shown_sides = true;
            }
            // Someone who is not seated fails this test, so own_result stays empty and the popup
            // gets the neutral line. A draw plays the win sound.
            if (slot == seats.mySlot && seats.IsSeated()) {
                own_result = change > 0 ? "Bạn đã thắng" : change < 0 ? "Bạn đã thua" : "Ván cờ hòa";
                GameTable::PlayEffectSound(change >= 0 ? "win" : "lost");
            }
        }
    } catch (const core::PacketError& error) {
        // Entries read before the packet broke off keep their labels and panels, and the popup
        // below still opens for them.
        engine::Log::Warning(std::string(Policy().controller) + ": GAMEOVER ends early: " + error.what());
    }
    if (!own_result.empty() || shown_sides) {
        SetText(resultText, own_result.empty() ? std::string("Ván cờ kết thúc") : own_result);
        // The popup follows the labels after a second.
        CancelInvoke("showResultPopup");
        Invoke("showResultPopup", kResultPopupDelay, [panel = resultPanel] { Show(panel, true); });
    }
    if (seats.IsSeated()) {
        Show(standButton, core::SessionData::ClientMode != 0);
        Show(sitButton, core::SessionData::ClientMode == 0);
    }
    ShowStartButton();
    OnMatchEnded();
}

// Steps the shown balance from one value to the other over kMoneyCountSeconds: from 10000 to 7500
// it reads 8750 at half progress. Only the view changes; no record is written.
engine::Routine BoardGameTable::countMoney(std::int32_t seat, std::int64_t from, std::int64_t to) {
    float progress = 0;
    while (true) {
        progress = std::min(1.0f, progress + GetWorld().GetTime().DeltaTime() / kMoneyCountSeconds);
        // The seat's view is looked up again every frame, because it may be gone after a
        // NextFrame; the count then just ends.
        tables::TableSeat* view = SeatView(seat);
        if (!view) co_return;
        const auto shown = from + static_cast<std::int64_t>(static_cast<double>(to - from) * progress);
        // The last step shows the target itself, so rounding in the product cannot leave the final
        // balance slightly off.
        view->ShowBalance(progress >= 1.0f ? to : shown, tables::BalanceFormat::Full, false);
        if (progress >= 1.0f) co_return;
        co_await engine::NextFrame();
    }
}

void BoardGameTable::FillResultSide(std::int32_t panel, const tables::TablePlayerInfo& record, std::int64_t change) {
    engine::Node* side = engine::SlotOf(resultSides, panel);
    if (!side) return;
    side->SetActive(true);
    if (engine::Node* name = side->Find("Name")) {
        if (auto* text = name->GetComponent<engine::Text>()) text->SetUntrustedText(record.nick);
    }
    const std::string amount = change > 0   ? "+" + core::AppUtils::GroupDigits(std::to_string(change))
                               : change < 0 ? "-" + core::AppUtils::GroupDigits(std::to_string(-change))
                                            : "0";
    if (engine::Node* node = side->Find("Amount")) {
        if (auto* text = node->GetComponent<engine::Text>()) text->SetText(amount);
    }
    if (engine::Node* node = side->Find("Mark")) {
        if (auto* text = node->GetComponent<engine::Text>()) {
            text->SetText(change > 0 ? "Thắng" : change < 0 ? "Thua" : "Hòa");
        }
    }
    if (engine::Node* node = side->Find("Avatar")) {
        if (auto* image = node->GetComponent<engine::Image>()) {
            image->SetOverrideSprite("");
            StartRoutine(core::AppUtils::LoadImage(engine::Ref<engine::Image>(image),
                                                   core::AppUtils::AvatarKey(record.avatar, record.userId), false, false));
        }
    }
}

// The label rests for a second, rises by kResultRise in kResultRiseSeconds and is then hidden.
engine::Routine BoardGameTable::riseResult(std::int32_t slot) {
    engine::Text* label = engine::SlotOf(resultLabels, slot);
    if (!label) co_return;
    engine::Node* node = &label->GetNode();
    // Each result rises from its resting place, never from where the last one ended.
    const engine::Vec2 rest = static_cast<std::size_t>(slot) < result_rest_.size()
                                  ? result_rest_[static_cast<std::size_t>(slot)]
                                  : node->AnchoredPosition();
    // The id carries the slot, so a new result stops an earlier rise of its own label and not the
    // other seat's. The kill comes before the position is reset, which a running tween would
    // overwrite.
    GetWorld().Tweens().Kill(this, "rise" + std::to_string(slot));
    node->SetAnchoredPosition(rest);
    node->SetActive(true);
    co_await engine::WaitSeconds(1.0f);
    engine::Tweens::AnchoredPosition(node, {rest.x, rest.y + kResultRise}, kResultRiseSeconds)
        .SetId(this, "rise" + std::to_string(slot));
    co_await engine::WaitSeconds(kResultRiseSeconds);
    // The label is fetched again because it may have gone during the waits.
    if (engine::Text* still = engine::SlotOf(resultLabels, slot)) still->GetNode().SetActive(false);
}

void BoardGameTable::chessClosePopupShowValue() { Show(resultPanel, false); }

}  // namespace chess
