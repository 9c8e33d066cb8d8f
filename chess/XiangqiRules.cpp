/*
 * Translates signed piece codes into kinds, words and faces, builds the start position and lists
 * the squares a piece may move to. One table of magnitude ranges answers the code lookups, and the
 * sign picks the colour. HintTargets creates an Offer for the moving side and passes it to the
 * move function of the piece's kind: that function handles geometry and blocking, and Offer drops
 * targets held by the same colour. The order of the result follows the direction tables.
 */
#include "chess/XiangqiRules.h"

#include <algorithm>
#include <cstdlib>

namespace chess {

namespace {

struct KindRow {
    std::int32_t low;
    std::int32_t high;
    PieceKind kind;
    const char* redWord;
    const char* blackWord;
    std::int32_t redFace;
    std::int32_t blackFace;
};

// Both ends of a range count and no two ranges overlap, so the first match is the only one.
// Magnitudes in the gaps, such as 9 to 16, are no piece.
constexpr KindRow kKinds[] = {
    {8, 8, PieceKind::King, "kingred.", "kingblack.", 8, 0},
    {17, 18, PieceKind::Advisor, "sired.", "siblack.", 11, 3},
    {25, 26, PieceKind::Elephant, "tuongred.", "tuongblack.", 13, 5},
    {33, 34, PieceKind::Chariot, "xered.", "xeblack.", 15, 7},
    {41, 42, PieceKind::Cannon, "phaored.", "phaoblack.", 10, 2},
    {49, 50, PieceKind::Horse, "mared.", "mablack.", 9, 1},
    {57, 61, PieceKind::Soldier, "totred.", "totblack.", 12, 4},
};

const KindRow* RowOfCode(std::int32_t code) {
    // The sign is dropped for the search: -34 looks up 34 and finds the chariots. 0 falls in no
    // range.
    const std::int32_t magnitude = std::abs(code);
    for (const KindRow& row : kKinds) {
        if (magnitude >= row.low && magnitude <= row.high) return &row;
    }
    return nullptr;
}

// Squares 3-5, 12-14 and 21-23; the black palace is 66-68, 75-77 and 84-86.
bool InRedPalace(std::int32_t square) {
    const std::int32_t row = RowOf(square), column = ColumnOf(square);
    return row <= 2 && column >= 3 && column <= 5;
}

bool InBlackPalace(std::int32_t square) {
    const std::int32_t row = RowOf(square), column = ColumnOf(square);
    return row >= 7 && column >= 3 && column <= 5;
}

bool InPalace(std::int32_t square) { return InRedPalace(square) || InBlackPalace(square); }

bool RedHalf(std::int32_t square) { return RowOf(square) <= 4; }

// The square `rows` up and `columns` right of `from`, when on the board.
std::optional<std::int32_t> Step(std::int32_t from, std::int32_t rows, std::int32_t columns) {
    const std::int32_t row = RowOf(from) + rows, column = ColumnOf(from) + columns;
    // Row and column are checked apart because a bare square number would wrap: one to the right
    // of 8 would be 9, the left end of the next row.
    if (row < 0 || row >= kRows || column < 0 || column >= kColumns) return std::nullopt;
    return row * kColumns + column;
}

// Keeps references to the board and the output list, so both must outlive it.
class Offer {
  public:
    Offer(const XiangqiBoard& board, Side side, std::vector<std::int32_t>& out)
        : board_(board), side_(side), out_(out) {}

    // Offers a target: free, or held by the other colour.
    void operator()(std::int32_t target) const {
        // At gives null for an empty square and for one off the board alike, so callers pass only
        // squares that Step has checked.
        const Piece* piece = board_.At(target);
        if (!piece || piece->side() != side_) out_.push_back(target);
    }
    // Lets a caller hand over the result of Step directly; a step off the board adds nothing.
    void operator()(std::optional<std::int32_t> target) const {
        if (target) (*this)(*target);
    }

