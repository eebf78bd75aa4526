/*
 * Reads and writes the text form of a replay. parseText() bounds the size, drops the line ends at
 * the close and splits the rest, then gives the first line to parseHeader() and the others to
 * commandFault(); the first refusal ends the reading and becomes the variant's string. Lines and
 * words are views into the caller's text until they are copied into the Replay. toText() writes
 * one canonical spelling, so details such as leading zeros in a seed are not kept.
 */
#include "replay/Replay.h"

#include "replay/Excerpt.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace zarvok::replay {

namespace {

// Commands that change or show the game outside its rules; a player has none.
constexpr std::array notPlayers{std::string_view{"set"}, std::string_view{"seed"}, std::string_view{"state"},
                                std::string_view{"help"}};

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool isLineEnd(char c)
{
    return c == '\r' || c == '\n';
}

// The text's lines, each without its line feed or the carriage return before it.
std::vector<std::string_view> splitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        // A last line without a line feed makes find() return npos, which min() turns into the
        // size; the min() below likewise keeps remove_prefix() within the text.
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        lines.push_back(line);
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return lines;
}

std::string quoted(std::string_view text)
{
    std::string quoted(1, '\'');
    quoted += excerpt(text);
    quoted += '\'';
    return quoted;
}

bool isDigits(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Splits on each single space, so two in a row give an empty word, which fails a later check. The
// version is judged before the word count, so a longer header of another version is refused for
// its version and not as malformed.
std::variant<Replay, std::string> parseHeader(std::string_view header)
{
    const std::string usage = "the first line must be 'zarvok-replay 1 seed N' or 'zarvok-replay 1 daily YYYY-MM-DD'";
    std::vector<std::string_view> words;
    // With <=, an empty header still gives one empty word, so words[0] exists. For "a b" the
    // starts are 0 and 2, and 4 ends the loop.
    for (std::size_t start = 0; start <= header.size();) {
        const std::size_t space = std::min(header.find(' ', start), header.size());
        words.push_back(header.substr(start, space - start));
        start = space + 1;
    }
    if (words[0] != headerWord)
        return "not a replay: " + usage;
    if (words.size() < 2 || !isDigits(words[1]))
        return "malformed: " + usage;
    // Compared as text, so 01 is not version 1 and a long run of digits cannot overflow.
    if (words[1] != std::to_string(formatVersion))
        return "unknown version " + excerpt(words[1]) + " (this program reads version " +
               std::to_string(formatVersion) + ")";
    if (words.size() != 4)
        return "malformed: " + usage;
    Replay replay;
    if (words[2] == "seed") {
        const std::string_view digits = words[3];
        if (!isDigits(digits))
            return "malformed: the seed " + quoted(digits) + " is not a number";
        // 4294967295 is the largest seed that fits; one more gives an out-of-range error.
        // isDigits() has already refused signs and blanks.
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), replay.seed);
        if (error != std::errc{} || end != digits.data() + digits.size())
            return "the seed " + excerpt(digits) + " is beyond 32 bits";
    } else if (words[2] == "daily") {
        if (!isDate(words[3]))
            return "malformed: " + quoted(words[3]) + " is not a date YYYY-MM-DD";
        replay.daily = std::string(words[3]);
        // Derived here and left out by toText(), so the text of a daily replay has no second seed
        // that could disagree with its date.
        replay.seed = dailySeed(words[3]);
    } else {
        return "malformed: " + usage;
    }
    return replay;
}

} // namespace

std::variant<Replay, std::string> parseText(std::string_view text)
{
    if (text.size() > mostTextBytes)
        return "longer than " + std::to_string(mostTextBytes) + " bytes";
    // Done before the split, so blank lines at the end are not refused as blank commands.
    while (!text.empty() && isLineEnd(text.back()))
        text.remove_suffix(1);
    const std::vector<std::string_view> lines = splitLines(text);
    // The header is not a command, hence the 1 taken off; it needs at least one line, which a text
    // that starts with its header gives.
    if (lines.size() - 1 > mostCommands)
        return "more than " + std::to_string(mostCommands) + " commands";
    auto parsed = parseHeader(lines.front());
    if (auto* replay = std::get_if<Replay>(&parsed)) {
        replay->commands.reserve(lines.size() - 1);
        for (std::size_t i = 1; i < lines.size(); ++i) {
            if (const auto fault = commandFault(lines[i]))
                return "line " + std::to_string(i + 1) + ": " + quoted(lines[i]) + " " + *fault;
            replay->commands.emplace_back(lines[i]);
        }
    }
    // Either the filled Replay or, untouched, the reason parseHeader() gave.
    return parsed;
}

std::optional<std::string_view> textForm(std::string_view given)
{
    // Editors may save a byte order mark or blank lines before the header;
    // the replay read is the same, and toText() gives it back without them.
    if (given.starts_with(utf8ByteOrderMark))
        given.remove_prefix(utf8ByteOrderMark.size());
    while (!given.empty() && isLineEnd(given.front()))
        given.remove_prefix(1);
    // A prefix test only: "zarvok-replayer" passes here, and parseHeader() refuses it when it
    // compares the whole first word.
    if (!given.starts_with(headerWord))
        return std::nullopt;
    return given;
}

std::optional<std::string> commandFault(std::string_view line)
{
    // Comes first because front() and back() below need a character.
    if (line.empty())
        return "is blank";
    if (isBlank(line.front()) || isBlank(line.back()))
        return "has blanks around it";
    if (line.front() == '#')
        return "is a comment";
    // The cast keeps UTF-8 bytes from 0x80 up from counting as negative and so as control
    // characters.
    if (std::any_of(line.begin(), line.end(), [](char c) { return c != '\t' && static_cast<unsigned char>(c) < 0x20; }))
        return "holds a control character";
    // The whole first word must match, case included: "seed 5" is refused, while "seeds" passes
    // this test.
    const std::string_view word = line.substr(0, std::min(line.find_first_of(" \t"), line.size()));
    if (std::find(notPlayers.begin(), notPlayers.end(), word) != notPlayers.end())
        return "is not a player's command";
    return std::nullopt;
}

std::string toText(const Replay& replay)
{
    std::string text(headerWord);
    text += ' ';
    text += std::to_string(formatVersion);
    text += replay.daily ? " daily " : " seed ";
    text += replay.daily ? *replay.daily : std::to_string(replay.seed);
    text += '\n';
    for (const std::string& command : replay.commands)
        text += command + '\n';
    return text;
}

} // namespace zarvok::replay
