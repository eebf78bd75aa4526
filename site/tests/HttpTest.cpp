#include "Codes.h"
#include "SiteProcess.h"
#include "TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace zarvok::site::test {

namespace {

using nlohmann::json;

std::string body(std::string_view code)
{
    return json{{"code", code}}.dump();
}

std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Plays a game in zarvok-sim to its end and into the high-score table, and
// returns the code the table keeps for it. The game is set up to end at its
// longest: rank "zarvok", day 55 of 55, 1,234,567 in cash, no debt, and the
// player's name in the game's 8-bit characters: "Zo", e diaeresis (0xEB), a
// blank and the euro sign (0x80).
std::string codeFromTheGame(const TempFolder& folder)
{
    const auto script = folder.path() / "game.script";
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
    EXPECT_EQ(runProgram({ZARVOK_SIM_PROGRAM, "--seed", "7", "--scores", scores.string(), script.string()}), 0);
    // One "name<TAB>value" line per value; place 1 is "hs0".
    std::istringstream lines(readFile(scores));
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with("hs0\t"))
            return line.substr(4);
    ADD_FAILURE() << "the game put no entry into its table";
    return {};
}

json jsonOf(const httplib::Result& result)
{
    if (!result)
        return {};
    return json::parse(result->body, nullptr, false);
}

class SiteTest : public ::testing::Test {
protected:
    std::string database() const { return "sqlite:" + (folder.path() / "site.sqlite").string(); }

    httplib::Result post(SiteProcess& site, std::string_view code)
    {
        return site.client().Post("/api/codes", body(code), "application/json");
    }

    // Submits a code made here; its entry's id.
    std::int64_t added(SiteProcess& site, std::string_view record, std::uint32_t seed = 1)
    {
        const auto result = post(site, codeFor(record, seed));
        EXPECT_TRUE(result && result->status == 201) << record;
        return jsonOf(result).value("id", std::int64_t{0});
    }

    TempFolder folder;
};

} // namespace

TEST_F(SiteTest, CodeFromTheGameTakesItsPlaceOnceAndShowsOnItsPage)
{
    SiteProcess site({"--database", database(), "--submit-rate", "0"});
    added(site, "2000000000,Best,zarvok,50");
    const std::string code = codeFromTheGame(folder);
    ASSERT_FALSE(code.empty());

    const auto first = post(site, code);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->status, 201);
    const json entry = jsonOf(first);
    EXPECT_EQ(entry["place"], 2);
    EXPECT_EQ(entry["score"], 1234567);
    EXPECT_EQ(entry["name"], "Zo\u00EB \u20AC");
    EXPECT_EQ(entry["rank"], "zarvok");
    EXPECT_EQ(entry["days"], 55);
    EXPECT_TRUE(entry["submitted"].get<std::string>().ends_with("Z"));

    const auto again = post(site, "\n " + code + "\r\n");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->status, 200);
    EXPECT_EQ(jsonOf(again), entry);

    const std::string id = std::to_string(entry["id"].get<std::int64_t>());
    EXPECT_EQ(jsonOf(site.client().Get("/api/entries/" + id)), entry);
    const json table = jsonOf(site.client().Get("/api/scores?offset=1&limit=1"));
    EXPECT_EQ(table["total"], 2);
    EXPECT_EQ(table["entries"], json::array({entry}));

    const auto page = site.client().Get("/entries/" + id);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_EQ(page->get_header_value("Content-Type"), "text/html; charset=utf-8");
    const std::string row = "<tr class=\"mine\" id=\"entry-" + id +
                            "\"><td class=\"num\">2</td><td class=\"num\">1,234,567</td><td class=\"name\">"
                            "<a href=\"/entries/" + id + "\">Zo\u00EB \u20AC</a></td><td>zarvok</td>"
                            "<td class=\"num\">55</td></tr>";
    EXPECT_NE(page->body.find(row), std::string::npos) << page->body;
    EXPECT_NE(page->body.find("Best"), std::string::npos) << "the places around it show too";
}

