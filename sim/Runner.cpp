/*
 * Drives the engine from lines of text. run() takes main-window commands from nextFor() and
 * mainCommand() calls the engine for them. The constructor gives the game this object as its
 * dialog and message box port, so an engine call that opens a dialog comes back here, and that
 * dialog reads its lines from the same input before the call returns. The watcher hears of a
 * command before its effects and of a refusal after it, and the recorder depends on that order.
 */
#include "sim/Runner.h"

#include "combat/HospitalPresenter.h"
#include "combat/ShopPresenter.h"
#include "mainwindow/ListSelection.h"
#include "mainwindow/MainWindow.h"
#include "rules/Format.h"
#include "rules/MainLists.h"
#include "rules/Status.h"
#include "scores/HighScores.h"
#include "sim/Help.h"
#include "trading/FinancesPresenter.h"
#include "trading/Trading.h"

#include <array>

namespace zarvok::sim {

std::optional<std::string> FileLines::next(Window)
{
    std::string line;
    for (;;) {
        if (interactive_)
            out_.flush();
        line.clear();
        int c = 0;
        // A last line without a newline still counts: "state" followed by the end of the file is
        // returned, and the next call returns nothing.
        while ((c = std::fgetc(file_)) != EOF && c != '\n')
            line += static_cast<char>(c);
        if (c == EOF && line.empty())
            return std::nullopt;
        // Trimming comes before the test, so an indented '#' also starts a comment. The view
        // points into `line`, hence the copy that is returned.
        const std::string_view command = trim(line);
        if (command.empty() || command.front() == '#')
            continue;
        return std::string(command);
    }
}

Runner::Runner(LineSource& input, Transcript& out, SettingsStore& settings, std::uint32_t seed,
               WindowMirror* mirror)
    : input_(input), out_(out), mirror_(mirror), mainView_(out),
      shownMain_(mainView_, mirror ? &mirror->mainView() : nullptr),
      shownChart_(chart_, mirror ? &mirror->chart() : nullptr),
      sound_(out, mirror ? &mirror->sound() : nullptr),
      game_(Ports{shownMain_, shownChart_, sound_, *this, *this, settings})
{
    // Seeding comes before the window opens, so that whatever is drawn from then on follows from
    // `seed`.
    game_.random.seed(seed);
    openMainWindow(game_);
}

void Runner::run()
{
    // One pass may use up many lines, since the dialogs a command opens read theirs inside
    // mainCommand().
    while (const auto command = nextFor(Window::Main))
        mainCommand(*command);
    printState();
}

std::optional<Command> Runner::nextFor(Window window)
{
    constexpr std::array windows{Window::Main, Window::YesNoBox, Window::OkBox, Window::Prompt, Window::Finances,
                                 Window::Visit, Window::Fight, Window::Shop, Window::Hospital, Window::Name,
                                 Window::Scores};
    while (const auto text = input_.next(window)) {
        out_.line("> ", *text);
        const Line line = splitLine(*text);
        // Help is the runner's own: it reaches no window and changes nothing.
        if (line.word == "help") {
            if (line.args.empty())
                printHelp(out_, window);
            else
                reject(*text, "error: ", "'help' takes no argument");
            continue;
        }
        // Three outcomes: a command for this window, a message saying why the line is malformed,
        // or nothing when the window does not know the line. Only the last goes on to the other
        // windows.
        if (const auto parsed = parseFor(window, line)) {
            if (const auto* command = std::get_if<Command>(&*parsed)) {
                // The watcher is told before the command is returned, so it sees the game as it
                // stood before the effects.
                if (watcher_)
                    watcher_->taking(*command, *text, window, game_);
                return *command;
            }
            reject(*text, "error: ", std::get<std::string>(*parsed));
            continue;
        }
        // The other windows are tried only to choose the message. A line that parses for one of
        // them counts for more than one that is malformed in another, and of several malformed
        // results the first in the order of `windows` is kept.
        bool fitsElsewhere = false;
        std::optional<std::string> malformed;
        for (Window other : windows) {
            const auto parsed = parseFor(other, line);
            if (!parsed)
                continue;
            if (std::holds_alternative<Command>(*parsed))
                fitsElsewhere = true;
            else if (!malformed)
                malformed = std::get<std::string>(*parsed);
        }
        // Although the text says "refused: ", this goes through reject(), because no command was
        // taken. Calling refuse() would make the recorder drop the command taken before this line.
        if (fitsElsewhere)
            reject(*text, "refused: ",
                   window == Window::Main ? "'" + line.word + "' needs a dialog that is not open"
                                          : "'" + line.word + "' does not belong to the open window");
        else if (malformed)
            reject(*text, "error: ", *malformed);
        else
            reject(*text, "error: ", "unknown command '" + line.word + "'");
    }
    return std::nullopt;
}

void Runner::refuse(std::string_view reason)
{
    // May be called only for the command last taken and before it has any effect: the recorder
    // answers by dropping that command from the replay.
    out_.line("refused: ", reason);
    if (watcher_)
        watcher_->refused(reason);
}

void Runner::reject(std::string_view line, std::string_view head, std::string_view reason)
{
    out_.line(head, reason);
    if (watcher_)
        watcher_->rejected(line, reason);
}

void Runner::opened(int dialog)
{
    if (mirror_)
        mirror_->dialogOpened(dialog);
}

void Runner::end(int dialog, int result)
{
    out_.line("end " + std::to_string(dialog) + " " + std::to_string(result));
    if (mirror_)
        mirror_->dialogEnded(dialog, result);
}

void Runner::mainCommand(const Command& command)
{
    // Where a command stands for a button, the button's flag is tested here before the engine is
    // called, and a disabled one is refused. A word that matches no branch does nothing.
    const std::string& word = command.word;
    if (word == "new") {
        onNewGame(game_);
    } else if (word == "tomorrow") {
        if (!game_.controls.tomorrow)
            return refuse("Tomorrow is disabled");
        onTomorrow(game_);
    } else if (word == "buy" || word == "sell" || word == "dump") {
        // The number is read without a test, so for these words the parser must have supplied one.
        trade(word, static_cast<int>(*command.number));
    } else if (word == "shop") {
        if (!game_.controls.shopping)
            return refuse("Shopping is disabled");
        openShop(game_);
    } else if (word == "hospital") {
        if (!game_.controls.hospital)
            return refuse("Hospital is disabled");
        visitHospital(game_);
    } else if (word == "finances") {
        if (!game_.controls.finances)
            return refuse("Finances is disabled");
        openFinances(game_);
    } else if (word == "scores") {
        showHighScores(game_, 0);
    } else if (word == "sound") {
        sound_.setOn(command.flag);
    } else if (word == "state") {
        printState();
    } else if (word == "seed") {
        game_.random.seed(static_cast<std::uint32_t>(*command.number));
    } else if (word == "set") {
        applySet(command.set);
    }
}

void Runner::selectRow(MainList list, std::optional<int> good)
{
    const bool market = list == MainList::Market;
    // A click that cannot be taken is ignored in silence. No command was taken for it, so a
    // refusal would be charged to an earlier command.
    if (!(market ? game_.controls.marketList : game_.controls.holdingsList))
        return;
    // A click with no good skips this test and is passed on as it is.
    if (good && !(market ? isOnMarket(game_, *good) : isHeldRow(game_, *good)))
        return;
    onListSelection(game_, list, good);
}

void Runner::trade(const std::string& word, int good)
{
    const bool buying = word == "buy";
    const MainList list = buying ? MainList::Market : MainList::Holdings;
    // The tests follow the steps a player takes: the list must be enabled, then the good must be
    // in it, then its button must be enabled.
    if (!(buying ? game_.controls.marketList : game_.controls.holdingsList))
        return refuse("the lists are disabled");
    if (buying ? !isOnMarket(game_, good) : !isHeldRow(game_, good))
        return refuse(buying ? "that good is not on today's market" : "that good is not held");
    onListSelection(game_, list, good);
    // Read after the selection, so that the flag is the one that holds with this good selected.
    const bool enabled = buying ? game_.controls.buy : word == "sell" ? game_.controls.sell : game_.controls.dump;
    if (!enabled)
        return refuse(buying ? "Buy is disabled" : word == "sell" ? "Sell is disabled" : "Dump is disabled");
    if (buying)
        buyGoods(game_);
    else if (word == "sell")
        sellGoods(game_);
    else
        dumpGoods(game_);
}

void Runner::printState()
{
    // The number of good, shark and arms lines is fixed, zeros included, so two state blocks can
    // be compared line by line.
    const GameState& state = game_.state;
    out_.line(format("state day=%d/%d cash=%d bank=%d debt=%d health=%d rank=%d streak=%d game=%d",
                     {state.day, state.lastDay, state.cash, state.bank, totalDebt(game_), state.health, state.rank,
                      state.rankStreak, state.inProgress ? 1 : 0}));
    for (int index = 0; index < goodCount; ++index) {
        const GoodState& good = game_.goods[index];
        out_.line(format("good %d price=%d target=%d supply=%d held=%d paid=%d swing=%d rumour=%d",
                         {index, good.price, good.targetPrice, good.supply, good.held, good.paid, good.swing,
                          std::int32_t{good.rumour}}));
    }
    // An empty list still prints its bare word, here "market" with nothing after it.
    std::string market = "market";
    for (const MarketEntry& entry : game_.lists.market)
        market += format(" %d", {entry.good});
    out_.line(market);
    std::string holdings = "holdings";
    for (int good : game_.lists.holdings)
        holdings += format(" %d", {good});
    out_.line(holdings);
    for (int shark = 0; shark < sharkCount; ++shark) {
        const Loan& loan = game_.loans[shark];
        out_.line(format("shark %d debt=%d penalty=%d elapsed=%d", {shark, loan.debt, loan.penalty, loan.elapsed}));
    }
    for (int row = 0; row < armsCount; ++row)
        out_.line(format("arms %d owned=%d ammo=%d", {row, game_.arms[row].owned, game_.arms[row].ammo}));
}

void Runner::applySet(const SetCommand& set)
{
    bool listed = false;
    // All values are written before anything is brought up to date, so the lists never see a
    // half-applied command. Setting two listed values of one row updates the lists once.
    for (const auto& [settable, value] : set.values) {
        settable->in(game_, set.row) = value;
        listed = listed || settable->listed;
    }
    if (listed) {
        // The holding is synced before the market is updated; both concern only the row that was
        // set.
        syncHolding(game_, set.row);
        updateMarket(game_, set.row);
    }
    if (game_.state.inProgress)
        refreshStatus(game_);
}

} // namespace zarvok::sim
