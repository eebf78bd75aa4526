/*
 * Posts replays of bot-played games to a running zarvok-site and checks the answers, the tables,
 * the pages and the downloads. Each test starts its own site on the fixture's database and has
 * botGames play the games, then sends them as text, in compact form or through the HTML form. The
 * record printed by zarvok-sim is the expected value, so the site's reading of a replay is
 * compared with the game program's own result. Helpers split a replay into lines and join them
 * again, which lets a test alter one line and leave the others as recorded.
 */
#include "Codes.h"
#include "SiteTest.h"
#include "replay/Replay.h"
#include "site/ReplayLimits.h"
#include "site/Timestamp.h"

namespace zarvok::site::test {

namespace {

using nlohmann::json;

// More seeds than a test asks for, since a bot's game that enters no table is passed over and the
// next seed is tried.
const std::vector<std::string> seeds = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"};
// Days long past, whatever day the tests run.
const std::vector<std::string> pastDays = {"2026-12-01", "2026-12-02", "2026-12-03", "2026-12-04",
                                           "2026-12-05", "2026-12-06", "2026-12-07", "2026-12-08"};

// The text must parse: std::get throws when parse returned something other than a Replay, which
// fails the test at once.
std::string compactOf(const std::string& text)
{
    return replay::toCompact(std::get<replay::Replay>(replay::parse(text)));
}

// Joins the fields with commas in the order codeFor is given them elsewhere, as in
// "1,Coder,wannabe,30".
std::string recordText(const Submission& record)
{
    return std::to_string(record.score) + "," + record.name + "," + record.rank + "," + std::to_string(record.days);
}

// The replay's lines, the header first, each without its line feed.
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < text.size();) {
        // When the last line has no line feed, end is npos and the huge length makes substr take
        // all that is left. The loop then ends because start is set to the text's size. "a\nb"
        // gives "a" and "b", and so does "a\nb\n".
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        start = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

// Undoes linesOf for a text that ends with a line feed; a text without one gains it here.
std::string joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

// Leaves out id, place and time, which the site assigns and zarvok-sim can't print. `what` tells
// which game failed, as the callers use this in loops and for altered names.
void expectRecord(const json& entry, const Submission& record, const std::string& what)
{
    EXPECT_EQ(entry["score"], record.score) << what;
    EXPECT_EQ(entry["name"], record.name) << what;
    EXPECT_EQ(entry["rank"], record.rank) << what;
    EXPECT_EQ(entry["days"], record.days) << what;
}

} // namespace

TEST_F(SiteTest, RecordedGamesEnterVerifiedAsZarvokSimPrintedThem)
{
    SiteProcess site({"--database", database(), "--submit-rate", "0"});
    // The three games may come from any of the seeds, in their order, so nothing below relies on
    // which seed was used.
    const std::vector<PlayedGame> games = botGames("--seed", seeds, 3);
    ASSERT_EQ(games.size(), 3u);

    // Text, compact, and text pasted after blank lines with CR LF endings.
    std::string crlf = "\r\n\n";
    for (const std::string& line : linesOf(games[2].replay))
        crlf += line + "\r\n";
    // One form per game, at the same index as its record, so that sent[i], games[i] and entries[i]
    // belong together.
    const std::string sent[] = {games[0].replay, compactOf(games[1].replay), crlf};
    std::vector<json> entries;
    for (std::size_t i = 0; i < games.size(); ++i) {
        const auto result = postReplay(site, sent[i]);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 201) << result->body;
        entries.push_back(jsonOf(result));
        expectRecord(entries[i], games[i].record, "game " + std::to_string(i));
        EXPECT_EQ(entries[i]["verified"], true);
        // A game started from a seed belongs to no day, and the JSON says so with null.
        EXPECT_EQ(entries[i]["daily"], nullptr);
    }

    // The same game again, in the other form: its entry, nothing new.
    const auto again = postReplay(site, compactOf(games[0].replay));
    ASSERT_TRUE(again);
    // 200 stands for an entry that was already there, 201 for a new one. The totals below would be
    // 4 if the compact form had been taken for another game.
    EXPECT_EQ(again->status, 200);
    EXPECT_EQ(jsonOf(again), entries[0]);
    EXPECT_EQ(jsonOf(site.client().get("/api/scores"))["total"], 3);
    EXPECT_EQ(jsonOf(site.client().get("/api/scores?verified=true"))["total"], 3);

