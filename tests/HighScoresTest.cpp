/*
 * Tests the end of a game from the score to the dialogs: the record's text and code, the table in
 * the settings, the name and high score presenters, and endGame, which joins them. The fixtures
 * come first. EndOfGame holds a finished game and answers its dialogs, and TamperedTable adds odd
 * stored values to it. Fakes and recording views turn each effect into a line of text, so a test
 * prepares state, makes one call and compares lists in order. Stored codes are checked as bytes
 * where they must not change and as unscrambled text where they are new.
 */
#include "scores/GameOver.h"
#include "scores/HighScores.h"
#include "scores/HighScoresPresenter.h"
#include "scores/NamePresenter.h"
#include "scores/Scrambler.h"
#include "support/FakePorts.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>
#include <vector>

namespace zarvok::test {

namespace {

// The limits at which scores must stop instead of wrapping.
constexpr std::int32_t int32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t int32Min = std::numeric_limits<std::int32_t>::min();

// Writes down each call of the name presenter as text, so one comparison covers both the calls and
// their order. The presenter goes on calling the view after open(), so the view must outlive its
// use.
class RecordingNameView : public NameView {
public:
    void setNameText(std::string_view text) override { calls.push_back("text " + std::string(text)); }
    void enableOk(bool enabled) override { calls.push_back(enabled ? "ok on" : "ok off"); }
    std::vector<std::string> calls;
};

// Does the same for the scores dialog. Empty fields still leave their separating spaces, so a row
// with only a number reads as the number followed by four spaces.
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
    // The callbacks capture this, so a fixture must stay where it was built: a copy would keep
    // answering with the first one's name and lines.
    EndOfGame()
    {
        // The line is written before the name is typed, which lets a test see whether a sound came
        // before or after the dialog.
        ports.onName = [this](NamePresenter& name) {
            ports.lines.push_back("name dialog, default " + name.defaultName());
            // typedName is read when the dialog opens, so a test may change it up to then. It has
            // to be an acceptable name, or accept() refuses it and the default stays.
            name.textChanged(typedName);
            name.accept();
        };
        // Opens the presenter on a view of its own and logs only the selection, with -1 when no
        // row is selected.
        ports.onHighScores = [this](HighScoresPresenter& scores) {
            RecordingScoresView view;
            scores.open(view);
            ports.lines.push_back("scores dialog, selected " + std::to_string(scores.selection().value_or(-1)));
        };
        // Every fixture thus starts as a living player with a score of 1,000 unless the test says
        // otherwise.
        finishWith(1000, 0, 0);
    }

    // Sets every part of the state that the score and the record depend on. It also resets day,
    // rank and health, so a test that wants other values for those must set them after this call.
    void finishWith(std::int32_t cash, std::int32_t bank, std::int32_t debt)
    {
        game.state.inProgress = true;
        game.state.cash = cash;
        game.state.bank = bank;
        // The debt goes to the last loan, so a score that left that loan out would be caught.
        game.loans[sharkCount - 1].debt = debt;
        game.state.lastDay = 30;
        // One day past lastDay, so that 30 days count as completed. Rank 2 is the title "dealer"
        // in the records.
        game.state.day = 31;
        game.state.rank = 2;
        game.state.health = 40;
    }

    // Stores the scores at places 0, 1, ... as entries named after their place.
    void storeScores(const std::vector<std::int32_t>& scores)
    {
        // The scores are stored in the order given, so the caller passes them highest first. The
        // name keeps the original place, which later tells entries with equal scores apart: p48 is
        // still p48 after a move.
        for (std::size_t place = 0; place < scores.size(); ++place)
            store(static_cast<int>(place), recordText(scores[place], "p" + std::to_string(place), "dealer", 30));
    }

    void store(int place, const std::string& record)
    {
        // Goes straight into the settings without recordHighScore, so a test can also store
        // entries that the game would refuse, such as a negative score.
        ports.settings[placeValueName(place)] = {scramble(record, tableRandom)};
    }

