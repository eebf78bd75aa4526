#include "sim/Runner.h"

#include "mainwindow/ListSelection.h"
#include "mainwindow/MainLists.h"
#include "mainwindow/MainWindow.h"
#include "combat/Encounter.h"
#include "combat/FightPresenter.h"
#include "combat/HospitalPresenter.h"
#include "combat/ShopPresenter.h"
#include "rules/Format.h"
#include "scores/HighScores.h"
#include "scores/HighScoresPresenter.h"
#include "scores/NamePresenter.h"
#include "trading/FinancesPresenter.h"
#include "trading/LoanVisit.h"
#include "trading/QuantityPrompt.h"
#include "trading/Trading.h"

#include <algorithm>
#include <array>

namespace zarvok::sim {

std::optional<std::string> LineSource::next()
{
    std::string line;
    for (;;) {
        if (interactive_)
            out_.flush();
        line.clear();
        int c = 0;
        while ((c = std::fgetc(file_)) != EOF && c != '\n')
            line += static_cast<char>(c);
        if (c == EOF && line.empty())
            return std::nullopt;
        const std::string_view command = trim(line);
        if (command.empty() || command.front() == '#')
            continue;
        out_.line("> ", command);
        return std::string(command);
    }
}

Runner::Runner(LineSource& input, Transcript& out, SettingsStore& settings, std::uint32_t seed)
    : input_(input), out_(out), mainView_(out), sound_(out),
      game_(Ports{mainView_, chart_, sound_, *this, *this, settings})
{
    game_.random.seed(seed);
    openMainWindow(game_);
}

void Runner::run()
{
    while (const auto command = nextFor(Window::Main))
        mainCommand(*command);
    printState();
}

std::optional<Command> Runner::nextFor(Window window)
{
    constexpr std::array windows{Window::Main, Window::YesNoBox, Window::OkBox, Window::Prompt, Window::Finances,
                                 Window::Visit, Window::Fight, Window::Shop, Window::Hospital, Window::Name,
                                 Window::Scores};
    while (const auto text = input_.next()) {
        const Line line = splitLine(*text);
        if (const auto parsed = parseFor(window, line)) {
            if (const auto* command = std::get_if<Command>(&*parsed))
                return *command;
            out_.line("error: ", std::get<std::string>(*parsed));
            continue;
        }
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
        if (fitsElsewhere)
            refuse(window == Window::Main ? "'" + line.word + "' needs a dialog that is not open"
                                          : "'" + line.word + "' does not belong to the open window");
        else if (malformed)
            out_.line("error: ", *malformed);
        else
            out_.line("error: unknown command '", line.word + "'");
    }
    return std::nullopt;
}

void Runner::refuse(std::string_view reason)
{
    out_.line("refused: ", reason);
}

void Runner::end(int dialog, int result)
{
    out_.line("end " + std::to_string(dialog) + " " + std::to_string(result));
}

void Runner::mainCommand(const Command& command)
{
    const std::string& word = command.word;
    if (word == "new") {
        onNewGame(game_);
    } else if (word == "tomorrow") {
        if (!game_.controls.tomorrow)
            return refuse("Tomorrow is disabled");
        onTomorrow(game_);
    } else if (word == "buy" || word == "sell" || word == "dump") {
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

void Runner::trade(const std::string& word, int good)
{
    const bool buying = word == "buy";
    const MainList list = buying ? MainList::Market : MainList::Holdings;
    if (!(buying ? game_.controls.marketList : game_.controls.holdingsList))
        return refuse("the lists are disabled");
    if (buying ? !isOnMarket(game_, good) : !isHeldRow(game_, good))
        return refuse(buying ? "that good is not on today's market" : "that good is not held");
    onListSelection(game_, list, good);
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
    GameState& state = game_.state;
    for (const auto& [key, value] : set.values) {
        if (set.field == "good") {
            GoodState& good = game_.goods[set.row];
            if (key == "held") good.held = value;
            else if (key == "paid") good.paid = value;
            else if (key == "price") good.price = value;
            else if (key == "supply") good.supply = value;
        } else if (set.field == "shark") {
            Loan& loan = game_.loans[set.row];
            if (key == "debt") loan.debt = value;
            else if (key == "penalty") loan.penalty = value;
            else if (key == "elapsed") loan.elapsed = value;
        } else if (set.field == "arms") {
            ArmsCount& count = game_.arms[set.row];
            if (key == "owned") count.owned = value;
            else if (key == "ammo") count.ammo = value;
        } else if (key == "cash") state.cash = value;
        else if (key == "bank") state.bank = value;
        else if (key == "health") state.health = value;
        else if (key == "day") state.day = value;
        else if (key == "lastday") state.lastDay = value;
        else if (key == "rank") state.rank = value;
    }
    if (set.field == "good") {
        syncHolding(game_, set.row);
        updateMarket(game_, set.row);
    }
    if (state.inProgress)
        refreshStatus(game_);
}

BoxAnswer Runner::show(std::string_view text, BoxButtons buttons, BoxIcon icon)
{
    constexpr std::array iconNames{"none", "question", "information"};
    const bool yesNo = buttons == BoxButtons::YesNo;
    out_.line(std::string("box ") + iconNames[static_cast<int>(icon)] + (yesNo ? " yesno " : " ok "), text);
    const auto command = nextFor(yesNo ? Window::YesNoBox : Window::OkBox);
    if (!yesNo)
        return BoxAnswer::Ok;
    return command && command->word == "yes" ? BoxAnswer::Yes : BoxAnswer::No;
}

namespace {

class PromptText : public QuantityPromptView {
public:
    explicit PromptText(Transcript& out) : out_(out) {}
    void setCaption(std::string_view caption) override { out_.line("dialog 102 ", caption); }
    void setMessage(std::string_view message) override { out_.line("message ", message); }
    void setQuestion(std::string_view question) override { out_.line("question ", question); }
    void setNumberText(std::string_view) override {}
    void enableOk(bool) override {}

private:
    Transcript& out_;
};

class VisitText : public VisitView {
public:
    explicit VisitText(Transcript& out) : out_(out) {}
    void setTitle(std::string_view title) override { out_.line("dialog 105 ", title); }
    void setIcon(int) override {}
    void setStory(std::string_view story) override { out_.line("story ", story); }
    void enableButtons(bool, bool, bool) override {}

private:
    Transcript& out_;
};

class FightText : public FightView {
public:
    explicit FightText(Transcript& out) : out_(out), log_(out, "fight-log", "fight-clear"), left_(out, "left") {}
    void setTitle(std::string_view title) override { out_.line("dialog 108 ", title); }
    void setEnemyName(std::string_view) override {}
    void setLeft(std::int32_t remaining) override { left_.set(std::to_string(remaining)); }
    void showHealth(const HealthShown&) override {}
    void showButtons(const FightButtons&) override {}
    void showWeapons(const std::vector<WeaponRow>& rows) override
    {
        std::vector<int> shown;
        for (const WeaponRow& row : rows)
            shown.push_back(row.row);
        if (weapons_ == shown)
            return;
        weapons_ = shown;
        std::string line = "weapons";
        for (int row : shown)
            line += format(" %d", {row});
        out_.line(line);
    }
    void showAmmo(int, std::string_view) override {}
    LogPort& log() override { return log_; }
    void repaintLog() override {}

private:
    Transcript& out_;
    TextLog log_;
    ContentLine left_;
    std::optional<std::vector<int>> weapons_;
};

class NameText : public NameView {
public:
    void setNameText(std::string_view) override {}
    void enableOk(bool) override {}
};

class ScoresText : public HighScoresView {
public:
    explicit ScoresText(Transcript& out) : out_(out), code_(out, "code") {}
    void addRow(const HighScoreRow& row) override
    {
        out_.line("row " + row.number + " " + row.score + " " + row.name + " " + row.rank + " " + row.days);
    }
    void selectRow(int) override {}
    void enableCode(bool) override {}
    void setCode(std::string_view code) override { code_.set(code); }
    void copyToClipboard(std::string_view) override {}

private:
    Transcript& out_;
    ContentLine code_;
};

class FinancesText : public FinancesView {
public:
    explicit FinancesText(Transcript& out) : notice_(out, "notice") {}
    void showBalances(std::string_view, std::string_view) override {}
    void enableChoices(bool, bool) override {}
    void enableAmount(bool) override {}
    void enableDoIt(bool) override {}
    void checkChoice(std::optional<int>) override {}
    void focusChoice(int) override {}
    void setAmountText(std::string_view) override {}
    void addLoanRow(const LoanRow&) override {}
    void updateLoanRow(const LoanRow&) override {}
    void showDebt(std::string_view) override {}
    void enableLoanButtons(bool, bool) override {}
    void setNotice(std::string_view notice) override { notice_.set(notice); }

private:
    ContentLine notice_;
};

class ShopText : public ShopView {
public:
    explicit ShopText(Transcript& out) : out_(out), notice_(out, "notice") {}
    void addStoreRow(const StoreRow&) override {}
    void addMineRow(const MineRow& row) override { setMineQty(row.key, row.qty); }
    void setMineQty(ShopKey key, std::string_view qty) override { out_.line(format("mine %d ", {key.value}), qty); }
    void removeMineRow(ShopKey key) override { out_.line(format("mine %d gone", {key.value})); }
    void setNotice(std::string_view notice) override { notice_.set(notice); }
    void setCash(std::string_view) override {}
    void enableBuy(bool) override {}
    void enableSell(bool) override {}

private:
    Transcript& out_;
    ContentLine notice_;
};

class HospitalText : public HospitalView {
public:
    explicit HospitalText(Transcript& out) : cost_(out, "cost") {}
    void setSliderRange(int, int) override {}
    void setSliderPosition(int) override {}
    void setCash(std::string_view) override {}
    void showHealth(const HealthShown&) override {}
    void setCost(std::string_view cost) override { cost_.set(cost); }
    void enableOk(bool) override {}

private:
    ContentLine cost_;
};

} // namespace

bool Runner::runQuantityPrompt(QuantityPromptPresenter& prompt)
{
    PromptText view(out_);
    prompt.open(view);
    out_.line("max " + std::to_string(prompt.prompt().maximum));
    while (const auto command = nextFor(Window::Prompt)) {
        if (command->word == "cancel")
            break;
        if (command->text) {
            if (!isAcceptableQuantity(parseQuantity(*command->text), prompt.prompt().maximum)) {
                refuse("OK would be disabled for that text");
                continue;
            }
            prompt.textChanged(*command->text);
        } else if (!prompt.okEnabled()) {
            refuse("OK is disabled");
            continue;
        }
        end(102, 1);
        return true;
    }
    end(102, 2);
    return false;
}

VisitEnd Runner::runVisit(VisitPresenter& visit)
{
    VisitText view(out_);
    visit.open(view);
    while (const auto command = nextFor(Window::Visit)) {
        const std::string& word = command->word;
        const bool enabled = word == "repay"     ? visit.repayEnabled()
                             : word == "dontpay" ? visit.dontPayEnabled()
                                                 : visit.closeEnabled();
        if (!enabled) {
            refuse("that button is disabled");
            continue;
        }
        const VisitEnd ended = word == "repay" ? VisitEnd::Repay : word == "dontpay" ? VisitEnd::DontPay : VisitEnd::Closed;
        end(105, static_cast<int>(ended));
        return ended;
    }
    end(105, static_cast<int>(VisitEnd::Closed));
    return VisitEnd::Closed;
}

FightOutcome Runner::runFight(FightPresenter& fight)
{
    FightText view(out_);
    fight.open(view);
    while (const auto command = nextFor(Window::Fight)) {
        const std::string& word = command->word;
        const FightButtons& buttons = fight.buttons();
        if (word == "select") {
            const int row = static_cast<int>(*command->number);
            if (!fight.isListed(row))
                refuse("that weapon is not in the list");
            else
                fight.selectWeapon(row);
            continue;
        }
        const bool enabled = word == "surrender" ? buttons.surrender
                             : word == "run"     ? buttons.run
                             : word == "bribe"   ? buttons.bribe
                             : word == "fight"   ? buttons.fight
                                                 : buttons.close;
        if (!enabled) {
            refuse("that button is disabled");
            continue;
        }
        if (word == "surrender")
            fight.trySurrender();
        else if (word == "run")
            fight.tryRun();
        else if (word == "bribe")
            fight.tryBribe();
        else if (word == "fight")
            fight.useWeapon();
        else {
            end(108, static_cast<int>(fight.close()));
            return fight.close();
        }
    }
    end(108, static_cast<int>(FightOutcome::Closed));
    return FightOutcome::Closed;
}

void Runner::runName(NamePresenter& name)
{
    out_.line("dialog 114 High Score!");
    NameText view;
    name.open(view);
    while (const auto command = nextFor(Window::Name)) {
        if (command->text) {
            if (!name.okEnabledFor(*command->text)) {
                refuse("OK would be disabled for that name");
                continue;
            }
            name.textChanged(*command->text);
        }
        if (!name.accept()) {
            refuse("OK is disabled");
            continue;
        }
        end(114, 1);
        return;
    }
    name.closeRequested();
    end(114, 2);
}

void Runner::runHighScores(HighScoresPresenter& scores)
{
    out_.line("dialog 113 High Scores");
    ScoresText view(out_);
    scores.open(view);
    while (const auto command = nextFor(Window::Scores)) {
        if (command->word == "close")
            break;
        if (command->word == "copy") {
            scores.copyCode();
            continue;
        }
        const int place = static_cast<int>(*command->number) - 1;
        if (!scores.hasRow(place)) {
            refuse("no row at that place");
            continue;
        }
        scores.selectionChanged(place);
    }
    end(113, 2);
}

void Runner::runFinances(FinancesPresenter& finances)
{
    out_.line("dialog 104 Dialog");
    FinancesText view(out_);
    finances.open(view);
    while (const auto command = nextFor(Window::Finances)) {
        const std::string& word = command->word;
        if (word == "done") {
            break;
        } else if (word == "select") {
            finances.select(static_cast<int>(*command->number));
        } else if (word == "choose") {
            const int choice = static_cast<int>(*command->number);
            if (!finances.choiceEnabled(choice))
                refuse("that choice is disabled");
            else
                finances.choose(choice);
        } else if (word == "amount") {
            if (!finances.amountEnabled())
                refuse("the Amount box is disabled");
            else
                finances.amountTextChanged(*command->text);
        } else if (word == "doit") {
            if (!finances.doItEnabled())
                refuse("Do it! is disabled");
            else
                finances.doIt();
        } else if (word == "borrow") {
            if (!finances.borrowEnabled())
                refuse("Borrow is disabled");
            else
                finances.borrow();
        } else if (!finances.repayEnabled()) {
            refuse("Repay is disabled");
        } else {
            finances.repay();
        }
    }
    end(104, 2);
}

bool Runner::runShop(ShopPresenter& shop)
{
    out_.line("dialog 107 Shopping");
    ShopText view(out_);
    shop.open(view);
    while (const auto command = nextFor(Window::Shop)) {
        const std::string& word = command->word;
        if (word == "done") {
            end(107, 2);
            return true;
        }
        if (word == "select") {
            const ShopKey key{static_cast<std::int32_t>(*command->number)};
            const bool mine = command->flag;
            if (!(mine ? shop.hasMineEntry(key) : shop.hasStoreEntry(key)))
                refuse("no entry with that key");
            else if (mine)
                shop.selectMine(key);
            else
                shop.selectStore(key);
        } else if (!(word == "buy" ? shop.buyEnabled() : shop.sellEnabled())) {
            refuse(word == "buy" ? "Buy is disabled" : "Sell is disabled");
        } else if (word == "buy") {
            shop.buy();
        } else {
            shop.sell();
        }
    }
    end(107, 2);
    return false;
}

bool Runner::runHospital(HospitalPresenter& hospital)
{
    out_.line("dialog 109 Hospital");
    HospitalText view(out_);
    hospital.open(view);
    while (const auto command = nextFor(Window::Hospital)) {
        const std::string& word = command->word;
        if (word == "slide") {
            hospital.slide(static_cast<int>(std::clamp<std::int64_t>(*command->number, 0, 100)));
        } else if (word == "cancel") {
            break;
        } else if (!hospital.okEnabled()) {
            refuse("OK is disabled");
        } else {
            end(109, 1);
            return true;
        }
    }
    end(109, 2);
    return false;
}

} // namespace zarvok::sim
