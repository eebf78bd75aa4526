/*
 * Checks the name prompt and the high score table in their real windows, and the storing of a new
 * score in the real registry. The dialog tests go through runName and runScores, which build a
 * presenter, run one scripted step inside the modal dialog and require that the script got to its
 * end. The registry test writes raw values through its fixture, lets recordHighScore work on them
 * through the program's own registry port, and reads them back raw, so that type and bytes can be
 * compared. Two of the tests replace what is on the clipboard.
 */
#include "ports/ProductNames.h"
#include "resource.h"
#include "scores/HighScores.h"
#include "scores/HighScoresDialog.h"
#include "scores/HighScoresPresenter.h"
#include "scores/NameDialog.h"
#include "scores/NamePresenter.h"
#include "scores/Scrambler.h"
#include "support/FakePorts.h"
#include "win/Controls.h"
#include "win/DialogKeys.h"
#include "win/DialogScript.h"
#include "win32/RegistryKey.h"
#include "win32/RegistrySettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>

namespace zarvok::win32 {

// A failed check shows a value's type, its length and how it starts.
void PrintTo(const RegistryValue& value, std::ostream* out)
{
    *out << "type " << value.type << ", " << value.bytes.size() << " bytes "
         << ::testing::PrintToString(value.bytes.substr(0, 32));
}

} // namespace zarvok::win32