TEST_F(SiteTest, RefusesEachBadCodeAndStoresNothing)
{
    SiteProcess site({"--database", database(), "--submit-rate", "0"});
    for (const BadCode& bad : badCodes()) {
        const auto result = post(site, bad.code);
        ASSERT_TRUE(result) << bad.rule;
        EXPECT_EQ(result->status, 400) << bad.rule;
        EXPECT_NE(jsonOf(result).value("error", "").find(bad.reason), std::string::npos)
            << bad.rule << ": " << result->body;
    }
    struct Case {
        std::string body;
        std::string reason;
    };
    const Case malformed[] = {
        {"{\"code\":", "not JSON"},
        {"[\"ABC\"]", "\"code\" text"},
        {"{\"code\": 12}", "\"code\" text"},
    };
    for (const Case& c : malformed) {
        const auto result = site.client().Post("/api/codes", c.body, "application/json");
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 400) << c.body;
        EXPECT_NE(jsonOf(result).value("error", "").find(c.reason), std::string::npos) << result->body;
    }
    EXPECT_EQ(jsonOf(site.client().Get("/api/scores"))["total"], 0);
}

TEST_F(SiteTest, BodiesOverFourKibibytesAreRefused)
{
    SiteProcess site({"--database", database(), "--submit-rate", "0"});
    const std::string prefix = "{\"code\":\"";
    const auto sized = [&](std::size_t size) { return prefix + std::string(size - prefix.size() - 2, 'A') + "\"}"; };
    const auto atLimit = site.client().Post("/api/codes", sized(4096), "application/json");
    ASSERT_TRUE(atLimit);
    EXPECT_EQ(atLimit->status, 400) << "4096 bytes are read and judged";
    const auto over = site.client().Post("/api/codes", sized(4097), "application/json");
    ASSERT_TRUE(over);
    EXPECT_EQ(over->status, 413);
    const auto form = site.client().Post("/submit", "code=" + std::string(5000, 'A'), "application/x-www-form-urlencoded");
    ASSERT_TRUE(form);
    EXPECT_EQ(form->status, 413);
}

TEST_F(SiteTest, EachAddressHasItsBudgetOfSubmissions)
{
    SiteProcess site({"--database", database(), "--submit-rate", "3"});
    EXPECT_EQ(post(site, "bad")->status, 400);
    EXPECT_EQ(post(site, codeFor("5,Ann,wannabe,5"))->status, 201);
    EXPECT_EQ(post(site, "bad")->status, 400);
    const auto refused = post(site, codeFor("6,Bob,wannabe,5"));
    EXPECT_EQ(refused->status, 429);
    EXPECT_NE(jsonOf(refused).value("error", "").find("Too many"), std::string::npos);
    const auto form = site.client().Post("/submit", "code=ABC", "application/x-www-form-urlencoded");
    EXPECT_EQ(form->status, 429);
    EXPECT_EQ(jsonOf(site.client().Get("/api/scores"))["total"], 1);
    EXPECT_EQ(site.client().Get("/")->status, 200) << "reading has no budget";
}

TEST_F(SiteTest, PlayerTextIsEscapedAndPagesCarryTheSecurityHeaders)
{
    SiteProcess site({"--database", database(), "--submit-rate", "0"});
    const std::int64_t id = added(site, "100,<script>alert(\"x\")</script>&co,dealer,9");
    for (const std::string& path : {std::string("/"), "/entries/" + std::to_string(id)}) {
        const auto page = site.client().Get(path);
        ASSERT_TRUE(page);
        EXPECT_EQ(page->body.find("<script"), std::string::npos) << path;
        EXPECT_NE(page->body.find("&lt;script&gt;alert(&quot;x&quot;)&lt;/script&gt;&amp;co"), std::string::npos)
            << path;
        EXPECT_NE(page->get_header_value("Content-Security-Policy").find("default-src 'none'"), std::string::npos);
        EXPECT_EQ(page->get_header_value("X-Content-Type-Options"), "nosniff");
    }
    const auto refused = site.client().Post("/submit", "code=%3Cb%3Ehi%3C%2Fb%3E", "application/x-www-form-urlencoded");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 400);
    EXPECT_NE(refused->body.find("&lt;b&gt;hi&lt;/b&gt;</textarea>"), std::string::npos) << refused->body;
}

