/*
 * Checks how a replay is written and read in its two forms: plain text, and a compact form that is
 * deflated and then spelt in base64url. The same `parse` takes either form and returns a replay or
 * a reason for refusing it. Round trips show that nothing is lost, and a table of bad inputs pins
 * the reasons and the limits. The day's seed and the date check, on which daily replays rest, are
 * tested last.
 */
#include "replay/Compact.h"
#include "replay/Replay.h"

#include <gtest/gtest.h>

namespace zarvok::replay {
namespace {

// Gives a fixed text for input that parses, so a case expected to be refused fails with a readable
// message instead of an exception.
std::string reasonOf(std::string_view text)
{
    const auto parsed = parse(text);
    return std::holds_alternative<std::string>(parsed) ? std::get<std::string>(parsed) : "(parsed)";
}

// Reports a refusal as a test failure and returns an empty replay, so the caller's comparison
// still runs and shows what was expected.
Replay parsed(std::string_view text)
{
    auto result = parse(text);
    if (auto* reason = std::get_if<std::string>(&result))
        ADD_FAILURE() << *reason;
    return std::holds_alternative<Replay>(result) ? std::get<Replay>(result) : Replay{};
}

TEST(ReplayFormat, TextFormIsTheHeaderThenOneCommandALine)
{
    // Uses the largest 32-bit seed and a name ending in a lone byte 0xE9, which is not valid UTF-8
    // and must come back unchanged.
    const Replay bySeed{4294967295u, std::nullopt, {"new", "buy 3", "ok 12", "tomorrow", "ok Sam \xe9"}};
    EXPECT_EQ(toText(bySeed), "zarvok-replay 1 seed 4294967295\nnew\nbuy 3\nok 12\ntomorrow\nok Sam \xe9\n");
    EXPECT_EQ(parsed(toText(bySeed)), bySeed);

    // FNV-1a of "2026-12-15", worked out byte by byte.
    const Replay daily{3173062694u, "2026-12-15", {"new"}};
    // The daily header carries the date but not the seed, so reading it back has to work the seed
    // out again.
    EXPECT_EQ(toText(daily), "zarvok-replay 1 daily 2026-12-15\nnew\n");
    EXPECT_EQ(parsed(toText(daily)), daily);

    // Line ends of either kind, and no line end after the last line; a byte
    // order mark and line ends before the header, as editors may save them.
    const Replay seven{7, std::nullopt, {"new", "tomorrow"}};
    for (const std::string prefix : {"", "\xEF\xBB\xBF", "\r\n\n", "\xEF\xBB\xBF\n\r\n"})
        EXPECT_EQ(parsed(prefix + "zarvok-replay 1 seed 7\r\nnew\r\ntomorrow"), seven) << prefix.size();
    EXPECT_EQ(reasonOf("\xEF\xBB\xBF\n\nzarvok-replay 1 seed 7\nnew\n tomorrow\n"),
              "line 3: ' tomorrow' has blanks around it");
}

TEST(ReplayFormat, CompactFormRoundTrips)
{
    const Replay replay{123456, std::nullopt, {"new", "tomorrow", "run", "close", "ok Zo\xeb, Jr", "amount 1,000"}};
    const std::string compact = toCompact(replay);
    // The compact form keeps to characters that need no escaping in a URL, hence no '+', '/' or
    // '=' padding.
    EXPECT_EQ(compact.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
              std::string::npos);
    EXPECT_EQ(parsed(compact), replay);
    EXPECT_EQ(parsed("  " + compact + "\r\n"), replay);
    EXPECT_EQ(parsed("\xEF\xBB\xBF\r\n" + compact + "\n"), replay);
    const Replay daily{dailySeed("2000-02-29"), "2000-02-29", std::vector<std::string>(300, "tomorrow")};
    EXPECT_EQ(parsed(toCompact(daily)), daily);
    // The text form takes 33 + 300 * 9 = 2733 bytes, so the compact one must stay below 273, even
    // though base64url adds a third to the deflated size.
    EXPECT_LT(toCompact(daily).size(), toText(daily).size() / 10);
}

TEST(ReplayFormat, Base64UrlHasOneSpellingPerByteString)
{
    // The last pair reaches the two characters that differ from ordinary base64: the bits of FB FF
    // split into 62, 63 and 60, which are '-', '_' and '8'.
    const std::pair<std::string_view, std::string_view> known[] = {
        {"", ""}, {"f", "Zg"}, {"fo", "Zm8"}, {"foo", "Zm9v"}, {"foob", "Zm9vYg"}, {"\xfb\xff", "-_8"},
    };
    for (const auto& [bytes, text] : known) {
        EXPECT_EQ(toBase64Url(bytes), text);
        EXPECT_EQ(fromBase64Url(text), std::string(bytes));
    }
    // A lone character holds just 6 bits, too few for a byte. "Zh" and "Zm9" have unused low bits
    // that are not zero, so they would be second spellings of "f" and "fo". The rest use padding
    // or the ordinary alphabet's '+' and '/'.
    for (std::string_view bad : {"Z", "Zh", "Zm9", "Zm9v=", "Zm+v", "Zm/v"})
        EXPECT_EQ(fromBase64Url(bad), std::nullopt) << bad;
}

TEST(ReplayFormat, RefusesWhatNoPlayersGameHolds)
{
    std::string tooMany = "zarvok-replay 1 seed 1\n";
    for (std::size_t i = 0; i < mostCommands + 1; ++i)
        tooMany += "tomorrow\n";
    // Cuts the 9 bytes of the last "tomorrow\n", which leaves exactly the permitted number of
    // commands and shows that the limit itself is accepted.
    const std::string mostAllowed = tooMany.substr(0, tooMany.size() - 9);
    EXPECT_EQ(parsed(mostAllowed).commands.size(), mostCommands);

    std::string bomb = "zarvok-replay 1 seed 1\n";
    // The line ends alone fill the permitted size and the header takes it over. Such a run
    // deflates to very little, so the limit has to apply to the inflated text.
    bomb += std::string(mostTextBytes, '\n');

    // A refusal quotes at most 60 bytes of what it was given, never half a
    // UTF-8 character, and spells control bytes out.
    const std::string blank = "zarvok-replay 1 seed 5\nnew\nok ";
    // With "ok " in front, 56 letters make 59 bytes, so a two-byte character would end at byte 61
    // and is left out whole. With 55 letters it ends at byte 60 and is kept.
    const std::string x56(56, 'x');

    // The case with a zero byte passes its length, 11, because the string would otherwise end at
    // that byte. The literal with \x01 is split before "b", which would otherwise be read as
    // another hex digit.
    const std::pair<std::string, std::string> cases[] = {
        {"", "empty"},
        {blank + std::string(100000, 'x') + " \n", "line 3: 'ok " + std::string(57, 'x') + "...' has blanks around it"},
        {blank + x56 + "\xC3\xA9z \n", "line 3: 'ok " + x56 + "...' has blanks around it"},
        {blank + x56.substr(1) + "\xC3\xA9z \n", "line 3: 'ok " + x56.substr(1) + "\xC3\xA9...' has blanks around it"},
        {blank + std::string("a\0b\x1B[2J\rc\x7F\n", 11),
         "line 3: 'ok a\\x00b\\x1B[2J\\x0Dc\\x7F' holds a control character"},
        {"zarvok-replay " + std::string(100, '2') + " seed 5\nnew\n",
         "unknown version " + std::string(60, '2') + "... (this program reads version 1)"},
        {"zarvok-replay 1 seed " + std::string(100, '9') + "\nnew\n",
         "the seed " + std::string(60, '9') + "... is beyond 32 bits"},
        {"zarvok-replay 1 daily \x1B]0;x\x07\nnew\n", "malformed: '\\x1B]0;x\\x07' is not a date YYYY-MM-DD"},
        {"zarvok-replay 2 seed 5\nnew\n", "unknown version 2"},
        {"zarvok-replay 10 seed 5\nnew\n", "unknown version 10"},
        {"zarvok-replay 1 seed 4294967296\nnew\n", "the seed 4294967296 is beyond 32 bits"},
        {"zarvok-replay 1 seed 99999999999999999999\nnew\n", "beyond 32 bits"},
        {"zarvok-replay 1 seed -5\nnew\n", "malformed"},
        {"zarvok-replay 1 seed\nnew\n", "malformed"},
        {"zarvok-replay 1 seed 5 6\nnew\n", "malformed"},
        {"zarvok-replay 1  seed 5\nnew\n", "malformed"},
        {"zarvok-replay 1 sead 5\nnew\n", "malformed"},
        {"zarvok-replay 1 daily 2026-02-29\nnew\n", "malformed: '2026-02-29' is not a date"},
        {"zarvok-replay 1 seed 5\nnew\nset cash 99999\n", "line 3: 'set cash 99999' is not a player's command"},
        {"zarvok-replay 1 seed 5\nseed 3\nnew\n", "line 2: 'seed 3' is not a player's command"},
        {"zarvok-replay 1 seed 5\nnew\nstate\n", "line 3: 'state' is not a player's command"},
        {"zarvok-replay 1 seed 5\nnew\nhelp\n", "line 3: 'help' is not a player's command"},
        {"zarvok-replay 1 seed 5\nnew\n\ntomorrow\n", "line 3: '' is blank"},
        {"zarvok-replay 1 seed 5\nnew\n tomorrow\n", "line 3: ' tomorrow' has blanks around it"},
        {"zarvok-replay 1 seed 5\nnew\n# note\n", "line 3: '# note' is a comment"},
        {"zarvok-replay 1 seed 5\nnew\nok a\x01" "b\n", "control character"},
        {tooMany, "more than 20000 commands"},
        {"hello world", "outside base64url"},
        {"AAAA", "does not inflate"},
        {toBase64Url(deflate("hello")), "holds no replay"},
        {toBase64Url(deflate("zarvok-replay 1 seed 5\nnew\n") + "x"), "does not inflate"},
        {toBase64Url(deflate(bomb)), "longer than 1048576 bytes"},
    };
    // Looks for the reason anywhere in the message, so a case may give just the part that matters
    // to it.
    for (const auto& [text, reason] : cases)
        EXPECT_NE(reasonOf(text).find(reason), std::string::npos) << text.substr(0, 60) << " gave " << reasonOf(text);
}

TEST(ReplayFormat, DaySeedIsFnv1aOfTheDate)
{
    // Each worked out byte by byte: xor the byte in, multiply by 16777619 mod 2^32.
    EXPECT_EQ(dailySeed("2026-12-15"), 3173062694u);
    EXPECT_EQ(dailySeed("2000-02-29"), 4125131930u);
    EXPECT_EQ(dailySeed("1970-01-01"), 1421751008u);
    // Reading a daily header must give the same seed as calling `dailySeed` on its date.
    EXPECT_EQ(parsed("zarvok-replay 1 daily 1970-01-01\nnew\n").seed, 1421751008u);

    // 1900 is no leap year, being divisible by 100 but not by 400, while 2000 is. Years start at
    // 0001. "2026-1-015" has the right length, so it is the place of the second dash that rules it
    // out.
    const std::pair<std::string_view, bool> dates[] = {
        {"2000-02-29", true},  {"2024-02-29", true},  {"1900-02-29", false}, {"2026-04-30", true},
        {"2026-04-31", false}, {"2026-13-01", false}, {"2026-00-10", false}, {"0000-01-01", false},
        {"0001-01-01", true},  {"2026-1-015", false}, {"2026/01/15", false}, {"2026-01-1x", false},
    };
    for (const auto& [date, valid] : dates)
        EXPECT_EQ(isDate(date), valid) << date;
}

} // namespace
} // namespace zarvok::replay
