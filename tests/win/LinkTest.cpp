#include "controls/AboutDialog.h"
#include "controls/LinkControl.h"
#include "resource.h"
#include "win/Controls.h"
#include "win/DialogScript.h"

#include <gtest/gtest.h>

namespace zarvok::test {

namespace {

constexpr COLORREF darkBlue = RGB(0, 0, 128);

void moveTo(HWND link, int x, int y)
{
    SendMessageA(link, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
}

struct LinkFixture : ::testing::Test {
    win32::WindowClass linkClass = win32::RegisterLinkClass();
};

} // namespace

TEST_F(LinkFixture, ThePointerTakesTheHandAndTheCaptureOverTheLinkAndGivesThemBackOutside)
{
    DialogScript script({[](HWND about) {
        const HWND link = GetDlgItem(about, IDC_LINK_WEB);
        const auto* record = reinterpret_cast<const win32::LinkControl*>(GetWindowLongPtrA(link, GWLP_USERDATA));
        ASSERT_NE(record, nullptr);
        ICONINFO hand{};
        ASSERT_TRUE(GetIconInfo(record->handCursor, &hand));
        DeleteObject(hand.hbmMask);
        DeleteObject(hand.hbmColor);
        EXPECT_EQ(hand.xHotspot, 5u);
        EXPECT_EQ(hand.yHotspot, 0u);

        moveTo(link, 3, 3);
        EXPECT_EQ(GetCapture(), link);
        EXPECT_EQ(GetCursor(), record->handCursor);
        moveTo(link, 10, 4);
        EXPECT_EQ(GetCapture(), link);
        EXPECT_EQ(GetCursor(), record->handCursor);
        moveTo(link, -1, 4);
        EXPECT_EQ(GetCapture(), nullptr);
        EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_ARROW));
        moveTo(link, 3, 3);
        EXPECT_EQ(GetCapture(), link);
        ReleaseCapture();
        press(about, IDOK);
    }});
    win32::ModalStack stack;
    win32::runAboutBox(stack);
    EXPECT_TRUE(script.finished());
}

TEST_F(LinkFixture, TheAboutBoxPaintsItsThreeLinksUnderlinedInDarkBlue)
{
    std::map<int, int> blue;
    DialogScript script({[&](HWND about) {
        for (const int id : {IDC_LINK_EMAIL, IDC_LINK_WEB, IDC_LINK_MUSIC})
            blue[id] = paintedColours(GetDlgItem(about, id))[darkBlue];
        SendMessageA(about, WM_CLOSE, 0, 0);
    }});
    win32::ModalStack stack;
    win32::runAboutBox(stack);
    EXPECT_TRUE(script.finished());
    for (const auto& [id, pixels] : blue)
        EXPECT_GT(pixels, 20) << id;
}

TEST_F(LinkFixture, ALinkWithoutTextPaintsOnlyTheButtonFaceAndSettingTheTargetDoesNotRepaint)
{
    const HWND link = CreateWindowExA(0, win32::linkClassName, "", WS_POPUP, 0, 0, 120, 16, nullptr, nullptr,
                                      GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(link, nullptr);
    const auto colours = paintedColours(link);
    EXPECT_EQ(colours.size(), 1u);
    EXPECT_EQ(colours.begin()->first, GetSysColor(COLOR_BTNFACE));

    ShowWindow(link, SW_SHOWNA);
    UpdateWindow(link);
    SendMessageA(link, win32::LKM_SETTARGET, 0, reinterpret_cast<LPARAM>("mailto:nobody@zarvok.example"));
    EXPECT_FALSE(GetUpdateRect(link, nullptr, FALSE));
    // Releasing the button without the capture opens nothing.
    SendMessageA(link, WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
    SendMessageA(link, win32::LKM_SETTEXT, 0, reinterpret_cast<LPARAM>("Zarvok"));
    EXPECT_GT(paintedColours(link)[darkBlue], 5);
    DestroyWindow(link);
}

} // namespace zarvok::test
