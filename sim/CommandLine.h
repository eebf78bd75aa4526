#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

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

// A `set` command: the field and its values. For `set good`, `set shark`
// and `set arms` the row and one value per key.
struct SetCommand {
    std::string field;
    int row = -1;
    std::vector<std::pair<std::string, std::int32_t>> values;
};

// The arguments of a well-formed command.
struct Command {
    std::string word;
    std::optional<std::int64_t> number; // G, S, R, P, N, ID or K
    std::optional<std::string> text;    // `ok TEXT`, `amount TEXT`
    bool flag = false;                  // `sound on`, `select mine`
    SetCommand set;
};

// How `line` fits `window`: the command, or why it is malformed. Nothing
// when the window has no such word.
std::optional<std::variant<Command, std::string>> parseFor(Window window, const Line& line);

} // namespace zarvok::sim
