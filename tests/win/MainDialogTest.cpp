/*
 * Plays the game through its main window: it presses buttons, writes game state and reads back
 * texts, colours, list rows and registry values. The fixture builds the session before the test
 * body, so a test can seed the random numbers before run() shows the window. run() adds a closing
 * step, sets up the script and stays in session.run() until the window is closed. When a press
 * opens a modal box, the next step receives that box, and a later one gets the main window again.
 * State written directly reaches the controls through refreshStatus. The test of the quiet message
 * box needs no session.
 */
#include "app/Win32Session.h"
#include "controls/HistoryChart.h"
#include "ports/ProductNames.h"
#include "resource.h"
#include "rules/InfoLog.h"
#include "rules/MainLists.h"
#include "rules/Status.h"
#include "scores/HighScores.h"
#include "scores/Scrambler.h"
#include "win/DialogScript.h"
#include "win32/ListView.h"
#include "win32/RegistryKey.h"

#include <gtest/gtest.h>
#include <richedit.h>

namespace zarvok::test {

namespace {

using win32::ListView;

// The colour means something only when automatic is false; with automatic set, the edit box draws
// in the system's text colour.
struct CharFormat {
    COLORREF colour;
    bool automatic;
    bool bold;
};

// Selects the one character at the position and asks for the format of the selection, so the
// caller's selection in the edit box is lost.
CharFormat formatAt(HWND edit, int position)
{
    SendMessageA(edit, EM_SETSEL, position, position + 1);
    CHARFORMATA format{};
    // The control tells the versions of this structure apart by its size, so the size must be set
    // before the call.
    format.cbSize = sizeof format;
    SendMessageA(edit, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
    return {format.crTextColor, (format.dwEffects & CFE_AUTOCOLOR) != 0, (format.dwEffects & CFE_BOLD) != 0};
}

// Gives the offset of the first occurrence in the window text, where a line end counts as two
// characters. Text that is not found gives -1.
int positionOf(HWND edit, const std::string& text)
{
    return static_cast<int>(windowText(edit).find(text));
}

// The main window of a session, run with the given steps; the last step
// closes it.
struct MainWindowFixture : ::testing::Test {
    void run(std::deque<DialogScript::Step> steps)
    {
        steps.push_back([](HWND main) { SendMessageA(main, WM_CLOSE, 0, 0); });
        // The script must exist before the session starts, because session.run() returns only
        // after the window has closed. Destroying it earlier would leave no one to press the
        // buttons.
        DialogScript script(std::move(steps));
        session.run();
        EXPECT_TRUE(script.finished());
    }

    // The order of these members matters. The session is built from the stack, and the chart class
    // is registered before it; on destruction the session goes first. The game reference points
    // into the session and is valid as long as the fixture.
    win32::ModalStack stack;
    win32::HistoryChartClass chartClass = win32::RegisterHistoryChartClass();
    win32::Win32Session session{stack, nullptr};
    Game& game = session.game;
};

} // namespace

TEST_F(MainWindowFixture, NewGameShowsTheOpeningPosition)
{
    // Fixes the goods and prices of the first day, which the checks of the market list depend on.
    game.random.seed(1);
    run({[&](HWND main) {
        EXPECT_EQ(itemText(main, IDC_NEW_GAME), "&New Game");
        EXPECT_FALSE(isEnabled(main, IDC_TOMORROW));
        EXPECT_FALSE(isEnabled(main, IDC_MARKET_LIST));
        // The same button starts and quits a game, and its label tells which of the two the next
        // press does.
        press(main, IDC_NEW_GAME);

        EXPECT_EQ(itemText(main, IDC_NEW_GAME), "Quit");
        EXPECT_EQ(itemText(main, IDC_CASH), "1,990");
        EXPECT_EQ(itemText(main, IDC_BANK), "0");
        EXPECT_EQ(itemText(main, IDC_DEBT), "1,150");
        EXPECT_EQ(itemText(main, IDC_DAY), "1/30");
        EXPECT_EQ(itemText(main, IDC_RANK), "wannabe");
        EXPECT_EQ(itemText(main, IDC_HOLDINGS_BOX), "Your pants pocket (0/10)");
        EXPECT_TRUE(isEnabled(main, IDC_TOMORROW));
        // No row has been selected in either list at this point.
        EXPECT_FALSE(isEnabled(main, IDC_BUY));
        EXPECT_EQ(SendDlgItemMessageA(main, IDC_HEALTH_BAR, PBM_GETPOS, 0, 0), 100);

        // Seed 1 offers ten goods on day 1, Ecstacy first: 8 at $1,834.
        const ListView market(GetDlgItem(main, IDC_MARKET_LIST));
        EXPECT_EQ(market.rowCount(), 10);
        EXPECT_EQ(market.cellText(0, 0), "Ecstacy");
        EXPECT_EQ(market.cellText(0, 1), "8");
        EXPECT_EQ(market.cellText(0, 2), "1,834");
        // A row carries the index of its good, here 2, which need not equal its place in the list.
        // The other tests look rows up by this index.
        EXPECT_EQ(market.rowData(0), 2);
    }});
}

TEST_F(MainWindowFixture, StatusTextsAreColouredOnBlack)
{
    struct Case {
        int id;
        COLORREF text;
    };
    const Case cases[] = {
        {IDC_CASH, RGB(0, 255, 0)},      {IDC_BANK_LABEL, RGB(0, 255, 0)}, {IDC_DEBT, RGB(255, 64, 64)},
        {IDC_DEBT_LABEL, RGB(255, 64, 64)}, {IDC_DAY, RGB(255, 204, 0)},  {IDC_HEALTH_LABEL, RGB(255, 204, 0)},
    };
    run({[&](HWND main) {
        // A memory device context is enough: the dialog only sets colours on it and returns a
        // brush, and nothing is drawn.
        const HDC dc = CreateCompatibleDC(nullptr);
        for (const Case& c : cases) {
            // A colour that none of the cases expects, set again for each control. A control whose
            // colour is left alone would otherwise pass with the colour of the one before.
            SetTextColor(dc, RGB(1, 2, 3));
            const auto brush = SendMessageA(main, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                            reinterpret_cast<LPARAM>(GetDlgItem(main, c.id)));
            EXPECT_EQ(GetTextColor(dc), c.text) << c.id;
            EXPECT_EQ(GetBkColor(dc), RGB(0, 0, 0)) << c.id;
            // Stock objects keep one handle per process, so comparing handles is enough to
            // recognise the black brush.
            EXPECT_EQ(reinterpret_cast<HGDIOBJ>(brush), GetStockObject(BLACK_BRUSH)) << c.id;
        }
        SetTextColor(dc, RGB(1, 2, 3));
        const auto panel = SendMessageA(main, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                        reinterpret_cast<LPARAM>(GetDlgItem(main, IDC_CASH_PANEL)));
        EXPECT_EQ(reinterpret_cast<HGDIOBJ>(panel), GetStockObject(BLACK_BRUSH));
        EXPECT_EQ(GetTextColor(dc), RGB(1, 2, 3)) << "a panel keeps its text colour";
        // The counterexample: the holdings box is neither a status text nor a panel and must not
        // get the black background.
        const auto other = SendMessageA(main, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                        reinterpret_cast<LPARAM>(GetDlgItem(main, IDC_HOLDINGS_BOX)));
        EXPECT_NE(reinterpret_cast<HGDIOBJ>(other), GetStockObject(BLACK_BRUSH));
        DeleteDC(dc);
    }});
}

TEST_F(MainWindowFixture, TheListsFollowEachOthersSelection)
{
    game.random.seed(1);
    run({[&](HWND main) {
        press(main, IDC_NEW_GAME);
        // Hold two units of Hashish (on the market) and one of Cocaine (not offered).
        for (const auto& [good, held] : {std::pair{3, 2}, std::pair{0, 1}}) {
            // Holdings are written straight into the game, so the list row has to be brought in
            // line by syncHolding, and the buttons by refreshStatus after the loop.
            game.goods[good].held = held;
            syncHolding(game, good);
        }
        refreshStatus(game);
        const ListView market(GetDlgItem(main, IDC_MARKET_LIST));
        const ListView holdings(GetDlgItem(main, IDC_HOLDINGS_LIST));

        // Rows are found by good index. Hashish, good 3, is in both lists, so selecting it in one
        // must select it in the other, whatever the two row numbers are.
        market.select(market.findRow(3));
        EXPECT_EQ(holdings.selectedRow(), holdings.findRow(3));
        EXPECT_TRUE(isEnabled(main, IDC_SELL));
        EXPECT_TRUE(isEnabled(main, IDC_DUMP));
        // Both limits of buying are met: the price is within the cash, and of 10 places 2 + 1 are
        // taken, which leaves 7.
        EXPECT_TRUE(isEnabled(main, IDC_BUY)) << "Hashish at $1,700 against $1,990, room for 7";

        // Kat, good 6, is on the market but not held, so the selection in the holdings has to go
        // and there is nothing to sell or dump.
        market.select(market.findRow(6));
        EXPECT_FALSE(holdings.selectedRow().has_value());
        EXPECT_TRUE(isEnabled(main, IDC_BUY)) << "Kat at $678";
        // One below the price of 678, which puts the check right at the edge of what can be
        // afforded.
        game.state.cash = 677;
        refreshStatus(game);
        EXPECT_FALSE(isEnabled(main, IDC_BUY)) << "a dollar short";
        EXPECT_FALSE(isEnabled(main, IDC_SELL));
        EXPECT_FALSE(isEnabled(main, IDC_DUMP));

        // The opposite case: Cocaine, good 0, is held but has no market row. Dumping needs only
        // the holding, while selling also needs the good to be on today's market.
        holdings.select(holdings.findRow(0));
        EXPECT_FALSE(market.selectedRow().has_value());
        EXPECT_TRUE(isEnabled(main, IDC_DUMP));
        EXPECT_FALSE(isEnabled(main, IDC_SELL)) << "Cocaine is not bought today";
    }});
}

TEST_F(MainWindowFixture, TheLogShowsColourAndBoldLineByLine)
{
    run({[&](HWND main) {
        press(main, IDC_NEW_GAME);
        const HWND log = GetDlgItem(main, IDC_LOG);
        const CharFormat story = formatAt(log, positionOf(log, "Here's the situation:"));
        EXPECT_EQ(story.colour, RGB(128, 0, 0));
        EXPECT_TRUE(story.bold);

        LogPort& port = session.mainDialog.log();
        // Removes the story, so that the two lines below are the whole text and the final
        // comparison can be exact.
        port.clear();
        appendBold(port, red, "first");
        // Appended right after a bold red line, this shows that a plain line does not inherit the
        // format before it. It starts at offset 7, after "first" and its two line end characters.
        port.append("second");
        const CharFormat first = formatAt(log, positionOf(log, "first"));
        const CharFormat second = formatAt(log, positionOf(log, "second"));
        EXPECT_EQ(first.colour, RGB(255, 0, 0));
        EXPECT_FALSE(first.automatic);
        EXPECT_TRUE(first.bold);
        EXPECT_TRUE(second.automatic);
        EXPECT_FALSE(second.bold);
        EXPECT_EQ(windowText(log), "first\r\nsecond\r\n");
    }});
}

TEST_F(MainWindowFixture, EscapeDoesNotCloseTheMainWindow)
{
    bool stillOpen = false;
    run({[&](HWND main) {
        // IDCANCEL is the command that the dialog manager sends for the Escape key.
        press(main, IDCANCEL);
        // Read inside the step, because the closing step added by run() destroys the window before
        // the test can look at it.
        stillOpen = IsWindow(main) && IsWindowVisible(main);
    }});
    EXPECT_TRUE(stillOpen);
}

TEST_F(MainWindowFixture, QuittingAsksAndKeepsTheScreen)
{
    std::string asked;
    // The first press starts a game, the second asks whether to quit it; the next step therefore
    // gets the question box.
    run({[&](HWND main) { press(main, IDC_NEW_GAME), press(main, IDC_NEW_GAME); },
         [&](HWND box) {
             // The box's message sits in the item with id 0xFFFF, which is -1 as a 16-bit id.
             asked = itemText(box, 0xFFFF);
             press(box, IDNO);
         },
         [&](HWND main) {
             // Answering No must leave the game running, so the button can ask again.
             EXPECT_EQ(itemText(main, IDC_NEW_GAME), "Quit");
             press(main, IDC_NEW_GAME);
         },
         [&](HWND box) { press(box, IDYES); },
         [&](HWND main) {
             EXPECT_EQ(itemText(main, IDC_NEW_GAME), "&New Game");
             EXPECT_FALSE(isEnabled(main, IDC_TOMORROW));
             // The figures of the abandoned game stay on the screen although the buttons are back
             // in their state before a game.
             EXPECT_EQ(itemText(main, IDC_CASH), "1,990");
         }});
    EXPECT_EQ(asked, "Are you sure you want to be a quitter?");
}

TEST(QuietMessageBox, SilencesTheSchemeSoundOnlyWhileTheBoxIsOpen)
{
    constexpr const char* path = "AppEvents\\Schemes\\Apps\\.Default\\SystemQuestion\\.Current";
    HKEY created = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &created, nullptr),
              ERROR_SUCCESS);
    const char sound[] = "%SystemRoot%\\media\\ding.wav";
    // A null name addresses the key's default value. The size includes the terminating null, 28
    // bytes in all, and the comparison at the end expects the same 28 bytes back.
    RegSetValueExA(created, nullptr, 0, REG_EXPAND_SZ, reinterpret_cast<const BYTE*>(sound), sizeof sound);