    // Its page shows the mark and offers the replay, which is the recorded file again.
    const std::string id = std::to_string(entries[0]["id"].get<std::int64_t>());
    const auto page = site.client().get("/entries/" + id);
    ASSERT_TRUE(page);
    EXPECT_NE(page->body.find("Verified: the site played this game again"), std::string::npos);
    EXPECT_NE(page->body.find("<a href=\"/replays/" + id + "\">Download the replay</a>"), std::string::npos);
    const auto download = site.client().get("/replays/" + id);
    ASSERT_TRUE(download);
    EXPECT_EQ(download->status, 200);
    // Byte for byte the file zarvok-sim recorded, although this game was also sent in compact form
    // in between.
    EXPECT_EQ(download->body, games[0].replay);
    EXPECT_EQ(download->header("Content-Disposition"), "attachment; filename=\"zarvok-" + id + ".replay\"");
}

TEST_F(SiteTest, AReplayThroughTheFormLeadsToItsVerifiedEntry)
{
    SiteProcess site({"--database", database(), "--submit-rate", "0"});
    const std::vector<PlayedGame> games = botGames("--seed", seeds, 1);
    ASSERT_EQ(games.size(), 1u);
    const auto front = site.client().get("/");
    ASSERT_TRUE(front);
    EXPECT_NE(front->body.find("<form class=\"submit\" method=\"post\" action=\"/submit/replay\" "
                               "enctype=\"multipart/form-data\">"),
              std::string::npos);
    EXPECT_NE(front->body.find("<input type=\"file\" id=\"replay-file\" name=\"replay-file\">"), std::string::npos);

    // As a browser sends the textarea: CR LF line ends, percent-encoded.
    std::string field;
    for (const std::string& line : linesOf(games[0].replay))
        field += line + "\r\n";
    std::string encoded = "replay=";
    // Letters and digits stay, a blank becomes '+', and other bytes become '%' with two hex
    // digits. A carriage return is 13, so 13 >> 4 is 0 and 13 & 15 is 13, which gives "%0D". The
    // unsigned type matters: a negative char would be out of range for isalnum and would index
    // before the start of hex.
    for (const unsigned char c : field) {
        constexpr char hex[] = "0123456789ABCDEF";
        if (std::isalnum(c))
            encoded += static_cast<char>(c);
        else if (c == ' ')
            encoded += '+';
        else
            encoded += std::string{'%', hex[c >> 4], hex[c & 15]};
    }
    const auto posted = site.client().post("/submit/replay", encoded, "application/x-www-form-urlencoded");
    ASSERT_TRUE(posted);
    // The redirect is not followed by the client, so the test reads Location and fetches the
    // entry's page itself.
    EXPECT_EQ(posted->status, 303);
    const auto entry = site.client().get(posted->header("Location"));
    ASSERT_TRUE(entry);
    EXPECT_NE(entry->body.find("Place 1 among verified games"), std::string::npos) << entry->body;
    EXPECT_NE(entry->body.find("class=\"verified\""), std::string::npos);

    // Decodes to the three lines "zarvok-replay 1 seed 1", "new" and "set cash 5": '+' is a blank
    // and %0A a line feed.
    const auto refused = site.client().post("/submit/replay", "replay=zarvok-replay+1+seed+1%0Anew%0Aset+cash+5",
                                            "application/x-www-form-urlencoded");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 400);
    // The apostrophe is looked for as &#39; because the reason is escaped for HTML on the page.
    EXPECT_NE(refused->body.find("is not a player&#39;s command"), std::string::npos) << refused->body;
    EXPECT_NE(refused->body.find("set cash 5</textarea>"), std::string::npos) << "the form again, with the replay";
}

