/*
 * Reads a match record from a packet, words it for the player and rebuilds its boards.
 * ReadReplayRecord takes the fields in wire order and hands each text line to ApplyLine, which
 * adds what the line says to the record; the first error ends the reading and no value is
 * returned. The order of lines matters, since a reveal is tied to the number of moves read before
 * it. From a finished record, TextsOf composes the four texts, and ReplayGame::Play runs the moves
 * from the start position and keeps a copy of the table after each one.
 */
#include "chess/ReplayRecord.h"

#include "core/AppUtils.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <optional>
#include <string_view>

#include "chess/ChessRules.h"
#include "core/IncomingPacket.h"
#include "core/PacketError.h"
#include "engine/ui/Text.h"

namespace chess {

namespace {

// The whole text has to be the number: "", "12a", " 12" and values too large for Int all give
// nullopt.
template <typename Int>
std::optional<Int> Number(std::string_view text) {
    Int value{};
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || at != end || text.empty()) return std::nullopt;
    return value;
}

// Two is the least width, not the most: 5 gives "05", while a year such as 2024 keeps its four
// digits.
std::string TwoDigits(std::int64_t value) {
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "%02lld", static_cast<long long>(value));
    return buffer;
}

// The value packs the date as decimal digits, year first, and its last two digits are not shown.
// 20240315143000 gives 2024, then 0315143000 / 100000000 = 3 for the month, 15 for the day, 14 and
// 30 for the time: "Lúc 14:30 ngày 15/03/2024".
std::string StartText(std::int64_t v) {
    const std::int64_t year = v / 10'000'000'000LL;
    const std::int64_t month = (v % 10'000'000'000LL) / 100'000'000LL;
    const std::int64_t day = (v % 100'000'000LL) / 1'000'000LL;
    const std::int64_t hour = (v % 1'000'000LL) / 10'000LL;
    const std::int64_t minute = (v % 10'000LL) / 100LL;
    return "Lúc " + TwoDigits(hour) + ":" + TwoDigits(minute) + " ngày " + TwoDigits(day) + "/" +
           TwoDigits(month) + "/" + TwoDigits(year);
}

std::string Plain(std::string_view text) { return engine::EscapeRichText(text); }

// A chess move's squares: the first two characters and the two before the
// last, whose last is the promotion's letter, or exactly four characters.
std::optional<ReplayMove> ChessMove(std::string_view value) {
    if (value.size() < 4) return std::nullopt;
    const bool promotes = value.size() >= 5;
    const auto from = vua::SquareOfName(value.substr(0, 2));
    // Counted from the end when a promotion letter follows: "e7e8q" has 5 characters, so the
    // square starts at 2 and reads "e8".
    const auto to = vua::SquareOfName(value.substr(promotes ? value.size() - 3 : 2, 2));
    const char letter = promotes ? value.back() : 0;
    // PromotionCode only tests the letter here, so the side passed to it does not reach the move.
    if (!from || !to || *from == *to || (promotes && !vua::PromotionCode(letter, Side::Red))) return std::nullopt;
    if (!promotes && value.size() != 4) return std::nullopt;
    // The 'r' is a placeholder; ApplyLine sets the mover's colour from the line.
    return ReplayMove{*from, *to, 'r', letter};
}

// Applies one record line; an error says why the record is refused.
std::string ApplyLine(ReplayRecord& record, std::string_view line, bool chess) {
    const std::vector<std::string_view> parts = core::AppUtils::Split(line, ';');
    if (parts.size() < 3) return {};
    const std::string_view who = parts[0], key = parts[1], value = parts[2];
    if (key == "start") {
        const auto v = Number<std::int64_t>(value);
        // Negative values are refused because the remainders in StartText would come out negative
        // too.
        if (!v || *v < 0) return "a start time that is no number";
        record.detail += StartText(*v);
    } else if (key == "obtainColor") {
        // White is the chess table's "red" side.
        const bool red = value == (chess ? "w" : "r");
        (red ? record.redName : record.blackName) = std::string(who);
        const char* holds = !red ? "\nCầm quân đen: " : chess ? "\nCầm quân trắng: " : "\nCầm quân đỏ: ";
        record.detail += holds + Plain(who);
    } else if (key == "duration") {
        const auto v = Number<std::int64_t>(value);
        if (!v || *v < 0) return "a duration that is no number";
        // Whole seconds, cut and not rounded: 125900 gives "125".
        const std::string seconds = std::to_string(*v / 1000);
        record.detail += "\nThời gian thắng: " + seconds + "s";
        record.timeText += "Thời gian thắng: " + seconds + "s";
    } else if ((key.empty() || key == "m") && chess) {
        std::optional<ReplayMove> move = ChessMove(value);
        if (!move) return "a move \"" + std::string(value) + "\" that names no two squares of the board";
        move->by = who == "w" ? 'r' : 'b';
        record.moves.push_back(*move);
    } else if (key.empty() || key == "m") {
        const std::vector<std::string_view> squares = core::AppUtils::Split(value, '-');
        // The size test guards the indexing; a value that does not split into exactly two parts
        // becomes nullopt and is refused below.
        const auto from = squares.size() == 2 ? Number<std::int32_t>(squares[0]) : std::nullopt;
        const auto to = squares.size() == 2 ? Number<std::int32_t>(squares[1]) : std::nullopt;
        if (!from || !to || !IsSquare(*from) || !IsSquare(*to) || *from == *to) {
            return "a move \"" + std::string(value) + "\" that is not two squares of the board";
        }
        // front() needs a non-empty text, so an empty name counts as black, as does any first
        // letter other than 'r'.
        const char by = who.empty() ? 'b' : who.front();
        record.moves.push_back(ReplayMove{*from, *to, by == 'r' ? 'r' : 'b'});
    } else if (key == "c") {
        const std::vector<std::string_view> halves = core::AppUtils::Split(value, '-');
        // Only the second half is read: a colour letter and a digit from 1 to 7.
        if (halves.size() != 2 || halves[1].size() != 2 || halves[1][1] < '1' || halves[1][1] > '7') {
            return "a reveal \"" + std::string(value) + "\" of the wrong form";
        }
        const bool red = halves[1][0] == 'r';
        const std::int32_t digit = halves[1][1] - '0';
        // The count of moves read so far links the reveal to the latest move, so its line has to
        // follow that move's line. After the third move, "r3" is stored as move 3, face code 13,
        // and "b3" as face code 3.
        record.reveals.push_back(ReplayReveal{static_cast<std::int32_t>(record.moves.size()),
                                              red ? digit + 10 : digit, red ? Side::Red : Side::Black});
    } else if (key == "obtainFirstTurn") {
        record.firstTurnName = std::string(who);
    } else if (key == "end") {
        const auto code = Number<std::int32_t>(value);
        if (!code) return "a result code that is no number";
        record.winnerName = std::string(who);
        record.endCode = *code;
    }
    return {};
}

// A face code without a kind leaves the piece and the flag as they were.
void RevealWith(Piece& piece, std::int32_t face_code, bool& revealed) {
    const std::int32_t kind = KindOfFaceCode(face_code);
    if (kind == 0) return;
    piece.kind = kind;
    piece.faceUp = true;
    revealed = true;
}

}  // namespace

std::int32_t KindOfFaceCode(std::int32_t face_code) {
    constexpr std::int32_t kKinds[] = {8, 17, 25, 33, 41, 49, 57};
    // Black kinds are negative and red ones positive: 3 gives -25 and 13 gives 25. Codes 8 to 10
    // lie in neither range and give 0.
    if (face_code >= 1 && face_code <= 7) return -kKinds[face_code - 1];
    if (face_code >= 11 && face_code <= 17) return kKinds[face_code - 11];
    return 0;
}

Read<ReplayRecord> ReadReplayRecord(core::IncomingPacket& reply, std::string_view game_code) {
    const bool chess = game_code == "chess";
    Read<ReplayRecord> result;
    try {
        ReplayRecord record;
        record.stake = reply.ReadInt32();
        const std::int32_t players = reply.ReadByte();
        for (std::int32_t i = 0; i < players; ++i) {
            ReplayPlayer player;
            player.userId = reply.ReadInt64();
            player.name = reply.ReadString();
            player.avatarNumber = reply.ReadInt16();
            player.avatar = reply.ReadString();
            // Read only to move past the field; the reads after it would be shifted without this
            // one. The same holds for the two unused reads after money.
            reply.ReadByte();
            player.money = reply.ReadInt64();
            reply.ReadInt64();
            reply.ReadInt32();
            player.level = reply.ReadByte();
            record.players.push_back(std::move(player));
        }
        const std::int32_t lines = reply.ReadInt16();
        if (lines < 0) {
            result.error = "a negative line count";
            return result;
        }
        for (std::int32_t i = 0; i < lines; ++i) {
            std::string line = reply.ReadUnicodeString();
            const std::string error = ApplyLine(record, line, chess);
            if (!error.empty()) {
                result.error = "line " + std::to_string(i + 1) + ": " + error;
                return result;
            }
            // Moved only after ApplyLine has run, because the parts it works on are views into
            // this string.
            record.lines.push_back(std::move(line));
        }
        // The value is set only here, once all lines have been accepted, so an early return or a
        // packet that runs out leaves just the error.
        result.value = std::move(record);
    } catch (const core::PacketError& error) {
        result.error = std::string("the record ends early: ") + error.what();
    }
    return result;
}

std::string TitleOf(std::string_view game_code) {
    if (game_code == "xiangqi") return "Cờ Tướng";
    if (game_code == "mystery_xiangqi") return "Cờ Úp";
    if (game_code == "chess") return "Cờ Vua";
    return {};
}

ReplayTexts TextsOf(const ReplayRecord& record, std::string_view game_code) {
    const std::string header = TitleOf(game_code) + " - " + std::to_string(record.stake) + " Gold";
    const std::string moves = "\nSố nước đi: " + std::to_string(record.moves.size());
    const std::string& winner = record.winnerName;
    const std::string& first = record.firstTurnName;
    // The player who is not `first`, found by comparing names; `loser` is found the same way from
    // the winner.
    const std::string& other = first != record.redName ? record.redName : record.blackName;
    const std::string& loser = winner != record.redName ? record.redName : record.blackName;

    // Told from the side of the player who moved first. If A starts and wins, the summary reads "A
    // tiên thắng B"; if B wins, "A tiên bại B". Code 0 adds no verdict and no reason.
    std::string verdict;
    if (record.endCode == 6 || record.endCode == 7) {
        verdict = "<b>hòa </b>";
    } else if (record.endCode != 0) {
        verdict = first != winner ? "<b>bại </b>" : "<b>thắng </b>";
    }
    std::string reason;
    switch (record.endCode) {
        case 0: break;
        case 7: reason = "<b>Hòa do không thể phân thắng bại trong số nước cho phép.</b>"; break;
        case 6: reason = "<b>Hai đấu thủ chấp nhận hòa </b>"; break;
        case 3: reason = "<b>\n" + Plain(loser) + " hết nước đi, " + Plain(winner) + " giành chiến thắng</b>"; break;
        case 4:
            reason = "<b>\n" + Plain(loser) + " hết thời gian, " + Plain(winner) + " giành chiến thắng</b>";
            break;
        case 5: reason = "<b>\n" + Plain(loser) + " xin hàng, " + Plain(winner) + " giành chiến thắng</b>"; break;
        // Codes without a case of their own are worded as checkmate.
        default: reason = "<b>\nChiếu bí, " + Plain(winner) + " giành chiến thắng</b>"; break;
    }
    ReplayTexts texts;
    texts.summary = header + "\n<b>" + Plain(first) + " tiên </b>" + verdict + "<b>" + Plain(other) + "</b>";
    texts.detail = record.detail + moves;
    texts.result = header + reason;
    texts.time = record.timeText + moves;
    return texts;
}

Read<ReplayGame> ReplayGame::Play(const ReplayRecord& record, std::string_view game_code) {
    Read<ReplayGame> result;
    ReplayGame game;
    TableBoard table;
    table.board = StartPosition(game_code != "xiangqi");
    // The start goes in before any move, so positions_ holds one entry more than steps_ and entry
    // k is the board after k moves.
    game.positions_.push_back(table);
    for (std::size_t k = 0; k < record.moves.size(); ++k) {
        const ReplayMove& move = record.moves[k];
        std::optional<Piece> mover = table.board.Take(move.from);
        if (!mover) {
            result.error = "move " + std::to_string(k + 1) + " starts from the empty square " + std::to_string(move.from);
            return result;
        }
        Step step;
        step.move = move;
        std::vector<const ReplayReveal*> rows;
        for (const ReplayReveal& reveal : record.reveals) {
            // Reveals count moves from 1 and k from 0, so k = 2 picks the rows with move 3. They
            // keep the record's order, which the case of two rows below relies on.
            if (reveal.move == static_cast<std::int32_t>(k) + 1) rows.push_back(&reveal);
        }
        std::optional<Piece> captured = table.board.Take(move.to);
        if (captured) {
            if (rows.size() == 1) {
                // A lone row on a capture may concern either piece, and its colour decides: if red
                // takes black, a black row turns up the captured piece and a red row the mover.
                // With two rows the first is the mover's and the second the captured piece's.
                const bool takes_captured = rows[0]->side == captured->side();
                RevealWith(takes_captured ? *captured : *mover, rows[0]->faceCode,
                           takes_captured ? step.capturedRevealed : step.moverRevealed);
            } else if (rows.size() >= 2) {
                RevealWith(*mover, rows[0]->faceCode, step.moverRevealed);
                RevealWith(*captured, rows[1]->faceCode, step.capturedRevealed);
            }
            // Has to come after the reveal, because the row gets its own copy of the piece and
            // would otherwise keep the old face.
            table.RowOf(captured->side()).push_back(CapturedPiece{*captured, false});
        } else if (rows.size() == 1) {
            RevealWith(*mover, rows[0]->faceCode, step.moverRevealed);
        }
        // The mover returns to the board only now, with its face already turned if this move
        // revealed it.
        table.board.Put(move.to, *mover);
        table.lastFrom = move.from;
        table.lastTo = move.to;
        step.captured = captured;
        game.steps_.push_back(step);
        game.positions_.push_back(table);
    }
    result.value = std::move(game);
    return result;
}

const TableBoard& ReplayGame::Position(std::int32_t moves_shown) const {
    const std::int32_t last = static_cast<std::int32_t>(positions_.size()) - 1;
    // Out-of-range counts show the nearest end: with 10 moves, -1 gives the start and 12 the board
    // after move 10. The clamp needs at least one position, which Play provides by storing the
    // start.
    return positions_.at(static_cast<std::size_t>(std::clamp(moves_shown, 0, last)));
}

}  // namespace chess
