/*
 * Plays a replay through a Runner over an empty table in memory and reads back the record it
 * leaves. One ReplayCheck object is both the runner's input and its watcher: next() hands out a
 * line, and refused() or rejected() reports a fault in it. After the first fault next() returns
 * nothing, which ends the open dialogs and the run. verdict() then decides whether the finished
 * game counts.
 */
#include "sim/ReplayCheck.h"

#include "replay/Excerpt.h"
#include "rules/Format.h"
#include "rules/Game.h"
#include "sim/Recorder.h"
#include "sim/Runner.h"
#include "sim/ScoresFile.h"

namespace zarvok::sim {

namespace {

// Feeds a replay's commands to the runner and stops at the first that the
// game does not take, or that comes once the game is over.
class ReplayCheck : public LineSource, public CommandWatcher {
public:
    explicit ReplayCheck(const std::vector<std::string>& commands) : commands_(commands) {}
    // The runner owns the game but needs this object to be built, so the pointer is set
    // afterwards. It must be set before the run, because next() and verdict() read through it.
    void follow(const Game& game) { game_ = &game; }

    std::optional<std::string> next(Window asking) override
    {
        if (fault_ || read_ == commands_.size())
            return std::nullopt;
        // The name dialog is read when the game has already stopped, so it alone may still take a
        // line, and only after an end by the rules.
        if (started_ && !game_->state.inProgress && !(asking == Window::Name && endedByRules(*game_))) {
            fault(read_, "comes after the game ended");
            return std::nullopt;
        }
        return commands_[read_++];
    }

    void taking(const Command& command, std::string_view, Window window, const Game& game) override
    {
        if (window == Window::Main && command.word == "new" && !game.state.inProgress)
            started_ = true;
        nameRead_ = nameRead_ || window == Window::Name;
    }
    // Either reason may repeat words of the line.
    void refused(std::string_view reason) override { fault(read_ - 1, "was refused: " + replay::excerpt(reason)); }
    void rejected(std::string_view, std::string_view reason) override
    {
        // next() has already moved past the line, so the one at fault is at read_ - 1.
        fault(read_ - 1, "is no command here: " + replay::excerpt(reason));
    }
    void named(std::string_view) override {}

    // Why the game proves nothing, once the runner is done; none when it does.
    std::optional<std::string> verdict() const
    {
        // A fault comes first because it also cuts the input short, which would otherwise be
        // reported as a game still running.
        if (fault_)
            return fault_;
        if (!started_)
            return std::string("not ended: no game was started");
        if (game_->state.inProgress)
            return std::string("not ended: the game still runs after the last command");
        if (!endedByRules(*game_))
            return std::string("the game was quit, and a game quit has no score");
        if (const std::int32_t score = finalScore(*game_); score < 0)
            return format("the final score of %d is below zero and enters no table", {score});
        if (!nameRead_)
            return std::string("no name: the High Score! dialog read no 'ok' line");
        return std::nullopt;
    }

private:
    void fault(std::size_t command, const std::string& why)
    {
        // The header is line 1.
        fault_ = "line " + std::to_string(command + 2) + ": '" + replay::excerpt(commands_[command]) + "' " + why;
    }

    const std::vector<std::string>& commands_;
    const Game* game_ = nullptr;
    std::size_t read_ = 0;
    bool started_ = false;
    bool nameRead_ = false;
    std::optional<std::string> fault_;
};

} // namespace

std::variant<VerifiedGame, std::string> verifyReplay(std::string_view textOrCompact)
{
    auto parsed = replay::parse(textOrCompact);
    if (const auto* refusal = std::get_if<std::string>(&parsed))
        return *refusal;
    replay::Replay& replay = std::get<replay::Replay>(parsed);

    // The check keeps a reference to these commands, so `replay` has to stay in place until the
    // run is over.
    ReplayCheck check(replay.commands);
    Transcript nowhere(nullptr);
    ScoresFile table;
    Runner runner(check, nowhere, table, replay.seed);
    check.follow(runner.game());
    runner.watch(check);
    runner.run();
    if (auto refusal = check.verdict())
        return *refusal;
    const std::vector<HighScoreEntry> entries = readHighScores(table);
    // The table began empty, so its first entry can only come from this run.
    if (entries.empty() || !entries.front().record)
        return std::string("the game entered no record");
    return VerifiedGame{*entries.front().record, std::move(replay)};
}

} // namespace zarvok::sim
