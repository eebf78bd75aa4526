#include "support/RunnerBot.h"

#include "replay/Replay.h"
#include "rules/Game.h"
#include "rules/Random.h"
#include "scores/Scrambler.h"
#include "sim/Recorder.h"
#include "sim/ReplayCheck.h"
#include "sim/Runner.h"
#include "sim/ScoresFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

namespace zarvok::test {
namespace {

std::optional<std::string> lineAfter(const std::vector<std::string>& lines, std::string_view head)
{
    for (const std::string& line : lines)
        if (line.starts_with(head))
            return line.substr(head.size());
    return std::nullopt;
}

std::int32_t number(std::string text)
{
    std::erase(text, ',');
    return static_cast<std::int32_t>(std::stol(text));
}

std::int32_t stateField(const std::string& state, const std::string& key)
{
    const std::size_t at = state.find(" " + key + "=") + key.size() + 2;
    return number(state.substr(at, state.find_first_of(" /", at) - at));
}

// Games of the benchmark's bot on one table kept between them, as a player's
// --scores file keeps it: some die, some end in debt, some enter the table and
// some miss it. Each replay, in either form, proves exactly the record that
// the run's transcript shows: the High Scores dialog's code when the game
// entered the player's table; else its final score, the recorder's name, the
// rank title and the days played (the last day shown, less one).
TEST(ReplayCheck, BotGamesProveTheRecordTheRunPrinted)
{
    sim::ScoresFile table;
    int died = 0, inDebt = 0, entered = 0, missed = 0, belowZero = 0;
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE(seed);
        const std::string name = seed % 4 == 0 ? "" : "B" + std::to_string(seed % 7);
        const BotGame game = playBot(seed * 2654435761u, seed % 3 != 0, name, table);
        ASSERT_TRUE(std::holds_alternative<replay::Replay>(game.replay)) << std::get<std::string>(game.replay);
        const replay::Replay& replay = std::get<replay::Replay>(game.replay);
        EXPECT_EQ(replay.seed, seed * 2654435761u);

        const std::vector<std::string> lines = linesOf(game.transcript);
        const auto scoreText = lineAfter(lines, "log 255,0,128+bold That's it, the game is over! You have a final score of ");
        const auto scoreLine = scoreText ? scoreText : lineAfter(lines, "log auto That's it, the game is over! You have a final score of ");
        ASSERT_TRUE(scoreLine) << game.transcript;
        const std::int32_t score = number(*scoreLine);
        const std::string state = *lineAfter(lines, "state ");
        died += lineAfter(lines, "log 255,0,0+bold YOU WERE KILLED!").has_value();
        inDebt += stateField(state, "debt") > 0;

        for (const std::string& text : {replay::toText(replay), replay::toCompact(replay)}) {
            const auto verified = sim::verifyReplay(text);
            if (score < 0) {
                ASSERT_TRUE(std::holds_alternative<std::string>(verified));
                EXPECT_EQ(std::get<std::string>(verified),
                          "the final score of " + std::to_string(score) + " is below zero and enters no table");
                continue;
            }
            ASSERT_TRUE(std::holds_alternative<sim::VerifiedGame>(verified)) << std::get<std::string>(verified);
            const sim::VerifiedGame& proved = std::get<sim::VerifiedGame>(verified);
            EXPECT_EQ(proved.replay, replay);
            if (const auto code = lineAfter(lines, "code ")) {
                EXPECT_EQ(proved.record, readRecord(*code));
            } else {
                const HighScoreRecord expected{score, "Bot", std::string(ranks[stateField(state, "rank")].title),
                                               std::to_string(stateField(state, "day") - 1)};
                EXPECT_EQ(proved.record, expected);
            }
        }
        belowZero += score < 0;
        entered += score >= 0 && lineAfter(lines, "code ").has_value();
        missed += score >= 0 && !lineAfter(lines, "code ").has_value();
    }
    // The bot's games cover every way a game ends.
    EXPECT_GT(died, 0);
    EXPECT_GT(inDebt, 0);
    EXPECT_GT(entered, 0);
    EXPECT_GT(missed, 0);
    EXPECT_GT(belowZero, 0);
}

// The transcript of `replay` played by the runner on an empty table.
std::string replayed(const replay::Replay& replay)
{
    return transcriptOf([&](sim::Transcript& transcript) {
        sim::ListLines lines(replay.commands);
        sim::ScoresFile table;
        sim::Runner runner(lines, transcript, table, replay.seed);
        runner.run();
    });
}

// A refused or malformed line prints its echo and one line, and nothing else.
std::string withoutRefusals(const std::string& transcript)
{
    const std::vector<std::string> lines = linesOf(transcript);
    std::string kept;
    const auto refusal = [&](std::size_t at) {
        return at < lines.size() && (lines[at].starts_with("refused: ") || lines[at].starts_with("error: "));
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].starts_with("> ") && refusal(i + 1))
            ++i;
        else
            kept += lines[i] + "\n";
    }
    return kept;
}

