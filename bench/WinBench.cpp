// Times a Tomorrow press in the real main window (engine, market list, chart,
// status panel) over a whole game, and the High Scores dialog showing a code
// of 60,000 characters; prints the averages.
#include "app/PlayServices.h"
#include "app/Win32Session.h"
#include "controls/HistoryChart.h"
#include "resource.h"
#include "rules/Random.h"
#include "scores/HighScoresDialog.h"
#include "scores/HighScoresPresenter.h"
#include "scores/Scrambler.h"

#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace zarvok;

// The list row that holds the long code, and how often it is shown.
constexpr int longCodeRow = 1;
constexpr int longCodeShowings = 5;

struct Bench {
    win32::Win32Session* session = nullptr;
    bool started = false;
    int dialogs = 0;
    int quietPresses = 0;
    double quietMs = 0;
    bool timingCodes = false;
    double longCodeMs = 0;
};

Bench bench;

double milliseconds()
{
    LARGE_INTEGER counter;
    LARGE_INTEGER frequency;
    QueryPerformanceCounter(&counter);
    QueryPerformanceFrequency(&frequency);
    return 1000.0 * static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

void press(HWND dialog, int id)
{
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// A day's dialog: run from a fight, don't pay a visit, take any offered name.
void answer(HWND dialog)
{
    ++bench.dialogs;
    for (int tries = 0; tries < 500 && IsWindow(dialog); ++tries)
        for (const int id : {IDOK, IDC_DONT_PAY, IDC_RUN, IDCANCEL})
            if (const HWND button = GetDlgItem(dialog, id); button && IsWindowEnabled(button)) {
                press(dialog, id);
                break;
            }
}

void playGame(HWND main)
{
    Game& game = bench.session->game;
    press(main, IDC_NEW_GAME);
    game.loans = {};
    while (game.state.inProgress) {
        const int dialogsBefore = bench.dialogs;
        const double start = milliseconds();
        press(main, IDC_TOMORROW);
        const double took = milliseconds() - start;
        if (bench.dialogs == dialogsBefore) {
            bench.quietMs += took;
            ++bench.quietPresses;
        }
    }
    SendMessageA(main, WM_CLOSE, 0, 0);
}

void selectRow(HWND dialog, int list, int row)
{
    LVITEMA state{};
    state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    state.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendDlgItemMessageA(dialog, list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&state));
}

// Selects the long code's row, each time after the short one's, until the code
// box has painted it, then closes the dialog.
void showLongCode(HWND dialog)
{
    for (int showing = 0; showing < longCodeShowings; ++showing) {
        selectRow(dialog, IDC_SCORES_LIST, 0);
        UpdateWindow(GetDlgItem(dialog, IDC_SCORES_CODE));
        const double start = milliseconds();
        selectRow(dialog, IDC_SCORES_LIST, longCodeRow);
        UpdateWindow(GetDlgItem(dialog, IDC_SCORES_CODE));
        bench.longCodeMs += milliseconds() - start;
    }
    press(dialog, IDCANCEL);
}

// A table whose second place holds a code of 60,000 characters, far longer
// than any the game writes: the code box shows it in lines.
std::vector<HighScoreEntry> tableWithALongCode()
{
    Random random{60};
    const std::string longCode = scramble("1," + std::string(19988, 'z') + ",dealer,30", random);
    return {{0, HighScoreRecord{2500000, "Tony", "Kingpin", "35"}, "Kq3@x!Lm0p"}, {1, std::nullopt, longCode}};
}

void CALLBACK onActivated(HWND window, UINT, UINT_PTR id, DWORD)
{
    KillTimer(window, id);
    if (bench.timingCodes) {
        showLongCode(window);
        return;
    }
    if (window == bench.session->mainDialog.handle()) {
        if (!bench.started) {
            bench.started = true;
            playGame(window);
        }
        return;
    }
    answer(window);
}

LRESULT CALLBACK watchActivation(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_ACTIVATE)
        SetTimer(reinterpret_cast<HWND>(wParam), 1, 0, onActivated);
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

} // namespace

int main()
{
    const win32::PlayServices services;
    const auto chartClass = win32::RegisterHistoryChartClass();
    win32::ModalStack stack;
    win32::Win32Session session(stack, nullptr);
    session.game.random.seed(7);
    bench.session = &session;
    const HHOOK hook = SetWindowsHookExA(WH_CBT, watchActivation, nullptr, GetCurrentThreadId());
    session.run();

    bench.timingCodes = true;
    HighScoresPresenter scores(tableWithALongCode(), 0);
    win32::runHighScoresDialog(stack, scores);
    UnhookWindowsHookEx(hook);

    std::printf("Tomorrow presses without a dialog: %d, average %.3f ms\n", bench.quietPresses,
                bench.quietPresses ? bench.quietMs / bench.quietPresses : 0.0);
    std::printf("A 60,000-character code shown in the High Scores dialog: average %.1f ms over %d showings\n",
                bench.longCodeMs / longCodeShowings, longCodeShowings);
    return 0;
}