    // Returns the raw bytes with their terminating null and reports the value's type, so that a
    // changed type or length is noticed as well as a changed text. The key stays open between the
    // readings.
    auto readValue = [&](DWORD& type) {
        char value[256] = {};
        DWORD length = sizeof value;
        RegQueryValueExA(created, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(value), &length);
        return std::string(value, length);
    };
    std::string during;
    DWORD typeDuring = 0;
    DialogScript script({[&](HWND box) {
        // Reads the value while the box is up; by the time quietMessageBox returns, it has been
        // put back.
        during = readValue(typeDuring);
        press(box, IDYES);
    }});
    EXPECT_EQ(win32::quietMessageBox(nullptr, "Sure?", MB_YESNO | MB_ICONQUESTION), IDYES);
    DWORD typeAfter = 0;
    const std::string after = readValue(typeAfter);
    // The key disappears once its last handle is closed, which is the next call.
    RegDeleteKeyA(HKEY_CURRENT_USER, path);
    RegCloseKey(created);

    // A lone terminating null: the value is emptied but neither deleted nor given another type. A
    // plain "" would have length 0 and not match.
    EXPECT_EQ(during, std::string(1, '\0'));
    EXPECT_EQ(typeDuring, static_cast<DWORD>(REG_EXPAND_SZ));
    EXPECT_EQ(after, std::string(sound, sizeof sound));
    EXPECT_EQ(typeAfter, static_cast<DWORD>(REG_EXPAND_SZ));
    EXPECT_STREQ(win32::soundEventFor(MB_ICONINFORMATION), "SystemAsterisk");
    // A box without an icon falls back to the general event.
    EXPECT_STREQ(win32::soundEventFor(MB_OK), ".Default");
}