    // The raw stored bytes, for tests that an entry was moved untouched. A missing place makes
    // at() throw.
    std::string code(int place) const { return ports.settings.at(placeValueName(place)).bytes; }
    std::string storedText(int place) const { return unscramble(code(place)); }

    std::vector<std::int32_t> storedScores() const
    {
        // Stops at the first gap and takes every value up to it as a readable record, because the
        // parse result is used without a check. Tables with unreadable values are compared through
        // labels() instead.
        std::vector<std::int32_t> scores;
        for (int place = 0; ports.settings.contains(placeValueName(place)); ++place)
            scores.push_back(parseRecord(storedText(place))->score);
        return scores;
    }

    // Relies on the line that the name callback writes.
    bool nameAsked() const { return !ports.linesStartingWith("name dialog").empty(); }

    // The name that the expected records in the tests carry.
    std::string typedName = "Bob";
    // A fixed seed, so that the stored codes are the same on each run.
    Random tableRandom{2024};
};

using ValueType = FakePorts::ValueType;
using StoredValue = FakePorts::StoredValue;

// A key edited by hand, its values named by labels: a score ("900") is a
// plain string entry, "expand" and "multi" ones are entries in the other
// string types, "dword" a number, "garbage" text that does not unscramble
// into a record, and "long" a 60,000-character code whose record would score 1
// if it were read. "" is a missing place, "new" the entry the game writes.
struct TamperedTable : EndOfGame {
    TamperedTable()
    {
        // Makes a readable entry in the chosen value type, which lets the tests separate what a
        // value says from how it is stored.
        const auto entry = [this](std::int32_t score, const std::string& name, ValueType type) {
            return StoredValue{scramble(recordText(score, name, "dealer", 30), tableRandom), type};
        };
        // The numbers double as labels, and names such as "p900" keep these entries distinct from
        // the new one, which is Bob's.
        for (const std::int32_t score : {500000, 900, 300, 100, 50, 2})
            values[std::to_string(score)] = entry(score, "p" + std::to_string(score), ValueType::String);
        values["900 expand"] = entry(900, "x", ValueType::ExpandString);
        values["700 multi"] = entry(700, "y", ValueType::MultiString);
        // Built with a length of 4, since the constructor for C strings would stop at the first
        // zero byte and store one byte.
        values["dword"] = {std::string("\x07\0\0\0", 4), ValueType::Number};
        values["garbage"] = {"garbage"};
        // The middle field is sized so that the record has 2 + 19988 + 10 = 20,000 characters. The
        // three-field tail keeps it parseable, so only its length can make it unreadable.
        values["long"] = {scramble("1," + std::string(19988, 'z') + ",dealer,30", tableRandom)};
    }

    void storeLabels(const std::vector<std::string>& labels)
    {
        // The label's position is its place: {"900", "", "50"} writes places 0 and 2 and leaves
        // place 1 missing.
        for (std::size_t place = 0; place < labels.size(); ++place)
            if (!labels[place].empty())
                ports.settings[placeValueName(static_cast<int>(place))] = values.at(labels[place]);
    }

    // The label of every place up to the last one present; "?" for a value
    // that is none of them.
    std::vector<std::string> labels() const
    {
        std::vector<std::string> found;
        // Includes the place just past the end. A full table that grew instead of dropping its
        // last entry would give 51 labels and fail the comparison.
        for (int place = 0; place <= highScorePlaces; ++place) {
            const auto stored = ports.settings.find(placeValueName(place));
            if (stored == ports.settings.end()) {
                // A gap is kept as "" so that the labels after it stay at the right positions.
                found.emplace_back();
                continue;
            }
            found.push_back(labelOf(stored->second));
        }
        // Without this, a table of three entries would come back with a long tail of empty labels.
        while (!found.empty() && found.back().empty())
            found.pop_back();
        return found;
    }

