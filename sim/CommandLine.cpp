/*
 * Turns one line of text into a checked command for a given window, or into a message saying why
 * it is malformed. splitLine cuts the line up, parseFor finds the window and word in the grammar
 * table, and the form in that row picks the check that parseForm makes. The set command goes on to
 * parseSet, which looks its keys up in a second table. No game is changed here: a set command
 * carries pointers to table entries, and calling an entry's function on a game gives the value to
 * overwrite.
 */
#include "sim/CommandLine.h"

#include "combat/ShopPresenter.h"
#include "resource.h"
#include "rules/ArmsCatalogue.h"
#include "rules/Catalogue.h"
#include "rules/Game.h"
#include "rules/LoanSharks.h"
#include "scores/HighScores.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>

namespace zarvok::sim {

namespace {

// The shapes that arguments can take. The shape belongs to the window and word together: "ok"
// takes nothing in an OK box but optional text in the prompt.
enum class Form { None, Good, Shark, Arms, Place, Choose, Integer, Text, OptionalText, OnOff, Seed, Set, ShopSelect };

struct Grammar {
    Window window;
    std::string_view word;
    Form form;
};

// A word may stand under several windows but only once under each, because parseFor stops at the
// first match. The order here is also the order in which commandWords lists them.
constexpr std::array grammar{
    Grammar{Window::Main, "new", Form::None},          Grammar{Window::Main, "tomorrow", Form::None},
    Grammar{Window::Main, "buy", Form::Good},          Grammar{Window::Main, "sell", Form::Good},
    Grammar{Window::Main, "dump", Form::Good},         Grammar{Window::Main, "finances", Form::None},
    Grammar{Window::Main, "shop", Form::None},         Grammar{Window::Main, "hospital", Form::None},
    Grammar{Window::Main, "scores", Form::None},       Grammar{Window::Main, "sound", Form::OnOff},
    Grammar{Window::Main, "state", Form::None},        Grammar{Window::Main, "seed", Form::Seed},
    Grammar{Window::Main, "set", Form::Set},           Grammar{Window::YesNoBox, "yes", Form::None},
    Grammar{Window::YesNoBox, "no", Form::None},       Grammar{Window::OkBox, "ok", Form::None},
    Grammar{Window::Prompt, "ok", Form::OptionalText}, Grammar{Window::Prompt, "cancel", Form::None},
    Grammar{Window::Finances, "choose", Form::Choose}, Grammar{Window::Finances, "amount", Form::Text},
    Grammar{Window::Finances, "doit", Form::None},     Grammar{Window::Finances, "select", Form::Shark},
    Grammar{Window::Finances, "borrow", Form::None},   Grammar{Window::Finances, "repay", Form::None},
    Grammar{Window::Finances, "done", Form::None},     Grammar{Window::Visit, "repay", Form::None},
    Grammar{Window::Visit, "dontpay", Form::None},     Grammar{Window::Visit, "close", Form::None},
    Grammar{Window::Fight, "surrender", Form::None},   Grammar{Window::Fight, "run", Form::None},
    Grammar{Window::Fight, "bribe", Form::None},       Grammar{Window::Fight, "select", Form::Arms},
    Grammar{Window::Fight, "fight", Form::None},       Grammar{Window::Fight, "close", Form::None},
    Grammar{Window::Shop, "select", Form::ShopSelect}, Grammar{Window::Shop, "buy", Form::None},
    Grammar{Window::Shop, "sell", Form::None},         Grammar{Window::Shop, "done", Form::None},
    Grammar{Window::Hospital, "slide", Form::Integer}, Grammar{Window::Hospital, "ok", Form::None},
    Grammar{Window::Hospital, "cancel", Form::None},   Grammar{Window::Name, "ok", Form::OptionalText},
    Grammar{Window::Scores, "select", Form::Place},    Grammar{Window::Scores, "copy", Form::None},
    Grammar{Window::Scores, "close", Form::None},
};

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Reads the whole text as a decimal number or gives nothing. from_chars takes a minus but no plus,
// so one leading plus is dropped first: "+7" gives 7.
std::optional<std::int64_t> parseNumber(std::string_view text)
{
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty() || text.front() == '+')
        return std::nullopt;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Text left over, as in "12x", fails the end test; a number beyond 64 bits, such as
    // 9223372036854775808, fails the error test.
    if (error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

using Result = std::variant<Command, std::string>;

// Checks for a single number between low and high, both included. The command arrives by value, so
// the number goes into this copy, which is then returned. The argument count is tested first, then
// the syntax, then the range, and the first failure gives the message.
Result numberIn(Command command, const Line& line, std::string_view what, std::int64_t low, std::int64_t high)
{
    if (line.args.size() != 1)
        return "'" + command.word + "' takes one " + std::string(what);
    const auto value = parseNumber(line.args[0]);
    if (!value)
        return "'" + line.args[0] + "' is not a number";
    if (*value < low || *value > high)
        return std::string(what) + " " + line.args[0] + " is out of range " + std::to_string(low) + "-" +
               std::to_string(high);
    command.number = value;
    return command;
}

// What set can reach. Entries with an empty field are the game's own values, and their functions
// ignore the row. Entries that share a field must also share its row count, since parseSet reads
// the count from the first of them. Rank alone has narrower bounds; the others take any 32-bit
// number. The table lasts for the whole run, so pointers to its entries stay valid.
constexpr std::array settables{
    Settable{{}, "cash", 0, [](Game& game, int) -> std::int32_t& { return game.state.cash; }},
    Settable{{}, "bank", 0, [](Game& game, int) -> std::int32_t& { return game.state.bank; }},
    Settable{{}, "health", 0, [](Game& game, int) -> std::int32_t& { return game.state.health; }},
    Settable{{}, "day", 0, [](Game& game, int) -> std::int32_t& { return game.state.day; }},
    Settable{{}, "lastday", 0, [](Game& game, int) -> std::int32_t& { return game.state.lastDay; }},
    Settable{{}, "rank", 0, [](Game& game, int) -> std::int32_t& { return game.state.rank; }, false, 0, rankCount - 1},
    Settable{"good", "held", goodCount,
             [](Game& game, int row) -> std::int32_t& { return game.goods[row].held; }, true},
    Settable{"good", "paid", goodCount,
             [](Game& game, int row) -> std::int32_t& { return game.goods[row].paid; }, true},
    Settable{"good", "price", goodCount,
             [](Game& game, int row) -> std::int32_t& { return game.goods[row].price; }, true},
    Settable{"good", "supply", goodCount,
             [](Game& game, int row) -> std::int32_t& { return game.goods[row].supply; }, true},
    Settable{"shark", "debt", sharkCount, [](Game& game, int row) -> std::int32_t& { return game.loans[row].debt; }},
    Settable{"shark", "penalty", sharkCount,
             [](Game& game, int row) -> std::int32_t& { return game.loans[row].penalty; }},
    Settable{"shark", "elapsed", sharkCount,
             [](Game& game, int row) -> std::int32_t& { return game.loans[row].elapsed; }},
    Settable{"arms", "owned", armsCount, [](Game& game, int row) -> std::int32_t& { return game.arms[row].owned; }},
    Settable{"arms", "ammo", armsCount, [](Game& game, int row) -> std::int32_t& { return game.arms[row].ammo; }},
};

// Both names must match exactly. An empty field finds the game's own values; null means there is
// no such entry.
const Settable* findSettable(std::string_view field, std::string_view key)
{
    for (const Settable& settable : settables)
        if (settable.field == field && settable.key == key)
            return &settable;
    return nullptr;
}

// Handles both shapes of set. "set cash 500" stores one value and leaves the row at -1, while "set
// good 3 held=5 paid=20" stores row 3 and two values.
Result parseSet(Command command, const Line& line)
{
    if (line.args.empty())
        return std::string("'set' needs a field");
    const std::string& field = line.args[0];
    SetCommand& set = command.set;

    // The game's own keys are tried first, so one of them would hide a field of the same name.
    if (const Settable* own = findSettable({}, field)) {
        if (line.args.size() != 2)
            return "'set " + field + "' takes one value";
        const auto value = parseNumber(line.args[1]);
        if (!value)
            return "'" + line.args[1] + "' is not a number";
        if (*value < own->low || *value > own->high)
            return "value " + line.args[1] + " is out of range for " + field;
        set.values.emplace_back(own, static_cast<std::int32_t>(*value));
        return command;
    }

    const auto first = std::find_if(settables.begin(), settables.end(),
                                     [&](const Settable& settable) { return settable.field == field; });
    // An empty field would match the game's own entries, which have no rows, so it is refused
    // here.
    if (field.empty() || first == settables.end())
        return "'" + field + "' cannot be set";
    if (line.args.size() < 3)
        return "'set " + field + "' takes a row and at least one key=value";
    const auto row = parseNumber(line.args[1]);
    if (!row)
        return "'" + line.args[1] + "' is not a number";
    // The test is made on the 64-bit number, before the cast to int below could cut a huge row
    // down to one that looks valid.
    if (*row < 0 || *row >= first->rows)
        return field + " " + line.args[1] + " is out of range 0-" + std::to_string(first->rows - 1);
    set.row = static_cast<int>(*row);
    // Values are kept in the order typed, and a key given twice is stored twice. One bad pair
    // returns a message in place of the command, so the good pairs before it are dropped too.
    for (std::size_t i = 2; i < line.args.size(); ++i) {
        const std::string& pair = line.args[i];
        const auto equals = pair.find('=');
        // "held=5" splits into the key "held" and the value "5". A pair without an equals sign
        // gets no entry and is reported like an unknown key.
        const Settable* settable = equals == std::string::npos ? nullptr : findSettable(field, pair.substr(0, equals));
        if (!settable)
            return "'" + pair + "' is not a " + field + " field";
        const auto value = parseNumber(std::string_view(pair).substr(equals + 1));
        if (!value)
            return "'" + pair + "' has no number";
        // The entries that have rows keep the default bounds, which is why the message can speak
        // of 32 bits.
        if (*value < settable->low || *value > settable->high)
            return "'" + pair + "' is outside 32 bits";
        set.values.emplace_back(settable, static_cast<std::int32_t>(*value));
    }
    return command;
}

// Starts from a command that holds only the word, then lets the form decide which of its parts are
// filled in.
Result parseForm(Form form, const Line& line)
{
    Command command{line.word, {}, {}, false, {}};
    switch (form) {
    case Form::None:
        if (!line.args.empty())
            return "'" + line.word + "' takes no argument";
        return command;
    case Form::Good: return numberIn(command, line, "good", 0, goodCount - 1);
    case Form::Shark: return numberIn(command, line, "shark", 0, sharkCount - 1);
    case Form::Arms: return numberIn(command, line, "arms row", 0, armsCount - 1);
    case Form::Place: return numberIn(command, line, "place", 1, highScorePlaces);
    // This is a plain range test, so it suits the choices only while their resource ids are
    // consecutive.
    case Form::Choose: return numberIn(command, line, "choice", IDC_DEPOSIT_SOME, IDC_WITHDRAW_ALL_BUT);
    // The top seed, 4294967295, does not fit a signed 32-bit number; the command's 64-bit number
    // holds it.
    case Form::Seed: return numberIn(command, line, "seed", 0, std::numeric_limits<std::uint32_t>::max());
    // The widest range there is, so any number that can be read passes, and limits are left to
    // whoever takes the command.
    case Form::Integer: return numberIn(command, line, "number", std::numeric_limits<std::int64_t>::min(),
                                        std::numeric_limits<std::int64_t>::max());
    case Form::Text:
        // The raw rest keeps inner blanks that the split words lose. The text is set even when
        // nothing was typed, and is then empty.
        command.text = line.rest;
        return command;
    case Form::OptionalText:
        // Leaves the text unset for a bare "ok", so that it can be told from "ok 5".
        if (!line.args.empty())
            command.text = line.rest;
        return command;
    case Form::OnOff:
        if (line.args.size() != 1 || (line.args[0] != "on" && line.args[0] != "off"))
            return std::string("'sound' takes on or off");
        command.flag = line.args[0] == "on";
        return command;
    case Form::ShopSelect: {
        if (line.args.size() != 2 || (line.args[0] != "store" && line.args[0] != "mine"))
            return std::string("'select' takes store or mine and a key");
        command.flag = line.args[0] == "mine";
        // A made-up line with the key as its sole argument lets numberIn do the check and word its
        // messages about the key.
        Line key{line.word, {line.args[1]}, line.args[1]};
        return numberIn(command, key, "key", 0, ShopKey::ammo(armsCount - 1).value);
    }
    case Form::Set: return parseSet(command, line);
    }
    // Each form above returns, so this is reached only by a value that has no case.
    return std::string("unknown form");
}

} // namespace

// The result is a view into the caller's text and lasts no longer than it. splitLine does not
// count a carriage return as a blank, so "yes\r" must be trimmed first or the word will not match.
std::string_view trim(std::string_view text)
{
    while (!text.empty() && (isBlank(text.front()) || text.front() == '\r'))
        text.remove_prefix(1);
    while (!text.empty() && (isBlank(text.back()) || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

Line splitLine(std::string_view text)
{
    Line line;
    std::size_t i = 0;
    // Each call moves the shared position past the next word. At the end of the text it returns an
    // empty string, which stops the loop below.
    auto word = [&]() {
        while (i < text.size() && isBlank(text[i]))
            ++i;
        const std::size_t start = i;
        while (i < text.size() && !isBlank(text[i]))
            ++i;
        return std::string(text.substr(start, i - start));
    };
    line.word = word();
    // The position is on the blank that ended the first word, and just that one is skipped:
    // "amount  5", with two blanks, leaves " 5". This must come before the loop, which moves the
    // position on.
    if (i < text.size())
        line.rest = std::string(text.substr(i + 1));
    for (std::string next = word(); !next.empty(); next = word())
        line.args.push_back(next);
    return line;
}

std::vector<std::string_view> commandWords(Window window)
{
    std::vector<std::string_view> words;
    for (const Grammar& entry : grammar)
        if (entry.window == window)
            words.push_back(entry.word);
    return words;
}

// Nothing means that the window has no such word, while a string inside the result means that the
// word is known but its arguments are wrong. Callers have to test for the two separately.
std::optional<Result> parseFor(Window window, const Line& line)
{
    for (const Grammar& entry : grammar)
        if (entry.window == window && entry.word == line.word)
            return parseForm(entry.form, line);
    return std::nullopt;
}

} // namespace zarvok::sim
