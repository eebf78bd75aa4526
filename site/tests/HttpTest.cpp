/*
 * Tests the site from outside: each test starts the real program on a database in a temporary
 * folder, talks to it over HTTP and reads the JSON and HTML that come back. Some also run the
 * program's operator commands on the same database, or the game's simulator to get a genuine code.
 * Entries are put in first and then looked for in the table, on their own page and in the API. A
 * submit rate of 0 lifts the limit on submissions; the one test about that limit sets it to 3.
 */
#include "Codes.h"
#include "SiteTest.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace zarvok::site::test {

namespace {

using nlohmann::json;

// Plays a game in zarvok-sim to its end and into the high-score table, and
// returns the code the table keeps for it. The game is set up to end at its
// longest: rank "zarvok", day 55 of 55, 1,234,567 in cash, no debt, and the
// player's name in the game's 8-bit characters: "Zo", e diaeresis (0xEB), a
// blank and the euro sign (0x80).
std::string codeFromTheGame(const TempFolder& folder)
{
    const auto script = folder.path() / "game.script";
    // The temporary stream is closed at the end of this statement, so the script is complete
    // before the simulator reads it. Binary mode keeps the name's bytes and the line ends as
    // written.
    std::ofstream(script, std::ios::binary) << "new\n"
                                               "set cash 1234567\nset bank 0\n"
                                               "set shark 0 debt=0 penalty=0\nset shark 1 debt=0 penalty=0\n"
                                               "set shark 2 debt=0 penalty=0\nset shark 3 debt=0 penalty=0\n"
                                               "set shark 4 debt=0 penalty=0\n"
                                               "set rank 5\nset lastday 55\nset day 55\n"
                                               "tomorrow\n"
                                               "ok Zo\xEB \x80\n"
                                               "close\n";
    const auto scores = folder.path() / "scores.txt";
    // The fixed seed makes the simulator play the same game on each run.
    EXPECT_EQ(runProgram({ZARVOK_SIM_PROGRAM, "--seed", "7", "--scores", scores.string(), script.string()}), 0);
    // One "name<TAB>value" line per value; place 1 is "hs0".
    std::istringstream lines(readFile(scores));
    // The key and its tab are 4 characters long, and the code is what follows them.
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with("hs0\t"))
            return line.substr(4);
    // The empty string returned after this failure is caught by the caller's own check.
    ADD_FAILURE() << "the game put no entry into its table";
    return {};
}

} // namespace

TEST_F(SiteTest, CodeFromTheGameTakesItsPlaceOnceAndShowsOnItsPage)
{
    SiteProcess site({"--database", database(), "--submit-rate", "0"});
    // A higher score goes in first, so that the game's entry has to land on place 2 and not simply
    // on the first one.
    added(site, "2000000000,Best,zarvok,50");
    const std::string code = codeFromTheGame(folder);
    ASSERT_FALSE(code.empty());

    const auto first = post(site, code);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->status, 201);
    const json entry = jsonOf(first);
    EXPECT_EQ(entry["place"], 2);
    EXPECT_EQ(entry["score"], 1234567);
    // The game's single bytes 0xEB and 0x80 come back as the characters they stand for, in UTF-8.
    EXPECT_EQ(entry["name"], "Zo\u00EB \u20AC");
    EXPECT_EQ(entry["rank"], "zarvok");
    EXPECT_EQ(entry["days"], 55);
    EXPECT_TRUE(entry["submitted"].get<std::string>().ends_with("Z"));

    // The same code with white space around it is answered with 200 instead of 201. The whole
    // entry is compared, so its id and time of submission must be those of the first sending.
    const auto again = post(site, "\n " + code + "\r\n");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->status, 200);
    EXPECT_EQ(jsonOf(again), entry);

    const std::string id = std::to_string(entry["id"].get<std::int64_t>());
    EXPECT_EQ(jsonOf(site.client().get("/api/entries/" + id)), entry);
    // An offset of 1 skips the better entry, so the one row returned must be the game's. The total
    // still counts the whole table.
    const json table = jsonOf(site.client().get("/api/scores?offset=1&limit=1"));
    EXPECT_EQ(table["total"], 2);
    EXPECT_EQ(table["entries"], json::array({entry}));

    const auto page = site.client().get("/entries/" + id);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_EQ(page->header("Content-Type"), "text/html; charset=utf-8");
    // Place 2 is highlighted as the player's own and wears silver.
    const std::string row = "<tr class=\"mine silver\" id=\"entry-" + id +
                            "\"><td class=\"num\"><span class=\"medal\" title=\"silver\">2</span></td>"
                            "<td class=\"num\">1,234,567</td><td class=\"name\">"
                            "<a href=\"/entries/" + id + "\">Zo\u00EB \u20AC</a></td><td>zarvok</td>"
                            "<td class=\"num\">55</td></tr>";
    // The row is matched as one string, so a change to its markup, classes or column order in the
    // page has to be made here too.
    EXPECT_NE(page->body.find(row), std::string::npos) << page->body;
    EXPECT_NE(page->body.find("Best"), std::string::npos) << "the places around it show too";
}