    std::string labelOf(const StoredValue& value) const
    {
        // Builds the record that the game should have written: its score, the typed name, and the
        // rank and days set by finishWith.
        const std::string newRecord = recordText(finalScore(game), typedName, "dealer", 30);
        // Tested before the known values, and by text, because the bytes of a freshly scrambled
        // code are not known beforehand. The type counts as well: the game writes its entry as a
        // plain string.
        if (value.type == ValueType::String && unscramble(value.bytes) == newRecord)
            return "new";
        // Compares the whole stored value, so a number rewritten as a string, or a code scrambled
        // again, matches no label.
        for (const auto& [label, known] : values)
            if (known == value)
                return label;
        return "?";
    }

    // Holds the exact values that storeLabels copies into the settings, so labelOf can look for
    // the same bytes later.
    std::map<std::string, StoredValue> values;
};

// Joins pieces of a table in order, as in one "900", 47 times "garbage" and two more labels, which
// make the 50 places of a full table.
std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> parts)
{
    std::vector<std::string> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Counts down by one and includes both ends, so descending(150, 101) is a full table of 50. A
// start below the end gives an empty list.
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
    // Because the split works from the right, "12,34,Bob,dealer,30" leaves "12,34" as the score,
    // and reading it stops at the comma with 12. Empty fields are allowed, missing ones are not.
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
    // The largest score and a name with bytes above 127 show that neither is changed on the way.
    // Days go in as a number and come back as text.
    const std::string text = recordText(2147483647, "J\xE9r\xF4me", "zarvok", 45);
    EXPECT_EQ(text, "2147483647,J\xE9r\xF4me,zarvok,45");
    EXPECT_EQ(parseRecord(text), (HighScoreRecord{2147483647, "J\xE9r\xF4me", "zarvok", "45"}));
}

// The longest record: "-2147483648", a 63-character name, "small-time
// operator", 55 days (30 and five promotions' 5) and three commas make
// 11 + 63 + 19 + 2 + 3 = 98 characters, so the longest code is 294.
TEST(HighScoreRecord, ACodeLongerThanTheGameWritesDoesNotRead)
{
    // Three code characters for each of the 98 characters of the longest record.
    EXPECT_EQ(longestCode, 294u);
    Random random{7};
    const std::string longest =
        scramble(recordText(int32Min, std::string(63, 'n'), "small-time operator", 55), random);
    // An assertion that ends the test, since the next checks mean nothing if the code is not
    // exactly at the limit.
    ASSERT_EQ(longest.size(), 294u);
    EXPECT_EQ(readRecord(longest), (HighScoreRecord{int32Min, std::string(63, 'n'), "small-time operator", "55"}));
    // 295 characters: the limit is checked on the whole code, so a good code with one more
    // character is refused and not cut down.
    EXPECT_EQ(readRecord(longest + "A"), std::nullopt);
    // 99 characters that would read as a record.
    const std::string tooLong = recordText(5, std::string(74, 'n'), "small-time operator", 55);
    // One character more than the longest record makes a 297-character code. The text itself would
    // parse, so the refusal must come from the length.
    EXPECT_EQ(readRecord(scramble(tooLong, random)), std::nullopt);
    // Length is not the only test: this code is short, but its text lacks a field.
    EXPECT_EQ(readRecord(scramble("1,Bob,dealer", random)), std::nullopt);
}

TEST(HighScoreRecord, NameRule)
{
    // 63 and 64 characters mark the two sides of the length limit. A comma is refused wherever it
    // stands, because the record is split at commas.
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
    // The last two cases leave the 32-bit range in each direction: 2147483647 + 2147483647 must
    // stay at the upper limit, and -2147483648 - 2147483647 at the lower.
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
        // With stock in hand, a score that counted goods would differ from the expected number.
        end.game.goods[0].held = 50;
        EXPECT_EQ(finalScore(end.game), c.score) << c.cash << " + " << c.bank << " - " << c.debt;
    }
}

