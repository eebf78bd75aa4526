#include "scores/GameOver.h"
#include "scores/HighScores.h"
#include "scores/HighScoresPresenter.h"
#include "scores/NamePresenter.h"
#include "scores/Scrambler.h"
#include "support/FakePorts.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace zarvok::test {

namespace {

constexpr std::int32_t int32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t int32Min = std::numeric_limits<std::int32_t>::min();

class RecordingNameView : public NameView {
public:
    void setNameText(std::string_view text) override { calls.push_back("text " + std::string(text)); }
    void enableOk(bool enabled) override { calls.push_back(enabled ? "ok on" : "ok off"); }
    std::vector<std::string> calls;
};

class RecordingScoresView : public HighScoresView {
public:
    void addRow(const HighScoreRow& row) override
    {
        calls.push_back("row " + row.number + " " + row.score + " " + row.name + " " + row.rank + " " + row.days);
    }
    void selectRow(int place) override { calls.push_back("select " + std::to_string(place)); }
    void enableCode(bool enabled) override { calls.push_back(enabled ? "code on" : "code off"); }
    void setCode(std::string_view code) override { calls.push_back("code " + std::string(code)); }
    void copyToClipboard(std::string_view text) override { calls.push_back("clipboard " + std::string(text)); }
    std::vector<std::string> calls;
};

// A game at its end, with a table in the fake settings key. The name dialog
// answers with `typedName`; both dialogs leave a line among the port's lines.
struct EndOfGame : GameFixture {
    EndOfGame()
    {
        ports.onName = [this](NamePresenter& name) {
            ports.lines.push_back("name dialog, default " + name.defaultName());
            name.textChanged(typedName);
            name.accept();
        };
        ports.onHighScores = [this](HighScoresPresenter& scores) {
            RecordingScoresView view;
            scores.open(view);
            ports.lines.push_back("scores dialog, selected " + std::to_string(scores.selection().value_or(-1)));
        };
        finishWith(1000, 0, 0);
    }

    void finishWith(std::int32_t cash, std::int32_t bank, std::int32_t debt)
    {
        game.state.inProgress = true;
        game.state.cash = cash;
        game.state.bank = bank;
        game.loans[sharkCount - 1].debt = debt;
        game.state.lastDay = 30;
        game.state.day = 31;
        game.state.rank = 2;
        game.state.health = 40;
    }

    // Stores the scores at places 0, 1, ... as entries named after their place.
    void storeScores(const std::vector<std::int32_t>& scores)
    {
        for (std::size_t place = 0; place < scores.size(); ++place)
            store(static_cast<int>(place), recordText(scores[place], "p" + std::to_string(place), "dealer", 30));
    }

    void store(int place, const std::string& record)
    {
        ports.settings[placeValueName(place)] = scramble(record, tableRandom);
    }

    std::string storedText(int place) const { return unscramble(ports.settings.at(placeValueName(place))); }

    std::vector<std::int32_t> storedScores() const
    {
        std::vector<std::int32_t> scores;
        for (int place = 0; ports.settings.contains(placeValueName(place)); ++place)
            scores.push_back(parseRecord(storedText(place))->score);
        return scores;
    }

    bool nameAsked() const { return !ports.linesStartingWith("name dialog").empty(); }

    std::string typedName = "Bob";
    Random tableRandom{2024};
};

std::vector<std::int32_t> descending(std::int32_t from, std::int32_t to)
{
    std::vector<std::int32_t> scores;
    for (std::int32_t score = from; score >= to; --score)
        scores.push_back(score);
    return scores;
}

} // namespace