TEST_F(MainWindowFixture, AFinishedGameEntersTheRegistryTable)
{
    HKEY created = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, settingsKey().c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                              &created, nullptr),
              ERROR_SUCCESS);
    // Empties the table, so that the new score takes the first place, hs0. Deleting a value that
    // does not exist merely returns an error, which does not matter here.
    for (int place = 0; place < highScorePlaces; ++place)
        RegDeleteValueA(created, placeValueName(place).c_str());
    RegCloseKey(created);

    std::string shownCode;
    run({[&](HWND main) {
             press(main, IDC_NEW_GAME);
             // Without loans the result is the cash alone, and day 30 is the last of 30, so the
             // next press of the button ends the game with 5000.
             game.loans = {};
             game.state.cash = 5000;
             game.state.day = 30;
             press(main, IDC_TOMORROW);
         },
         [&](HWND name) {
             SetDlgItemTextA(name, IDC_NAME, "Tester");
             press(name, IDOK);
         },
         [&](HWND scores) {
             // The code on screen is kept for comparison with the registry, since the scores box
             // is gone when the registry is read.
             shownCode = itemText(scores, IDC_SCORES_CODE);
             press(scores, IDCANCEL);
         }});

    const auto key = win32::RegistryKey::open(HKEY_CURRENT_USER, settingsKey().c_str(), KEY_READ);
    ASSERT_TRUE(key.has_value());
    const auto stored = key->readString("hs0");
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(*stored, shownCode);
    // The stored text is scrambled; undone, it holds amount, name, rank and day, separated by
    // commas.
    EXPECT_EQ(unscramble(*stored), "5000,Tester,wannabe,30");
    // The name is also stored by itself, apart from the table entry.
    EXPECT_EQ(key->readString("hsname"), "Tester");
}

} // namespace zarvok::test

