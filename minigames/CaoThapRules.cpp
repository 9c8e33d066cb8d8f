/*
 * Pure functions over card ids and window text, with no shared state. An id holds the suit as its
 * quotient by 13 and the rank as its remainder, and an id outside 0 to 51 gets a fallback value
 * instead of an exception.
 */
#include "minigames/CaoThapRules.h"

#include <array>
#include <cstdio>

namespace minigames {
namespace {

constexpr std::array<const char*, 4> kSuitSigns = {"♥", "♦", "♣", "♠"};
constexpr std::string_view kSeparator = ", ";

// Characters, not bytes: the suit signs take three bytes each.
std::size_t Characters(std::string_view text) {
    std::size_t count = 0;
    for (const char c : text) {
        // UTF-8 continuation bytes look like 10xxxxxx and are skipped: "10♦" has five bytes but
        // counts as three.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    }
    return count;
}

}  // namespace

bool IsCaoThapCard(std::int32_t card) { return card >= 0 && card < 52; }

std::string CaoThapCardName(std::int32_t card) {
    if (!IsCaoThapCard(card)) return "";
    // Card 23 gives rank 23 % 13 + 1 = 11 and suit 23 / 13 = 1, so "J♦".
    const int rank = card % 13 + 1;
    std::string name;
    switch (rank) {
        case 1: name = "A"; break;
        case 11: name = "J"; break;
        case 12: name = "Q"; break;
        case 13: name = "K"; break;
        default: name = std::to_string(rank);
    }
    return name + kSuitSigns[static_cast<std::size_t>(card / 13)];
}

std::int32_t CaoThapFace(std::int32_t card) {
    if (!IsCaoThapCard(card)) return 52;
    // Reverses the suits and keeps the rank: card 0 (A♥) becomes 39, card 39 (A♠) becomes 0.
    return (3 - card / 13) * 13 + card % 13;
}

std::string CaoThapFaceSprite(std::int32_t card) {
    // Sprite names start at 1, so A♥ with face 39 is "40". The check comes first, or the fallback
    // face 52 would become "53".
    return IsCaoThapCard(card) ? std::to_string(CaoThapFace(card) + 1) : std::string("card_back");
}

std::string AppendCardToLine(std::string_view line, std::string_view name, std::size_t limit) {
    std::string result = line.empty() ? std::string(name)
                                      : std::string(line) + std::string(kSeparator) + std::string(name);
    // With limit 16, "10♥, 10♦, 10♣" plus "K♠" makes 17 characters; dropping "10♥, " leaves 12.
    while (Characters(result) > limit) {
        const std::size_t cut = result.find(kSeparator);
        if (cut == std::string::npos) break;  // one name alone always stays
        result.erase(0, cut + kSeparator.size());
    }
    return result;
}

std::string CountdownText(std::int32_t seconds) {
    // Negative time shows as "00:00". Minutes are not capped at 59: 3725 gives "62:05".
    if (seconds < 0) seconds = 0;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
    return text;
}

// Integer division drops the rest: 1500 gives "1K".
std::string CaoThapLevelLabel(std::int32_t value) { return std::to_string(value / 1000) + "K"; }

}  // namespace minigames
