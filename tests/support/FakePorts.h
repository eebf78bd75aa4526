/*
 * Stands in for the screen, chart, sound, boxes, dialogs and settings of a game, so that rules can
 * be tested without windows. Calls arrive through six interfaces on one object: some append a line
 * to `lines`, others keep the latest state in public fields that a test reads afterwards. Dialogs
 * go to handlers, and an empty handler means a fixed, harmless answer. `GameFixture` joins such an
 * object to a `Game`.
 */
#pragma once

#include "combat/Encounter.h"
#include "ports/ChartPort.h"
#include "ports/DialogPort.h"
#include "ports/MainView.h"
#include "ports/MessageBoxPort.h"
#include "ports/SettingsStore.h"
#include "ports/SoundPort.h"
#include "rules/Game.h"
#include "rules/InfoLog.h"
#include "trading/LoanVisit.h"

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace zarvok::test {

// Every port of a game in memory. What the game says and plays is recorded as
// lines ("log 255,0,0+bold ...", "sound 201", "chart add 0 1990", ...);
// dialogs and boxes are answered by handlers that a test sets.
class FakePorts : public MainView,
                  public ChartPort,
                  public SoundPort,
                  public MessageBoxPort,
                  public DialogPort,
                  public SettingsStore {
public:
    // Holds a reference to the owner's list, so log text and sounds stand in the order in which
    // they happened. For the same reason a `FakePorts` should not be copied: the copy's log would
    // go on writing into the original's list.
    class Log : public FormattedLog {
    public:
        Log(std::vector<std::string>& lines, std::string prefix) : lines_(lines), prefix_(std::move(prefix)) {}
        void loadRtf(Document document) override
        {
            lines_.push_back(prefix_ + "-rtf " + std::to_string(resourceOf(document)));
        }

    protected:
        void cleared() override { lines_.push_back(prefix_ + "-clear"); }
        void appended(const TypingFormat& format, std::string_view text) override
        {
            lines_.push_back(prefix_ + " " + styleText(format) + " " + std::string(text));
        }

    private:
        std::vector<std::string>& lines_;
        std::string prefix_;
    };

    // The same object fills all six places, each seen through a different interface, so it has to
    // outlive the game that uses it.
    Ports ports() { return {*this, *this, *this, *this, *this, *this}; }

    // Lines recorded since the last call, and forget them.
    std::vector<std::string> take() { return std::exchange(lines, {}); }

    // Only the lines that start with `prefix`.
    std::vector<std::string> linesStartingWith(std::string_view prefix) const
    {
        std::vector<std::string> found;
        // Searching backwards from position 0 can match only at the start of a line. The prefix
        // "sound" finds "sound-wait 201" as well as "sound 201"; "sound " with a space finds only
        // the second.
        for (const auto& line : lines)
            if (line.rfind(prefix, 0) == 0)
                found.push_back(line);
        return found;
    }

    // MainView
    LogPort& log() override { return mainLog; }
    void showControls(const MainControls& shown) override { controls = shown; }
    // Counts each call, even one that brings the same values again, so a test can tell a refresh
    // from none.
    void showStatus(const StatusPanel& shown) override { status = shown; ++statusRefreshes; }
    void marketCleared() override { market.clear(); }
    void marketFilled() override {}
    void marketAppended(const ListRow& row) override { market.push_back(row); }
    // A row for a good that is not listed changes nothing; only `marketAppended` makes the list
    // longer.
    void marketUpdated(const ListRow& row) override { replace(market, row); }
    void holdingsCleared() override { holdings.clear(); }
    void holdingsAppended(const ListRow& row) override { holdings.push_back(row); }
    void holdingsUpdated(const ListRow& row) override { replace(holdings, row); }
    void holdingsRemoved(int good) override
    {
        std::erase_if(holdings, [good](const ListRow& row) { return row.good == good; });
    }
    // The selection is stored before the handler runs, so a handler that reads the fields sees the
    // new one. An empty `good` clears the selection of that list.
    void showSelection(MainList list, std::optional<int> good) override
    {
        (list == MainList::Market ? marketSelection : holdingsSelection) = good;
        if (onShowSelection)
            onShowSelection(list, good);
    }

    // ChartPort
    void setSize(int series, int points) override { chart("size " + std::to_string(series) + " " + std::to_string(points)); }
    void addValue(int series, std::int32_t value) override
    {
        chart("add " + std::to_string(series) + " " + std::to_string(value));
    }
    void clear(int series) override { chart("clear " + std::to_string(series)); }
    void setName(int series, std::string_view name) override { chart("name " + std::to_string(series) + " " + std::string(name)); }
    void select(int series) override { chart("select " + std::to_string(series)); }
    void markLast(int series, int mark) override { chart("mark " + std::to_string(series) + " " + std::to_string(mark)); }
    void setRange(int series, const ChartRange& range) override
    {
        chart("range " + std::to_string(series) + " " + std::to_string(range.low) + " " + std::to_string(range.high) +
              " " + std::to_string(range.showAverage));
    }

    // SoundPort
    void play(Sound sound) override { lines.push_back("sound " + std::to_string(resourceOf(sound))); }
    void playAndWait(Sound sound) override { lines.push_back("sound-wait " + std::to_string(resourceOf(sound))); }

    // MessageBoxPort
    BoxAnswer show(std::string_view text, BoxButtons buttons, BoxIcon) override
    {
        // The text is recorded before the handler is asked, so a box leaves its line whatever the
        // answer. Without a handler a yes/no question gets No and other boxes get Ok.
        lines.push_back("box " + std::string(text));
        if (onBox)
            return onBox(text);
        return buttons == BoxButtons::YesNo ? BoxAnswer::No : BoxAnswer::Ok;
    }

    // DialogPort
    bool runQuantityPrompt(QuantityPromptPresenter& prompt) override { return onQuantity && onQuantity(prompt); }
    VisitEnd runVisit(VisitPresenter& visit) override { return onVisit ? onVisit(visit) : VisitEnd::Closed; }
    FightOutcome runFight(FightPresenter& fight) override { return onFight ? onFight(fight) : FightOutcome::Closed; }
    void runName(NamePresenter& name) override
    {
        if (onName)
            onName(name);
    }
    void runHighScores(HighScoresPresenter& scores) override
    {
        if (onHighScores)
            onHighScores(scores);
    }
    void runFinances(FinancesPresenter& finances) override
    {
        if (onFinances)
            onFinances(finances);
    }
    bool runShop(ShopPresenter& shop) override { return onShop && onShop(shop); }
    bool runHospital(HospitalPresenter& hospital) override { return onHospital && onHospital(hospital); }

    // SettingsStore. Values carry a type as in the registry, so that a test can
    // store what a hand-edited key holds; every string type reads as text.
    enum class ValueType { String, ExpandString, MultiString, Number };
    // The type defaults to text, so a test can store a string with just {bytes} and has to name
    // the type only for the other kinds.
    struct StoredValue {
        std::string bytes;
        ValueType type = ValueType::String;
        friend bool operator==(const StoredValue&, const StoredValue&) = default;
    };
    bool isOpen() const override { return keyPresent; }
    // A number counts as present here although `read` returns nothing for it, so a caller can meet
    // a value that exists but cannot be read as text.
    bool has(std::string_view name) const override { return keyPresent && settings.contains(std::string(name)); }
    std::optional<std::string> read(std::string_view name) const override
    {
        const auto value = settings.find(std::string(name));
        if (!keyPresent || value == settings.end() || value->second.type == ValueType::Number)
            return std::nullopt;
        return value->second.bytes;
    }
    // Without a key the value is dropped without a sign. With one, the result is plain text even
    // if the old value had another type.
    void write(std::string_view name, std::string_view value) override
    {
        if (keyPresent)
            settings[std::string(name)] = {std::string(value)};
    }
    // Copies the value with its type and leaves `from` in place. If `from` is missing, `to` is
    // erased, so a gap is carried along too: moving an absent place 3 to place 4 leaves place 4
    // absent, not with its old record.
    void move(std::string_view from, std::string_view to) override
    {
        if (!keyPresent)
            return;
        if (const auto value = settings.find(std::string(from)); value != settings.end())
            settings[std::string(to)] = value->second;
        else
            settings.erase(std::string(to));
    }

    std::vector<std::string> lines;
    Log mainLog{lines, "log"};
    // Chart calls are dropped unless a test turns this on, which keeps them out of exact
    // comparisons of `lines`.
    bool recordChart = false;
    MainControls controls;
    StatusPanel status;
    int statusRefreshes = 0;
    std::vector<ListRow> market;
    std::vector<ListRow> holdings;
    std::optional<int> marketSelection;
    std::optional<int> holdingsSelection;
    // False hides the stored values from the port without deleting them; they are back when it is
    // true again.
    bool keyPresent = true;
    std::map<std::string, StoredValue> settings;

    // The handlers may be set or replaced at any time before the call they answer, as they are
    // looked up when it comes.
    std::function<void(MainList, std::optional<int>)> onShowSelection;
    std::function<BoxAnswer(std::string_view)> onBox;
    std::function<bool(QuantityPromptPresenter&)> onQuantity;
    std::function<VisitEnd(VisitPresenter&)> onVisit;
    std::function<FightOutcome(FightPresenter&)> onFight;
    std::function<void(NamePresenter&)> onName;
    std::function<void(HighScoresPresenter&)> onHighScores;
    std::function<void(FinancesPresenter&)> onFinances;
    std::function<bool(ShopPresenter&)> onShop;
    std::function<bool(HospitalPresenter&)> onHospital;

private:
    void chart(std::string text)
    {
        if (recordChart)
            lines.push_back("chart " + text);
    }
    // Rows are matched by their good, not by position, so the order of the list stays as it was.
    static void replace(std::vector<ListRow>& rows, const ListRow& row)
    {
        for (auto& existing : rows)
            if (existing.good == row.good)
                existing = row;
    }
};

// A game wired to fake ports, seeded as a test asks.
struct GameFixture {
    FakePorts ports;
    Game game{ports.ports()};
};

} // namespace zarvok::test
