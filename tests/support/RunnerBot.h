/*
 * Plays a whole game through sim::Runner with scripted answers and gives back the printed
 * transcript and the recorded replay. The runner asks BotLines for a line, naming the window that
 * waits; when it turns a line down it tells its watcher, and the bot, hearing those reports too,
 * answers differently next time. BothWatch passes the runner's reports on to the recorder and the
 * bot, and playBot ties the parts together before the run starts.
 */
#pragma once

#include "replay/Replay.h"
#include "rules/Game.h"
#include "sim/Recorder.h"
#include "sim/Runner.h"
#include "sim/ScoresFile.h"
#include "support/Transcripts.h"

#include <optional>
#include <string>
#include <variant>

namespace zarvok::test {

// The benchmark's bot (bench/BotPorts.h), playing through the runner's commands: it pays off the
// opening loan on day 1 (unless told not to), then presses Tomorrow; it runs
// from every fight, pays visits when it can, cancels prompts and answers Yes.
class BotLines : public sim::LineSource, public sim::CommandWatcher {
public:
    BotLines(bool repays, std::string name) : repays_(repays), name_(std::move(name)) {}
    // Has to come before the run: next() opens with "new", but from the second question at the
    // main window on it reads the game through this pointer.
    void follow(const Game& game) { game_ = &game; }

    std::optional<std::string> next(sim::Window asking) override
    {
        // Taking the flag clears it, so a refusal sways just the one answer that follows it.
        const bool again = refused_;
        refused_ = false;
        switch (asking) {
        case sim::Window::Main:
            if (!started_)
                return started_ = true, "new";
            if (!game_->state.inProgress)
                return std::nullopt;
            // paying_ lets the finances open once; back at the main window, still on day 1, the
            // bot moves on to "tomorrow".
            if (repays_ && game_->state.day == 1 && !paying_)
                return paying_ = true, "finances";
            return "tomorrow";
        case sim::Window::Finances:
            // step_ has already grown when it is compared with 2: three calls give "select 4",
            // "repay", "done". If the selection is refused, "done" follows at once.
            return step_++ == 0 ? "select 4" : again || step_ > 2 ? "done" : "repay";
        case sim::Window::Fight: return again ? "close" : "run";
        // A refusal moves one entry along and an accepted line starts over, so two refusals in a
        // row give "repay", "dontpay", "close".
        case sim::Window::Visit: return visitTries_[again ? ++visitTry_ : (visitTry_ = 0)];
        case sim::Window::Prompt: return "cancel";
        case sim::Window::YesNoBox: return "yes";
        case sim::Window::OkBox: return "ok";
        case sim::Window::Name: return name_.empty() ? "ok" : "ok " + name_;
        case sim::Window::Scores: return std::nullopt; // the game is over: the input ends
        case sim::Window::Shop: return "done";
        case sim::Window::Hospital: return "cancel";
        }
        return std::nullopt;
    }

    void taking(const sim::Command&, std::string_view, sim::Window, const Game&) override {}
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
    void taking(const sim::Command& command, std::string_view line, sim::Window window, const Game& game) override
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
inline BotGame playBot(std::uint32_t seed, bool repays, const std::string& name, sim::ScoresFile& table)
{
    BotGame game;
    game.transcript = transcriptOf([&](sim::Transcript& transcript) {
        BotLines bot(repays, name);
        sim::Runner runner(bot, transcript, table, seed);
        bot.follow(runner.game());
        sim::Recorder recorder(std::nullopt, "Bot");
        BothWatch both(recorder, bot);
        runner.watch(both);
        runner.run();
        // Taken inside the callback, since the runner and the recorder end with it.
        game.replay = recorder.replay(runner.game());
    });
    return game;
}

} // namespace zarvok::test
