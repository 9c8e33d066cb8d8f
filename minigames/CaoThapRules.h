#pragma once

// Cao Thap's rules: the names of its cards (suit 0 hearts, 1 diamonds,
// 2 clubs, 3 spades), the line of the cards drawn in a session, the pick
// countdown's text and the bet levels' labels.

#include <cstdint>
#include <string>
#include <string_view>


namespace minigames {

inline constexpr int kCaoThapLevels = 3;
inline constexpr int kCaoThapCollectedSlots = 3;
// The longest history line, in characters.
inline constexpr std::size_t kCaoThapHistoryLength = 16;

bool IsCaoThapCard(std::int32_t card);
// "A♥", "10♦", "K♠": the rank and the suit's sign; "" for an id that is no card.
std::string CaoThapCardName(std::int32_t card);
// The card tables' id of the same card (their faces order the suits
// spades, clubs, diamonds, hearts); the back for an id that is no card.
std::int32_t CaoThapFace(std::int32_t card);
// The sprite of that face ("1" to "52", "card_back").
std::string CaoThapFaceSprite(std::int32_t card);
// The history line with `name` appended (", " between names); while the
// line is longer than `limit` characters its oldest whole name goes.
std::string AppendCardToLine(std::string_view line, std::string_view name,
                             std::size_t limit = kCaoThapHistoryLength);
// "mm:ss" of a countdown's seconds: 65 -> "01:05".
std::string CountdownText(std::int32_t seconds);
// A bet level's label: its thousands followed by "K" (1000 -> "1K").
std::string CaoThapLevelLabel(std::int32_t value);

}  // namespace minigames