// The game's names are bytes of its code page: a text form comes in Unicode
// (JSON, a form) and is read in that code page; a compact form keeps bytes.
TEST_F(SiteTest, ANameBeyondAsciiIsTheSameGameInEitherForm)
{
    SiteProcess site({"--database", database(), "--submit-rate", "0"});
    const std::vector<PlayedGame> games = botGames("--seed", seeds, 1);
    ASSERT_EQ(games.size(), 1u);
    std::vector<std::string> lines = linesOf(games[0].replay);
    // The tests below replace the last line, so it has to be the one that gives the name.
    ASSERT_TRUE(lines.back().starts_with("ok "));
    // "Zo", e diaeresis (0xEB), a blank and the euro sign (0x80).
    lines.back() = "ok Zo\xEB \x80";
    // Two spellings of one game: bytes holds each of the two characters as one byte of the code
    // page, unicode holds them as UTF-8.
    const std::string bytes = joined(lines);
    lines.back() = "ok Zo\u00EB \u20AC";
    const std::string unicode = joined(lines);

    const auto added = postReplay(site, unicode);
    ASSERT_TRUE(added);
    EXPECT_EQ(added->status, 201) << added->body;
    const json entry = jsonOf(added);
    // Only the name differs from the recorded game; score, rank and days must come out as the bot
    // earned them.
    Submission named = games[0].record;
    named.name = "Zo\u00EB \u20AC";
    expectRecord(entry, named, "the Unicode text form");
    // The byte spelling can't go into JSON as text, because dump() throws on a string that is not
    // valid UTF-8. The compact form is plain characters and carries the bytes through.
    const auto again = postReplay(site, compactOf(bytes));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->status, 200) << "the compact form of the bytes is the same game";
    EXPECT_EQ(jsonOf(again), entry);
    // The first submission was the Unicode text, yet the download is in the code page's bytes, as
    // the game itself would read it.
    EXPECT_EQ(site.client().get("/replays/" + std::to_string(entry["id"].get<std::int64_t>()))->body, bytes);
    // An editor's UTF-8 text with its byte order mark is the same text.
    const auto marked = postReplay(site, "\xEF\xBB\xBF" + unicode);
    ASSERT_TRUE(marked);
    EXPECT_EQ(marked->status, 200) << marked->body;
    EXPECT_EQ(jsonOf(marked), entry);

    // The file chosen in the form is the bytes too.
    const auto chosen = [&](const std::string& file) {
        // The textarea's part comes first and is empty, as when a player only chooses a file. The
        // file's bytes then stand unencoded between the blank line and the closing boundary.
        const std::string body = "--Bound\r\nContent-Disposition: form-data; name=\"replay\"\r\n\r\n\r\n--Bound\r\n"
                                 "Content-Disposition: form-data; name=\"replay-file\"; filename=\"z.replay\"\r\n"
                                 "Content-Type: application/octet-stream\r\n\r\n" +
                                 file + "\r\n--Bound--\r\n";
        return site.client().post("/submit/replay", body, "multipart/form-data; boundary=Bound");
    };
    const auto fromFile = chosen(bytes);
    ASSERT_TRUE(fromFile);
    EXPECT_EQ(fromFile->status, 303) << fromFile->body;
    // The same entry for a third time, now reached through the form, so the redirect leads to the
    // id from the first submission.
    EXPECT_EQ(fromFile->header("Location"), "/entries/" + std::to_string(entry["id"].get<std::int64_t>()));
    const auto utf8File = chosen("\xEF\xBB\xBF" + unicode);
    ASSERT_TRUE(utf8File);
    EXPECT_EQ(utf8File->status, 303) << utf8File->body;
    EXPECT_EQ(utf8File->header("Location"), fromFile->header("Location"));
    // 0x81: a byte Windows-1252 leaves undefined.
    const auto undefined = chosen(bytes.substr(0, bytes.size() - 1) + "\x81\n");
    ASSERT_TRUE(undefined);
    EXPECT_EQ(undefined->status, 400);
    EXPECT_NE(undefined->body.find("leaves undefined"), std::string::npos) << undefined->body;

    // U+0100 is a valid Unicode character that Windows-1252 lacks, so this text form has no
    // spelling in the game's bytes.
    lines.back() = "ok \u0100";
    const auto foreign = postReplay(site, joined(lines));
    ASSERT_TRUE(foreign);
    EXPECT_EQ(foreign->status, 400);
    EXPECT_NE(jsonOf(foreign).value("error", "").find("Windows-1252"), std::string::npos) << foreign->body;
}

