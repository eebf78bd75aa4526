#include "SiteTest.h"

#include "Codes.h"
#include "rules/Catalogue.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace zarvok::site::test {

namespace {

// It pays off the opening loan on day 1, then presses Tomorrow, runs from
// every fight, pays or sends away the loan sharks, cancels prompts and
// answers every box; its name is "Bot". Lines its window does not take are
// refused and left out of the replay.
std::string botScript()
{
    std::string script = "sound off\nnew\nfinances\nselect 4\nrepay\ndone\n";
    for (int day = 0; day < 150; ++day)
        script += "tomorrow\nrun\nclose\nrepay\ndontpay\nclose\ncancel\nyes\nok Bot\nok\ndone\n";
    return script;
}

// "row 1 SCORE NAME RANK DAYS" of the High Scores window, the score with
// separators, the rank one of the six titles; none without one.
std::optional<Submission> firstRow(const std::string& transcript)
{
    std::istringstream lines(transcript);
    for (std::string line; std::getline(lines, line);) {
        if (!line.starts_with("row 1 "))
            continue;
        std::string rest = line.substr(6);
        Submission record;
        std::string score = rest.substr(0, rest.find(' '));
        std::erase(score, ',');
        record.score = std::stoi(score);
        rest = rest.substr(rest.find(' ') + 1);
        record.days = std::stoi(rest.substr(rest.rfind(' ') + 1));
        rest = rest.substr(0, rest.rfind(' '));
        for (const Rank& rank : ranks) {
            const std::size_t at = rest.size() - std::min(rest.size(), rank.title.size());
            if (at > 0 && rest.substr(at) == rank.title && rest[at - 1] == ' ')
                record.rank = rank.title;
        }
        record.name = rest.substr(0, rest.size() - record.rank.size() - 1);
        return record;
    }
    return std::nullopt;
}

} // namespace

std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

nlohmann::json jsonOf(const std::optional<ClientResponse>& result)
{
    if (!result)
        return {};
    return nlohmann::json::parse(result->body, nullptr, false);
}

std::optional<ClientResponse> SiteTest::post(SiteProcess& site, std::string_view code)
{
    return site.client().post("/api/codes", nlohmann::json{{"code", code}}.dump(), "application/json");
}

std::int64_t SiteTest::added(SiteProcess& site, std::string_view record, std::uint32_t seed)
{
    const auto result = post(site, codeFor(record, seed));
    EXPECT_TRUE(result && result->status == 201) << record;
    return jsonOf(result).value("id", std::int64_t{0});
}

std::optional<ClientResponse> SiteTest::postReplay(SiteProcess& site, std::string_view replay)
{
    return site.client().post("/api/replays", nlohmann::json{{"replay", replay}}.dump(), "application/json");
}

std::vector<PlayedGame> SiteTest::botGames(std::string_view option, const std::vector<std::string>& values,
                                           std::size_t count)
{
    const auto script = folder.path() / "bot.script";
    std::ofstream(script, std::ios::binary) << botScript();
    std::vector<PlayedGame> games;
    for (const std::string& value : values) {
        const auto replay = folder.path() / ("bot-" + value + ".replay");
        const auto transcript = folder.path() / ("bot-" + value + ".txt");
        EXPECT_EQ(runProgram({ZARVOK_SIM_PROGRAM, std::string(option), value, "--record", replay.string(),
                              script.string()},
                             transcript.string()),
                  0);
        if (const auto record = firstRow(readFile(transcript)))
            games.push_back({readFile(replay), *record});
        if (games.size() == count)
            return games;
    }
    ADD_FAILURE() << "fewer than " << count << " of the bot's games entered a table";
    return games;
}

} // namespace zarvok::site::test