TEST(HighScoreTable, ScorePlacesAndMovesTheTableDown)
{
    // 250 against {300, 200} is not above 300 but is above 200, so it takes place 1 and 200 moves
    // to place 2. 0 is a valid score and goes to the end of a table with room.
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
        // All of the score comes from cash, so the case's number is the score that gets recorded.
        end.finishWith(c.score, 0, 0);
        EXPECT_EQ(recordHighScore(end.game), c.place) << c.what;
        EXPECT_EQ(end.storedScores(), c.after) << c.what;
        // The name is asked for only when the score has a place.
        EXPECT_EQ(end.nameAsked(), c.place.has_value()) << c.what;
        // The sound belongs to place 0 alone. It is expected in an empty table as well, where any
        // recorded score is the best.
        EXPECT_EQ(!end.ports.linesStartingWith("sound 206").empty(), c.place == 0) << c.what;
    }
}

TEST(HighScoreTable, FullTableDropsItsLastEntry)
{
    EndOfGame end;
    end.storeScores(descending(149, 100));
    // Kept to show that an entry above the insertion point is not rewritten.
    const std::string oldNinth = end.code(9);
    end.finishWith(101, 0, 0);

    // Equal scores stay in the order they were made: p48's 101 keeps place 48, Bob's goes below
    // it, and the 100 at place 49 is lost.
    EXPECT_EQ(recordHighScore(end.game), 49);
    EXPECT_EQ(end.storedText(49), "101,Bob,dealer,30");
    EXPECT_EQ(end.storedText(48), "101,p48,dealer,30");
    EXPECT_EQ(end.code(9), oldNinth);
    // The dropped entry must not live on in a value past the table's end.
    EXPECT_FALSE(end.ports.settings.contains("hs50"));

    // Bob's 101 came last, so it is the one that drops out.
    end.finishWith(150, 0, 0);
    EXPECT_EQ(recordHighScore(end.game), 0);
    // The same table takes a second score, so every remaining entry moves, and again exactly one
    // leaves.
    EXPECT_EQ(end.storedScores(), descending(150, 101));
    EXPECT_EQ(end.storedText(49), "101,p48,dealer,30");
    EXPECT_FALSE(end.ports.settings.contains("hs50"));
}

TEST(HighScoreTable, MovedEntriesKeepTheirCodes)
{
    EndOfGame end;
    end.storeScores({300, 200});
    const std::string first = end.code(0);
    const std::string second = end.code(1);
    // 250 belongs between the two entries, so one must stay and the other must move.
    end.finishWith(250, 0, 0);

    EXPECT_EQ(recordHighScore(end.game), 1);
    EXPECT_EQ(end.code(0), first);
    // Equal codes show that the move copies the stored value and does not build it again from the
    // record.
    EXPECT_EQ(end.code(2), second);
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
        // Set after construction, which left day 31. The record counts finished days, so day 12
        // gives 11.
        end.game.state.day = c.day;
        EXPECT_EQ(recordHighScore(end.game), 0);
        EXPECT_EQ(end.storedText(0), c.record);
        // Besides the table entry, the typed name is stored on its own for the next game.
        EXPECT_EQ(end.ports.settings.at("hsname").bytes, "Bob");
    }
}

TEST(HighScoreTable, NameDialogOffersTheLastNameOrNoName)
{
    EndOfGame first;
    recordHighScore(first.game);
    EXPECT_EQ(first.ports.linesStartingWith("name dialog"), (std::vector<std::string>{"name dialog, default no name"}));

    EndOfGame later;
    // A name left by an earlier game becomes the dialog's default.
    later.ports.settings["hsname"] = {"Alice"};
    recordHighScore(later.game);
    EXPECT_EQ(later.ports.linesStartingWith("name dialog"), (std::vector<std::string>{"name dialog, default Alice"}));
    // Typing another name overwrites it, although "Alice" was offered.
    EXPECT_EQ(later.ports.settings.at("hsname").bytes, "Bob");
}