// Each case breaks one thing in a game that is otherwise good, so that the reason found must come
// from that change. The requests share one site, and the empty tables at the end cover them all
// together.
TEST_F(SiteTest, RefusesEachForgedOrBrokenReplayWithItsReasonAndStoresNothing)
{
    SiteProcess site({"--database", database(), "--submit-rate", "0"});
    const std::vector<PlayedGame> games = botGames("--seed", seeds, 1);
    ASSERT_EQ(games.size(), 1u);
    const std::vector<std::string> lines = linesOf(games[0].replay);
    // Makes sure there is enough to cut: a case below drops the last five lines and must still
    // leave a game that has started.
    ASSERT_GT(lines.size(), 10u);
    // The header and one command come before "new", which is what puts an inserted line at index 3
    // after it.
    ASSERT_EQ(lines[2], "new");
    ASSERT_TRUE(lines.back().starts_with("ok ")) << "the name's line ends the game's replay";

    // The game with `line` put in after its "new" (line 4 of the replay).
    const auto withLine = [&](const std::string& line) {
        std::vector<std::string> changed = lines;
        changed.insert(changed.begin() + 3, line);
        return joined(changed);
    };
    const auto withHeader = [&](const std::string& header) {
        std::vector<std::string> changed = lines;
        changed[0] = header;
        return joined(changed);
    };
    std::string tooMany = "zarvok-replay 1 seed 1\n";
    // One command more than the 20000 that the expected reason names.
    for (int i = 0; i < 20001; ++i)
        tooMany += "sound on\n";
    // 86400 seconds are one day, so this is the next UTC date.
    const std::string tomorrow = dateUtc(secondsNow() + 86400);

    struct Case {
        std::string what;
        std::string replay;
        std::string reason;
    };
    // The reason is a part of the expected message, not the whole. 4294967296 is 2 to the power of
    // 32, the first seed that no longer fits in 32 bits. Dropping only the last line leaves the
    // game without its name, while dropping five cuts it before its end: two different reasons.
    const Case cases[] = {
        {"a set line", withLine("set cash 99999999"), "line 4: 'set cash 99999999' is not a player's command"},
        {"a seed line", withLine("seed 5"), "line 4: 'seed 5' is not a player's command"},
        // Nothing is held on the first day.
        {"a refused command", withLine("sell 0"), "line 4: 'sell 0' was refused"},
        {"cut before the end", joined({lines.begin(), lines.end() - 5}), "not ended"},
        {"no name", joined({lines.begin(), lines.end() - 1}), "no name"},
        {"an unknown version", withHeader("zarvok-replay 2 seed 1"), "unknown version 2"},
        {"a seed beyond 32 bits", withHeader("zarvok-replay 1 seed 4294967296"), "beyond 32 bits"},
        {"20,001 commands", tooMany, "more than 20000 commands"},
        {"a compact form of a foreign character", "eJxLAAAA!!", "not a replay"},
        {"a compact form that does not inflate", "eJxLzs9NVcjMSy1SSMsvUkjOzy0oSi0uBgBX", "does not inflate"},
        {"a day still to come", withHeader("zarvok-replay 1 daily " + tomorrow), "still to come"},
        {"nothing", " \n", "empty"},
    };
    for (const Case& c : cases) {
        const auto result = postReplay(site, c.replay);
        ASSERT_TRUE(result) << c.what;
        EXPECT_EQ(result->status, 400) << c.what;
        // The error must be in a JSON object: value() throws for other JSON, so an answer of
        // another kind fails the test too.
        EXPECT_NE(jsonOf(result).value("error", "").find(c.reason), std::string::npos)
            << c.what << ": " << result->body;
    }
    // JSON that breaks off, an object without a replay, and a replay that is a number instead of a
    // string.
    for (const std::string body : {"{\"replay\":", "{\"code\": \"ABC\"}", "{\"replay\": 5}"}) {
        const auto result = site.client().post("/api/replays", body, "application/json");
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 400) << body;
    }
    EXPECT_EQ(jsonOf(site.client().get("/api/scores"))["total"], 0);
    // The day still to come answers with an empty table, so the refused daily replay left no trace
    // there either.
    EXPECT_EQ(jsonOf(site.client().get("/api/daily/" + tomorrow))["total"], 0);
}

