#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// A finished game kept as its seed and the player's commands, in the runner's
// own command language. The format is told in sim/REPLAY.md.
namespace zarvok::replay {

inline constexpr int formatVersion = 1;
inline constexpr std::size_t mostCommands = 20000;
// The longest text form taken, so a compact form cannot inflate without end.
inline constexpr std::size_t mostTextBytes = 1 << 20;
// The text form's first word.
inline constexpr std::string_view headerWord = "zarvok-replay";
// What an editor may save before UTF-8 text to say that it is UTF-8.
inline constexpr std::string_view utf8ByteOrderMark = "\xEF\xBB\xBF";

struct Replay {
    std::uint32_t seed = 0;           // the seed played (for a daily replay, the day's seed)
    std::optional<std::string> daily; // "YYYY-MM-DD" when the replay names the day's market
    std::vector<std::string> commands;
    friend bool operator==(const Replay&, const Replay&) = default;
};

// The canonical text form: the header line, then one command a line, each
// line ending in a line feed.
std::string toText(const Replay& replay);
// The text form compressed with zlib, then base64url without padding
// (EitherForm.cpp, which alone needs zlib).
std::string toCompact(const Replay& replay);

// Either form, after a UTF-8 byte order mark and line ends before it; a
// refusal reason on failure, whose line numbers count the header as line 1.
// Refuses what no game of the player's could hold: a malformed header or
// line, an unknown version, a seed beyond 32 bits, more than mostCommands
// commands, and `set`, `seed`, `state` and `help` lines.
std::variant<Replay, std::string> parse(std::string_view textOrCompact);
// The text form alone, as `parse` reads it; `text` starts with its header.
std::variant<Replay, std::string> parseText(std::string_view text);
// The text form's header on: `given` after a byte order mark and line ends
// before it, when the header follows them; else nothing.
std::optional<std::string_view> textForm(std::string_view given);

// Why `line` cannot be a command line of a replay: it is blank, has blanks
// around it, is a comment, holds a control character or is no player's command.
std::optional<std::string> commandFault(std::string_view line);

// The seed of a day's market: the 32-bit FNV-1a hash of "YYYY-MM-DD".
std::uint32_t dailySeed(std::string_view date);
// "YYYY-MM-DD", a day of the Gregorian calendar from year 0001 on.
bool isDate(std::string_view date);
// That day's "YYYY-MM-DD".
std::string dateText(int year, unsigned month, unsigned day);

} // namespace zarvok::replay
