#pragma once

#include "replay/Replay.h"
#include "sim/Runner.h"

#include <optional>
#include <string>
#include <variant>

namespace zarvok::sim {

// A game no longer running ended by the rules (its last day passed, or the
// player died), not by the player quitting.
bool endedByRules(const Game& game);

// Keeps the replay of each game a run plays: the generator's state at the
// `new` that starts it, then the commands that reached the game, none refused.
// A game that ends with a score the player's table did not ask a name for
// gets the name line an empty table's name dialog would read.
class Recorder : public CommandWatcher {
public:
    // `daily` is the day whose market the run opens with; `name` is the
    // name given for a game that was not asked one.
    Recorder(std::optional<std::string> daily, std::string name) : daily_(std::move(daily)), name_(std::move(name)) {}

    void taking(const Command& command, std::string_view line, Window window, const Game& game) override;
    void refused(std::string_view reason) override;
    void rejected(std::string_view, std::string_view) override {}
    void named(std::string_view name) override;

    // The replay of the last game that ended by the rules, else of the last
    // game started; `game` is the run's game after its last command. Why
    // there is none: no game started, `set` or `seed` changed it, or its
    // replay would be refused when read back.
    std::variant<replay::Replay, std::string> replay(const Game& game);

private:
    struct Recording {
        replay::Replay replay;
        bool stopped = false;   // the game no longer runs
        bool ended = false;     // by the rules
        bool named = false;
        bool changed = false;   // by `set` or `seed`
        std::int32_t score = 0; // final, once ended
    };

    void keepPending();
    // Notes that the recording's game stopped, and how.
    void stop(const Game& game);
    // Gives an ended game not asked for a name the name line.
    void close();

    std::optional<std::string> daily_;
    std::string name_;
    bool soundOn_ = true;
    std::optional<Recording> current_;
    std::optional<Recording> lastEnded_;
    std::optional<std::string> pending_;
};

} // namespace zarvok::sim
