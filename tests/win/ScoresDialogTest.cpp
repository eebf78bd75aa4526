#include "resource.h"
#include "scores/HighScoresDialog.h"
#include "scores/HighScoresPresenter.h"
#include "scores/NameDialog.h"
#include "scores/NamePresenter.h"
#include "win/Controls.h"
#include "win/DialogKeys.h"
#include "win/DialogScript.h"

#include <gtest/gtest.h>

namespace zarvok::test {

namespace {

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

// Places 0, 1 and 3: place 2 no longer reads as a record.
std::vector<HighScoreEntry> threeEntries()
{
    return {
        {0, {2500000, "Tony", "Kingpin", "35"}, "Kq3@x!Lm0p"},
        {1, {87650, "Manny", "Pusher", "30"}, "Zt5#rE2wq8"},
        {3, {0, "Elvira", "Peddler", "11"}, "Ab9$Yu1no4"},
    };
}

struct Column {
    std::string title;
    int width;
    bool rightAligned;
    friend bool operator==(const Column&, const Column&) = default;
};

std::vector<Column> columnsOf(HWND dialog, int list)
{
    std::vector<Column> columns;
    for (int index = 0;; ++index) {
        char title[64] = {};
        LVCOLUMNA column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
        column.pszText = title;
        column.cchTextMax = sizeof title;
        if (!SendDlgItemMessageA(dialog, list, LVM_GETCOLUMNA, index, reinterpret_cast<LPARAM>(&column)))
            return columns;
        columns.push_back({title, column.cx, (column.fmt & LVCFMT_JUSTIFYMASK) == LVCFMT_RIGHT});
    }
}

std::string clipboardText(HWND owner)
{
    if (!OpenClipboard(owner))
        return "(the clipboard is busy)";
    std::string text;
    if (const HANDLE data = GetClipboardData(CF_TEXT)) {
        if (const auto* chars = static_cast<const char*>(GlobalLock(data))) {
            text = chars;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

} // namespace

TEST(NameDialog, OpensWithTheDefaultSelectedAndOkFollowsTheNameRule)
{
    struct Case {
        std::string text;
        bool ok;
    };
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
        typeKey(dialog, VK_ESCAPE);
        SetDlgItemTextA(dialog, IDC_NAME, "");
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
        EXPECT_EQ(listRows(dialog, IDC_SCORES_LIST), (Rows{
                                                         {"1", "2,500,000", "Tony", "Kingpin", "35"},
                                                         {"2", "87,650", "Manny", "Pusher", "30"},
                                                         {"4", "0", "Elvira", "Peddler", "11"},
                                                     }));
        EXPECT_EQ(selectedListRow(dialog, IDC_SCORES_LIST), 1);
        EXPECT_TRUE(isEnabled(dialog, IDC_SCORES_CODE));
        EXPECT_EQ(itemText(dialog, IDC_SCORES_CODE), "Zt5#rE2wq8");

        selectListRow(dialog, IDC_SCORES_LIST, 2);
        EXPECT_EQ(itemText(dialog, IDC_SCORES_CODE), "Ab9$Yu1no4");
        selectListRow(dialog, IDC_SCORES_LIST, -1);
        EXPECT_FALSE(isEnabled(dialog, IDC_SCORES_CODE));
        typeKey(dialog, VK_ESCAPE);
    });
}

TEST(HighScoresDialog, AnEmptyTableShowsNoCode)
{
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
        press(dialog, IDC_CODE_TO_CLIPBOARD);
        copied.push_back(clipboardText(dialog));
        selectListRow(dialog, IDC_SCORES_LIST, 2);
        press(dialog, IDC_CODE_TO_CLIPBOARD);
        copied.push_back(clipboardText(dialog));
        EXPECT_TRUE(IsWindowVisible(dialog));
        press(dialog, IDCANCEL);
    });
    EXPECT_EQ(copied, (std::vector<std::string>{"Kq3@x!Lm0p", "Ab9$Yu1no4"}));
}

} // namespace zarvok::test
