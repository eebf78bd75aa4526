/*
 * Decides whether a pasted High Score Code could have come from the game, and turns it into a
 * submission if so. checkCode trims and unscrambles the text, checks its characters, then hands
 * the decoded record to checkRecord, which also serves callers that already have a record. The
 * fields are checked in the order score, name, rank, days, and the first failure comes back as a
 * Refusal whose text is written for the player.
 */
#include "site/CodeValidator.h"

#include "rules/Catalogue.h"
#include "rules/Format.h"
#include "scores/HighScores.h"
#include "scores/Scrambler.h"
#include "site/Windows1252.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace zarvok::site {

namespace {

constexpr std::string_view whitespace = " \t\r\n\v\f";

// The result is a view into the argument, so it lives no longer than that text. Text of whitespace
// alone gives an empty view.
std::string_view trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(whitespace);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(whitespace) - first + 1);
}

bool isCodeLetter(char c) { return c >= 'A' && c <= 'P'; }

// The second character of a group is a letter for a text character below
// 128 and one of '1' to '@' (49 to 64) for one of 128 or above.
bool isHighMark(char c) { return c >= '1' && c <= '@'; }

// The 1-based position of the first group that the scrambler cannot have
// written, or none. `text` is what the code decodes to.
std::optional<std::size_t> firstForeignGroup(std::string_view code, std::string_view text)
{
    // Each decoded character stands for three characters of the code, so `code` must be at least
    // three times as long as `text`.
    for (std::size_t group = 0; group < text.size(); ++group) {
        const char a = code[group * 3];
        const char b = code[group * 3 + 1];
        const char d = code[group * 3 + 2];
        // The decoded character decides which alphabet the middle character must come from.
        const bool high = static_cast<unsigned char>(text[group]) >= 128;
        const bool middleFits = high ? isHighMark(b) : isCodeLetter(b);
        if (!isCodeLetter(a) || !middleFits || !isCodeLetter(d))
            return group * 3 + 1;
    }
    return std::nullopt;
}

// "%d" of a number from 0 up: digits only, no leading zero.
bool isPlainNumber(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
           (text.size() == 1 || text[0] != '0');
}

// The value of a plain number, or none above the 32-bit range.
std::optional<std::int32_t> plainValue(std::string_view digits)
{
    // Ten digits are enough for the 32-bit maximum, and capping them keeps the 64-bit sum from
    // overflowing. 3000000000 passes here and fails the range test below.
    if (digits.size() > 10)
        return std::nullopt;
    std::int64_t value = 0;
    for (const char c : digits)
        value = value * 10 + (c - '0');
    if (value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

bool isRankTitle(std::string_view title)
{
    return std::any_of(ranks.begin(), ranks.end(), [&](const Rank& rank) { return rank.title == title; });
}

bool holdsControlCharacter(std::string_view name)
{
    return std::any_of(name.begin(), name.end(), [](char c) {
        // Where char is signed, bytes from 0x80 up would be negative and count as control
        // characters without this cast.
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F;
    });
}

Refusal refuse(std::string reason) { return Refusal{std::move(reason)}; }

std::variant<std::int32_t, Refusal> checkScore(std::string_view text)
{
    // Tested before the general format, so that "-500" is told it is negative rather than badly
    // written.
    if (text.size() > 1 && text[0] == '-' && isPlainNumber(text.substr(1)))
        return refuse("The score is below 0; only scores of 0 or more enter the table.");
    if (!isPlainNumber(text))
        return refuse("The score is not a whole number written as the game writes it.");
    const auto value = plainValue(text);
    if (!value)
        return refuse("The score is above " + formatMoney(std::numeric_limits<std::int32_t>::max()) + ".");
    return *value;
}

std::variant<std::string, Refusal> checkName(std::string_view name)
{
    if (name.empty())
        return refuse("The name is empty.");
    // Counted before the conversion, while one byte is one character; in UTF-8 an é takes two.
    if (name.size() > maxNameLength)
        return refuse("The name is longer than " + std::to_string(maxNameLength) + " characters.");
    if (holdsControlCharacter(name))
        return refuse("The name holds a control character, which the game cannot type.");
    auto utf8 = windows1252ToUtf8(name);
    if (!utf8)
        return refuse("The name holds a character that the Windows-1252 code page does not define.");
    return std::move(*utf8);
}

std::variant<std::int32_t, Refusal> checkDays(std::string_view text)
{
    // Bad format, overflow and a count out of range share one refusal. "055" fails for its leading
    // zero although 55 is allowed.
    const auto value = isPlainNumber(text) ? plainValue(text) : std::nullopt;
    if (!value || *value < fewestDays || *value > mostDays)
        return refuse("The days are not a count that a game can reach (" + std::to_string(fewestDays) + " to " +
                      std::to_string(mostDays) + ").");
    return *value;
}

} // namespace

std::variant<ValidCode, Refusal> checkCode(std::string_view pasted)
{
    const std::string_view code = trimmed(pasted);
    if (code.empty())
        return refuse("The code is empty.");
    // Must come before decoding, since firstForeignGroup reads the code in whole groups of three.
    if (code.size() % 3 != 0)
        return refuse("The code's length is not a multiple of three.");
    const std::string text = unscramble(code);
    if (const auto position = firstForeignGroup(code, text))
        return refuse("The code has a character that no High Score Code has, in the three from character " +
                      std::to_string(*position) + ".");

    auto submission = checkRecord(text);
    if (auto* refusal = std::get_if<Refusal>(&submission))
        return std::move(*refusal);
    return ValidCode{std::string(code), std::move(std::get<Submission>(submission))};
}

std::variant<Submission, Refusal> checkRecord(std::string_view text)
{
    const auto record = parseRecord(text);
    if (!record)
        return refuse("The code does not decode to a high-score record.");
    // The record is read from the right, as the game reads it: the score is
    // everything before the name.
    const std::string_view scoreText =
        text.substr(0, text.size() - record->name.size() - record->rank.size() - record->days.size() - 3);

    const auto score = checkScore(scoreText);
    if (const auto* refusal = std::get_if<Refusal>(&score))
        return *refusal;
    auto name = checkName(record->name);
    if (auto* refusal = std::get_if<Refusal>(&name))
        return std::move(*refusal);
    if (!isRankTitle(record->rank))
        return refuse("The rank is not one of the six rank titles.");
    const auto days = checkDays(record->days);
    if (const auto* refusal = std::get_if<Refusal>(&days))
        return *refusal;

    return Submission{std::get<std::int32_t>(score), std::move(std::get<std::string>(name)), record->rank,
                      std::get<std::int32_t>(days)};
}

} // namespace zarvok::site
