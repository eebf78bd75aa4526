#pragma once

#include "ports/DialogPort.h"
#include "ports/MessageBoxPort.h"
#include "rules/Game.h"
#include "sim/CommandLine.h"
#include "sim/TextPorts.h"
#include "sim/WindowMirror.h"

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zarvok::sim {

// Where the runner's command lines come from.
class LineSource {
public:
    virtual ~LineSource() = default;
    // The next command line for `asking`, the window that reads it, without
    // blanks around it; nothing at the end of the input.
    virtual std::optional<std::string> next(Window asking) = 0;
};

// Command lines from a file or a terminal: blank lines and comments skipped.
class FileLines : public LineSource {
public:
    // A terminal sees the transcript so far before each line it types.
    FileLines(std::FILE* file, bool interactive, Transcript& out) : file_(file), interactive_(interactive), out_(out) {}
    std::optional<std::string> next(Window asking) override;

private:
    std::FILE* file_;
    bool interactive_;
    Transcript& out_;
};

// The lines of a list, in order.
class ListLines : public LineSource {
public:
    explicit ListLines(const std::vector<std::string>& lines) : lines_(lines) {}
    std::optional<std::string> next(Window) override
    {
        return at_ < lines_.size() ? std::optional(lines_[at_++]) : std::nullopt;
    }

private:
    const std::vector<std::string>& lines_;
    std::size_t at_ = 0;
};

// Hears what becomes of each command line: the recorder and the replay
// checker listen. The transcript does not depend on them.
class CommandWatcher {
public:
    virtual ~CommandWatcher() = default;
    // `command` goes to `window`; `game` stands as before its effects.
    virtual void taking(const Command& command, std::string_view line, Window window, const Game& game) = 0;
    // The command last taken was refused and changed nothing.
    virtual void refused(std::string_view reason) = 0;
    // A line that no window took: malformed, or for a window not open.
    virtual void rejected(std::string_view line, std::string_view reason) = 0;
    // The high-score name dialog ended with `name`.
    virtual void named(std::string_view name) = 0;
};

// Plays commands against the engine as the windows would. Every modal dialog
// reads its own commands from the same input, nested as the dialogs nest.
// Runner.cpp holds the dispatch and the main window's commands; each dialog
// runs in a file of its own named after it (TextFight.cpp, TextShop.cpp, ...).
class Runner : public DialogPort, public MessageBoxPort {
public:
    // `mirror`, when given, shows the windows as they change.
    Runner(LineSource& input, Transcript& out, SettingsStore& settings, std::uint32_t seed,
           WindowMirror* mirror = nullptr);

    // Reads commands to the end of the input, each echoed as "> LINE" before
    // its effects, then prints the state block.
    void run();
    // Tells `watcher` what becomes of each line from now on.
    void watch(CommandWatcher& watcher) { watcher_ = &watcher; }
    const Game& game() const { return game_; }
    // A click on a row of a main-window list between commands, as a window
    // would take it; no command of the runner's language, so no replay's.
    void selectRow(MainList list, std::optional<int> good);

    bool runQuantityPrompt(QuantityPromptPresenter& prompt) override;
    VisitEnd runVisit(VisitPresenter& visit) override;
    FightOutcome runFight(FightPresenter& fight) override;
    void runName(NamePresenter& name) override;
    void runHighScores(HighScoresPresenter& scores) override;
    void runFinances(FinancesPresenter& finances) override;
    bool runShop(ShopPresenter& shop) override;
    bool runHospital(HospitalPresenter& hospital) override;
    BoxAnswer show(std::string_view text, BoxButtons buttons, BoxIcon icon) override;

private:
    // The next command for `window`; lines for other windows or malformed ones
    // are answered with "refused:" or "error:". Nothing at the end of the input.
    std::optional<Command> nextFor(Window window);
    // The command taken is refused: it changes nothing.
    void refuse(std::string_view reason);
    // A line no window takes.
    void reject(std::string_view line, std::string_view head, std::string_view reason);
    // Dialog `dialog` opens: the mirror hears it (the transcript's line has its own time).
    void opened(int dialog);
    void end(int dialog, int result);
    // Hands each command for `window` to `step` until `step` returns the
    // dialog's result, and prints the end of `dialog` with it. When the input
    // ends first, the dialog ends as `closed` and there is no result.
    template <typename Step>
    std::optional<int> converse(int dialog, Window window, int closed, Step step)
    {
        while (const auto command = nextFor(window)) {
            if (const std::optional<int> result = step(*command)) {
                end(dialog, *result);
                return result;
            }
        }
        end(dialog, closed);
        return std::nullopt;
    }

    void mainCommand(const Command& command);
    // Selects the good in its list, then presses Buy, Sell or Dump.
    void trade(const std::string& word, int good);
    void printState();
    void applySet(const SetCommand& set);

    LineSource& input_;
    Transcript& out_;
    WindowMirror* mirror_;
    TextMainView mainView_;
    Mirrored<MainView> shownMain_;
    QuietChart chart_;
    Mirrored<ChartPort> shownChart_;
    TextSound sound_;
    Game game_;
    CommandWatcher* watcher_ = nullptr;
};

} // namespace zarvok::sim