// A day's replay enters the world's, the verified and its own day's table;
// no other day's, today's included.
TEST_F(SiteTest, ADailyReplayEntersOnlyItsOwnDaysTable)
{
    SiteProcess site({"--database", database(), "--submit-rate", "0"});
    const std::vector<PlayedGame> days = botGames("--daily", pastDays, 2);
    const std::vector<PlayedGame> own = botGames("--seed", seeds, 1);
    ASSERT_EQ(days.size(), 2u);
    ASSERT_EQ(own.size(), 1u);
    // The date is read from the header and not from pastDays, because botGames may have passed
    // over some dates. "zarvok-replay 1 daily 2026-12-03" gives "2026-12-03".
    const std::string first = linesOf(days[0].replay)[0].substr(std::string("zarvok-replay 1 daily ").size());
    const std::string second = linesOf(days[1].replay)[0].substr(std::string("zarvok-replay 1 daily ").size());

    std::vector<json> entries;
    for (const PlayedGame* game : {&days[0], &days[1], &own[0]}) {
        const auto result = postReplay(site, game->replay);
        // A missing answer is tested first in both places, so that neither the check nor its
        // message reads through an empty optional.
        ASSERT_TRUE(result && result->status == 201) << (result ? result->body : "no answer");
        entries.push_back(jsonOf(result));
    }
    EXPECT_EQ(entries[0]["daily"], first);
    EXPECT_EQ(entries[1]["daily"], second);
    // A game known by its code alone. It is the one entry that separates the world's table from
    // the verified one below.
    added(site, "1,Coder,wannabe,30");

    // Ids in the table's order. An answer without entries gives an empty list.
    const auto boardIds = [&](const std::string& path) {
        std::vector<std::int64_t> ids;
        const json board = jsonOf(site.client().get(path));
        for (const json& entry : board["entries"])
            ids.push_back(entry["id"].get<std::int64_t>());
        return ids;
    };
    EXPECT_EQ(boardIds("/api/daily/" + first), std::vector<std::int64_t>{entries[0]["id"]});
    EXPECT_EQ(boardIds("/api/daily/" + second), std::vector<std::int64_t>{entries[1]["id"]});
    const std::string today = dateUtc(secondsNow());
    EXPECT_TRUE(boardIds("/api/daily/" + today).empty()) << "a past day's replay is not today's";
    // Two daily games and one from a seed are verified; the world's table has the entry made by
    // code as a fourth.
    EXPECT_EQ(boardIds("/api/scores?verified=true").size(), 3u);
    EXPECT_EQ(boardIds("/api/scores").size(), 4u);
    EXPECT_EQ(jsonOf(site.client().get("/api/daily/" + first))["entries"][0]["place"], 1) << "a place of its own";
    // A month 13 is no date, so there is no such table: 404. An unreadable filter value on a table
    // that exists is 400.
    EXPECT_EQ(site.client().get("/api/daily/2026-13-01")->status, 404);
    EXPECT_EQ(site.client().get("/api/scores?verified=maybe")->status, 400);

    // The pages: each day its own, the verified games theirs, today's market linked from every page.
    const auto dayPage = site.client().get("/daily/" + first);
    ASSERT_TRUE(dayPage);
    EXPECT_EQ(dayPage->status, 200);
    EXPECT_NE(dayPage->body.find("<h1>The market of " + first + "</h1>"), std::string::npos) << dayPage->body;
    // The page names the seed derived from the date, computed here with the same function from the
    // replay library.
    EXPECT_NE(dayPage->body.find("seed " + std::to_string(replay::dailySeed(first))), std::string::npos);
    EXPECT_NE(dayPage->body.find("id=\"entry-" + std::to_string(entries[0]["id"].get<std::int64_t>())),
              std::string::npos);
    // The second day's entry must be missing from the first day's page.
    EXPECT_EQ(dayPage->body.find("id=\"entry-" + std::to_string(entries[1]["id"].get<std::int64_t>())),
              std::string::npos);
    const auto verifiedPage = site.client().get("/?verified=1");
    ASSERT_TRUE(verifiedPage);
    EXPECT_NE(verifiedPage->body.find("<h1>Verified games</h1>"), std::string::npos);
    EXPECT_EQ(verifiedPage->body.find("Coder"), std::string::npos);
    const auto front = site.client().get("/");
    ASSERT_TRUE(front);
    EXPECT_NE(front->body.find("<a href=\"/daily/" + today + "\">Today's market</a>"), std::string::npos);
    EXPECT_NE(front->body.find("Coder"), std::string::npos);
    EXPECT_EQ(site.client().get("/daily/" + today)->status, 200) << "an empty day is a page too";
    EXPECT_EQ(site.client().get("/daily/yesterday")->status, 404);
    // One entry fills one page at most, and a page past the end is not found, unlike an empty
    // day's first page.
    EXPECT_EQ(site.client().get("/daily/" + first + "?page=2")->status, 404);
}