TEST_F(SiteTest, FormSubmissionLeadsToTheEntryPage)
{
    SiteProcess site({"--database", database(), "--submit-rate", "0"});
    const auto table = site.client().Get("/");
    ASSERT_TRUE(table);
    EXPECT_NE(table->body.find("<form class=\"submit\" method=\"post\" action=\"/submit\">"), std::string::npos);
    EXPECT_NE(table->body.find("<img class=\"banner\" src=\"/banner.bmp\""), std::string::npos);

    const auto posted = site.client().Post("/submit", "code=" + codeFor("5000,Cy,small-time operator,35"),
                                           "application/x-www-form-urlencoded");
    ASSERT_TRUE(posted);
    EXPECT_EQ(posted->status, 303);
    const std::string location = posted->get_header_value("Location");
    EXPECT_TRUE(location.starts_with("/entries/")) << location;
    const auto entry = site.client().Get(location);
    ASSERT_TRUE(entry);
    EXPECT_NE(entry->body.find("Place 1 in the world"), std::string::npos);
    EXPECT_NE(entry->body.find("ended with $5,000 after 35 days"), std::string::npos) << entry->body;

    const auto banner = site.client().Get("/banner.bmp");
    ASSERT_TRUE(banner);
    EXPECT_EQ(banner->get_header_value("Content-Type"), "image/bmp");
    EXPECT_TRUE(banner->body.starts_with("BM"));
    EXPECT_EQ(site.client().Get("/healthz")->status, 200);
    EXPECT_EQ(site.client().Get("/entries/999")->status, 404);
    EXPECT_EQ(site.client().Get("/api/scores?limit=101")->status, 400);
}

TEST_F(SiteTest, TableSplitsIntoPagesOfFifty)
{
    SiteProcess site({"--database", database(), "--submit-rate", "0"});
    for (int i = 1; i <= 51; ++i)
        added(site, std::to_string(i * 10) + ",P" + std::to_string(i) + ",dealer,30");
    const auto first = site.client().Get("/");
    const auto second = site.client().Get("/?page=2");
    ASSERT_TRUE(first && second);
    EXPECT_NE(first->body.find(">P51</a>"), std::string::npos);
    EXPECT_NE(first->body.find(">P2</a>"), std::string::npos);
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
    const auto operatorCommand = [&](const std::string& verb) {
        return runProgram({ZARVOK_SITE_PROGRAM, "--database", database(), verb, std::to_string(id)});
    };

    EXPECT_EQ(operatorCommand("hide"), 0);
    EXPECT_EQ(site.client().Get("/api/entries/" + std::to_string(id))->status, 404);
    EXPECT_EQ(site.client().Get("/entries/" + std::to_string(id))->status, 404);
    EXPECT_EQ(jsonOf(site.client().Get("/api/entries/" + std::to_string(below)))["place"], 1);
    EXPECT_EQ(site.client().Get("/")->body.find("Rude"), std::string::npos);
    EXPECT_EQ(post(site, rude)->status, 403) << "sending it again does not bring it back";

    EXPECT_EQ(operatorCommand("unhide"), 0);
    EXPECT_EQ(jsonOf(site.client().Get("/api/entries/" + std::to_string(id)))["place"], 1);
    EXPECT_EQ(jsonOf(site.client().Get("/api/entries/" + std::to_string(below)))["place"], 2);
    EXPECT_EQ(runProgram({ZARVOK_SITE_PROGRAM, "--database", database(), "hide", "999"}), 1);
}

TEST_F(SiteTest, AcknowledgedSubmissionsSurviveKillMinusNine)
{
    const auto nameOf = [](int i) { return std::string("K") + std::to_string(i); };
    std::vector<std::int64_t> ids;
    {
        SiteProcess site({"--database", database(), "--submit-rate", "0"});
        for (int i = 0; i < 20; ++i)
            ids.push_back(added(site, std::to_string(1000 + i) + "," + nameOf(i) + ",dealer,30"));
        site.kill();
    }
    SiteProcess restarted({"--database", database(), "--submit-rate", "0"});
    EXPECT_EQ(jsonOf(restarted.client().Get("/api/scores"))["total"], 20);
    for (int i = 0; i < 20; ++i) {
        const json entry = jsonOf(restarted.client().Get("/api/entries/" + std::to_string(ids[i])));
        EXPECT_EQ(entry["name"], nameOf(i));
        EXPECT_EQ(entry["place"], 20 - i);
    }
    EXPECT_EQ(restarted.terminate(), 0) << "SIGTERM stops it cleanly";
}

} // namespace zarvok::site::test
