#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zarvok {
class Game;
}

namespace zarvok::sim {

// The windows that take commands; each has its own words.
enum class Window { Main, YesNoBox, OkBox, Prompt, Finances, Visit, Fight, Shop, Hospital, Name, Scores };

// One input line split into its first word, the words after it, and the raw
// text after the first word and one blank (for `ok TEXT`, `amount TEXT`).
struct Line {
    std::string word;
    std::vector<std::string> args;
    std::string rest;
};

Line splitLine(std::string_view text);

// Leading and trailing blanks (and a carriage return) removed.
std::string_view trim(std::string_view text);

// A value that `set` may change, and where it lives in a game. The game's
// own values are set as `set KEY VALUE`, a row of goods, sharks or arms as
// `set FIELD ROW KEY=VALUE...`.
struct Settable {
    std::string_view field; // empty for the game's own values
    std::string_view key;
    int rows;               // of the field; 0 for the game's own values
    std::int32_t& (*in)(Game& game, int row);
    // The market and holdings lists show the value, so they follow a change.
    bool listed = false;
    std::int32_t low = std::numeric_limits<std::int32_t>::min();
    std::int32_t high = std::numeric_limits<std::int32_t>::max();
};

// A `set` command: each value with what it sets, and the row a field's
// values go to.
struct SetCommand {
    int row = -1;
    std::vector<std::pair<const Settable*, std::int32_t>> values;
};

// The arguments of a well-formed command.
struct Command {
    std::string word;
    std::optional<std::int64_t> number; // G, S, R, P, N, ID or K
    std::optional<std::string> text;    // `ok TEXT`, `amount TEXT`
    bool flag = false;                  // `sound on`, `select mine`
    SetCommand set;
};

// The words that `window` takes.
std::vector<std::string_view> commandWords(Window window);

// How `line` fits `window`: the command, or why it is malformed. Nothing
// when the window has no such word.
std::optional<std::variant<Command, std::string>> parseFor(Window window, const Line& line);

} // namespace zarvok::sim
