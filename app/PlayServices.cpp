/*
 * Loads the libraries and images the windows need in constructors and releases them in the
 * matching destructors, so their lifetime follows the scope of the owning object.
 */
#include "app/PlayServices.h"

#include "resource.h"
#include "win32/Win32Module.h"

namespace zarvok::win32 {

PlayServices::PlayServices() : richEdit_(LoadLibraryA("riched32"))
{
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES | ICC_PROGRESS_CLASS | ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
}

PlayServices::~PlayServices()
{
    // A failed load leaves null here, and then there is nothing to free.
    if (richEdit_)
        FreeLibrary(richEdit_);
}

TrendMarks::TrendMarks() : images_(ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, 3, 1))
{
    const HBITMAP marks = LoadBitmapA(module(), MAKEINTRESOURCEA(IDB_TREND_MARKS));
    ImageList_AddMasked(images_, marks, RGB(255, 0, 255));
    // The image list has copied the pixels, so the bitmap can go.
    DeleteObject(marks);
}

TrendMarks::~TrendMarks()
{
    ImageList_Destroy(images_);
}

} // namespace zarvok::win32
