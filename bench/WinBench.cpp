// Times a Tomorrow press in the real main window (engine, market list, chart,
// status panel) over a whole game, and prints the average.
#include "app/PlayServices.h"
#include "app/Win32Session.h"
#include "controls/HistoryChart.h"
#include "resource.h"

#include <windows.h>
#include <commctrl.h>

#include <cstdio>

namespace {

using namespace zarvok;

struct Bench {
    win32::Win32Session* session = nullptr;
    bool started = false;
    int dialogs = 0;
    int quietPresses = 0;
    double quietMs = 0;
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

void CALLBACK onActivated(HWND window, UINT, UINT_PTR id, DWORD)
{
    KillTimer(window, id);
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
    UnhookWindowsHookEx(hook);
    std::printf("Tomorrow presses without a dialog: %d, average %.3f ms\n", bench.quietPresses,
                bench.quietPresses ? bench.quietMs / bench.quietPresses : 0.0);
    return 0;
}