TEST(HighScoreTable, NothingRecordedBelowZeroOrWithoutTheKey)
{
    EndOfGame negative;
    // 100 + 200 - 400 = -100. Zero would still be recorded, as the empty end of a table takes it.
    negative.finishWith(100, 200, 400);
    EXPECT_EQ(recordHighScore(negative.game), std::nullopt);

    EndOfGame noKey;
    noKey.ports.keyPresent = false;
    EXPECT_EQ(recordHighScore(noKey.game), std::nullopt);

    // Neither case may leave a trace: no dialog, no stored value and no sound.
    for (const EndOfGame* end : {&negative, &noKey}) {
        EXPECT_FALSE(end->nameAsked());
        EXPECT_TRUE(end->ports.settings.empty());
        EXPECT_TRUE(end->ports.lines.empty());
    }
}

// Whatever a hand-edited key holds at each place, a new score moves every
// place below its own down one, exactly as stored: nothing is doubled, lost
// or misplaced.
TEST(HighScoreTable, EveryKindOfStoredValueMovesDownExactly)
{
    // Traces that show the rules: 400 passes "500000" and "garbage" and stops at "300", place 2.
    // In the full table 500 passes "900" and 47 unreadable values, takes place 48 from "100",
    // which moves to 49, and "dword" drops out. Fifty unreadable values leave no lower score and
    // no gap, so even 500000 gets no place.
    const struct {
        const char* what;
        std::vector<std::string> before;
        std::int32_t score;
        std::optional<int> place;
        std::vector<std::string> after;
    } cases[] = {
        {"unreadable values are passed over",
         {"500000", "garbage", "300", "dword", "long", "2"}, 5, 5,
         {"500000", "garbage", "300", "dword", "long", "new", "2"}},
        {"unreadable values below the new entry move down",
         {"500000", "garbage", "300", "dword", "long", "2"}, 400, 2,
         {"500000", "garbage", "new", "300", "dword", "long", "2"}},
        {"other string types read and move as they are",
         {"900 expand", "700 multi", "100"}, 800, 1,
         {"900 expand", "new", "700 multi", "100"}},
        {"a missing place moves down as missing",
         {"900", "100", "", "50"}, 500, 1,
         {"900", "new", "100", "", "50"}},
        {"the first missing place ends the table and is taken as it stands",
         {"900", "garbage", "", "50"}, 10, 2,
         {"900", "garbage", "new", "50"}},
        {"an unreadable first place is no best to beat",
         {"garbage", "100"}, 500, 1,
         {"garbage", "new", "100"}},
        {"a full table drops its last place, whatever it holds",
         joined({{"900"}, std::vector<std::string>(47, "garbage"), {"100", "dword"}}), 500, 48,
         joined({{"900"}, std::vector<std::string>(47, "garbage"), {"new", "100"}})},
        {"a full table of unreadable values keeps them all",
         std::vector<std::string>(50, "garbage"), 500000, std::nullopt,
         std::vector<std::string>(50, "garbage")},
    };
    for (const auto& c : cases) {
        TamperedTable table;
        table.storeLabels(c.before);
        table.finishWith(c.score, 0, 0);
        EXPECT_EQ(recordHighScore(table.game), c.place) << c.what;
        // Compares the table as a whole, including gaps and the place past the end, so one check
        // covers values that moved and values that had to stay.
        EXPECT_EQ(table.labels(), c.after) << c.what;
        EXPECT_EQ(table.nameAsked(), c.place.has_value()) << c.what;
        // Place 0 alone decides about the sound: an unreadable value there keeps a score from
        // being the new best even if it beats every readable one.
        EXPECT_EQ(!table.ports.linesStartingWith("sound 206").empty(), c.place == 0) << c.what;
    }
}