TEST_F(SiteTest, RefusesEachBadCodeAndStoresNothing)
{
    SiteProcess site({"--database", database(), "--submit-rate", "0"});
    // The list used for the validator is sent through HTTP here, to see that the reason for a
    // refusal reaches the sender.
    for (const BadCode& bad : badCodes()) {
        const auto result = post(site, bad.code);
        ASSERT_TRUE(result) << bad.rule;
        EXPECT_EQ(result->status, 400) << bad.rule;
        // A missing error field reads as an empty text, in which no reason can be found, so the
        // check fails instead of throwing.
        EXPECT_NE(jsonOf(result).value("error", "").find(bad.reason), std::string::npos)
            << bad.rule << ": " << result->body;
    }
    struct Case {
        std::string body;
        std::string reason;
    };
    // Three stages at which a body can go wrong: it does not parse, it is not an object, or its
    // code is not a text.
    const Case malformed[] = {
        {"{\"code\":", "not JSON"},
        {"[\"ABC\"]", "\"code\" text"},
        {"{\"code\": 12}", "\"code\" text"},
    };
    for (const Case& c : malformed) {
        const auto result = site.client().post("/api/codes", c.body, "application/json");
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 400) << c.body;
        EXPECT_NE(jsonOf(result).value("error", "").find(c.reason), std::string::npos) << result->body;
    }
    // Reading the table after the refusals shows that none of them left an entry behind.
    EXPECT_EQ(jsonOf(site.client().get("/api/scores"))["total"], 0);
}

TEST_F(SiteTest, BodiesOverFourKibibytesAreRefused)
{
    SiteProcess site({"--database", database(), "--submit-rate", "0"});
    const std::string prefix = "{\"code\":\"";
    // Fills the JSON with letters to an exact size in bytes. The opening takes 9 and the closing
    // quote and brace 2, so 4096 bytes hold 4085 letters.
    const auto sized = [&](std::size_t size) { return prefix + std::string(size - prefix.size() - 2, 'A') + "\"}"; };
    const auto atLimit = site.client().post("/api/codes", sized(4096), "application/json");
    ASSERT_TRUE(atLimit);
    // A 400 and not a 413 shows that the body was read and its code judged; one byte more must be
    // refused for its size.
    EXPECT_EQ(atLimit->status, 400) << "4096 bytes are read and judged";
    const auto over = site.client().post("/api/codes", sized(4097), "application/json");
    ASSERT_TRUE(over);
    EXPECT_EQ(over->status, 413);
    // 5,005 bytes with the field name, to see that the form's address has the limit too.
    const auto form = site.client().post("/submit", "code=" + std::string(5000, 'A'), "application/x-www-form-urlencoded");
    ASSERT_TRUE(form);
    EXPECT_EQ(form->status, 413);
}

