#pragma once

#include "rules/Catalogue.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zarvok {

class Game;
class SettingsStore;

inline constexpr int highScorePlaces = 50;
inline constexpr std::size_t maxNameLength = 63;
inline constexpr std::string_view defaultPlayerName = "no name";

// A game opens with 30 days and gains 5 at the first promotion out of each
// rank below the top.
inline constexpr std::int32_t mostDaysPlayed = 30 + 5 * (rankCount - 1);

// Characters of `value` in decimal, its minus sign included.
constexpr std::size_t decimalWidth(std::int64_t value)
{
    std::size_t width = value < 0 ? 2 : 1;
    for (value = value < 0 ? -value : value; value >= 10; value /= 10)
        ++width;
    return width;
}

constexpr std::size_t longestRankTitle()
{
    std::size_t longest = 0;
    for (const Rank& rank : ranks)
        longest = std::max(longest, rank.title.size());
    return longest;
}

// The longest record the game writes: the widest score, the longest name and
// rank title, the most days and three commas.
inline constexpr std::size_t longestRecord = decimalWidth(std::numeric_limits<std::int32_t>::min()) + maxNameLength +
                                             longestRankTitle() + decimalWidth(mostDaysPlayed) + 3;
// Three code characters per record character.
inline constexpr std::size_t longestCode = 3 * longestRecord;

// Cash + bank - debts. Goods count nothing; a sum beyond 32 bits saturates.
std::int32_t finalScore(const Game& game);

// A name goes between commas in the record, so it may hold none.
bool isAcceptableName(std::string_view name);

// One entry of the table. Rank and days are shown as they were stored.
struct HighScoreRecord {
    std::int32_t score = 0;
    std::string name;
    std::string rank;
    std::string days;
    friend bool operator==(const HighScoreRecord&, const HighScoreRecord&) = default;
};

// "score,name,rank,days".
std::string recordText(std::int32_t score, std::string_view name, std::string_view rank, std::int32_t days);

// Read from the right, so only the score can absorb stray commas. None for a
// text with fewer than three commas.
std::optional<HighScoreRecord> parseRecord(std::string_view text);

// The record a stored code holds; none for a code longer than any the game
// writes or one that does not unscramble into a record (edited by hand).
std::optional<HighScoreRecord> readRecord(std::string_view code);

// The settings value that holds place 0 to 49.
std::string placeValueName(int place);

// A place of the stored table that holds a string: its code, and its record
// when the code reads as one.
struct HighScoreEntry {
    int place = 0;
    std::optional<HighScoreRecord> record;
    std::string code;
};

// The places that hold strings, best first. A missing place, or one that holds
// another type of value, has no entry.
std::vector<HighScoreEntry> readHighScores(const SettingsStore& settings);

// Offers the final score to the table: asks for the name and stores the entry.
// The entry's place (0 to 49), or none when the score stays out.
std::optional<int> recordHighScore(Game& game);

// Runs the High Scores dialog with `place` selected.
void showHighScores(Game& game, int place);

} // namespace zarvok
