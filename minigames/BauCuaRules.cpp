/*
 * Turns Bau Cua texts into checked values and the stakes on the table into the bet to send. The
 * parsers split a text with AppUtils and pass each face through FaceNumber or IndexIn, so a face
 * that comes out is always from 1 to 6. AddChip grows the stakes under the common limit, and
 * ConfirmStakes later compares them with the confirmed ones. Nothing is kept between calls; the
 * caller holds both stake arrays.
 */
#include "minigames/BauCuaRules.h"

#include "core/AppUtils.h"

#include <charconv>

namespace minigames {
namespace {

constexpr std::string_view kNames[kFaceCount] = {"Bầu", "Tôm", "Cua", "Cá", "Gà", "Hươu"};
constexpr std::string_view kCodes[kFaceCount] = {"B", "T", "C", "CA", "G", "H"};

// The match is exact, case and accents included. The position plus one is the wire number: "Cua"
// at index 2 gives 3.
std::optional<int> IndexIn(const std::string_view (&list)[kFaceCount], std::string_view text) {
    for (int i = 0; i < kFaceCount; ++i) {
        if (list[i] == text) return i + 1;
    }
    return std::nullopt;
}

std::optional<int> FaceNumber(std::string_view text) {
    const std::optional<std::int64_t> face = core::AppUtils::ParseWhole(text);
    if (!face || *face < 1 || *face > kFaceCount) return std::nullopt;
    return static_cast<int>(*face);
}

std::int64_t Sum(const FaceStakes& stakes) {
    std::int64_t sum = 0;
    for (std::int64_t stake : stakes) sum += stake;
    return sum;
}

}  // namespace

std::optional<int> FaceOfName(std::string_view name) { return IndexIn(kNames, name); }
std::optional<int> FaceOfCode(std::string_view code) { return IndexIn(kCodes, code); }

bool AddChip(FaceStakes& own, int face, std::int64_t chip) {
    if (face < 1 || face > kFaceCount || chip <= 0) return false;
    // Taking the sum from the limit, rather than adding the chip to the sum, keeps a huge chip
    // from overflowing the 64-bit addition.
    if (chip > kMostBauCuaStake - Sum(own)) return false;
    own[static_cast<std::size_t>(face - 1)] += chip;
    return true;
}

BauCuaConfirmation ConfirmStakes(const FaceStakes& own, const FaceStakes& confirmed,
                                 std::int64_t balance) {
    BauCuaConfirmation confirmation;
    bool anything_new = false;
    for (int i = 0; i < kFaceCount; ++i) {
        // Only what lies above the confirmed stake is sent: 5000 on a face with 2000 confirmed
        // gives 3000, and an unchanged face gives 0.
        const std::int64_t added = own[i] - confirmed[i];
        if (added >= 1) anything_new = true;
        confirmation.stakes += (i ? "-" : "") + std::to_string(added > 0 ? added : 0);
    }
    if (!anything_new) return {};
    confirmation.total = Sum(own) - Sum(confirmed);
    if (balance < confirmation.total) return {BauCuaConfirmation::Kind::NotEnoughMoney, 0, {}};
    confirmation.kind = BauCuaConfirmation::Kind::Send;
    return confirmation;
}

std::optional<std::array<int, 3>> ParseResult(std::string_view text) {
    const std::vector<std::string_view> parts = core::AppUtils::Split(text, '-');
    if (parts.size() != 3) return std::nullopt;
    std::array<int, 3> faces{};
    for (std::size_t i = 0; i < 3; ++i) {
        const std::optional<int> face = FaceNumber(parts[i]);
        if (!face) return std::nullopt;
        faces[i] = *face;
    }
    return faces;
}

std::array<std::optional<int>, 3> ParsePastResult(std::string_view text) {
    std::array<std::optional<int>, 3> faces;
    const std::vector<std::string_view> parts = core::AppUtils::Split(text, '-');
    // With fewer than three parts the remaining faces stay empty; parts after the third are
    // ignored.
    for (std::size_t i = 0; i < 3 && i < parts.size(); ++i) faces[i] = FaceOfName(parts[i]);
    return faces;
}

std::vector<FacePrize> ParsePrizes(std::string_view text) {
    std::vector<FacePrize> prizes;
    for (std::string_view piece : core::AppUtils::Split(text, ';')) {
        const std::vector<std::string_view> parts = core::AppUtils::Split(piece, '-');
        if (parts.size() != 2) continue;
        const std::optional<int> face = FaceNumber(parts[0]);
        const std::optional<std::int64_t> amount = core::AppUtils::ParseWhole(parts[1]);
        if (face && amount && *amount > 0) prizes.push_back({*face, *amount});
    }
    return prizes;
}

}  // namespace minigames
