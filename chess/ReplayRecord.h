#pragma once

// The record of a finished xiangqi or chess match (the GET_MATCH_DATA
// reply), read and checked whole, its four texts, and the positions of a
// xiangqi replay (chess/ChessMessages.h has the chess ones). A xiangqi move
// reads "from-to" in square numbers; a chess move names its squares
// ("e2e4", "e7e8q" with the promotion's letter last).
//
// A record is refused whole when one of its lines does not read (a number
// that does not parse, a square off the board, a reveal line of the wrong
// form) or when a move starts from an empty square: the player is told the
// match cannot be shown, and no half-read record reaches the board.
//
// The replay's positions are computed once from the record: Position(k) is
// the board after k moves, so stepping forward, back, to the first or the
// last move only chooses a position, and a step shown while another slides
// never reads a board in flight.

#include <cstdint>
#include <string>
#include <vector>

#include "chess/XiangqiMessages.h"

namespace core {
class IncomingPacket;
}

namespace chess {

struct ReplayPlayer {
    std::int64_t userId = 0;
    std::string name;
    std::int32_t avatarNumber = 0;
    std::string avatar;
    std::int64_t money = 0;
    std::int32_t level = 0;
};

struct ReplayMove {
    std::int32_t from = 0;
    std::int32_t to = 0;
    char by = 'r';        // the mover's colour letter
    char promotion = 0;   // chess: the promotion's letter ('q', 'r', 'b', 'n'), 0 for none
};

// A reveal line: it belongs to the move `move` counts to (1 for the first).
struct ReplayReveal {
    std::int32_t move = 0;
    std::int32_t faceCode = 0;  // 1-7 black, 11-17 red
    Side side = Side::Black;
};

struct ReplayRecord {
    std::int32_t stake = 0;
    std::vector<ReplayPlayer> players;
    std::vector<std::string> lines;
    std::vector<ReplayMove> moves;
    std::vector<ReplayReveal> reveals;
    std::string redName, blackName, firstTurnName, winnerName;
    std::int32_t endCode = 0;
    std::string detail;    // the start, the colours and the duration, line by line
    std::string timeText;  // the duration
};

// The kind code a review face code shows (1 -> -8 ... 17 -> 57); 0 when none.
std::int32_t KindOfFaceCode(std::int32_t face_code);

// `game_code` says how the moves and colours read ("chess", else xiangqi's).
Read<ReplayRecord> ReadReplayRecord(core::IncomingPacket& reply, std::string_view game_code = {});

// The replay's four texts: 0 the summary, 1 the details, 2 the result, 3 the
// time. Player names go in as plain text; only the client's marks are bold.
struct ReplayTexts {
    std::string summary, detail, result, time;
};
ReplayTexts TextsOf(const ReplayRecord& record, std::string_view game_code);
// "Cờ Tướng", "Cờ Úp", "Cờ Vua", or empty for another game.
std::string TitleOf(std::string_view game_code);

// The positions of a replay: Position(0) is the start, Position(k) the
// board after k moves; each step knows what it captured and revealed.
class ReplayGame {
  public:
    struct Step {
        ReplayMove move;
        std::optional<Piece> captured;
        bool moverRevealed = false;
        bool capturedRevealed = false;
    };

    // Plays the record through from the start position (face down unless
    // the game is the standard one); an error names the first move that
    // does not fit the board.
    static Read<ReplayGame> Play(const ReplayRecord& record, std::string_view game_code);

    std::int32_t MoveCount() const { return static_cast<std::int32_t>(steps_.size()); }
    const TableBoard& Position(std::int32_t moves_shown) const;
    const Step& StepAt(std::int32_t index) const { return steps_.at(static_cast<std::size_t>(index)); }

  private:
    std::vector<TableBoard> positions_;
    std::vector<Step> steps_;
};

}  // namespace chess