TEST(NameDialog, OpeningFillsTheDefaultAndOkFollowsTheText)
{
    NamePresenter presenter("Alice");
    RecordingNameView view;
    presenter.open(view);
    // Each change of the text reports the button's state again, even if it stays the same, which
    // is why "ok off" appears twice in a row below.
    for (const char* text : {"", "x", "a,b"})
        presenter.textChanged(text);
    presenter.textChanged(std::string(64, 'a'));
    presenter.textChanged(std::string(63, 'a'));

    EXPECT_EQ(view.calls,
              (std::vector<std::string>{"text Alice", "ok on", "ok off", "ok on", "ok off", "ok off", "ok on"}));
    // The rule can also be asked about a text directly; a comma at the end is enough to refuse it.
    EXPECT_FALSE(presenter.okEnabledFor("a,"));
    EXPECT_TRUE(presenter.okEnabledFor("Carol"));
}

TEST(NameDialog, OkTakesTheTextOnlyWhileEnabled)
{
    NamePresenter presenter("Alice");
    RecordingNameView view;
    presenter.open(view);

    presenter.textChanged("x,y");
    // A refused accept leaves the name as it was, here the default, and the dialog can go on with
    // another text.
    EXPECT_FALSE(presenter.accept());
    EXPECT_EQ(presenter.name(), "Alice");

    presenter.textChanged("Carol");
    EXPECT_TRUE(presenter.accept());
    EXPECT_EQ(presenter.name(), "Carol");
}

TEST(NameDialog, CloseRequestTakesTheTextOrFallsBack)
{
    // Closing cannot be refused, so a name must come out in every case: the typed text if
    // acceptable, otherwise the default, and "no name" if the default breaks the rule too.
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
        // Unlike accept(), this is the way out that falls back instead of saying no.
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
    const std::string code0 = end.code(0);
    const std::string code2 = end.code(2);

    HighScoresPresenter fromButton(readHighScores(end.ports), 0);
    RecordingScoresView view;
    fromButton.open(view);
    // The score is shown with commas while the stored text has none. The code box is enabled
    // before its text is set.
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
    // The highlight given at construction becomes the selection once a row exists for it.
    EXPECT_EQ(afterGame.selection(), 2);
}

TEST(HighScoresDialog, SelectionDrivesTheCodeBoxAndTheClipboard)
{
    EndOfGame end;
    end.storeScores({300, 200});
    const std::string code0 = end.code(0);
    const std::string code1 = end.code(1);
    HighScoresPresenter presenter(readHighScores(end.ports), 0);
    RecordingScoresView view;
    presenter.open(view);
    // Opening has already selected row 0 and shown its code; those calls are not under test here.
    view.calls.clear();

    presenter.selectionChanged(1);
    // A repeat of the same selection is ignored, so the expected list has one "code on" for two
    // calls.
    presenter.selectionChanged(1);
    presenter.copyCode();
    presenter.selectionChanged(std::nullopt);
    // With no row selected the last code is still copied, because turning the box off does not
    // clear it.
    presenter.copyCode();

    EXPECT_EQ(view.calls, (std::vector<std::string>{
                              "code on",
                              "code " + code1,
                              "clipboard " + code1,
                              "code off",
                              "clipboard " + code1,
                          }));
    // Guards the comparison above, which needs two different codes to mean anything.
    EXPECT_NE(code0, code1);
}

TEST(HighScoresDialog, HighlightWithoutARowSelectsNothing)
{
    EndOfGame end;
    end.storeScores({300});
    // The table has one entry, so a highlight of 4 points past it and must neither fail nor fall
    // back to row 0.
    HighScoresPresenter presenter(readHighScores(end.ports), 4);
    RecordingScoresView view;
    presenter.open(view);

    EXPECT_EQ(view.calls, (std::vector<std::string>{"row 1 300 p0 dealer 30", "code off"}));
    EXPECT_EQ(presenter.selection(), std::nullopt);
    presenter.copyCode();
    // The call is still made, with an empty text.
    EXPECT_EQ(view.calls.back(), "clipboard ");
}