// On an empty table, where the bot's games that score ask for a name as the
// replayed ones do, a replay shows every event of the game it was recorded
// from; only the bot's refused commands are gone.
TEST(ReplayCheck, ReplayPlaysTheRecordedGameEventForEvent)
{
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        sim::ScoresFile table;
        const BotGame game = playBot(seed, seed % 3 != 0, "Ann", table);
        ASSERT_TRUE(std::holds_alternative<replay::Replay>(game.replay));
        EXPECT_EQ(replayed(std::get<replay::Replay>(game.replay)), withoutRefusals(game.transcript));
    }
}

std::string reasonOf(const std::string& replay)
{
    const auto verified = sim::verifyReplay(replay);
    return std::holds_alternative<std::string>(verified) ? std::get<std::string>(verified) : "(verified)";
}

// Seed 12 opens day 1 with goods 0 1 2 3 10 11 12 14 on the market, and
// Cocaine (0) dearer than the opening cash.
TEST(ReplayCheck, RefusesAReplayThatProvesNoGame)
{
    const std::pair<std::string, std::string> cases[] = {
        {"sound off\n", "not ended: no game was started"},
        {"new\ntomorrow\n", "not ended: the game still runs after the last command"},
        {"new\nbuy 0\n", "line 3: 'buy 0' was refused: Buy is disabled"},
        {"new\nbuy 17\n", "line 3: 'buy 17' is no command here: good 17 is out of range 0-16"},
        {"new\nrun\n", "line 3: 'run' is no command here: 'run' needs a dialog that is not open"},
        {"new\nnew\nno\nbuy 5\n", "line 5: 'buy 5' was refused: that good is not on today's market"},
        {"new\nnew\nyes\n", "the game was quit, and a game quit has no score"},
        {"new\nnew\nyes\nnew\n", "line 5: 'new' comes after the game ended"},
        {"new\nset cash 1000000\n", "line 3: 'set cash 1000000' is not a player's command"},
        // Both the line and the game's reason, which repeats its words, are cut
        // to 60 bytes; a tab is spelt out.
        {"new\nbuy " + std::string(80, 'z') + "\n",
         "line 3: 'buy " + std::string(56, 'z') + "...' is no command here: '" + std::string(59, 'z') + "..."},
        {"new\nbuy\t17\n", "line 3: 'buy\\x0917' is no command here: good 17 is out of range 0-16"},
    };
    for (const auto& [commands, reason] : cases)
        EXPECT_EQ(reasonOf("zarvok-replay 1 seed 12\n" + commands), reason) << commands;

    // A whole game: the bot's seed 40 ends its 30 days with $464 and the name Ann.
    sim::ScoresFile table;
    const replay::Replay game = std::get<replay::Replay>(playBot(40, true, "Ann", table).replay);
    ASSERT_EQ(game.commands.back(), "ok Ann");
    const std::string whole = replay::toText(game);
    const std::string last = std::to_string(game.commands.size() + 1);
    const std::string unnamed = whole.substr(0, whole.size() - std::string("ok Ann\n").size());
    EXPECT_EQ(reasonOf(whole), "(verified)");
    EXPECT_EQ(reasonOf(unnamed), "no name: the High Score! dialog read no 'ok' line");
    EXPECT_EQ(reasonOf(unnamed + "ok A,nn\n"), "line " + last + ": 'ok A,nn' was refused: OK would be disabled for that name");
    EXPECT_EQ(reasonOf(whole + "close\n"),
              "line " + std::to_string(game.commands.size() + 2) + ": 'close' comes after the game ended");
}

// The replay a run records, from a script played on `table` (empty unless
// given), with `name` for a game the table asks none.
std::variant<replay::Replay, std::string> recorded(const std::string& script, std::optional<std::string> daily = {},
                                                   sim::ScoresFile table = {}, const std::string& name = "Bot")
{
    std::string input = script;
    std::unique_ptr<std::FILE, decltype(&std::fclose)> in(fmemopen(input.data(), input.size(), "rb"), &std::fclose);
    sim::Transcript nowhere(nullptr);
    sim::FileLines lines(in.get(), false, nowhere);
    sim::Runner runner(lines, nowhere, table, 0);
    sim::Recorder recorder(std::move(daily), name);
    runner.watch(recorder);
    runner.run();
    return recorder.replay(runner.game());
}