  private:
    const XiangqiBoard& board_;
    Side side_;
    std::vector<std::int32_t>& out_;
};

constexpr std::int32_t kLines[4][2] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};

void Slides(const XiangqiBoard& board, std::int32_t from, const Offer& offer) {
    for (const auto& line : kLines) {
        for (auto at = Step(from, line[0], line[1]); at; at = Step(*at, line[0], line[1])) {
            // The first occupied square is offered before the slide stops, so it can be captured.
            // From the start position the chariot on 0 gets 9 and 18; its own pieces on 27 and 1
            // are dropped by Offer.
            offer(*at);
            if (board.Occupied(*at)) break;
        }
    }
}

void CannonShots(const XiangqiBoard& board, std::int32_t from, const Offer& offer) {
    for (const auto& line : kLines) {
        bool screened = false;
        for (auto at = Step(from, line[0], line[1]); at; at = Step(*at, line[0], line[1])) {
            if (!screened) {
                // The first piece on a line is the screen and is not itself a target; the next one
                // behind it is. At the start, the cannon on 19 gets 28, 37, 46 and 55, is screened
                // by 64, passes the empty 73 and may take the horse on 82.
                if (board.Occupied(*at)) {
                    screened = true;
                } else {
                    offer(*at);
                }
            } else if (board.Occupied(*at)) {
                offer(*at);
                break;
            }
        }
    }
}

void HorseJumps(const XiangqiBoard& board, std::int32_t from, const Offer& offer) {
    // (rows, columns) of the jump and of its leg, in the order offered.
    constexpr std::int32_t kJumps[8][4] = {{2, 1, 1, 0},  {2, -1, 1, 0},  {-2, 1, -1, 0}, {-2, -1, -1, 0},
                                           {1, 2, 0, 1},  {-1, 2, 0, 1},  {1, -2, 0, -1}, {-1, -2, 0, -1}};
    for (const auto& jump : kJumps) {
        const auto target = Step(from, jump[0], jump[1]);
        if (!target) continue;
        const auto leg = Step(from, jump[2], jump[3]);
        // An occupied leg, of either colour, blocks both jumps that share it. At the start, the
        // horse on 1 reaches 20 and 18 over the free 10, while the elephant on 2 blocks 12.
        if (leg && board.Occupied(*leg)) continue;
        offer(*target);
    }
}

void ElephantSteps(const XiangqiBoard& board, std::int32_t from, bool keep_half, const Offer& offer) {
    constexpr std::int32_t kDiagonals[4][2] = {{2, 2}, {2, -2}, {-2, 2}, {-2, -2}};
    for (const auto& diagonal : kDiagonals) {
        const auto target = Step(from, diagonal[0], diagonal[1]);
        if (!target) continue;
        // Keeps the elephant on its side of the river: from 38, in row 4, the steps to row 6 are
        // refused.
        if (keep_half && RedHalf(*target) != RedHalf(from)) continue;
        // The offsets are all 2 or -2, so the halves are exact and name the square jumped over.
        const auto eye = Step(from, diagonal[0] / 2, diagonal[1] / 2);
        if (eye && board.Occupied(*eye)) continue;
        offer(*target);
    }
}

void DiagonalSteps(std::int32_t from, bool keep_palace, const Offer& offer) {
    constexpr std::int32_t kDiagonals[4][2] = {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
    for (const auto& diagonal : kDiagonals) {
        const auto target = Step(from, diagonal[0], diagonal[1]);
        if (!target) continue;
        // From 3, the step to 13 stays in the palace and the one to 11 leaves it.
        if (keep_palace && (!InPalace(*target) || InRedPalace(*target) != InRedPalace(from))) continue;
        offer(*target);
    }
}

void PalaceSteps(std::int32_t from, const Offer& offer) {
    for (const auto& line : kLines) {
        const auto target = Step(from, line[0], line[1]);
        if (target && InPalace(*target) && InRedPalace(*target) == InRedPalace(from)) offer(*target);
    }
}

// The elephant points of the standard game.
bool IsElephantPoint(std::int32_t square) {
    // Seven points on each half, linked by the elephant's own steps: 22 leads to 2, 6, 38 and 42.
    constexpr std::int32_t kPoints[] = {2, 6, 18, 22, 26, 38, 42, 47, 51, 63, 67, 71, 83, 87};
    return std::find(std::begin(kPoints), std::end(kPoints), square) != std::end(kPoints);
}

// The advisor points of the palaces.
bool IsAdvisorPoint(std::int32_t square) {
    constexpr std::int32_t kPoints[] = {3, 5, 13, 21, 23, 66, 68, 76, 84, 86};
    return std::find(std::begin(kPoints), std::end(kPoints), square) != std::end(kPoints);
}

}  // namespace

PieceKind KindOfCode(std::int32_t code) {
    const KindRow* row = RowOfCode(code);
    return row ? row->kind : PieceKind::None;
}

std::string_view KindWord(std::int32_t code) {
    const KindRow* row = RowOfCode(code);
    if (!row) return {};
    return code > 0 ? row->redWord : row->blackWord;
}

std::optional<std::int32_t> FaceIndex(std::int32_t code) {
    const KindRow* row = RowOfCode(code);
    // No piece cannot be told by 0, which is the face of the black king.
    if (!row) return std::nullopt;
    return code > 0 ? row->redFace : row->blackFace;
}

GameRules RulesOfGame(std::string_view game_code, std::string_view replay_game_code) {
    // A match in either code is enough, and the standard game wins when the two codes name
    // different games.
    if (game_code == "xiangqi" || replay_game_code == "xiangqi") return GameRules::Standard;
    if (game_code == "mystery_xiangqi" || replay_game_code == "mystery_xiangqi") return GameRules::FaceDown;
    return GameRules::Neither;
}

XiangqiBoard StartPosition(bool face_down) {
    struct Start {
        std::int32_t square;
        std::int32_t id;
    };
    // Red's pieces only; the loop derives black's by mirroring the row and negating the id.
    constexpr Start kRed[] = {{0, 33}, {8, 34}, {1, 49}, {7, 50},  {2, 25},  {6, 26},  {3, 17},  {5, 18},
                              {4, 8},  {19, 41}, {25, 42}, {27, 61}, {29, 60}, {31, 59}, {33, 58}, {35, 57}};
    XiangqiBoard board;
    for (const Start& start : kRed) {
        const bool up = !face_down || start.id == 8;
        board.Put(start.square, Piece{start.id, start.id, up});
        // Black mirrors red across the river: row r becomes row 9 - r.
        const std::int32_t mirrored = (kRows - 1 - RowOf(start.square)) * kColumns + ColumnOf(start.square);
        board.Put(mirrored, Piece{-start.id, -start.id, up});
    }
    return board;
}

std::vector<std::int32_t> HintTargets(const XiangqiBoard& board, std::int32_t square, GameRules rules) {
    std::vector<std::int32_t> targets;
    const Piece* piece = board.At(square);
    if (!piece) return targets;
    const Offer offer(board, piece->side(), targets);
    // The kind, not the id, decides the movement, so a revealed piece moves as what it shows.
    switch (KindOfCode(piece->kind)) {
        case PieceKind::King:
            if (InPalace(square)) PalaceSteps(square, offer);
            break;
        case PieceKind::Advisor:
            // Once face up in the face-down game, an advisor may step diagonally anywhere. Face
            // down, or in the standard game, it must stand on an advisor point and stay in the
            // palace.
            if (rules == GameRules::FaceDown && piece->faceUp) {
                DiagonalSteps(square, false, offer);
            } else if (rules != GameRules::Neither && IsAdvisorPoint(square)) {
                DiagonalSteps(square, true, offer);
            }
            break;
        case PieceKind::Elephant:
            // The face-down game lifts both the elephant points and the river limit, whichever way
            // up the piece lies.
            if (rules == GameRules::FaceDown) {
                ElephantSteps(board, square, false, offer);
            } else if (rules == GameRules::Standard && IsElephantPoint(square)) {
                ElephantSteps(board, square, true, offer);
            }
            break;
        case PieceKind::Chariot:
            Slides(board, square, offer);
            break;
        case PieceKind::Cannon:
            CannonShots(board, square, offer);
            break;
        case PieceKind::Horse:
            HorseJumps(board, square, offer);
            break;
        case PieceKind::Soldier: {
            const bool red = piece->side() == Side::Red;
            const std::int32_t row = RowOf(square);
            offer(Step(square, red ? 1 : -1, 0));
            // Sideways steps open up past the river, row 5 and on for red, row 4 and below for
            // black. A red soldier on 45 is offered 54 and 46; the step to the left is off the
            // board.
            if (red ? row >= 5 : row <= 4) {
                offer(Step(square, 0, 1));
                offer(Step(square, 0, -1));
            }
            break;
        }
        case PieceKind::None:
            break;
    }
    return targets;
}

// Id and kind may differ after a reveal: id 49 shown as kind 33 gives "49xered.49open".
std::string PieceName(std::int32_t id, std::int32_t kind, bool face_up) {
    const std::string_view word = KindWord(kind);
    if (word.empty()) return {};
    std::string name = std::to_string(id);
    name += word;
    name += std::to_string(id);
    if (face_up) name += "open";
    return name;
}

// A minus sign is not part of the number, so "-8kingblack.-8" gives 8.
std::optional<std::int32_t> FirstNumberIn(std::string_view text) {
    const auto first = std::find_if(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (first == text.end()) return std::nullopt;
    std::int64_t value = 0;
    for (auto it = first; it != text.end() && *it >= '0' && *it <= '9'; ++it) {
        value = value * 10 + (*it - '0');
        // Tested after each digit, so a long run of digits cannot overflow `value` and the final
        // cast fits. 1,000,000,000 itself still passes.
        if (value > 1'000'000'000) return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

}  // namespace chess