TEST_F(SiteTest, EachAddressHasItsBudgetOfSubmissions)
{
    SiteProcess site({"--database", database(), "--submit-rate", "3"});
    // Refused codes spend the budget as well: bad, good and bad make three, so the fourth is
    // turned away although its code is good.
    EXPECT_EQ(post(site, "bad")->status, 400);
    EXPECT_EQ(post(site, codeFor("5,Ann,wannabe,5"))->status, 201);
    EXPECT_EQ(post(site, "bad")->status, 400);
    const auto refused = post(site, codeFor("6,Bob,wannabe,5"));
    EXPECT_EQ(refused->status, 429);
    EXPECT_NE(jsonOf(refused).value("error", "").find("Too many"), std::string::npos);
    // The form and the replays draw on the same budget, so both are refused without any submission
    // of their own before.
    const auto form = site.client().post("/submit", "code=ABC", "application/x-www-form-urlencoded");
    EXPECT_EQ(form->status, 429);
    EXPECT_EQ(postReplay(site, "zarvok-replay 1 seed 1\nnew\n")->status, 429) << "codes and replays share it";
    // Counts Ann alone, which shows that Bob's good code was not stored along with its 429.
    EXPECT_EQ(jsonOf(site.client().get("/api/scores"))["total"], 1);
    EXPECT_EQ(site.client().get("/")->status, 200) << "reading has no budget";
}

TEST_F(SiteTest, PlayerTextIsEscapedAndPagesCarryTheSecurityHeaders)
{
    SiteProcess site({"--database", database(), "--submit-rate", "0"});
    const std::int64_t id = added(site, "100,<script>alert(\"x\")</script>&co,dealer,9");
    // The name appears both in the table and on the entry's own page, and each has to escape it.
    for (const std::string& path : {std::string("/"), "/entries/" + std::to_string(id)}) {
        const auto page = site.client().get(path);
        ASSERT_TRUE(page);
        // Looks for the tag anywhere in the page, so the check also holds the pages to having no
        // script of their own.
        EXPECT_EQ(page->body.find("<script"), std::string::npos) << path;
        EXPECT_NE(page->body.find("&lt;script&gt;alert(&quot;x&quot;)&lt;/script&gt;&amp;co"), std::string::npos)
            << path;
        EXPECT_NE(page->header("Content-Security-Policy").find("default-src 'none'"), std::string::npos);
        EXPECT_EQ(page->header("X-Content-Type-Options"), "nosniff");
    }
    // The body is the form encoding of <b>hi</b>. A refused text is put back into the input field
    // for correction, and it must be escaped there too.
    const auto refused = site.client().post("/submit", "code=%3Cb%3Ehi%3C%2Fb%3E", "application/x-www-form-urlencoded");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 400);
    EXPECT_NE(refused->body.find("&lt;b&gt;hi&lt;/b&gt;</textarea>"), std::string::npos) << refused->body;
}

