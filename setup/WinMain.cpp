#include "controls/HistoryChart.h"
#include "resource.h"
#include "setup/Installation.h"
#include "setup/InstalledPath.h"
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

// Owners of what start-up makes for the length of play.
struct Library {
    explicit Library(const char* name) : handle(LoadLibraryA(name)) {}
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;
    ~Library()
    {
        if (handle)
            FreeLibrary(handle);
    }
    HMODULE handle;
};

struct ImageList {
    ImageList() : handle(ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, 3, 1))
    {
        const HBITMAP marks = LoadBitmapA(module(), MAKEINTRESOURCEA(IDB_TREND_MARKS));
        ImageList_AddMasked(handle, marks, RGB(255, 0, 255));
        DeleteObject(marks);
    }
    ImageList(const ImageList&) = delete;
    ImageList& operator=(const ImageList&) = delete;
    ~ImageList() { ImageList_Destroy(handle); }
    HIMAGELIST handle;
};

void play()
{
    const Library richEdit("riched32");
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES | ICC_PROGRESS_CLASS | ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);

    ModalStack stack;
    if (!runSplash(stack))
        return;
    const auto chartClass = RegisterHistoryChartClass();
    const ImageList trendMarks;

    Win32Session session(stack, trendMarks.handle);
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
