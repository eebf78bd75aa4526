#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

// The program's own start-up: the RichEdit library and the common controls.
int main(int argc, char** argv)
{
    LoadLibraryA("riched32");
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES | ICC_PROGRESS_CLASS | ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