TEST_F(SiteTest, FormSubmissionLeadsToTheEntryPage)
{
    SiteProcess site({"--database", database(), "--submit-rate", "0"});
    const auto table = site.client().get("/");
    ASSERT_TRUE(table);
    EXPECT_NE(table->body.find("<form class=\"submit\" method=\"post\" action=\"/submit\">"), std::string::npos);

    // A code is made of plain letters, so it can go into the form body without percent-encoding.
    const auto posted = site.client().post("/submit", "code=" + codeFor("5000,Cy,small-time operator,35"),
                                           "application/x-www-form-urlencoded");
    ASSERT_TRUE(posted);
    // The client follows no redirects, so the 303 itself can be checked. It sends a browser on
    // with a GET, so that reloading the entry page does not post the code again.
    EXPECT_EQ(posted->status, 303);
    const std::string location = posted->header("Location");
    EXPECT_TRUE(location.starts_with("/entries/")) << location;
    const auto entry = site.client().get(location);
    ASSERT_TRUE(entry);
    EXPECT_NE(entry->body.find("Place 1 in the world"), std::string::npos);
    EXPECT_NE(entry->body.find("ended with $5,000 after 35 days"), std::string::npos) << entry->body;

    EXPECT_EQ(site.client().get("/healthz")->status, 200);
    EXPECT_EQ(site.client().get("/readyz")->status, 200);
    // No entry has this number, as the database holds a single one.
    EXPECT_EQ(site.client().get("/entries/999")->status, 404);
    EXPECT_EQ(site.client().get("/api/scores?limit=101")->status, 400);
    const auto put = site.client().send("PUT", "/api/codes");
    ASSERT_TRUE(put);
    // A known address asked with the wrong method gets 405 and the method it does take, not a 404.
    EXPECT_EQ(put->status, 405);
    EXPECT_EQ(put->header("Allow"), "POST");
}

TEST_F(SiteTest, BannerIsACompressedPngKeptForAYear)
{
    SiteProcess site({"--database", database(), "--submit-rate", "0"});
    const std::string page = site.client().get("/")->body;
    const std::string opening = "<img class=\"banner\" src=\"";
    const auto at = page.find(opening);
    ASSERT_NE(at, std::string::npos) << page;
    // Cuts out the address between the end of the opening text and the next quote. The test knows
    // only its start and end, so the page has to supply the rest.
    const std::string path = page.substr(at + opening.size(), page.find('"', at + opening.size()) - at - opening.size());
    EXPECT_TRUE(path.starts_with("/banner-") && path.ends_with(".png")) << path;

    const auto banner = site.client().get(path);
    ASSERT_TRUE(banner);
    EXPECT_EQ(banner->status, 200);
    EXPECT_EQ(banner->header("Content-Type"), "image/png");
    EXPECT_TRUE(banner->body.starts_with("\x89PNG"));
    // The bitmap is 273 x 34 pixels of 3 bytes: 27,846 bytes before compression.
    EXPECT_LT(banner->body.size(), 27846u / 2);
    // 31,536,000 seconds are 365 days of 86,400 seconds.
    EXPECT_NE(banner->header("Cache-Control").find("max-age=31536000"), std::string::npos);
}

TEST_F(SiteTest, MusicPagePlaysTheOpeningTuneFromHere)
{
    SiteProcess site({"--database", database(), "--submit-rate", "0"});
    const auto page = site.client().get("/music");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_NE(page->body.find("Night Market"), std::string::npos);
    // The page may play sound from this site and from nowhere else.
    EXPECT_NE(page->header("Content-Security-Policy").find("media-src 'self'"), std::string::npos);
    const std::string opening = "<audio controls preload=\"none\" src=\"";
    const auto at = page->body.find(opening);
    ASSERT_NE(at, std::string::npos) << page->body;
    const auto from = at + opening.size();
    // The address of the tune is taken from the page, so the test also shows that the link there
    // leads to a file the site serves.
    const std::string path = page->body.substr(from, page->body.find('"', from) - from);
    ASSERT_TRUE(path.starts_with("/music/")) << path;

    const auto tune = site.client().get(path);
    ASSERT_TRUE(tune);
    EXPECT_EQ(tune->status, 200);
    EXPECT_EQ(tune->header("Content-Type"), "audio/wav");
    // The usual header of a WAV file takes 44 bytes, so a longer body holds sound as well. Bytes 4
    // to 7 between the two marks are a size and are not checked.
    ASSERT_GT(tune->body.size(), 44u);
    EXPECT_EQ(tune->body.substr(0, 4), "RIFF");
    EXPECT_EQ(tune->body.substr(8, 4), "WAVE");
}

