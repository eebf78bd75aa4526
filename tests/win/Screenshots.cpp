// Plays a few scenes in the real windows and saves each as a BMP, for
// looking at the program: zarvok-screenshots OUTDIR.
#include "app/PlayServices.h"
#include "app/Splash.h"
#include "app/Win32Session.h"
#include "combat/Encounter.h"
#include "controls/HistoryChart.h"
#include "controls/LinkControl.h"
#include "resource.h"
#include "rules/MainLists.h"
#include "rules/Status.h"
#include "setup/InstallChoice.h"
#include "setup/InstallDialog.h"
#include "trading/LoanVisit.h"
#include "win/Controls.h"
#include "win/DialogScript.h"

#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace zarvok;
using test::DialogScript;
using test::press;
using test::selectListRow;

// Where capture writes its files: the current directory unless main is given another one. The
// folder has to exist, since opening a file does not make it.
std::string folder = ".";

// Writes the whole window, frame included, as a 24-bit BMP.
void capture(HWND window, const std::string& name)
{
    // Has the title bar drawn as that of an active window, whichever window is active at the
    // moment.
    SendMessageA(window, WM_NCACTIVATE, TRUE, 0);
    // Paints the frame, the window and its children before returning; otherwise the copy below
    // could catch parts that are still waiting for their paint.
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
    RECT bounds;
    GetWindowRect(window, &bounds);
    const int width = bounds.right - bounds.left;
    const int height = bounds.bottom - bounds.top;
    // This context covers the frame as well, with its origin at the window's outer corner; GetDC
    // would give the client area only.
    const HDC source = GetWindowDC(window);
    const HDC memory = CreateCompatibleDC(source);
    BITMAPINFO info{};
    // A positive height stores the rows from the bottom up, which is also the order in a BMP file,
    // so the bits can be written out unchanged.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    const HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, source, 0, 0, SRCCOPY);
    // GDI may still hold the copy in its queue; it has to be carried out before the program reads
    // the bits itself.
    GdiFlush();
    // Rows are padded to a multiple of four bytes: a width of 5 needs 15 bytes and takes 16.
    const int row = (width * 3 + 3) / 4 * 4;
    BITMAPFILEHEADER file{0x4d42, static_cast<DWORD>(sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER) + row * height),
                          0, 0, sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER)};
    std::ofstream out(folder + "\\" + name + ".bmp", std::ios::binary);
    out.write(reinterpret_cast<const char*>(&file), sizeof file);
    out.write(reinterpret_cast<const char*>(&info.bmiHeader), sizeof info.bmiHeader);
    out.write(static_cast<const char*>(bits), row * height);
    // The bitmap is taken out of the context first, because GDI does not delete one that is still
    // selected.
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(window, source);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1)
        folder = argv[1];
    const win32::PlayServices services;
    const win32::TrendMarks marks;

    {
        // This script and the next live in blocks of their own, so one is gone before another
        // starts waiting for windows.
        DialogScript script({[](HWND splash) {
            capture(splash, "splash");
            press(splash, IDOK);
        }});
        win32::ModalStack stack;
        win32::runSplash(stack);
    }

    {
        DialogScript script({[](HWND install) {
            capture(install, "install");
            press(install, IDCANCEL);
        }});
        win32::ModalStack stack;
        InstallChoice choice("C:\\windows");
        // A path this long does not fit the dialog's folder line, so the picture shows it
        // shortened.
        choice.chooseBase("C:\\Games and Other Fun Stuff\\Classic Trading Games\\Old Ones");
        win32::runInstallDialog(stack, choice);
    }

    // Both control classes must be known before a dialog that contains such controls is created,
    // or the creation fails.
    const auto chartClass = win32::RegisterHistoryChartClass();
    const auto linkClass = win32::RegisterLinkClass();
    win32::ModalStack stack;
    win32::Win32Session session(stack, marks.handle());
    Game& game = session.game;
    // A fixed seed keeps the random events alike from run to run, and with them the windows that
    // the script expects.
    game.random.seed(43);
    HKEY key = nullptr;
    // Makes sure that the key is there before the session runs. An existing key keeps its values.
    RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Zarvok", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
    RegCloseKey(key);

    // The steps follow the order in which the windows come up: one on the main window opens a
    // dialog, the next receives that dialog, saves it and closes it. Adding a scene takes both
    // halves, in the right place.
    DialogScript script(
        {[&](HWND main) {
             press(main, IDC_NEW_GAME);
             for (int day = 0; day < 4; ++day)
                 press(main, IDC_TOMORROW);
             // The state is written directly, past the window, so syncHolding and refreshStatus
             // have to bring the display up to date before the picture.
             game.state.cash = 23456;
             game.goods[16].held = 4;
             game.goods[16].paid = 500;
             syncHolding(game, 16);
             game.state.health = 64;
             refreshStatus(game);
             capture(main, "main");
             selectListRow(main, IDC_MARKET_LIST, 1);
             press(main, IDC_BUY);
         },
         [&](HWND prompt) {
             capture(prompt, "prompt");
             press(prompt, IDCANCEL);
         },
         [&](HWND main) { press(main, IDC_FINANCES); },
         [&](HWND finances) {
             selectListRow(finances, IDC_LOAN_LIST, 4);
             SetFocus(GetDlgItem(finances, IDC_REPAY));
             capture(finances, "finances");
             press(finances, IDCANCEL);
         },
         [&](HWND main) { press(main, IDC_SHOPPING); },
         [&](HWND shop) {
             capture(shop, "shop");
             press(shop, IDCANCEL);
         },
         [&](HWND main) { press(main, IDC_HOSPITAL); },
         [&](HWND hospital) {
             capture(hospital, "hospital");
             press(hospital, IDCANCEL);
         },
         [&](HWND main) { SendMessageA(main, WM_COMMAND, MAKEWPARAM(IDC_CHART, win32::HCN_ZOOM), 0); },
         [&](HWND history) {
             capture(history, "history");
             press(history, IDCANCEL);
         },
         [&](HWND) {
             // Sets the loan up and calls the visit directly, instead of playing on until one
             // happens.
             game.loans[4] = {1500, 0, 9};
             loanVisit(game, 4);
         },
         [&](HWND visit) {
             capture(visit, "visit");
             press(visit, IDC_DONT_PAY);
         },
         [&](HWND main) {
             game.arms[1] = {1, 20};
             game.arms[0] = {1, 0};
             runEncounter(game);
         },
         [&](HWND fight) {
             press(fight, IDC_RUN);
             capture(fight, "fight");
             SendMessageA(fight, WM_CLOSE, 0, 0);
         },
         [&](HWND main) {
             // Moves to the last day, so that the next press ends the game and brings up the name
             // prompt, then the scores.
             game.state.day = game.state.lastDay;
             press(main, IDC_TOMORROW);
         },
         [&](HWND name) {
             capture(name, "name");
             SetDlgItemTextA(name, IDC_NAME, "Screenshot");
             press(name, IDOK);
         },
         [&](HWND scores) {
             capture(scores, "scores");
             press(scores, IDCANCEL);
         },
         [&](HWND main) {
             capture(main, "over");
             press(main, IDC_ABOUT);
         },
         [&](HWND about) {
             capture(about, "about");
             press(about, IDCANCEL);
         },
         [&](HWND main) {
             press(main, IDC_DOCS);
             // This window is not handed to a step of its own, so its handle is fetched from the
             // session.
             const HWND docs = session.mainDialog.documentation().handle();
             SetWindowPos(docs, nullptr, 0, 0, 640, 480, SWP_NOMOVE | SWP_NOZORDER);
             capture(docs, "docs");
             // Closing the main window lets session.run() return.
             SendMessageA(main, WM_CLOSE, 0, 0);
         }},
        30000);
    session.run();
    std::printf("%s\n", script.finished() ? "done" : "the script did not finish");
    // The exit code tells a calling script whether the scenes were all played.
    return script.finished() ? 0 : 1;
}
