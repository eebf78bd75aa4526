/*
 * Turns the commands of a run into replays by holding each line back until its fate is known.
 * taking() keeps a line as pending, refused() drops it, and the next taking(), named() or replay()
 * adds it to the current recording. Calls must therefore come in the order the commands are
 * played. When a new game starts, a recording that ended by the rules moves to lastEnded_, so a
 * later game that is quit does not hide it.
 */
#include "sim/Recorder.h"

#include "rules/Game.h"
#include "scores/HighScores.h"

namespace zarvok::sim {

bool endedByRules(const Game& game)
{
    // The last day is still played: with lastDay 30, day 30 is not yet the end and day 31 is.
    return game.isDead() || game.state.day > game.state.lastDay;
}

void Recorder::taking(const Command& command, std::string_view line, Window window, const Game& game)
{
    // Runs first, so that the previous line joins its own game before `new` can replace the
    // recording.
    keepPending();
    // A game's end is noticed only at the next command, while `game` still holds the finished
    // game's state and score.
    if (current_ && !current_->stopped && !game.state.inProgress)
        stop(game);
    const std::string& word = command.word;
    const bool main = window == Window::Main;
    if (main && word == "sound")
        soundOn_ = command.flag;
    if (main && word == "new" && !game.state.inProgress) {
        close();
        if (current_ && current_->ended)
            lastEnded_ = std::move(current_);
        current_ = Recording{};
        replay::Replay& replay = current_->replay;
        replay.seed = game.random.state();
        if (daily_ && replay.seed == replay::dailySeed(*daily_))
            replay.daily = daily_;
        // The sound setting outlives a game, so one switched off before `new` has to be put in
        // front of the new commands.
        if (!soundOn_)
            replay.commands.emplace_back("sound off");
        pending_ = line;
        return;
    }
    if (!current_ || current_->stopped)
        return;
    if (main && (word == "set" || word == "seed")) {
        current_->changed = true;
        return;
    }
    // Looking at the table changes nothing, and an empty table has fewer rows to select.
    if ((main && (word == "state" || word == "scores")) || window == Window::Scores)
        return;
    pending_ = line;
}

void Recorder::refused(std::string_view)
{
    pending_.reset();
}

void Recorder::named(std::string_view name)
{
    keepPending();
    if (current_ && !current_->named) {
        current_->replay.commands.push_back("ok " + std::string(name));
        current_->named = true;
    }
}

std::variant<replay::Replay, std::string> Recorder::replay(const Game& game)
{
    keepPending();
    if (current_ && !current_->stopped && !game.state.inProgress)
        stop(game);
    close();
    // If game A ended by the rules and game B was then quit, A is chosen; B is returned only when
    // no game ended.
    const std::optional<Recording>& chosen = current_ && current_->ended ? current_ : lastEnded_ ? lastEnded_ : current_;
    if (!chosen)
        return std::string("no game was started");
    if (chosen->changed)
        return std::string("'set' or 'seed' changed the game, so its commands would not play it again");
    // A name line may hold what no replay line may, such as a blank at its end.
    if (auto refusal = replay::parseText(replay::toText(chosen->replay)); std::holds_alternative<std::string>(refusal))
        return "the replay would be refused: " + std::get<std::string>(refusal);
    return chosen->replay;
}

void Recorder::keepPending()
{
    if (pending_ && current_)
        current_->replay.commands.push_back(*pending_);
    pending_.reset();
}

void Recorder::stop(const Game& game)
{
    current_->stopped = true;
    current_->ended = endedByRules(game);
    current_->score = finalScore(game);
}

void Recorder::close()
{
    // A negative score gets no name line. Setting `named` makes a second call add nothing.
    if (current_ && current_->ended && !current_->named && current_->score >= 0) {
        current_->replay.commands.push_back("ok " + name_);
        current_->named = true;
    }
}

} // namespace zarvok::sim
