/*
 * Values the three rows from back to front and stops at the first that breaks the order. checkRows
 * passes the names found so far to evaluateRow, so the front row can be judged only once both rows
 * behind it have theirs. swapCards changes ids and runs no check, so a RowCheck made earlier no
 * longer describes the rows after it.
 */
#include "tables/maubinh/MauBinhRows.h"

#include <algorithm>

namespace tables::maubinh {

MauBinhHandValue evaluateRow(std::size_t row, std::span<const std::int32_t> ids,
                             const std::array<std::string_view, kRowCount>& labels) {
    MauBinhHandValue value = MauBinhHandRanker::evaluate(ids);
    const std::string_view name = value.handName();
    const bool frontStraightOrFlush = row == kFrontRow && (name == kStraightName || name == kFlushName);
    if (frontStraightOrFlush && !(labels[kBackRow] == name && labels[kMiddleRow] == name)) {
        value.replaceStrength(value.alternativeStrength(), kHighCardName);
    }
    return value;
}

RowCheck checkRows(const MauBinhRowCards& rows) {
    RowCheck check;
    for (std::size_t row = 0; row < kRowCount; ++row) {
        const MauBinhHandValue value = evaluateRow(row, rows[row], check.labels);
        check.labels[row] = value.handName();
        check.rowStrengths[row] = value.strength();
        // evaluateRow has already lowered a demoted front row, so the reduced strength is compared
        // here. Strengths 500, 300, 300 pass; 300 then 500 is foul and leaves the front row at
        // kUnvaluedRow.
        const bool stronger = row > 0 && check.rowStrengths[row] > check.rowStrengths[row - 1];
        if (value.handName() == kNotARowName || stronger) {
            check.foul = true;
            check.labels.fill(kFoulName);
            break;
        }
    }
    return check;
}

namespace {

void ReplaceFirst(MauBinhRowCards& rows, std::size_t row, std::int32_t from, std::int32_t to) {
    if (row >= kRowCount) return;
    const auto it = std::find(rows[row].begin(), rows[row].end(), from);
    if (it != rows[row].end()) *it = to;
}

}  // namespace

void swapCards(MauBinhRowCards& rows, std::size_t rowA, std::int32_t idA, std::size_t rowB, std::int32_t idB) {
    ReplaceFirst(rows, rowA, idA, idB);
    ReplaceFirst(rows, rowB, idB, idA);
}

}  // namespace tables::maubinh