TEST_F(SiteTest, TopThreeWearMedalsAndAPagePastTheEndIsNotFound)
{
    SiteProcess site({"--database", database(), "--submit-rate", "0"});
    // The entries go in from the best score down, so ids[0] to ids[3] are in the order of their
    // places.
    const std::int64_t ids[] = {added(site, "400,First,dealer,30"), added(site, "300,Second,dealer,30"),
                                added(site, "200,Third,dealer,30"), added(site, "100,Fourth,dealer,30")};
    const std::string page = site.client().get("/")->body;
    const std::string medals[] = {"gold", "silver", "bronze"};
    for (int place = 0; place < 3; ++place)
        EXPECT_NE(page.find("<tr class=\"" + medals[place] + "\" id=\"entry-" + std::to_string(ids[place]) + "\">"),
                  std::string::npos)
            << medals[place];
    // The fourth row carries no class at all, and its place is a plain number without a medal.
    EXPECT_NE(page.find("<tr id=\"entry-" + std::to_string(ids[3]) + "\"><td class=\"num\">4</td>"),
              std::string::npos);

    // With four entries there is a single page. Page 2 is past its end, 0 lies before the first,
    // and the last number does not fit in 64 bits; each gets a 404 page that links back to page 1.
    for (const std::string asked : {"2", "0", "99999999999999999999"}) {
        const auto past = site.client().get("/?page=" + asked);
        ASSERT_TRUE(past);
        EXPECT_EQ(past->status, 404) << asked;
        EXPECT_NE(past->body.find("<a href=\"/?page=1\">"), std::string::npos) << past->body;
        EXPECT_EQ(past->body.find("Page 2 of 1"), std::string::npos);
    }
}

TEST_F(SiteTest, TheSameGameScrambledAnewIsOneEntry)
{
    SiteProcess site({"--database", database(), "--submit-rate", "0"});
    const std::string record = "777,Twice,dealer,30";
    const std::string first = codeFor(record, 1);
    const std::string second = codeFor(record, 2);
    ASSERT_NE(first, second) << "the scrambler draws anew for every code";
    const auto added = post(site, first);
    ASSERT_TRUE(added);
    EXPECT_EQ(added->status, 201);
    // The letters differ but the record inside is the same, so the site has to recognise the game
    // by what the code says and not by its text.
    const auto again = post(site, second);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->status, 200);
    EXPECT_EQ(jsonOf(again), jsonOf(added));
    // One day more is enough to make it a different game.
    EXPECT_EQ(post(site, codeFor("777,Twice,dealer,31", 3))->status, 201) << "another game";
    EXPECT_EQ(jsonOf(site.client().get("/api/scores"))["total"], 2);

    const std::string id = std::to_string(jsonOf(added)["id"].get<std::int64_t>());
    // Runs as a second process on the database that the site has open.
    ASSERT_EQ(runProgram({ZARVOK_SITE_PROGRAM, "--database", database(), "hide", id}), 0);
    // A fourth scrambling of the hidden game is refused too. There is no waiting before this
    // check, so a submission has to see the other process's change at once.
    EXPECT_EQ(post(site, codeFor(record, 4))->status, 403);
}

TEST_F(SiteTest, ImportTakesGoodLinesAndNamesTheBadOnes)
{
    const auto codes = folder.path() / "codes.txt";
    // Five lines: a good code, a blank one, a good one ending in a carriage return, a bad one, and
    // the first game scrambled with another seed.
    std::ofstream(codes, std::ios::binary) << codeFor("300,Ann,dealer,30") << "\n"
                                           << "\n"
                                           << codeFor("200,Bob,dealer,30") << "\r\n"
                                           << "ABC\n"
                                           << codeFor("300,Ann,dealer,30", 9) << "\n";
    const auto report = folder.path() / "report.txt";
    // The command ends with 0 although one line was refused.
    ASSERT_EQ(runProgram({ZARVOK_SITE_PROGRAM, "--database", database(), "import", codes.string()}, report.string()),
              0);
    const std::string printed = readFile(report);
    EXPECT_NE(printed.find("2 taken, 1 already there, 1 refused"), std::string::npos) << printed;
    EXPECT_NE(printed.find("line 4: "), std::string::npos) << printed;

    // Started after the import has ended, so the entries must come from the database file.
    SiteProcess site({"--database", database(), "--submit-rate", "0"});
    const json table = jsonOf(site.client().get("/api/scores"));
    ASSERT_EQ(table["total"], 2);
    EXPECT_EQ(table["entries"][0]["name"], "Ann");
    EXPECT_EQ(table["entries"][1]["name"], "Bob");
}

