/*
 * Drives the high score dialog's presenter with a recording view and compares the calls it makes.
 * Entries go into the fake settings, readHighScores turns them into rows, and the presenter shows
 * the rows, selects the highlighted one and keeps the code box in step with the selection. Places
 * count from 0 in the settings, the highlight and the selection, while the row number shown is one
 * higher.
 */
#include "scores/HighScoresPresenter.h"
#include "support/EndOfGame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zarvok::test {

namespace {

using ValueType = FakePorts::ValueType;

} // namespace

TEST(HighScoresDialog, OpensWithTheHighlightedRowAndItsCode)
{
    // The scores are out of order on purpose: rows follow the stored places and are not sorted by
    // score.
    EndOfGame end;
    end.store(0, "1234567,Alice,zarvok,45");
    end.store(1, "-20,Bob,dealer,11");
    end.store(2, "0,Carol,wannabe,30");
    const std::string code0 = end.code(0);
    const std::string code2 = end.code(2);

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
    // The code comes last on opening, after the rows and the selection, so it must be that of the
    // highlighted place 2.
    EXPECT_EQ(second.calls.back(), "code " + code2);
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
    // Drops the calls made by opening, so that only those caused by the selection are compared.
    view.calls.clear();

    presenter.selectionChanged(1);
    // Selecting the same row again makes no further calls.
    presenter.selectionChanged(1);
    presenter.copyCode();
    // Losing the selection turns the code box off but leaves its code, so the copy after it still
    // yields the second entry's code.
    presenter.selectionChanged(std::nullopt);
    presenter.copyCode();

    EXPECT_EQ(view.calls, (std::vector<std::string>{
                              "code on",
                              "code " + code1,
                              "clipboard " + code1,
                              "code off",
                              "clipboard " + code1,
                          }));
    // If both codes were equal, the list above could not tell which row was copied.
    EXPECT_NE(code0, code1);
}

TEST(HighScoresDialog, HighlightWithoutARowSelectsNothing)
{
    EndOfGame end;
    end.storeScores({300});
    HighScoresPresenter presenter(readHighScores(end.ports), 4);
    RecordingScoresView view;
    presenter.open(view);

    // Place 4 holds nothing, so there is no "select" call and the code box is turned off.
    EXPECT_EQ(view.calls, (std::vector<std::string>{"row 1 300 p0 dealer 30", "code off"}));
    EXPECT_EQ(presenter.selection(), std::nullopt);
    presenter.copyCode();
    // No code was ever shown, so an empty text is copied.
    EXPECT_EQ(view.calls.back(), "clipboard ");
}

// A string that does not read as a record keeps its row, so its code can
// still be copied; missing places and other types of value have none.
TEST(HighScoresDialog, UnreadablePlacesShowOnlyTheirNumberAndCode)
{
    EndOfGame end;
    end.store(0, "300,Alice,dealer,30");
    end.store(2, "100,Carol,dealer,30");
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
    // Row 2 is absent because place 1 is missing, and row 5 because place 4 holds a number. A gap
    // does not end the list here. Rows 4 and 7 have four empty fields, hence the four spaces.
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
    // The argument is a place and not a position in the list: 6 is the fifth row shown.
    presenter.selectionChanged(6);
    presenter.copyCode();
    EXPECT_EQ(view.calls.back(), "clipboard " + tooLong);
    EXPECT_FALSE(presenter.hasRow(4));

    // The fake still holds the values, but without the key none of them may be read.
    end.ports.keyPresent = false;
    EXPECT_TRUE(readHighScores(end.ports).empty());
}

} // namespace zarvok::test
