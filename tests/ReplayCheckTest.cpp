#include "replay/Replay.h"
#include "rules/Game.h"
#include "sim/Recorder.h"
#include "sim/ReplayCheck.h"
#include "sim/Runner.h"
#include "sim/ScoresFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <sstream>

namespace zarvok::test {
namespace {

using sim::Window;

// The benchmark's bot, playing through the runner's commands: it pays off the
// opening loan on day 1 (unless told not to), then presses Tomorrow; it runs
// from every fight, pays visits when it can, cancels prompts and answers Yes.
class BotLines : public sim::LineSource, public sim::CommandWatcher {
public:
    BotLines(bool repays, std::string name) : repays_(repays), name_(std::move(name)) {}
    void follow(const Game& game) { game_ = &game; }

    std::optional<std::string> next(Window asking) override
    {
        const bool again = refused_;
        refused_ = false;
        switch (asking) {
        case Window::Main:
            if (!started_)
                return started_ = true, "new";
            if (!game_->state.inProgress)
                return std::nullopt;
            if (repays_ && game_->state.day == 1 && !paying_)
                return paying_ = true, "finances";
            return "tomorrow";
        case Window::Finances:
            return step_++ == 0 ? "select 4" : again || step_ > 2 ? "done" : "repay";
        case Window::Fight: return again ? "close" : "run";
        case Window::Visit: return visitTries_[again ? ++visitTry_ : (visitTry_ = 0)];
        case Window::Prompt: return "cancel";
        case Window::YesNoBox: return "yes";
        case Window::OkBox: return "ok";
        case Window::Name: return name_.empty() ? "ok" : "ok " + name_;
        case Window::Scores: return "close";
        case Window::Shop: return "done";
        case Window::Hospital: return "cancel";
        }
        return std::nullopt;
    }

    void taking(const sim::Command&, std::string_view, Window, const Game&) override {}
    void refused(std::string_view) override { refused_ = true; }
    void rejected(std::string_view, std::string_view) override { refused_ = true; }
    void named(std::string_view) override {}

private:
    static constexpr const char* visitTries_[] = {"repay", "dontpay", "close"};
    const Game* game_ = nullptr;
    bool repays_;
    std::string name_;
    bool started_ = false;
    bool paying_ = false;
    bool refused_ = false;
    int step_ = 0;
    int visitTry_ = 0;
};

// Both hear every line: the recorder keeps the game, the bot its refusals.
class BothWatch : public sim::CommandWatcher {
public:
    BothWatch(sim::CommandWatcher& first, sim::CommandWatcher& second) : first_(first), second_(second) {}
    void taking(const sim::Command& command, std::string_view line, Window window, const Game& game) override
    {
        first_.taking(command, line, window, game);
        second_.taking(command, line, window, game);
    }
    void refused(std::string_view reason) override
    {
        first_.refused(reason);
        second_.refused(reason);
    }
    void rejected(std::string_view line, std::string_view reason) override
    {
        first_.rejected(line, reason);
        second_.rejected(line, reason);
    }
    void named(std::string_view name) override
    {
        first_.named(name);
        second_.named(name);
    }

private:
    sim::CommandWatcher& first_;
    sim::CommandWatcher& second_;
};

struct BotGame {
    std::string transcript;
    std::variant<replay::Replay, std::string> replay;
};

// One bot game recorded as `zarvok-sim --record` records it, on `table`.
BotGame playBot(std::uint32_t seed, bool repays, const std::string& name, sim::ScoresFile& table)
{
    char* output = nullptr;
    std::size_t size = 0;
    BotGame game;
    {
        std::unique_ptr<std::FILE, decltype(&std::fclose)> out(open_memstream(&output, &size), &std::fclose);
        sim::Transcript transcript(out.get());
        BotLines bot(repays, name);
        sim::Runner runner(bot, transcript, table, seed);
        bot.follow(runner.game());
        sim::Recorder recorder(std::nullopt, "Bot");
        BothWatch both(recorder, bot);
        runner.watch(both);
        runner.run();
        transcript.flush();
        game.replay = recorder.replay(runner.game());
    }
    game.transcript.assign(output, size);
    std::free(output);
    return game;
}

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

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
    std::printf("died %d, in debt %d, entered %d, missed %d, below zero %d\n", died, inDebt, entered, missed, belowZero);
}

} // namespace
} // namespace zarvok::test