TEST(HighScoreRecord, ParsesFromTheRight)
{
    struct Case {
        std::string text;
        std::optional<HighScoreRecord> record;
    };
    const Case cases[] = {
        {"1234,Bob,dealer,30", HighScoreRecord{1234, "Bob", "dealer", "30"}},
        {"0,no name,small-time operator,11", HighScoreRecord{0, "no name", "small-time operator", "11"}},
        // Stray commas can only land in the score, which reads up to them.
        {"12,34,Bob,dealer,30", HighScoreRecord{12, "Bob", "dealer", "30"}},
        {",,,", HighScoreRecord{0, "", "", ""}},
        {"99999999999,n,r,d", HighScoreRecord{int32Max, "n", "r", "d"}},
        {"1,Bob,dealer", std::nullopt},
        {",,", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseRecord(c.text), c.record) << c.text;
}

TEST(HighScoreRecord, TextRoundTripsThroughParse)
{
    const std::string text = recordText(2147483647, "J\xE9r\xF4me", "zarvok", 45);
    EXPECT_EQ(text, "2147483647,J\xE9r\xF4me,zarvok,45");
    EXPECT_EQ(parseRecord(text), (HighScoreRecord{2147483647, "J\xE9r\xF4me", "zarvok", "45"}));
}

TEST(HighScoreRecord, NameRule)
{
    const struct {
        std::string name;
        bool accepted;
    } cases[] = {
        {"", false},
        {"x", true},
        {std::string(63, 'a'), true},
        {std::string(64, 'a'), false},
        {"a,b", false},
        {",", false},
        {"J\xE9r\xF4me", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isAcceptableName(c.name), c.accepted) << "\"" << c.name << "\"";
}

TEST(HighScoreRecord, FinalScoreIsCashPlusBankMinusDebtWithoutWrapping)
{
    const struct {
        std::int32_t cash, bank, debt, score;
    } cases[] = {
        {100, 200, 400, -100},
        {2000, 0, 1000, 1000},
        {int32Max, int32Max, 0, int32Max},
        {int32Min, 0, int32Max, int32Min},
    };
    for (const auto& c : cases) {
        EndOfGame end;
        end.finishWith(c.cash, c.bank, c.debt);
        end.game.goods[0].held = 50;
        EXPECT_EQ(finalScore(end.game), c.score) << c.cash << " + " << c.bank << " - " << c.debt;
    }
}

TEST(HighScoreTable, ScorePlacesAndMovesTheTableDown)
{
    const struct {
        const char* what;
        std::vector<std::int32_t> before;
        std::int32_t score;
        std::optional<int> place;
        std::vector<std::int32_t> after;
    } cases[] = {
        {"empty table", {}, 500, 0, {500}},
        {"zero at the end", {300, 200}, 0, 2, {300, 200, 0}},
        {"equal goes below", {300, 200}, 200, 2, {300, 200, 200}},
        {"new best", {300, 200}, 301, 0, {301, 300, 200}},
        {"between", {300, 200}, 250, 1, {300, 250, 200}},
        {"full table, equal to the last", descending(149, 100), 100, std::nullopt, descending(149, 100)},
    };
    for (const auto& c : cases) {
        EndOfGame end;
        end.storeScores(c.before);
        end.finishWith(c.score, 0, 0);
        EXPECT_EQ(recordHighScore(end.game), c.place) << c.what;
        EXPECT_EQ(end.storedScores(), c.after) << c.what;
        EXPECT_EQ(end.nameAsked(), c.place.has_value()) << c.what;
        EXPECT_EQ(!end.ports.linesStartingWith("sound 206").empty(), c.place == 0) << c.what;
    }
}

TEST(HighScoreTable, FullTableDropsItsLastEntry)
{
    EndOfGame end;
    end.storeScores(descending(149, 100));
    const std::string oldNinth = end.ports.settings.at("hs9");
    end.finishWith(101, 0, 0);

    EXPECT_EQ(recordHighScore(end.game), 49);
    EXPECT_EQ(end.storedText(49), "101,Bob,dealer,30");
    EXPECT_EQ(end.storedText(48), "101,p48,dealer,30");
    EXPECT_EQ(end.ports.settings.at("hs9"), oldNinth);
    EXPECT_FALSE(end.ports.settings.contains("hs50"));

    // Bob's 101 came last, so it is the one that drops out.
    end.finishWith(150, 0, 0);
    EXPECT_EQ(recordHighScore(end.game), 0);
    EXPECT_EQ(end.storedScores(), descending(150, 101));
    EXPECT_EQ(end.storedText(49), "101,p48,dealer,30");
    EXPECT_FALSE(end.ports.settings.contains("hs50"));
}

TEST(HighScoreTable, MovedEntriesKeepTheirCodes)
{
    EndOfGame end;
    end.storeScores({300, 200});
    const std::string first = end.ports.settings.at("hs0");
    const std::string second = end.ports.settings.at("hs1");
    end.finishWith(250, 0, 0);

    EXPECT_EQ(recordHighScore(end.game), 1);
    EXPECT_EQ(end.ports.settings.at("hs0"), first);
    EXPECT_EQ(end.ports.settings.at("hs2"), second);
}

TEST(HighScoreTable, RecordHoldsNameRankTitleAndDaysCompleted)
{
    const struct {
        std::int32_t day;
        const char* record;
    } cases[] = {
        {31, "1000,Bob,dealer,30"}, // ran its course to lastDay 30
        {12, "1000,Bob,dealer,11"}, // killed during the advance to day 12
    };
    for (const auto& c : cases) {
        EndOfGame end;
        end.game.state.day = c.day;
        EXPECT_EQ(recordHighScore(end.game), 0);
        EXPECT_EQ(end.storedText(0), c.record);
        EXPECT_EQ(end.ports.settings.at("hsname"), "Bob");
    }
}

TEST(HighScoreTable, NameDialogOffersTheLastNameOrNoName)
{
    EndOfGame first;
    recordHighScore(first.game);
    EXPECT_EQ(first.ports.linesStartingWith("name dialog"), (std::vector<std::string>{"name dialog, default no name"}));

    EndOfGame later;
    later.ports.settings["hsname"] = "Alice";
    recordHighScore(later.game);
    EXPECT_EQ(later.ports.linesStartingWith("name dialog"), (std::vector<std::string>{"name dialog, default Alice"}));
    EXPECT_EQ(later.ports.settings.at("hsname"), "Bob");
}

TEST(HighScoreTable, NothingRecordedBelowZeroOrWithoutTheKey)
{
    EndOfGame negative;
    negative.finishWith(100, 200, 400);
    EXPECT_EQ(recordHighScore(negative.game), std::nullopt);

    EndOfGame noKey;
    noKey.ports.keyPresent = false;
    EXPECT_EQ(recordHighScore(noKey.game), std::nullopt);

    for (const EndOfGame* end : {&negative, &noKey}) {
        EXPECT_FALSE(end->nameAsked());
        EXPECT_TRUE(end->ports.settings.empty());
        EXPECT_TRUE(end->ports.lines.empty());
    }
}

// An entry that does not read as a record counts as an empty place: a new
// score takes it over instead of pushing it down.
TEST(HighScoreTable, UnreadableEntryIsTakenOverLikeAMissingOne)
{
    EndOfGame end;
    end.storeScores({300, 999, 100});
    end.ports.settings["hs1"] = "garbage";
    const std::string third = end.ports.settings.at("hs2");
    end.finishWith(50, 0, 0);

    EXPECT_EQ(recordHighScore(end.game), 1);
    EXPECT_EQ(end.storedText(1), "50,Bob,dealer,30");
    EXPECT_EQ(end.ports.settings.at("hs2"), third);
    EXPECT_FALSE(end.ports.settings.contains("hs3"));
}

TEST(NameDialog, OpeningFillsTheDefaultAndOkFollowsTheText)
{
    NamePresenter presenter("Alice");
    RecordingNameView view;
    presenter.open(view);
    for (const char* text : {"", "x", "a,b"})
        presenter.textChanged(text);
    presenter.textChanged(std::string(64, 'a'));
    presenter.textChanged(std::string(63, 'a'));

    EXPECT_EQ(view.calls,
              (std::vector<std::string>{"text Alice", "ok on", "ok off", "ok on", "ok off", "ok off", "ok on"}));
    EXPECT_FALSE(presenter.okEnabledFor("a,"));
    EXPECT_TRUE(presenter.okEnabledFor("Carol"));
}

TEST(NameDialog, OkTakesTheTextOnlyWhileEnabled)
{
    NamePresenter presenter("Alice");
    RecordingNameView view;
    presenter.open(view);

    presenter.textChanged("x,y");
    EXPECT_FALSE(presenter.accept());
    EXPECT_EQ(presenter.name(), "Alice");

    presenter.textChanged("Carol");
    EXPECT_TRUE(presenter.accept());
    EXPECT_EQ(presenter.name(), "Carol");
}

TEST(NameDialog, CloseRequestTakesTheTextOrFallsBack)
{
    const struct {
        std::string defaultName;
        std::string typed;
        std::string name;
    } cases[] = {
        {"Alice", "Carol", "Carol"},
        {"Alice", "", "Alice"},
        {"Alice", "a,b", "Alice"},
        {"Alice", std::string(64, 'c'), "Alice"},
        {"x,y", "", "no name"}, // a default edited into the key
        {"", "", "no name"},
    };
    for (const auto& c : cases) {
        NamePresenter presenter(c.defaultName);
        RecordingNameView view;
        presenter.open(view);
        presenter.textChanged(c.typed);
        presenter.closeRequested();
        EXPECT_EQ(presenter.name(), c.name) << "default \"" << c.defaultName << "\", typed \"" << c.typed << "\"";
    }
}

TEST(HighScoresDialog, OpensWithTheHighlightedRowAndItsCode)
{
    EndOfGame end;
    end.store(0, "1234567,Alice,zarvok,45");
    end.store(1, "-20,Bob,dealer,11");
    end.store(2, "0,Carol,wannabe,30");
    const std::string code0 = end.ports.settings.at("hs0");
    const std::string code2 = end.ports.settings.at("hs2");

    HighScoresPresenter fromButton(readHighScores(end.ports), 0);
    RecordingScoresView view;
    fromButton.open(view);
    EXPECT_EQ(view.calls, (std::vector<std::string>{
                              "row 1 1,234,567 Alice zarvok 45",
                              "row 2 -20 Bob dealer 11",
                              "row 3 0 Carol wannabe 30",
                              "select 0",
                              "code on",
                              "code " + code0,
                          }));

    HighScoresPresenter afterGame(readHighScores(end.ports), 2);
    RecordingScoresView second;
    afterGame.open(second);
    EXPECT_EQ(second.calls.back(), "code " + code2);
    EXPECT_EQ(afterGame.selection(), 2);
}

TEST(HighScoresDialog, SelectionDrivesTheCodeBoxAndTheClipboard)
{
    EndOfGame end;
    end.storeScores({300, 200});
    const std::string code0 = end.ports.settings.at("hs0");
    const std::string code1 = end.ports.settings.at("hs1");
    HighScoresPresenter presenter(readHighScores(end.ports), 0);
    RecordingScoresView view;
    presenter.open(view);
    view.calls.clear();

    presenter.selectionChanged(1);
    presenter.selectionChanged(1);
    presenter.copyCode();
    presenter.selectionChanged(std::nullopt);
    presenter.copyCode();

    EXPECT_EQ(view.calls, (std::vector<std::string>{
                              "code on",
                              "code " + code1,
                              "clipboard " + code1,
                              "code off",
                              "clipboard " + code1,
                          }));
    EXPECT_NE(code0, code1);
}

TEST(HighScoresDialog, HighlightWithoutARowSelectsNothing)
{
    EndOfGame end;
    end.storeScores({300});
    HighScoresPresenter presenter(readHighScores(end.ports), 4);
    RecordingScoresView view;
    presenter.open(view);

    EXPECT_EQ(view.calls, (std::vector<std::string>{"row 1 300 p0 dealer 30", "code off"}));
    EXPECT_EQ(presenter.selection(), std::nullopt);
    presenter.copyCode();
    EXPECT_EQ(view.calls.back(), "clipboard ");
}

TEST(HighScoresDialog, MissingAndUnreadablePlacesHaveNoRow)
{
    EndOfGame end;
    end.store(0, "300,Alice,dealer,30");
    end.store(2, "100,Carol,dealer,30");
    end.ports.settings["hs3"] = "ABCABC";
    end.store(4, "50,Dave,dealer,30");
    HighScoresPresenter presenter(readHighScores(end.ports), 0);

    std::vector<std::string> numbers;
    for (const HighScoreRow& row : presenter.rows())
        numbers.push_back(row.number);
    EXPECT_EQ(numbers, (std::vector<std::string>{"1", "3", "5"}));
    EXPECT_TRUE(presenter.hasRow(2));
    EXPECT_FALSE(presenter.hasRow(1));
    EXPECT_FALSE(presenter.hasRow(3));

    end.ports.keyPresent = false;
    EXPECT_TRUE(readHighScores(end.ports).empty());
}

TEST(GameOver, LivingPlayerGetsThePinkBoldScoreLine)
{
    EndOfGame end;
    end.ports.keyPresent = false;
    endGame(end.game);

    EXPECT_FALSE(end.game.state.inProgress);
    EXPECT_EQ(end.ports.controls.newGameLabel, "&New Game");
    EXPECT_FALSE(end.ports.controls.tomorrow);
    EXPECT_EQ(end.ports.lines, (std::vector<std::string>{
                                   "log 255,0,128+bold That's it, the game is over! You have a final score of 1,000",
                               }));
}

TEST(GameOver, DeathLineUsesUpTheFormatOfTheScoreLine)
{
    EndOfGame end;
    end.finishWith(100, 200, 400);
    end.game.state.health = 0;
    endGame(end.game);

    EXPECT_EQ(end.ports.lines, (std::vector<std::string>{
                                   "log 255,0,0+bold YOU WERE KILLED!",
                                   "sound 205",
                                   "log auto That's it, the game is over! You have a final score of -100",
                               }));
}

TEST(GameOver, PlacedScoreAsksTheNameThenShowsItsEntry)
{
    EndOfGame end;
    end.storeScores({5000, 2000, 500});
    end.finishWith(1000, 1500, 0);
    endGame(end.game);

    EXPECT_EQ(end.ports.lines, (std::vector<std::string>{
                                   "log 255,0,128+bold That's it, the game is over! You have a final score of 2,500",
                                   "name dialog, default no name",
                                   "scores dialog, selected 1",
                               }));
    EXPECT_EQ(end.storedScores(), (std::vector<std::int32_t>{5000, 2500, 2000, 500}));
}

TEST(GameOver, NewBestPlaysItsSoundBeforeTheNameIsAsked)
{
    EndOfGame end;
    end.game.state.health = -5;
    endGame(end.game);

    EXPECT_EQ(end.ports.lines, (std::vector<std::string>{
                                   "log 255,0,0+bold YOU WERE KILLED!",
                                   "sound 205",
                                   "log auto That's it, the game is over! You have a final score of 1,000",
                                   "sound 206",
                                   "name dialog, default no name",
                                   "scores dialog, selected 0",
                               }));
}

} // namespace zarvok::test