// One entry per game, whichever way it came first: a replay marks the code's
// entry, and a code of a verified game is that entry.
TEST_F(SiteTest, AGameEnteredByCodeAndByReplayIsOneVerifiedEntry)
{
    SiteProcess site({"--database", database(), "--submit-rate", "0"});
    const std::vector<PlayedGame> games = botGames("--seed", seeds, 2);
    ASSERT_EQ(games.size(), 2u);

    // The code comes first here and the replay second; the other game below takes the opposite
    // order.
    const json byCode = jsonOf(post(site, codeFor(recordText(games[0].record))));
    EXPECT_EQ(byCode["verified"], false);
    EXPECT_EQ(jsonOf(site.client().get("/api/scores?verified=true"))["total"], 0);
    const auto proved = postReplay(site, games[0].replay);
    ASSERT_TRUE(proved);
    EXPECT_EQ(proved->status, 200);
    // The expected entry is the earlier answer with one field changed, so a new id, place or time
    // would show as a difference.
    json marked = byCode;
    marked["verified"] = true;
    EXPECT_EQ(jsonOf(proved), marked) << "the same entry, its place and time kept";
    EXPECT_EQ(jsonOf(site.client().get("/api/scores?verified=true"))["entries"], json::array({marked}));

    const json byReplay = jsonOf(postReplay(site, games[1].replay));
    // This code was not sent before, so the site must recognise the game from the record it
    // carries. The answer is the verified entry unchanged: a code doesn't take the mark away.
    const auto code = post(site, codeFor(recordText(games[1].record), 5));
    ASSERT_TRUE(code);
    EXPECT_EQ(code->status, 200);
    EXPECT_EQ(jsonOf(code), byReplay);
    EXPECT_EQ(jsonOf(site.client().get("/api/scores"))["total"], 2);
}

TEST_F(SiteTest, TheReplayEndpointTakesTheLongestGamesBodyAndNoMore)
{
    SiteProcess site({"--database", database(), "--submit-rate", "0"});
    const std::string prefix = "{\"replay\":\"";
    // Builds a body of exactly `size` bytes: the prefix has 11, the ending 2, and 'A' fills the
    // rest. For 100 that is 87 letters. A size below 13 would wrap around, as the type is
    // unsigned.
    const auto sized = [&](std::size_t size) { return prefix + std::string(size - prefix.size() - 2, 'A') + "\"}"; };
    const auto atLimit = site.client().post("/api/replays", sized(replayJsonLimit), "application/json");
    ASSERT_TRUE(atLimit);
    // 400 and not 413: the body was accepted in full, and only its content was found to be no
    // replay.
    EXPECT_EQ(atLimit->status, 400) << "read and judged";
    const auto over = site.client().post("/api/replays", sized(replayJsonLimit + 1), "application/json");
    ASSERT_TRUE(over);
    EXPECT_EQ(over->status, 413);
    // "replay=" comes on top of a value that fills the limit by itself, so the body is 7 bytes too
    // long.
    const auto form = site.client().post("/submit/replay", "replay=" + std::string(replayFormLimit, 'A'),
                                         "application/x-www-form-urlencoded");
    ASSERT_TRUE(form);
    EXPECT_EQ(form->status, 413);
}

} // namespace zarvok::site::test
