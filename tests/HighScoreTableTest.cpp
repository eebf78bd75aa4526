/*
 * Checks how recordHighScore finds a place for a finished game, moves the lower entries down and
 * writes the new one. EndOfGame supplies the game, the fake settings and a name dialog that
 * answers "Bob"; the tests then read the settings back as scores, record texts or raw codes.
 * TamperedTable adds values that the game would not write itself and compares whole tables by
 * label, so a lost, doubled or changed value shows up as a wrong label. Each case builds a new
 * fixture, because recording changes both the table and the remembered name.
 */
#include "scores/GameOver.h"
#include "scores/HighScores.h"
#include "scores/Scrambler.h"
#include "support/EndOfGame.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace zarvok::test {

namespace {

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
        // The name is a parameter so that two entries with one score, such as "900" and "900
        // expand", still hold different texts.
        const auto entry = [this](std::int32_t score, const std::string& name, ValueType type) {
            return StoredValue{scramble(recordText(score, name, "dealer", 30), tableRandom), type};
        };
        for (const std::int32_t score : {500000, 900, 300, 100, 50, 2})
            values[std::to_string(score)] = entry(score, "p" + std::to_string(score), ValueType::String);
        values["900 expand"] = entry(900, "x", ValueType::ExpandString);
        values["700 multi"] = entry(700, "y", ValueType::MultiString);
        // The explicit length keeps the zero bytes, at which a plain C string would end.
        values["dword"] = {std::string("\x07\0\0\0", 4), ValueType::Number};
        values["garbage"] = {"garbage"};
        // 2 + 19988 + 10 = 20,000 characters, three code characters for each, make the 60,000.
        values["long"] = {scramble("1," + std::string(19988, 'z') + ",dealer,30", tableRandom)};
    }

    void storeLabels(const std::vector<std::string>& labels)
    {
        // An empty label writes nothing and so leaves a gap. A label that is not in the map makes
        // at() throw, which fails the test.
        for (std::size_t place = 0; place < labels.size(); ++place)
            if (!labels[place].empty())
                ports.settings[placeValueName(static_cast<int>(place))] = values.at(labels[place]);
    }

    // The label of every place up to the last one present; "?" for a value
    // that is none of them.
    std::vector<std::string> labels() const
    {
        std::vector<std::string> found;
        // The loop looks one place past the table's end, so an entry pushed out of a full table
        // but left in the settings would show as an extra label.
        for (int place = 0; place <= highScorePlaces; ++place) {
            const auto stored = ports.settings.find(placeValueName(place));
            if (stored == ports.settings.end()) {
                found.emplace_back();
                continue;
            }
            found.push_back(labelOf(stored->second));
        }
        // Trailing gaps are cut so that the result can equal a list that ends at its last entry;
        // gaps in the middle stay as "".
        while (!found.empty() && found.back().empty())
            found.pop_back();
        return found;
    }

    std::string labelOf(const StoredValue& value) const
    {
        // The expected text is worked out again from the game, so labels() must be called while
        // cash, bank and debt are still those that were recorded. Rank and days are the fixture's
        // fixed values.
        const std::string newRecord = recordText(finalScore(game), typedName, "dealer", 30);
        // The code is made with a Random, so the new entry is known by its unscrambled text and
        // not by its bytes.
        if (value.type == ValueType::String && unscramble(value.bytes) == newRecord)
            return "new";
        // A known value must match in bytes and type, so an entry moved as another string type
        // would come out as "?".
        for (const auto& [label, known] : values)
            if (known == value)
                return label;
        return "?";
    }

    std::map<std::string, StoredValue> values;
};

// Lets a case write a 50-place table as a few short pieces around a long run of "garbage".
std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> parts)
{
    std::vector<std::string> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Both ends are included: descending(149, 100) gives 50 scores, exactly a full table.
std::vector<std::int32_t> descending(std::int32_t from, std::int32_t to)
{
    std::vector<std::int32_t> scores;
    for (std::int32_t score = from; score >= to; --score)
        scores.push_back(score);
    return scores;
}

} // namespace

