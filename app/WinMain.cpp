/*
 * Starts the program and picks one of three paths: install, uninstall or play. The choice depends
 * on whether the program is installed and on the command line, and an installation can lead
 * straight into play. A game starts with the splash, and the session is built only if the player
 * goes on from there.
 */
#include "app/PlayServices.h"
#include "app/Splash.h"
#include "app/Win32Session.h"
#include "app/Win32SetupView.h"
#include "controls/HistoryChart.h"
#include "controls/LinkControl.h"
#include "resource.h"
#include "setup/Installer.h"
#include "setup/StartMode.h"
#include "setup/Uninstaller.h"
#include "win32/Win32Module.h"
#include "win32/Win32Setup.h"

#include <windows.h>
#include <commctrl.h>
#include <objbase.h>

#include <ctime>

namespace zarvok::win32 {

namespace {

void play()
{
    const auto seed = static_cast<std::uint32_t>(std::time(nullptr));
    // Declared first and so destroyed last: the splash already shows rich text, and the session's
    // windows need the library until they are gone.
    const PlayServices services;

    ModalStack stack;
    if (!runSplash(stack))
        return;
    const auto chartClass = RegisterHistoryChartClass();
    const auto linkClass = RegisterLinkClass();
    const TrendMarks trendMarks;

    // Borrows the image list, so trendMarks has to be declared before the session and outlive it.
    Win32Session session(stack, trendMarks.handle());
    session.game.random.seed(seed);
    session.run();
}

} // namespace

} // namespace zarvok::win32

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR arguments, int)
{
    using namespace zarvok;
    using namespace zarvok::win32;
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const HICON icon = LoadIconA(module(), MAKEINTRESOURCEA(IDI_APP));
    {
        // These live in an inner block so that they are destroyed before CoUninitialize runs.
        Win32Setup setup(runningProgramPath());
        ModalStack stack;
        Win32SetupView view(stack);
        switch (chooseStartMode(isInstalled(setup), arguments ? arguments : "")) {
        case StartMode::Install:
            if (runInstaller(setup, view) == AfterInstall::Play)
                play();
            break;
        case StartMode::Uninstall:
            runUninstaller(setup, view);
            break;
        case StartMode::Play:
            play();
            break;
        }
    }
    DestroyIcon(icon);
    CoUninitialize();
    return 1;
}