// A string that does not read as a record keeps its row, so its code can
// still be copied; missing places and other types of value have none.
TEST(HighScoresDialog, UnreadablePlacesShowOnlyTheirNumberAndCode)
{
    EndOfGame end;
    end.store(0, "300,Alice,dealer,30");
    end.store(2, "100,Carol,dealer,30");
    // Text that gives no record. Its row shows just the number, and its code appears as stored.
    end.ports.settings["hs3"] = {"ABCABC"};
    end.ports.settings["hs4"] = {std::string("\x07\0\0\0", 4), ValueType::Number};
    end.store(5, "50,Dave,dealer,30");
    // 99 characters that would read as a record.
    const std::string tooLong =
        scramble(recordText(40, std::string(73, 'n'), "small-time operator", 55), end.tableRandom);
    end.ports.settings["hs6"] = {tooLong};

    HighScoresPresenter presenter(readHighScores(end.ports), 3);
    RecordingScoresView view;
    presenter.open(view);
    // Missing place 1 and the number at place 4 give no rows, yet later places keep their own
    // numbers, so row 4 follows row 3 and row 7 follows row 6.
    EXPECT_EQ(view.calls, (std::vector<std::string>{
                              "row 1 300 Alice dealer 30",
                              "row 3 100 Carol dealer 30",
                              "row 4    ",
                              "row 6 50 Dave dealer 30",
                              "row 7    ",
                              "select 3",
                              "code on",
                              "code ABCABC",
                          }));
    // Selection goes by place, so 6 means row 7 even though only five rows are shown.
    presenter.selectionChanged(6);
    presenter.copyCode();
    // The full code is copied, although it is too long to be read as a record.
    EXPECT_EQ(view.calls.back(), "clipboard " + tooLong);
    EXPECT_FALSE(presenter.hasRow(4));

    end.ports.keyPresent = false;
    // Readable entries are still in the fake, so the empty result comes from the absent key alone.
    EXPECT_TRUE(readHighScores(end.ports).empty());
}

TEST(GameOver, LivingPlayerGetsThePinkBoldScoreLine)
{
    EndOfGame end;
    // Takes the table out of the picture, so the score line is the only output of endGame.
    end.ports.keyPresent = false;
    endGame(end.game);

    // Ending the game also changes the controls: the button offers a new game and the next day is
    // no longer available.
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
    // Set after finishWith, which would put health back to 40. A health of exactly 0 is enough for
    // the death line.
    end.game.state.health = 0;
    endGame(end.game);

    // The death line takes the bold colour, so the score line after it is logged with "auto". Its
    // negative score ends the list without a dialog.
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
    // The bank counts towards the score: cash alone would be 1000 and take place 2 instead of 1.
    end.finishWith(1000, 1500, 0);
    endGame(end.game);

    EXPECT_EQ(end.ports.lines, (std::vector<std::string>{
                                   "log 255,0,128+bold That's it, the game is over! You have a final score of 2,500",
                                   "name dialog, default no name",
                                   "scores dialog, selected 1",
                               }));
    // The entry is in the table by the time endGame returns, and the two lower scores have moved
    // down.
    EXPECT_EQ(end.storedScores(), (std::vector<std::int32_t>{5000, 2500, 2000, 500}));
}

TEST(GameOver, NewBestPlaysItsSoundBeforeTheNameIsAsked)
{
    EndOfGame end;
    // Health below zero counts as dead too, and being killed does not keep a score out of the
    // table.
    end.game.state.health = -5;
    endGame(end.game);

    // The order is fixed: death line and its sound, the score, the sound for a new best, then the
    // name, and the table last, because it shows the entry that the name completes.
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