TEST_F(SiteTest, StorageFaultsAnswer503AndStoreNothing)
{
    const auto file = folder.path() / "site.sqlite";
    {
        SiteProcess site({"--database", database(), "--submit-rate", "0"});
        added(site, "100,Kept,dealer,30");
        // Takes away the right to write while the site is running, so the fault meets a process
        // that started well.
        std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                               std::filesystem::perms::others_read);
        const auto refused = post(site, codeFor("200,Lost,dealer,30"));
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->status, 503) << "read-only file";
        EXPECT_FALSE(refused->header("Retry-After").empty());
        // Readiness follows the state of the storage, while the health address answers 200 as long
        // as the process does.
        EXPECT_EQ(site.client().get("/readyz")->status, 503);
        EXPECT_EQ(site.client().get("/healthz")->status, 200);
        EXPECT_EQ(jsonOf(site.client().get("/api/scores"))["total"], 1) << "the table still reads";
    }
    const auto output = folder.path() / "refused.txt";
    // The site has ended with the scope above, so this command meets the read-only file by itself
    // and must exit with 1.
    EXPECT_EQ(runProgram({ZARVOK_SITE_PROGRAM, "--database", database(), "hide", "1"}, output.string()), 1)
        << "a read-only file is refused at start";

    // Adds the owner's right to write and leaves the others as they are, so that a new process can
    // start on the file.
    std::filesystem::permissions(file, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
    SiteProcess site({"--database", database(), "--submit-rate", "0"});
    EXPECT_EQ(jsonOf(site.client().get("/api/scores"))["total"], 1) << "nothing of the refused code was stored";
    // The prefix also takes in the side files that SQLite keeps next to the database, such as its
    // journal.
    for (const auto& stored : std::filesystem::directory_iterator(folder.path()))
        if (stored.path().filename().string().starts_with("site.sqlite"))
            std::filesystem::remove(stored.path());
    // On Unix a process can go on writing to a deleted file it holds open, and what it writes is
    // lost when it closes it. The site must notice this and answer 503 instead of acknowledging
    // the entry.
    const auto deleted = post(site, codeFor("300,Gone,dealer,30"));
    ASSERT_TRUE(deleted);
    EXPECT_EQ(deleted->status, 503) << "deleted file";
    EXPECT_EQ(site.client().get("/readyz")->status, 503);
}

TEST_F(SiteTest, TableSplitsIntoPagesOfFifty)
{
    SiteProcess site({"--database", database(), "--submit-rate", "0"});
    // The scores run from 10 to 510, so P51 leads the table and P1 comes last. That makes P1 the
    // one entry for the second page.
    for (int i = 1; i <= 51; ++i)
        added(site, std::to_string(i * 10) + ",P" + std::to_string(i) + ",dealer,30");
    const auto first = site.client().get("/");
    const auto second = site.client().get("/?page=2");
    ASSERT_TRUE(first && second);
    EXPECT_NE(first->body.find(">P51</a>"), std::string::npos);
    EXPECT_NE(first->body.find(">P2</a>"), std::string::npos);
    // The marks around the name keep P1 from matching P10 to P19, which do stand on this page.
    EXPECT_EQ(first->body.find(">P1</a>"), std::string::npos);
    EXPECT_NE(second->body.find("<td class=\"num\">51</td><td class=\"num\">10</td>"), std::string::npos);
    EXPECT_NE(second->body.find("Page 2 of 2"), std::string::npos);
}

