/*
 * Reads chess frames into checked records and applies those records to a TableBoard. A reader
 * returns either a value or an error text and changes no table; the apply functions count on its
 * checks having been made. A block rebuilds the table from nothing, while a move goes through
 * PlayMove and a piece change rewrites one square. The replay plays its record on a table of its
 * own and keeps a full copy after each move.
 */
#include "chess/ChessMessages.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "core/IncomingPacket.h"
#include "core/PacketError.h"

namespace chess::vua {

namespace {

std::string OffBoard(const char* what, std::int32_t square) {
    return std::string(what) + " " + std::to_string(square) + " is off the board";
}

// Judges by the board alone: the piece must carry the id that starts on this square and still show
// that code. Rook 25 standing on square 0 fails, because the id there is 24.
bool Unmoved(const Board& board, std::int32_t square) {
    const Piece* piece = board.At(square);
    return piece && piece->id == StartCodeAt(square) && piece->code == piece->id;
}

void Place(TableBoard& table, const BoardBlock& block, bool from_start) {
    // A fresh table drops the old taken rows and en passant square. Castlings begin closed, so
    // each caller has to open the ones it grants.
    table = TableBoard{};
    table.position.white = table.position.black = Castling{false, false};
    for (const BoardEntry& entry : block.entries) {
        // The reader refuses a bad id but lets a bad code through, so such a piece shows its id.
        // At a match start the code is ignored: id 48 with code 16 becomes a pawn {48, 48}, not a
        // queen.
        const Piece piece{entry.id, from_start || !IsPieceCode(entry.code) ? entry.id : entry.code};
        if (entry.square < 0) {
            table.TakenOf(piece.side()).push_back(piece);
        } else {
            table.position.board.Put(entry.square, piece);
        }
    }
    table.lastFrom = block.from;
    table.lastTo = block.to;
}

}  // namespace

// The count comes first, then four values per piece, then the last move, so 32 pieces take 1 + 32
// * 4 + 2 = 131 reads. An early return leaves the value unset.
Read<BoardBlock> ReadBoardBlock(core::IncomingPacket& packet) {
    Read<BoardBlock> result;
    try {
        BoardBlock block;
        const std::int32_t count = packet.ReadByte();
        if (count < 0 || count > 32) {
            result.error = "a piece count of " + std::to_string(count);
            return result;
        }
        std::array<bool, kSquareCount> used{};
        for (std::int32_t i = 0; i < count; ++i) {
            BoardEntry entry;
            entry.id = packet.ReadByte();
            entry.code = packet.ReadByte();
            entry.square = packet.ReadByte();
            packet.ReadByte();  // spare
            if (!IsPieceCode(entry.id)) {
                result.error = "piece id " + std::to_string(entry.id) + " is no piece";
                return result;
            }
            // Just the upper bound is tested, since a negative square means a taken piece. It also
            // keeps the index into used within its range.
            if (entry.square >= kSquareCount) {
                result.error = OffBoard("square", entry.square);
                return result;
            }
            if (entry.square >= 0) {
                if (used[static_cast<std::size_t>(entry.square)]) {
                    result.error = "two pieces on square " + std::to_string(entry.square);
                    return result;
                }
                used[static_cast<std::size_t>(entry.square)] = true;
            }
            block.entries.push_back(entry);
        }
        block.from = packet.ReadByte();
        block.to = packet.ReadByte();
        // A last move off the board is no last move.
        if (!IsSquare(block.from) || !IsSquare(block.to)) block.from = block.to = -1;
        result.value = std::move(block);
    } catch (const core::PacketError& error) {
        result.error = std::string("the board ends early: ") + error.what();
    }
    return result;
}

Read<MovePush> ReadMovePush(core::IncomingPacket& packet, const Board& board) {
    Read<MovePush> result;
    try {
        MovePush move;
        move.from = packet.ReadByte();
        move.to = packet.ReadByte();
        if (!IsSquare(move.from)) {
            result.error = OffBoard("from square", move.from);
        } else if (!IsSquare(move.to)) {
            result.error = OffBoard("to square", move.to);
        } else if (move.from == move.to) {
            result.error = "a move onto its own square " + std::to_string(move.to);
        } else if (!board.Occupied(move.from)) {
            result.error = "no piece on square " + std::to_string(move.from);
        } else {
            result.value = move;
        }
    } catch (const core::PacketError& error) {
        result.error = std::string("the move ends early: ") + error.what();
    }
    return result;
}

Read<std::int32_t> ReadHighlight(core::IncomingPacket& packet) {
    Read<std::int32_t> result;
    try {
        const std::int32_t square = packet.ReadByte();
        if (IsSquare(square)) {
            result.value = square;
        } else {
            result.error = OffBoard("square", square);
        }
    } catch (const core::PacketError& error) {
        result.error = std::string("the highlight ends early: ") + error.what();
    }
    return result;
}

Read<ChangePiece> ReadChangePiece(core::IncomingPacket& packet, const TableBoard& table) {
    Read<ChangePiece> result;
    try {
        const std::int32_t id = packet.ReadByte();
        const std::int32_t code = packet.ReadByte();
        const Board& board = table.position.board;
        if (KindOfCode(id) != Kind::Pawn) {
            result.error = "piece " + std::to_string(id) + " is no pawn";
            return result;
        }
        std::optional<std::int32_t> square;
        if (const Piece* last = board.At(table.lastTo); last && last->id == id) {
            square = table.lastTo;
        } else {
            square = board.SquareOfId(id);
        }
        // White pawn 48 has to stand on squares 56 to 63, a black one on 0 to 7. The code must be
        // of the pawn's side, so 16 fits pawn 48 and -16 does not.
        if (!square) {
            result.error = "pawn " + std::to_string(id) + " is not on the board";
        } else if (RankOf(*square) != (SideOfCode(id) == Side::Red ? 7 : 0)) {
            result.error = "pawn " + std::to_string(id) + " is not on its last rank";
        } else if (!IsPromotionCode(code, SideOfCode(id))) {
            result.error = "pawn " + std::to_string(id) + " cannot become " + std::to_string(code);
        } else {
            result.value = ChangePiece{*square, code};
        }
    } catch (const core::PacketError& error) {
        result.error = std::string("the change ends early: ") + error.what();
    }
    return result;
}

std::string CastlingText(const CastlingRecord& record) {
    std::string text;
    if (record.white.kingSide) text += 'K';
    if (record.white.queenSide) text += 'Q';
    if (record.black.kingSide) text += 'k';
    if (record.black.queenSide) text += 'q';
    return text.empty() ? "-" : text;
}

std::optional<CastlingRecord> ReadCastlingText(const std::string& text) {
    if (text == "-") return CastlingRecord{{false, false}, {false, false}};
    // Order and repeats do not matter, so "qK" reads like "Kq". Empty text gives no record, which
    // differs from "-": in ApplySnapshotBlock a missing record limits nothing, while "-" closes
    // all four castlings.
    if (text.empty() || text.size() > 4 || text.find_first_not_of("KQkq") != std::string::npos) return std::nullopt;
    auto has = [&](char c) { return text.find(c) != std::string::npos; };
    return CastlingRecord{{has('K'), has('Q')}, {has('k'), has('q')}};
}

void ApplySnapshotBlock(TableBoard& table, const BoardBlock& block, const std::optional<CastlingRecord>& remembered) {
    Place(table, block, false);
    Position& position = table.position;
    for (Side side : {Side::Red, Side::Black}) {
        const std::int32_t base = side == Side::Red ? 0 : 56;
        const bool king = Unmoved(position.board, base + 4);
        Castling& rights = position.CastlingOf(side);
        rights.kingSide = king && Unmoved(position.board, base + 7);
        rights.queenSide = king && Unmoved(position.board, base);
        // The record can close a castling but never open one. It can tell of a king or rook that
        // moved away and came back, which the board cannot show.
        if (remembered) {
            const Castling& kept = side == Side::Red ? remembered->white : remembered->black;
            rights.kingSide = rights.kingSide && kept.kingSide;
            rights.queenSide = rights.queenSide && kept.queenSide;
        }
    }
    const Piece* last = position.board.At(table.lastTo);
    // Sixteen squares are two ranks on one file: a pawn gone from 12 to 28 leaves 20 as the en
    // passant square. With no last move both ends are -1, the distance is 0 and nothing is set.
    if (last && last->kind() == Kind::Pawn && std::abs(table.lastTo - table.lastFrom) == 16 &&
        !position.board.Occupied(table.lastFrom)) {
        position.enPassant = (table.lastFrom + table.lastTo) / 2;
        position.enPassantBy = last->side() == Side::Red ? Side::Black : Side::Red;
    }
}

void ApplyStartMatchBlock(TableBoard& table, const BoardBlock& block) {
    Place(table, block, true);
    // Must follow Place, which closes the castlings and copies the block's last move.
    table.position.white = table.position.black = Castling{};
    table.lastFrom = table.lastTo = -1;
}

MoveEffects ApplyMove(TableBoard& table, const MovePush& move) {
    // No promotion code is passed, so a pawn reaching the last rank stays a pawn until
    // ApplyChangePiece. The lastTo stored below is where ReadChangePiece looks for it first.
    MoveEffects effects = PlayMove(table.position, move.from, move.to);
    if (effects.captured) table.TakenOf(effects.captured->side()).push_back(*effects.captured);
    table.lastFrom = move.from;
    table.lastTo = move.to;
    return effects;
}

void ApplyChangePiece(TableBoard& table, const ChangePiece& change) {
    const Piece* pawn = table.position.board.At(change.square);
    if (!pawn) return;
    // Changes the shown code and keeps the id: pawn 48 made a queen becomes {48, 16} and can still
    // be found by its id.
    table.position.board.Put(change.square, Piece{pawn->id, change.code});
}

Read<ChessReplayGame> ChessReplayGame::Play(const ReplayRecord& record) {
    Read<ChessReplayGame> result;
    ChessReplayGame game;
    TableBoard table;
    table.position = StartPosition();
    // The start goes in before any move, so a finished game has one more position than steps and
    // Position(k) is a plain lookup.
    game.positions_.push_back(table);
    for (std::size_t i = 0; i < record.moves.size(); ++i) {
        const ReplayMove& move = record.moves[i];
        const Piece* mover = table.position.board.At(move.from);
        const Side side = move.by == 'r' ? Side::Red : Side::Black;
        if (!mover || mover->side() != side) {
            result.error = "move " + std::to_string(i + 1) + " starts from a square without a piece of its side";
            return result;
        }
        // Has to be worked out before PlayMove, because IsPromotion looks for the pawn on its from
        // square. A missing or unknown letter, or a move short of the last rank, gives 0 and the
        // pawn stays a pawn.
        const std::int32_t promotion =
            move.promotion != 0 && IsPromotion(table.position, move.from, move.to)
                ? PromotionCode(move.promotion, side).value_or(0)
                : 0;
        MoveEffects effects = PlayMove(table.position, move.from, move.to, promotion);
        if (effects.captured) table.TakenOf(effects.captured->side()).push_back(*effects.captured);
        table.lastFrom = move.from;
        table.lastTo = move.to;
        game.steps_.push_back(Step{move, effects});
        game.positions_.push_back(table);
    }
    result.value = std::move(game);
    return result;
}

const TableBoard& ChessReplayGame::Position(std::int32_t moves_shown) const {
    // A request out of range goes to the nearest end: with 10 moves, 15 shows position 10 and -3
    // shows the start.
    const std::size_t index = static_cast<std::size_t>(std::clamp(moves_shown, 0, MoveCount()));
    return positions_[index];
}

}  // namespace chess::vua
