#pragma once

#include "replay/Replay.h"
#include "scores/HighScores.h"

#include <string>
#include <string_view>
#include <variant>

namespace zarvok::sim {

// A replay that proves its game: the record the game entered in an empty
// table, as the table holds it, and the replay as parsed.
struct VerifiedGame {
    HighScoreRecord record;
    replay::Replay replay;
};

// Plays a replay (either form) with the engine against an empty table. The
// game's record, or why the replay proves nothing: the first command the game
// refused (its line and text), a game not ended, quit or below zero, no name,
// commands after the end, or what parse() refuses.
std::variant<VerifiedGame, std::string> verifyReplay(std::string_view textOrCompact);

} // namespace zarvok::sim