std::string recordedText(const std::string& script, std::optional<std::string> daily = {})
{
    const auto replay = recorded(script, std::move(daily));
    return std::holds_alternative<std::string>(replay) ? std::get<std::string>(replay)
                                                        : replay::toText(std::get<replay::Replay>(replay));
}

TEST(Recorder, KeepsWhatReachedTheGameFromTheNewThatStartedIt)
{
    // Before the game: the seed and the table; in it: help, state, the table,
    // a refused and a malformed line. The sound's state at New Game leads.
    EXPECT_EQ(recordedText("seed 7\nseed 12\nsound off\nscores\nclose\nnew\nhelp\nstate\nbuy 0\nbuy 99\nscores\n"
                           "select 1\nclose\nfinances\nselect 4\nrepay\nok\ndone\nsound on\n"),
              "zarvok-replay 1 seed 12\nsound off\nnew\nfinances\nselect 4\nrepay\nok\ndone\nsound on\n");

    // A game quit, then one that ends by its rules (the bot's seed 40), then
    // one left running: the one that ended is kept.
    sim::ScoresFile table;
    const replay::Replay ended = std::get<replay::Replay>(playBot(40, true, "Ann", table).replay);
    std::string script = "seed 12\nnew\nnew\nyes\nseed 40\n";
    for (const std::string& command : ended.commands)
        script += command + "\n";
    script += "close\nseed 9\nnew\ntomorrow\n";
    EXPECT_EQ(recorded(script), (std::variant<replay::Replay, std::string>(ended)));

    // The day's market is named when the game starts from the day's seed.
    EXPECT_EQ(recordedText("seed 1421751008\nnew\n", "1970-01-01"), "zarvok-replay 1 daily 1970-01-01\nnew\n");
    EXPECT_EQ(recordedText("seed 1421751009\nnew\n", "1970-01-01"), "zarvok-replay 1 seed 1421751009\nnew\n");

    // `set` between games changes nothing a new game keeps; inside one it does.
    EXPECT_EQ(recordedText("set cash 99\nnew\n"), "zarvok-replay 1 seed 0\nnew\n");
    EXPECT_EQ(recordedText("new\nset cash 99\n"),
              "'set' or 'seed' changed the game, so its commands would not play it again");
    EXPECT_EQ(recordedText("new\nseed 4\n"),
              "'set' or 'seed' changed the game, so its commands would not play it again");
    EXPECT_EQ(recordedText("sound off\n"), "no game was started");
}

// The name line is the one line the player's words make: a name that breaks
// the replay's line rules keeps no replay rather than one no reader takes.
// The bot's seed 40 ends with $464, below every place of a full table.
TEST(Recorder, KeepsNoReplayWhoseNameLineBreaksTheLineRules)
{
    sim::ScoresFile table;
    const replay::Replay ended = std::get<replay::Replay>(playBot(40, true, "Ann", table).replay);
    ASSERT_EQ(ended.commands.back(), "ok Ann");
    std::string unnamed = "seed 40\n";
    for (std::size_t i = 0; i + 1 < ended.commands.size(); ++i)
        unnamed += ended.commands[i] + "\n";
    sim::ScoresFile full;
    Random random(5);
    for (int place = 0; place < highScorePlaces; ++place)
        full.write(placeValueName(place), scramble(recordText(1000000, "Top", "Boss", 30), random));
    // The header is line 1, so the name line is line commands.size() + 1.
    const std::string line = "line " + std::to_string(ended.commands.size() + 1) + ": ";
    const std::string refused = "the replay would be refused: " + line;
    struct Case {
        std::string script;
        sim::ScoresFile table;
        std::string name;
        std::string reason; // empty: the replay is kept
    };
    const Case cases[] = {
        {unnamed + "ok Ann\x01\n", {}, "Bot", refused + "'ok Ann\\x01' holds a control character"},
        {unnamed, full, "Zed ", refused + "'ok Zed ' has blanks around it"},
        {unnamed, full, "Zed\x1B", refused + "'ok Zed\\x1B' holds a control character"},
        {unnamed, full, " Zed", ""},
        {unnamed + "ok Ann\tB\n", {}, "Bot", ""},
    };
    for (const Case& c : cases) {
        const auto replay = recorded(c.script, std::nullopt, c.table, c.name);
        if (c.reason.empty())
            EXPECT_TRUE(std::holds_alternative<replay::Replay>(replay)) << c.name << std::get<std::string>(replay);
        else
            EXPECT_EQ(std::holds_alternative<std::string>(replay) ? std::get<std::string>(replay) : "(kept)", c.reason)
                << c.name;
    }
}

} // namespace
} // namespace zarvok::test
