#pragma once

#include "replay/Replay.h"
#include "scores/HighScores.h"

#include <cstddef>
#include <string_view>

namespace zarvok::site {

// The body a replay needs, worked out from the longest game a player can
// send: a header line and the most commands, each as long as the longest
// line a game takes, but for the one answer to the name dialog.

// "zarvok-replay 1 daily YYYY-MM-DD" or "zarvok-replay 1 seed 4294967295".
inline constexpr std::size_t longestReplayHeader = std::string_view("zarvok-replay 1 daily YYYY-MM-DD").size();
// "select store 65546": the shop's key of the last arms row's ammunition. A
// number's widest other line, "amount -2147483648", is as long.
inline constexpr std::size_t longestCommand = std::string_view("select store 65546").size();
// "ok " and the name, whose bytes may each take six characters in JSON (\u00E9).
inline constexpr std::size_t longestNameAnswer = 3 + 6 * maxNameLength;

// JSON {"replay": "..."} around the text form, each line feed written "\n".
inline constexpr std::size_t replayJsonLimit =
    64 + longestReplayHeader + 2 + replay::mostCommands * (longestCommand + 2) + longestNameAnswer + 2;

// The form's field, from a browser: a line ends in CR LF, "%0D%0A", and a
// name's character is up to three bytes of UTF-8, each "%XX".
inline constexpr std::size_t replayFormLimit =
    64 + longestReplayHeader + 6 + replay::mostCommands * (longestCommand + 6) + 3 + 9 * maxNameLength + 6;

} // namespace zarvok::site
