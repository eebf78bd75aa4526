#pragma once

#include "ports/DialogPort.h"
#include "ports/MessageBoxPort.h"
#include "rules/Game.h"
#include "sim/CommandLine.h"
#include "sim/TextPorts.h"

#include <cstdio>
#include <optional>
#include <string>

namespace zarvok::sim {

// Command lines from a file or a terminal: blank lines and comments skipped,
// each command echoed as "> LINE" before its effects.
class LineSource {
public:
    LineSource(std::FILE* file, bool interactive, Transcript& out) : file_(file), interactive_(interactive), out_(out) {}
    std::optional<std::string> next();

private:
    std::FILE* file_;
    bool interactive_;
    Transcript& out_;
};

// Plays commands against the engine as the windows would. Every modal dialog
// reads its own commands from the same input, nested as the dialogs nest.
// Runner.cpp holds the dispatch and the main window's commands; each dialog
// runs in a file of its own named after it (TextFight.cpp, TextShop.cpp, ...).
class Runner : public DialogPort, public MessageBoxPort {
public:
    Runner(LineSource& input, Transcript& out, SettingsStore& settings, std::uint32_t seed);

    // Reads commands to the end of the input, then prints the state block.
    void run();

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
    void refuse(std::string_view reason);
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
    TextMainView mainView_;
    QuietChart chart_;
    TextSound sound_;
    Game game_;
};

} // namespace zarvok::sim