namespace zarvok::test {

TEST_F(MainWindowFixture, TheHealthBarTakesTheColourOfItsBand)
{
    // Values on both sides of the band limits: 76 is green, 75 down to 26 orange, 25 and below
    // red. Negative health stays red and leaves the bar at 0.
    const std::pair<std::int32_t, COLORREF> cases[] = {
        {76, RGB(0, 128, 0)}, {75, RGB(255, 128, 0)}, {26, RGB(255, 128, 0)}, {25, RGB(255, 0, 0)}, {-5, RGB(255, 0, 0)},
    };
    run({[&](HWND main) {
        press(main, IDC_NEW_GAME);
        const HWND bar = GetDlgItem(main, IDC_HEALTH_BAR);
        for (const auto& [health, colour] : cases) {
            game.state.health = health;
            refreshStatus(game);
            EXPECT_EQ(static_cast<COLORREF>(SendMessageA(bar, PBM_GETBARCOLOR, 0, 0)), colour) << health;
            EXPECT_EQ(SendMessageA(bar, PBM_GETPOS, 0, 0), std::max(health, 0)) << health;
        }
    }});
}

} // namespace zarvok::test

namespace zarvok::test {

TEST_F(MainWindowFixture, StatusClicksPickTheChartSeriesAndAClickOnTheChartZooms)
{
    std::string viewerTitle;
    run({[&](HWND main) {
             const HWND chart = GetDlgItem(main, IDC_CHART);
             // Series 0 is cash, 1 debt and 2 health, and a figure and its label pick the same
             // one. Neighbouring entries differ, so a click without effect would leave the wrong
             // series from the entry before.
             const std::pair<int, LRESULT> clicks[] = {
                 {IDC_DEBT_LABEL, 1}, {IDC_HEALTH_LABEL, 2}, {IDC_CASH, 0}, {IDC_DEBT, 1}, {IDC_CASH_LABEL, 0},
             };
             for (const auto& [id, series] : clicks) {
                 // This is the notification a static control sends to its parent when clicked: id
                 // in the low word, STN_CLICKED in the high word.
                 SendMessageA(main, WM_COMMAND, MAKEWPARAM(id, STN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(main, id)));
                 EXPECT_EQ(SendMessageA(chart, win32::HCM_GETSELECTED, 0, 0), series) << id;
             }
             // Press and release together make the click on the chart; the viewer it opens is
             // handled by the next step.
             SendMessageA(chart, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
             SendMessageA(chart, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
         },
         [&](HWND viewer) {
             viewerTitle = windowText(viewer);
             press(viewer, IDCANCEL);
         }});
    EXPECT_EQ(viewerTitle, "Viewing History");
}

} // namespace zarvok::test