TEST_F(SiteTest, OperatorHidesAndShowsAnEntryWhileTheSiteRuns)
{
    SiteProcess site({"--database", database(), "--submit-rate", "0"});
    const std::string rude = codeFor("900,Rude,dealer,30");
    const std::int64_t id = jsonOf(post(site, rude))["id"];
    const std::int64_t below = added(site, "500,Kind,dealer,30", 2);
    // Returns the exit status of the command, run as a process of its own on the first entry.
    const auto operatorCommand = [&](const std::string& verb) {
        return runProgram({ZARVOK_SITE_PROGRAM, "--database", database(), verb, std::to_string(id)});
    };

    EXPECT_EQ(operatorCommand("hide"), 0);
    // Another process's change shows within a second.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    // Asks every 20 ms and gives up after 2 seconds, twice the time allowed. The check after the
    // loop is the one that fails if the entry is still there.
    while (site.client().get("/api/entries/" + std::to_string(id))->status != 404 &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(site.client().get("/api/entries/" + std::to_string(id))->status, 404);
    EXPECT_EQ(site.client().get("/entries/" + std::to_string(id))->status, 404);
    // The entry below moves up from place 2 to 1, so hidden entries are not counted in the places.
    EXPECT_EQ(jsonOf(site.client().get("/api/entries/" + std::to_string(below)))["place"], 1);
    EXPECT_EQ(site.client().get("/")->body.find("Rude"), std::string::npos);
    EXPECT_EQ(post(site, rude)->status, 403) << "sending it again does not bring it back";

    EXPECT_EQ(operatorCommand("unhide"), 0);
    // The limit is counted from the first deadline, so this wait has the 2 seconds added here and
    // whatever the first one left over.
    while (site.client().get("/api/entries/" + std::to_string(id))->status != 200 &&
           std::chrono::steady_clock::now() < deadline + std::chrono::seconds(2))
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // With 900 against 500 the entry goes back above the other and has kept its id.
    EXPECT_EQ(jsonOf(site.client().get("/api/entries/" + std::to_string(id)))["place"], 1);
    EXPECT_EQ(jsonOf(site.client().get("/api/entries/" + std::to_string(below)))["place"], 2);
    // An id that does not exist is reported through the exit status.
    EXPECT_EQ(runProgram({ZARVOK_SITE_PROGRAM, "--database", database(), "hide", "999"}), 1);
}

TEST_F(SiteTest, AKilledProcessLosesNothingAcknowledged)
{
    const auto nameOf = [](int i) { return std::string("K") + std::to_string(i); };
    std::vector<std::int64_t> ids;
    {
        SiteProcess site({"--database", database(), "--submit-rate", "0"});
        for (int i = 0; i < 20; ++i)
            ids.push_back(added(site, std::to_string(1000 + i) + "," + nameOf(i) + ",dealer,30"));
        // Ends the process without a chance to finish its work, so what the next process finds had
        // to be in the database already.
        site.kill();
    }
    SiteProcess restarted({"--database", database(), "--submit-rate", "0"});
    EXPECT_EQ(jsonOf(restarted.client().get("/api/scores"))["total"], 20);
    for (int i = 0; i < 20; ++i) {
        const json entry = jsonOf(restarted.client().get("/api/entries/" + std::to_string(ids[i])));
        EXPECT_EQ(entry["name"], nameOf(i));
        // The scores rise from 1000 to 1019, so the order of places is the reverse of the order of
        // sending: entry 0 has place 20 and entry 19 has place 1.
        EXPECT_EQ(entry["place"], 20 - i);
    }
    // In contrast to the kill above, the process can act on this signal, and it has to end with
    // status 0.
    EXPECT_EQ(restarted.terminate(), 0) << "SIGTERM stops it cleanly";
}

} // namespace zarvok::site::test
