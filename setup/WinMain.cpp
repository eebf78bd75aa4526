/*
 * Brackets one run of the program with COM start-up and shutdown. An installed copy started with a
 * remove request only shows a refusal; otherwise the splash runs first, and the session follows if
 * the splash allows it.
 */
#include "controls/HistoryChart.h"
#include "resource.h"
#include "setup/Installation.h"
#include "setup/InstalledPath.h"
#include "setup/PlayServices.h"
#include "setup/Splash.h"
#include "setup/Win32Session.h"
#include "shell/QuietMessageBox.h"
#include "shell/Win32Module.h"

#include <windows.h>
#include <commctrl.h>
#include <objbase.h>

#include <ctime>

namespace zarvok::win32 {

namespace {

void play()
{
    const PlayServices services;

    ModalStack stack;
    // A false result ends the run before the session exists.
    if (!runSplash(stack))
        return;
    const auto chartClass = RegisterHistoryChartClass();
    // Locals are destroyed in reverse order, so the session goes before the marks whose handle it
    // was given.
    const TrendMarks trendMarks;

    Win32Session session(stack, trendMarks.handle());
    session.game.random.seed(static_cast<std::uint32_t>(std::time(nullptr)));
    session.run();
}

} // namespace

} // namespace zarvok::win32

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR arguments, int)
{
    using namespace zarvok::win32;
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const HICON icon = LoadIconA(module(), MAKEINTRESOURCEA(IDI_APP));
    if (isInstalled() && zarvok::isRemoveRequest(arguments ? arguments : ""))
        quietMessageBox(nullptr, "This version of Zarvok cannot uninstall itself.", MB_OK | MB_ICONINFORMATION);
    else
        play();
    DestroyIcon(icon);
    CoUninitialize();
    return 1;
}