namespace zarvok::test {

namespace {

// The name is read from the presenter after the dialog has ended. There is no outcome for a
// cancel, because the dialog has no way out without a name.
std::string runName(std::string defaultName, DialogScript::Step step)
{
    NamePresenter presenter(std::move(defaultName));
    DialogScript script({std::move(step)});
    win32::ModalStack stack;
    win32::runNameDialog(stack, presenter);
    EXPECT_TRUE(script.finished());
    return presenter.name();
}

void runScores(std::vector<HighScoreEntry> entries, int highlight, DialogScript::Step step)
{
    HighScoresPresenter presenter(std::move(entries), highlight);
    DialogScript script({std::move(step)});
    win32::ModalStack stack;
    win32::runHighScoresDialog(stack, presenter);
    EXPECT_TRUE(script.finished());
}

// Places 0, 1 and 3: place 2 is missing.
std::vector<HighScoreEntry> threeEntries()
{
    // The gap makes row and place differ: the third row has index 2 but holds place 3, which the
    // list shows as "4".
    return {
        {0, HighScoreRecord{2500000, "Tony", "Kingpin", "35"}, "Kq3@x!Lm0p"},
        {1, HighScoreRecord{87650, "Manny", "Pusher", "30"}, "Zt5#rE2wq8"},
        {3, HighScoreRecord{0, "Elvira", "Peddler", "11"}, "Ab9$Yu1no4"},
    };
}

// The defaulted comparison lets a whole vector of columns be checked at once, so an extra, missing
// or swapped column fails too.
struct Column {
    std::string title;
    int width;
    bool rightAligned;
    friend bool operator==(const Column&, const Column&) = default;
};

std::vector<Column> columnsOf(HWND dialog, int list)
{
    std::vector<Column> columns;
    // The list is asked for one column after another until it refuses; that first refusal marks
    // the end, so no count is needed beforehand.
    for (int index = 0;; ++index) {
        char title[64] = {};
        LVCOLUMNA column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
        // The caller supplies the buffer and its size; the list writes the title there while
        // answering the message.
        column.pszText = title;
        column.cchTextMax = sizeof title;
        if (!SendDlgItemMessageA(dialog, list, LVM_GETCOLUMNA, index, reinterpret_cast<LPARAM>(&column)))
            return columns;
        // The format can carry other flags beside the alignment, so those are masked off before
        // comparing. The title is copied here, before the next round makes a new buffer.
        columns.push_back({title, column.cx, (column.fmt & LVCFMT_JUSTIFYMASK) == LVCFMT_RIGHT});
    }
}

std::string clipboardText(HWND owner)
{
    // Another program may hold the clipboard. This text then turns up in the failed comparison and
    // tells the reason.
    if (!OpenClipboard(owner))
        return "(the clipboard is busy)";
    std::string text;
    // The memory stays the clipboard's: it is locked, copied and unlocked but not freed, and the
    // copy is made before CloseClipboard, after which the handle may no longer be used.
    if (const HANDLE data = GetClipboardData(CF_TEXT)) {
        if (const auto* chars = static_cast<const char*>(GlobalLock(data))) {
            text = chars;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

// A code of 60,000 characters, whose record would read if it were not far
// longer than any the game writes.
std::string sixtyThousandCharacterCode()
{
    // The record has 2 + 19,988 + 10 = 20,000 characters, and its code is three times as long. The
    // fixed seed gives the same code on each run.
    Random random{60};
    return scramble("1," + std::string(19988, 'z') + ",dealer,30", random);
}

// The settings key with no places stored, before and after each test. Values
// are written and read back with the system's own calls.
struct HighScoreRegistry : ::testing::Test {
    HighScoreRegistry()
    {
        // Opens the key, or makes it if it is missing. Full access is asked for because the
        // fixture sets, reads and deletes values through this one handle.
        RegCreateKeyExA(HKEY_CURRENT_USER, settingsKey().c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                        nullptr);
        clearPlaces();
    }
    ~HighScoreRegistry() override
    {
        // Needs the open key, so it comes before the close. The key itself stays, without its
        // places.
        clearPlaces();
        RegCloseKey(key);
    }

    void clearPlaces() const
    {
        // Runs up to and including highScorePlaces, so a value under that number goes as well.
        // Deleting a place that has no value just returns an error, which does not matter here.
        for (int place = 0; place <= highScorePlaces; ++place)
            RegDeleteValueA(key, placeValueName(place).c_str());
    }

    void store(int place, const win32::RegistryValue& value) const
    {
        // The byte count is that of the given bytes, ending NULs included; nothing is added or
        // cut, so odd types and lengths can be stored too.
        RegSetValueExA(key, placeValueName(place).c_str(), 0, value.type,
                       reinterpret_cast<const BYTE*>(value.bytes.data()), static_cast<DWORD>(value.bytes.size()));
    }

    std::optional<win32::RegistryValue> stored(int place) const
    {
        const std::string name = placeValueName(place);
        DWORD type = 0;
        DWORD size = 0;
        // The first call passes no buffer and learns only the type and the size; the second fills
        // a string of just that size. A place without a value ends here with none.
        if (RegQueryValueExA(key, name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
            return std::nullopt;
        std::string bytes(size, '\0');
        RegQueryValueExA(key, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(bytes.data()), &size);
        return win32::RegistryValue{type, bytes};
    }

    // Opened in the constructor and closed in the destructor; the helpers in between all work
    // through it.
    HKEY key = nullptr;
};

// A value of a string type as the system stores it: with its ending NULs.
win32::RegistryValue stringValue(DWORD type, const std::string& text)
{
    // A REG_MULTI_SZ takes two NULs, one for its last string and one for the list. They are built
    // by count, since a plain literal would end at its first NUL.
    return {type, text + (type == REG_MULTI_SZ ? std::string(2, '\0') : std::string(1, '\0'))};
}

} // namespace

TEST(NameDialog, OpensWithTheDefaultSelectedAndOkFollowsTheNameRule)
{
    struct Case {
        std::string text;
        bool ok;
    };
    // The longest name is 63 characters. A comma is refused anywhere in it, as the stored record
    // separates its fields by commas ("1000,Scarface,dealer,30").
    const Case cases[] = {
        {"", false},
        {std::string(63, 'n'), true},
        {std::string(64, 'n'), false},
        {"Tony, the Boss", false},
        {",", false},
        {"x", true},
    };
    const std::string name = runName("Manny", [&](HWND dialog) {
        EXPECT_EQ(itemText(dialog, IDC_NAME), "Manny");
        EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDC_NAME));
        // The selection from 0 to 5 covers the five letters of "Manny", so typing replaces the
        // default.
        EXPECT_EQ(SendDlgItemMessageA(dialog, IDC_NAME, EM_GETSEL, 0, 0), MAKELONG(0, 5));
        EXPECT_TRUE(isEnabled(dialog, IDOK));
        for (const Case& c : cases) {
            SetDlgItemTextA(dialog, IDC_NAME, c.text.c_str());
            EXPECT_EQ(isEnabled(dialog, IDOK), c.ok) << '"' << c.text << '"';
        }
        SetDlgItemTextA(dialog, IDC_NAME, "Tony Montana");
        press(dialog, IDOK);
    });
    EXPECT_EQ(name, "Tony Montana");
}

TEST(NameDialog, EscapeAndAGreyedOkLeaveItOpen)
{
    const std::string name = runName("Manny", [](HWND dialog) {
        // Escape must not end the dialog: the steps that follow still need the window.
        typeKey(dialog, VK_ESCAPE);
        SetDlgItemTextA(dialog, IDC_NAME, "");
        // Enter and a direct press are two separate ways to OK, and with an empty text neither may
        // get through.
        typeKey(dialog, VK_RETURN);
        press(dialog, IDOK);
        EXPECT_TRUE(IsWindowVisible(dialog)) << "ended without a name";
        SetDlgItemTextA(dialog, IDC_NAME, "Elvira");
        typeKey(dialog, VK_RETURN);
    });
    EXPECT_EQ(name, "Elvira");
}

TEST(NameDialog, ACloseRequestTakesTheTextOrElseTheDefault)
{
    struct Case {
        const char* typed;
        const char* name;
    };
    // An allowed text is taken as typed. The empty text and "a,b" break the name rule, so closing
    // falls back to "Manny".
    for (const Case c : {Case{"Scarface", "Scarface"}, Case{"", "Manny"}, Case{"a,b", "Manny"}}) {
        const std::string name = runName("Manny", [&](HWND dialog) {
            SetDlgItemTextA(dialog, IDC_NAME, c.typed);
            SendMessageA(dialog, WM_CLOSE, 0, 0);
        });
        EXPECT_EQ(name, c.name) << '"' << c.typed << '"';
    }
}

TEST(HighScoresDialog, ListsTheStoredPlacesWithTheHighlightedCode)
{
    runScores(threeEntries(), 1, [](HWND dialog) {
        EXPECT_EQ(windowText(dialog), "High Scores");
        EXPECT_EQ(columnsOf(dialog, IDC_SCORES_LIST), (std::vector<Column>{
                                                          {"#", 50, true},
                                                          {"Score", 90, true},
                                                          {"Name", 150, false},
                                                          {"Rank", 125, false},
                                                          {"Days", 50, true},
                                                      }));
        // The first column is the place plus one, so the missing place 2 shows as a jump from "2"
        // to "4". Scores are grouped in thousands.
        EXPECT_EQ(listRows(dialog, IDC_SCORES_LIST), (Rows{
                                                         {"1", "2,500,000", "Tony", "Kingpin", "35"},
                                                         {"2", "87,650", "Manny", "Pusher", "30"},
                                                         {"4", "0", "Elvira", "Peddler", "11"},
                                                     }));
        EXPECT_EQ(selectedListRow(dialog, IDC_SCORES_LIST), 1);
        EXPECT_TRUE(isEnabled(dialog, IDC_SCORES_CODE));
        EXPECT_EQ(itemText(dialog, IDC_SCORES_CODE), "Zt5#rE2wq8");

        // The code box has to follow the selection: row 2 brings the third entry's code, and -1,
        // which selects nothing, greys the box.
        selectListRow(dialog, IDC_SCORES_LIST, 2);
        EXPECT_EQ(itemText(dialog, IDC_SCORES_CODE), "Ab9$Yu1no4");
        selectListRow(dialog, IDC_SCORES_LIST, -1);
        EXPECT_FALSE(isEnabled(dialog, IDC_SCORES_CODE));
        typeKey(dialog, VK_ESCAPE);
    });
}

TEST(HighScoresDialog, AnEmptyTableShowsNoCode)
{
    // The highlight 0 points at a row that an empty table does not have; the dialog must still
    // open, with no code to show.
    runScores({}, 0, [](HWND dialog) {
        EXPECT_EQ(listRows(dialog, IDC_SCORES_LIST), Rows{});
        EXPECT_FALSE(isEnabled(dialog, IDC_SCORES_CODE));
        EXPECT_EQ(itemText(dialog, IDC_SCORES_CODE), "");
        SendMessageA(dialog, WM_CLOSE, 0, 0);
    });
}

// Uses the clipboard.
TEST(HighScoresDialog, CodeToClipboardPutsThePlainCodeThere)
{
    std::vector<std::string> copied;
    runScores(threeEntries(), 0, [&](HWND dialog) {
        // Nothing is selected first: the highlight 0 has already chosen the first row, so its code
        // is the one copied.
        press(dialog, IDC_CODE_TO_CLIPBOARD);
        copied.push_back(clipboardText(dialog));
        selectListRow(dialog, IDC_SCORES_LIST, 2);
        press(dialog, IDC_CODE_TO_CLIPBOARD);
        copied.push_back(clipboardText(dialog));
        // Copying must leave the dialog open, so that a second code can be fetched.
        EXPECT_TRUE(IsWindowVisible(dialog));
        press(dialog, IDCANCEL);
    });
    EXPECT_EQ(copied, (std::vector<std::string>{"Kq3@x!Lm0p", "Ab9$Yu1no4"}));
}

// Uses the clipboard. In lines Wine shows such a code at once; as one paragraph
// of 60,000 characters it took about 30 seconds to wrap (win_bench times it).
TEST(HighScoresDialog, ASixtyThousandCharacterCodeShowsInShortLinesAndCopiesWhole)
{
    const std::string code = sixtyThousandCharacterCode();
    std::vector<HighScoreEntry> entries = threeEntries();
    // Inserted at index 2 to keep the entries in the order of their places. Without a readable
    // record the row shows its number and four empty cells.
    entries.insert(entries.begin() + 2, HighScoreEntry{2, std::nullopt, code});
    std::string shown;
    std::string copied;
    runScores(std::move(entries), 0, [&](HWND dialog) {
        EXPECT_EQ(listRows(dialog, IDC_SCORES_LIST)[2], (std::vector<std::string>{"3", "", "", "", ""}));
        selectListRow(dialog, IDC_SCORES_LIST, 2);
        // Carries out a waiting repaint now, so that drawing the long code takes place within this
        // step.
        UpdateWindow(GetDlgItem(dialog, IDC_SCORES_CODE));
        shown = itemText(dialog, IDC_SCORES_CODE);
        press(dialog, IDC_CODE_TO_CLIPBOARD);
        copied = clipboardText(dialog);
        press(dialog, IDCANCEL);
    });
    // The copy must be the code alone, without the line breaks that the box adds for showing it.
    EXPECT_EQ(copied, code);
    // Shown in lines that the box need not wrap.
    std::string joined;
    std::size_t longestLine = 0;
    // Splits the text at its line breaks. On the last line the search finds nothing, so the end
    // falls back to the text's size and the next start lies past it, which ends the loop.
    for (std::size_t start = 0; start <= shown.size();) {
        const std::size_t end = std::min(shown.find("\r\n", start), shown.size());
        joined += shown.substr(start, end - start);
        longestLine = std::max(longestLine, end - start);
        start = end + 2;
    }
    EXPECT_EQ(joined, code);
    EXPECT_LE(longestLine, 40u);
}

// The place a score takes is found and made under a real key holding every
// kind of value: each moves down one exactly as stored (type and bytes).
TEST_F(HighScoreRegistry, ANewScoreMovesEveryStoredValueDownAsItIs)
{
    // One generator serves all the codes below in turn, so the stored bytes depend on the seed and
    // on the order of the entries.
    Random random{11};
    const auto code = [&](const char* record) { return scramble(record, random); };
    const std::map<int, win32::RegistryValue> before{
        {0, stringValue(REG_SZ, code("900000,Tony,dealer,30"))},
        {1, stringValue(REG_EXPAND_SZ, code("700000,Manny,dealer,30"))},
        {2, {REG_DWORD, std::string("\x07\0\0\0", 4)}},
        {3, stringValue(REG_SZ, "not a code")},
        {4, stringValue(REG_SZ, code("500,Elvira,dealer,30"))},
        {5, stringValue(REG_MULTI_SZ, code("300,Sosa,dealer,30"))},
        {6, stringValue(REG_SZ, sixtyThousandCharacterCode())},
        // Place 7 is missing; place 8 lies beyond the end of the table.
        {8, stringValue(REG_SZ, code("100,Frank,dealer,30"))},
    };
    for (const auto& [place, value] : before)
        store(place, value);

    FakePorts fake;
    // Stands in for the name dialog: it types a name and accepts it while recordHighScore is
    // waiting for one.
    fake.onName = [](NamePresenter& name) {
        name.textChanged("Scarface");
        name.accept();
    };
    win32::RegistrySettings registry;
    // The registry is the one real port; the other five are the same fake, so no window opens.
    Game game{Ports{fake, fake, fake, fake, fake, registry}};
    // These values make the record expected below: 1000 in cash gives the score, rank 2 gives
    // "dealer" and day 31 counts as 30 days.
    game.state.cash = 1000;
    game.state.day = 31;
    game.state.rank = 2;
    game.state.health = 40;

    // 900,000 and 700,000 stay above, the number and the text that is no code
    // are passed over, and 1,000 beats 500 at place 4.
    ASSERT_EQ(recordHighScore(game), 4);
    for (int place = 0; place <= highScorePlaces; ++place) {
        const auto value = stored(place);
        switch (place) {
        case 4:
            ASSERT_TRUE(value.has_value());
            EXPECT_EQ(value->type, static_cast<DWORD>(REG_SZ));
            // The code itself is random, so it is unscrambled and the record compared instead.
            EXPECT_EQ(unscramble(value->text()), "1000,Scarface,dealer,30");
            break;
        // These places hold what stood one higher before: place 5 has the old 4, place 6 the old
        // 5, and so on, with type and bytes unchanged.
        case 5:
        case 6:
        case 7:
        case 9:
            EXPECT_EQ(value, before.at(place - 1)) << "place " << place;
            break;
        // The gap at place 7 moves down like a value, so place 8 must end up without one.
        case 8:
            EXPECT_EQ(value, std::nullopt) << "place 8 keeps a copy of what moved down from it";
            break;
        // Places 0 to 3 lie above the new score and stay as they were; what remains had no value
        // and gets none.
        default:
            EXPECT_EQ(value, place < 4 ? std::optional(before.at(place)) : std::nullopt) << "place " << place;
        }
    }
}

} // namespace zarvok::test
