#pragma once

#include <cstdint>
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

// The settings value that holds place 0 to 49.
std::string placeValueName(int place);

// A place of the stored table that reads as a record, with its stored code.
struct HighScoreEntry {
    int place = 0;
    HighScoreRecord record;
    std::string code;
};

// The readable entries, best first. A place that is missing, or whose value
// does not read as a record (edited by hand), has no entry.
std::vector<HighScoreEntry> readHighScores(const SettingsStore& settings);

// Offers the final score to the table: asks for the name and stores the entry.
// The entry's place (0 to 49), or none when the score stays out.
std::optional<int> recordHighScore(Game& game);

// Runs the High Scores dialog with `place` selected.
void showHighScores(Game& game, int place);

} // namespace zarvok
