#include "setup/Splash.h"
#include "shell/Win32Dialog.h"

#include <windows.h>
#include <commctrl.h>
#include <objbase.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    using namespace zarvok::win32;
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const HMODULE richEdit = LoadLibraryA("riched32");
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES | ICC_PROGRESS_CLASS | ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
    ModalStack stack;
    runSplash(stack);
    FreeLibrary(richEdit);
    CoUninitialize();
    return 1;
}