TEST(HighScoreTable, ScorePlacesAndMovesTheTableDown)
{
    // A score goes above the first lower one. 200 against {300, 200} finds none lower and lands at
    // place 2, and in a full table a score equal to the last has no place left.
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
        // An empty place does not equal 0, so the case without a place expects silence too.
        EXPECT_EQ(!end.ports.linesStartingWith("sound 206").empty(), c.place == 0) << c.what;
    }
}

TEST(HighScoreTable, FullTableDropsItsLastEntry)
{
    EndOfGame end;
    end.storeScores(descending(149, 100));
    // Place 9 lies above the new entry in the first round and must keep its very bytes.
    const std::string oldNinth = end.code(9);
    end.finishWith(101, 0, 0);

    // 101 already stands at place 48 as p48, since 149 - 48 = 101. The new 101 goes below it, to
    // place 49, and p49's 100 drops out.
    EXPECT_EQ(recordHighScore(end.game), 49);
    EXPECT_EQ(end.storedText(49), "101,Bob,dealer,30");
    EXPECT_EQ(end.storedText(48), "101,p48,dealer,30");
    EXPECT_EQ(end.code(9), oldNinth);
    EXPECT_FALSE(end.ports.settings.contains("hs50"));

    // Bob's 101 came last, so it is the one that drops out.
    end.finishWith(150, 0, 0);
    EXPECT_EQ(recordHighScore(end.game), 0);
    // 150 on top and 149 to 101 below make 50 entries again.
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
    end.finishWith(250, 0, 0);

    EXPECT_EQ(recordHighScore(end.game), 1);
    EXPECT_EQ(end.code(0), first);
    // Entry 1 moved to place 2 with the same bytes, so it was carried over as stored and not
    // scrambled anew.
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
        // The constructor has set day 31, so the case's day must be set after it. The record holds
        // day - 1.
        end.game.state.day = c.day;
        EXPECT_EQ(recordHighScore(end.game), 0);
        EXPECT_EQ(end.storedText(0), c.record);
        EXPECT_EQ(end.ports.settings.at("hsname").bytes, "Bob");
    }
}

TEST(HighScoreTable, NameDialogOffersTheLastNameOrNoName)
{
    EndOfGame first;
    recordHighScore(first.game);
    EXPECT_EQ(first.ports.linesStartingWith("name dialog"), (std::vector<std::string>{"name dialog, default no name"}));

    EndOfGame later;
    later.ports.settings["hsname"] = {"Alice"};
    recordHighScore(later.game);
    EXPECT_EQ(later.ports.linesStartingWith("name dialog"), (std::vector<std::string>{"name dialog, default Alice"}));
    // The typed name replaces the remembered one and becomes the next default.
    EXPECT_EQ(later.ports.settings.at("hsname").bytes, "Bob");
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
        // Empty settings mean that not even the remembered name was written.
        EXPECT_TRUE(end->ports.settings.empty());
        EXPECT_TRUE(end->ports.lines.empty());
    }
}

// Whatever a hand-edited key holds at each place, a new score moves every
// place below its own down one, exactly as stored: nothing is doubled, lost
// or misplaced.
TEST(HighScoreTable, EveryKindOfStoredValueMovesDownExactly)
{
    // Only readable entries are compared with the new score. A score of 5 passes "long", whose 1
    // would have stopped it at place 4, and stops at "2". A gap reached first is filled, so 10
    // takes place 2 and the "50" below stays put. A gap below the new entry moves down with its
    // neighbours.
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
        EXPECT_EQ(table.labels(), c.after) << c.what;
        EXPECT_EQ(table.nameAsked(), c.place.has_value()) << c.what;
        // 500 above a readable 100 is still no new best while "garbage" holds place 0, so that
        // case expects no sound.
        EXPECT_EQ(!table.ports.linesStartingWith("sound 206").empty(), c.place == 0) << c.what;
    }
}

} // namespace zarvok::test
