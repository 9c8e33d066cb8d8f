/*
 * Turns packet fields into checked records and applies those records to the table's board model. A
 * reader hands out either a whole record or an error text, and the writers emit fields in the
 * order the matching readers take them, so each pair has to change together. Of the functions that
 * change the model, ApplySnapshotBlock starts from an empty table, ApplyStartMatchBlock rearranges
 * the pieces already there, and ApplyMove plays one move on it.
 */
#include "chess/XiangqiMessages.h"

#include <algorithm>
#include <array>

#include "core/IncomingPacket.h"
#include "core/OutgoingPacket.h"
#include "core/PacketError.h"

namespace chess {

namespace {

std::string SquareError(const char* what, std::int32_t square) {
    return std::string(what) + " " + std::to_string(square) + " is off the board";
}

// Changes the kind and never the id, so later messages still find the piece. A kind that is no
// piece code leaves the piece and the flag untouched. Since Piece::side() reads the kind, a reveal
// comes before any use of the side that should count it.
void Reveal(Piece& piece, std::int32_t kind, bool& revealed) {
    if (!IsPieceCode(kind)) return;
    piece.kind = kind;
    piece.faceUp = true;
    revealed = true;
}

}  // namespace

Read<BoardBlock> ReadBoardBlock(core::IncomingPacket& packet) {
    Read<BoardBlock> result;
    try {
        BoardBlock block;
        const std::int32_t count = packet.ReadByte();
        if (count < 0) {
            result.error = "a negative piece count";
            return result;
        }
        // Squares named so far in this block, to refuse a second piece on one of them.
        std::array<bool, kSquareCount> taken{};
        for (std::int32_t i = 0; i < count; ++i) {
            BoardEntry entry;
            entry.id = packet.ReadByte();
            entry.kind = packet.ReadByte();
            entry.square = packet.ReadByte();
            entry.faceUp = packet.ReadByte() == 1;
            // Only the id has to be a piece code; ApplySnapshotBlock puts the id in place of a
            // kind that is none.
            if (!IsPieceCode(entry.id)) {
                result.error = "piece id " + std::to_string(entry.id) + " is no piece";
                return result;
            }
            if (entry.square >= kSquareCount) {
                result.error = SquareError("square", entry.square);
                return result;
            }
            // A negative square means captured. Many entries may share it, so they stay out of the
            // duplicate check.
            if (entry.square >= 0) {
                if (taken[static_cast<std::size_t>(entry.square)]) {
                    result.error = "two pieces on square " + std::to_string(entry.square);
                    return result;
                }
                taken[static_cast<std::size_t>(entry.square)] = true;
            }
            block.entries.push_back(entry);
        }
        // The value is dropped, but the read is needed to bring the packet to the count of marked
        // ids.
        packet.ReadByte();  // spare
        const std::int32_t marked = packet.ReadByte();
        for (std::int32_t i = 0; i < marked; ++i) block.markedIds.push_back(packet.ReadByte());
        block.from = packet.ReadByte();
        block.to = packet.ReadByte();
        // A negative square passes here and means that there is no last move to show.
        if (block.from >= kSquareCount) {
            result.error = SquareError("last move from", block.from);
            return result;
        }
        if (block.to >= kSquareCount) {
            result.error = SquareError("last move to", block.to);
            return result;
        }
        // The value is set only once everything has been read and checked, so an early return or a
        // PacketError leaves it empty.
        result.value = std::move(block);
    } catch (const core::PacketError& error) {
        result.error = std::string("the block ends early: ") + error.what();
    }
    return result;
}

// Takes 5 + 4 x entries + marks writes: 133 for 32 pieces and no marks.
void WriteBoardBlock(core::OutgoingPacket& packet, const BoardBlock& block) {
    packet.WriteByte(static_cast<std::int32_t>(block.entries.size()));
    for (const BoardEntry& entry : block.entries) {
        packet.WriteByte(entry.id);
        packet.WriteByte(entry.kind);
        packet.WriteByte(entry.square);
        packet.WriteByte(entry.faceUp ? 1 : 0);
    }
    packet.WriteByte(0);  // spare
    packet.WriteByte(static_cast<std::int32_t>(block.markedIds.size()));
    for (std::int32_t id : block.markedIds) packet.WriteByte(id);
    packet.WriteByte(block.from);
    packet.WriteByte(block.to);
}

Read<MovePush> ReadMovePush(core::IncomingPacket& packet, const XiangqiBoard& board) {
    Read<MovePush> result;
    try {
        MovePush move;
        move.from = packet.ReadByte();
        move.to = packet.ReadByte();
        const std::int32_t count = packet.ReadByte();
        for (std::int32_t i = 0; i < count; ++i) {
            const std::int32_t id = packet.ReadByte();
            const std::int32_t kind = packet.ReadByte();
            move.reveals.emplace_back(id, kind);
        }
        // The range checks come first, so a square off the board is reported as such and not as an
        // empty one.
        if (!IsSquare(move.from)) {
            result.error = SquareError("from", move.from);
        } else if (!IsSquare(move.to)) {
            result.error = SquareError("to", move.to);
        } else if (!board.Occupied(move.from)) {
            result.error = "no piece on square " + std::to_string(move.from);
        } else if (move.from == move.to) {
            result.error = "a move to its own square";
        } else {
            result.value = std::move(move);
        }
    } catch (const core::PacketError& error) {
        result.error = std::string("the move ends early: ") + error.what();
    }
    return result;
}

void WriteMovePush(core::OutgoingPacket& packet, const MovePush& move) {
    packet.WriteByte(move.from);
    packet.WriteByte(move.to);
    packet.WriteByte(static_cast<std::int32_t>(move.reveals.size()));
    for (const auto& [id, kind] : move.reveals) {
        packet.WriteByte(id);
        packet.WriteByte(kind);
    }
}

Read<std::int32_t> ReadHighlight(core::IncomingPacket& packet) {
    Read<std::int32_t> result;
    try {
        const std::int32_t square = packet.ReadByte();
        if (IsSquare(square)) {
            result.value = square;
        } else {
            result.error = SquareError("king square", square);
        }
    } catch (const core::PacketError& error) {
        result.error = std::string("the highlight ends early: ") + error.what();
    }
    return result;
}

void ApplySnapshotBlock(TableBoard& table, const BoardBlock& block) {
    // Also drops the captured rows and the last move of the old table.
    table = TableBoard{};
    for (const BoardEntry& entry : block.entries) {
        const Piece piece{entry.id, IsPieceCode(entry.kind) ? entry.kind : entry.id, entry.faceUp};
        if (entry.square < 0) {
            (entry.kind < 1 ? table.blackCaptured : table.redCaptured).push_back(CapturedPiece{piece, false});
        } else {
            table.board.Put(entry.square, piece);
        }
    }
    // Runs after all entries are placed, because a mark can only land on a piece already in a row.
    // The id of a piece on the board matches nothing here.
    for (std::int32_t id : block.markedIds) {
        for (auto* row : {&table.blackCaptured, &table.redCaptured}) {
            for (CapturedPiece& captured : *row) {
                if (captured.piece.id == id) captured.faceDownMark = true;
            }
        }
    }
    if (block.from >= 0) table.lastFrom = block.from;
    // The target must hold a piece to count as the last move's end, while the source is normally
    // empty after a move and is kept as it is.
    if (block.to >= 0 && table.board.Occupied(block.to)) table.lastTo = block.to;
}

// Builds the new table in `next` while `remaining` holds the pieces that no entry has claimed yet.
// The old table is read until the end and replaced in one step.
void ApplyStartMatchBlock(TableBoard& table, const BoardBlock& block) {
    TableBoard next;
    next.redCaptured = table.redCaptured;
    next.blackCaptured = table.blackCaptured;
    XiangqiBoard remaining = table.board;
    for (const BoardEntry& entry : block.entries) {
        if (entry.square < 0) continue;
        bool found = false;
        if (auto square = remaining.SquareOfId(entry.id)) {
            // Taking the piece out keeps the loop over leftover pieces below from placing it a
            // second time.
            remaining.Take(*square);
            found = true;
        } else {
            for (auto* row : {&next.redCaptured, &next.blackCaptured}) {
                auto it = std::find_if(row->rbegin(), row->rend(),
                                       [&](const CapturedPiece& c) { return c.piece.id == entry.id; });
                if (it != row->rend()) {
                    // A reverse iterator's base() is one element further on, hence the std::next:
                    // for a match at index 1 of 3, it.base() is index 2 and std::next(it).base()
                    // is index 1. The erase invalidates `it`, so the loop ends here.
                    row->erase(std::next(it).base());
                    found = true;
                    break;
                }
            }
        }
        // The kind goes back to the id, which forgets what earlier reveals made of the piece.
        if (found) next.board.Put(entry.square, Piece{entry.id, entry.id, entry.faceUp});
    }
    // A piece the block does not name stays where it stood.
    for (std::int32_t square = 0; square < kSquareCount; ++square) {
        // An entry's piece has priority over a leftover one on the same square.
        if (const Piece* left = remaining.At(square); left && !next.board.Occupied(square)) {
            next.board.Put(square, *left);
        }
    }
    for (auto* row : {&next.redCaptured, &next.blackCaptured}) {
        for (CapturedPiece& captured : *row) {
            if (std::find(block.markedIds.begin(), block.markedIds.end(), captured.piece.id) != block.markedIds.end()) {
                captured.faceDownMark = true;
            }
        }
    }
    if (block.from >= 0) next.lastFrom = block.from;
    if (block.to >= 0 && next.board.Occupied(block.to)) next.lastTo = block.to;
    table = std::move(next);
}

MoveOutcome ApplyMove(TableBoard& table, const MovePush& move, bool mark_face_down_captures,
                      std::optional<Side> own_side) {
    MoveOutcome outcome;
    // Both squares are emptied first; the mover is put down at the end, after its reveal, because
    // `mover` is a copy.
    std::optional<Piece> mover = table.board.Take(move.from);
    if (!mover) return outcome;  // ReadMovePush refuses such a move
    std::optional<Piece> captured = table.board.Take(move.to);
    const auto& reveals = move.reveals;
    if (captured) {
        // Has to be decided before the reveals, since Reveal turns the piece face up and this test
        // would then fail.
        if (mark_face_down_captures && !captured->faceUp && (!own_side || captured->side() != *own_side)) {
            outcome.capturedMarked = true;
        }
        // A single pair may belong to either piece; its id tells which, and the captured one is
        // tried first.
        if (reveals.size() == 1) {
            if (!captured->faceUp && captured->id == reveals[0].first) {
                Reveal(*captured, reveals[0].second, outcome.capturedRevealed);
            } else if (!mover->faceUp && mover->id == reveals[0].first) {
                Reveal(*mover, reveals[0].second, outcome.moverRevealed);
            }
        } else if (reveals.size() == 2 && captured->id == reveals[1].first) {
            Reveal(*captured, reveals[1].second, outcome.capturedRevealed);
            Reveal(*mover, reveals[0].second, outcome.moverRevealed);
        }
        // The row is chosen after the reveal, by the side of the kind the piece now shows.
        table.RowOf(captured->side()).push_back(CapturedPiece{*captured, outcome.capturedMarked});
    } else if (!reveals.empty() && mover->id == reveals[0].first) {
        Reveal(*mover, reveals[0].second, outcome.moverRevealed);
    }
    table.board.Put(move.to, *mover);
    table.lastFrom = move.from;
    table.lastTo = move.to;
    outcome.mover = *mover;
    outcome.captured = captured;
    return outcome;
}

}  // namespace chess
