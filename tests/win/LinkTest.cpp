/*
 * Drives the link control through real Win32 windows and messages, inside the About box and once
 * as a window of its own. A test hands its steps to a DialogScript before it starts the session or
 * the About box, and the steps then send mouse messages, read the record behind a link's user data
 * or paint the link into a bitmap. Findings that outlive the dialog go into local variables and
 * are checked after the run returns. The fixture registers the link's window class before a test
 * body starts, since a window can only be created from a registered class.
 */
#include "app/Win32Session.h"
#include "controls/AboutDialog.h"
#include "controls/AboutLinks.h"
#include "controls/HistoryChart.h"
#include "controls/LinkControl.h"
#include "resource.h"
#include "win/Controls.h"
#include "win/DialogScript.h"
#include "win/TemplateLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace zarvok::test {

namespace {

// Pixels are compared with this for exact equality, so one blended at the edge of a letter does
// not count as dark blue.
constexpr COLORREF darkBlue = RGB(0, 0, 128);

void moveTo(HWND link, int x, int y)
{
    // SendMessage returns after the link has handled the move, so capture and cursor can be
    // checked at once. Negative coordinates survive the packing: x = -1 and y = 3 give 0x0003FFFF,
    // whose low word reads as -1 when taken as signed.
    SendMessageA(link, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
}

struct LinkFixture : ::testing::Test {
    win32::WindowClass linkClass = win32::RegisterLinkClass();
};

// Reads the control's own record through the pointer in its user data. The window must be a live
// link: a null or foreign pointer would be dereferenced unchecked, and the reference must not be
// used after the window is destroyed.
const win32::LinkControl& recordOf(HWND link)
{
    return *reinterpret_cast<const win32::LinkControl*>(GetWindowLongPtrA(link, GWLP_USERDATA));
}

} // namespace

TEST_F(LinkFixture, TheAboutButtonOpensTheAboutBoxWithItsTemplateTextsAndTargets)
{
    // Held in a variable for the whole test, so that the registration object outlives the session
    // below.
    const win32::HistoryChartClass chartClass = win32::RegisterHistoryChartClass();
    struct Shown {
        std::string text;
        std::string target;
    };
    // Filled while the About box is open, because the records are read through window handles that
    // end with it. If that step never ran, the lookups below would yield empty texts and fail the
    // comparisons without a crash.
    std::map<int, Shown> links;
    DialogScript script({[](HWND main) { press(main, IDC_ABOUT); },
                         [&](HWND about) {
                             expectTemplate(about, "About Zarvok", {200, 145},
                                            {
                                                {IDCANCEL, "Button", "OK", {144, 124, 52, 16}},
                                                {-1, "Static", nullptr, {8, 8, 182, 21}},
                                                {-1, "Button", "", {4, 0, 192, 44}},
                                                {-1, "Button", "", {4, 76, 192, 44}},
                                                {-1, "Static", "E-Mail:", {8, 84, 24, 8}},
                                                {IDC_LINK_EMAIL, "moxlink", nullptr, {36, 84, 152, 8}},
                                                {-1, "Static", "URL:", {8, 97, 24, 8}},
                                                {IDC_LINK_WEB, "moxlink", nullptr, {36, 97, 152, 8}},
                                                {-1, "Static", "Opening music from:", {8, 108, 68, 8}},
                                                {IDC_LINK_MUSIC, "moxlink", nullptr, {80, 108, 112, 8}},
                                            });
                             for (const int id : {IDC_LINK_EMAIL, IDC_LINK_WEB, IDC_LINK_MUSIC}) {
                                 const auto& link = recordOf(GetDlgItem(about, id));
                                 // A text or target that was never set becomes "(none)", which
                                 // makes a failed comparison readable.
                                 links[id] = {link.text.value_or("(none)"), link.target.value_or("(none)")};
                             }
                             press(about, IDCANCEL);
                         },
                         [](HWND main) { SendMessageA(main, WM_CLOSE, 0, 0); }});
    win32::ModalStack stack;
    win32::Win32Session session(stack, nullptr);
    session.run();
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(links[IDC_LINK_EMAIL].text, win32::aboutEmailText);
    EXPECT_EQ(links[IDC_LINK_EMAIL].target, std::string("mailto:") + win32::aboutEmailText);
    EXPECT_EQ(links[IDC_LINK_WEB].text, win32::aboutWebText);
    EXPECT_EQ(links[IDC_LINK_WEB].target, win32::aboutWebText);
    EXPECT_EQ(links[IDC_LINK_MUSIC].text, win32::aboutMusicText);
    EXPECT_EQ(links[IDC_LINK_MUSIC].target, win32::aboutMusicTarget);
}

TEST_F(LinkFixture, ALinkOpensItsTargetWhenTheButtonIsReleasedUnderItsCapture)
{
    // A target whose opening leaves a mark: a batch file that writes one.
    namespace fs = std::filesystem;
    const fs::path folder = R"(C:\zarvok-link-test)";
    const fs::path mark = folder / "opened.txt";
    // A mark left by an earlier run would make the test pass without any click, so the folder is
    // emptied first.
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string batch = (folder / "open.bat").string();
    // The stream is a temporary, so the file is written and closed at the end of this statement,
    // before the link can start it.
    std::ofstream(batch) << "@echo opened > \"" << mark.string() << "\"\r\n";

    DialogScript script({[&](HWND about) {
        const HWND link = GetDlgItem(about, IDC_LINK_MUSIC);
        // Replaces the music target with the batch file's path. The string is declared outside the
        // step and so outlives the dialog.
        SendMessageA(link, win32::LKM_SETTARGET, 0, reinterpret_cast<LPARAM>(batch.c_str()));
        moveTo(link, 3, 3);
        // The move over the link has to take the capture first, because the release is meant to
        // open the target under that capture.
        ASSERT_EQ(GetCapture(), link);
        SendMessageA(link, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
        SendMessageA(link, WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
        // The click keeps the capture; the next move outside gives it back.
        EXPECT_EQ(GetCapture(), link);
        moveTo(link, -1, 3);
        EXPECT_EQ(GetCapture(), nullptr);
        press(about, IDCANCEL);
    }});
    win32::ModalStack stack;
    win32::runAboutBox(stack);
    EXPECT_TRUE(script.finished());
    bool opened = false;
    // The batch file runs in another process, so its mark appears some time after the click. The
    // wait ends once the mark is seen, or after 100 tries of 50 ms, about five seconds.
    for (int tries = 0; tries < 100 && !opened; ++tries) {
        opened = fs::exists(mark);
        Sleep(50);
    }
    EXPECT_TRUE(opened);
    // Gives the command process a moment to end, as an open batch file or mark could keep the
    // folder from being removed. The error code overload reports a failed removal without
    // throwing, so leftovers do not fail the test.
    Sleep(100);
    std::error_code error;
    fs::remove_all(folder, error);
}

TEST_F(LinkFixture, ThePointerTakesTheHandAndTheCaptureOverTheLinkAndGivesThemBackOutside)
{
    DialogScript script({[](HWND about) {
        const HWND link = GetDlgItem(about, IDC_LINK_WEB);
        const auto* record = reinterpret_cast<const win32::LinkControl*>(GetWindowLongPtrA(link, GWLP_USERDATA));
        ASSERT_NE(record, nullptr);
        ICONINFO hand{};
        ASSERT_TRUE(GetIconInfo(record->handCursor, &hand));
        // GetIconInfo hands out new bitmaps that the caller owns, so they are deleted here; the
        // cursor itself stays with the record.
        DeleteObject(hand.hbmMask);
        DeleteObject(hand.hbmColor);
        EXPECT_EQ(hand.xHotspot, 5u);
        EXPECT_EQ(hand.yHotspot, 0u);

        moveTo(link, 3, 3);
        EXPECT_EQ(GetCapture(), link);
        EXPECT_EQ(GetCursor(), record->handCursor);
        // A second move inside must leave things as they are: the capture is not dropped and the
        // hand stays.
        moveTo(link, 10, 4);
        EXPECT_EQ(GetCapture(), link);
        EXPECT_EQ(GetCursor(), record->handCursor);
        moveTo(link, -1, 4);
        EXPECT_EQ(GetCapture(), nullptr);
        // The arrow is a shared system cursor, so loading it again gives the same handle and the
        // two can be compared.
        EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_ARROW));
        // Having lost the capture once, the link must be able to take it again.
        moveTo(link, 3, 3);
        EXPECT_EQ(GetCapture(), link);
        // The link holds the capture from the last move; it is given back before the box is
        // closed.
        ReleaseCapture();
        press(about, IDCANCEL);
    }});
    win32::ModalStack stack;
    win32::runAboutBox(stack);
    EXPECT_TRUE(script.finished());
}

TEST_F(LinkFixture, TheAboutBoxPaintsItsThreeLinksUnderlinedInDarkBlue)
{
    // Dark-blue pixels by link id. A colour that was not painted is counted as 0 by the lookup,
    // which the check for more than 20 then rejects.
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

namespace {

// The dark-blue columns of a painted link: those of its underline (the row
// with the most of them) and those of its letters (every other row).
struct Columns {
    // The starting values are chosen so that the first pixel found replaces both ends. If no pixel
    // is found, first stays INT_MAX and last stays -1, which is how a caller recognises an empty
    // range.
    int underlineFirst = INT_MAX;
    int underlineLast = -1;
    int lettersFirst = INT_MAX;
    int lettersLast = -1;
};

// Works in two passes over one painted bitmap: the first finds the underline's row by counting
// dark-blue pixels, the second measures the columns of that row and of the rest. The second pass
// takes whatever is not button face, so softened letter edges widen the range too.
Columns darkBlueColumns(HWND link)
{
    RECT client{};
    GetClientRect(link, &client);
    const Canvas canvas(client.right, client.bottom);
    // The background is requested as well, because the second pass tells ink from background by
    // the button face colour.
    SendMessageA(link, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.dc()), PRF_CLIENT | PRF_ERASEBKGND);
    const auto pixels = canvas.pixels();
    // Pixels lie row by row without padding: in a link 120 wide, x = 3 and y = 2 is pixel 243.
    const auto blue = [&](int x, int y) { return pixels[static_cast<std::size_t>(y * client.right + x)] == darkBlue; };
    int underline = 0;
    int most = 0;
    for (int y = 0; y < client.bottom; ++y) {
        int count = 0;
        for (int x = 0; x < client.right; ++x)
            count += blue(x, y);
        // Strictly greater, so of two rows with equal counts the upper one is taken as the
        // underline.
        if (count > most) {
            most = count;
            underline = y;
        }
    }
    Columns columns;
    for (int y = 0; y < client.bottom; ++y) {
        for (int x = 0; x < client.right; ++x) {
            if (pixels[static_cast<std::size_t>(y * client.right + x)] == GetSysColor(COLOR_BTNFACE))
                continue;
            int& first = y == underline ? columns.underlineFirst : columns.lettersFirst;
            int& last = y == underline ? columns.underlineLast : columns.lettersLast;
            first = std::min(first, x);
            last = std::max(last, x);
        }
    }
    return columns;
}

} // namespace

TEST_F(LinkFixture, TheUnderlineEndsWithTheText)
{
    std::vector<std::pair<int, Columns>> painted;
    DialogScript script({[&](HWND about) {
        for (const int id : {IDC_LINK_EMAIL, IDC_LINK_WEB, IDC_LINK_MUSIC})
            painted.emplace_back(id, darkBlueColumns(GetDlgItem(about, id)));
        SendMessageA(about, WM_CLOSE, 0, 0);
    }});
    win32::ModalStack stack;
    win32::runAboutBox(stack);
    // Three entries prove that the painting step ran for the three links.
    ASSERT_EQ(painted.size(), 3u);
    for (const auto& [id, columns] : painted) {
        // Rules out a link without letters, whose INT_MAX and -1 would make the differences below
        // meaningless.
        ASSERT_GE(columns.lettersLast, 0) << id;
        // At most the spacing after the last letter.
        EXPECT_LE(std::abs(columns.underlineFirst - columns.lettersFirst), 2) << id;
        // With letters ending at column 82, an underline to column 84 passes and one to column 85
        // fails.
        EXPECT_LE(std::abs(columns.underlineLast - columns.lettersLast), 2)
            << id << ": underline to " << columns.underlineLast << ", letters to " << columns.lettersLast;
    }
}

TEST_F(LinkFixture, ALinkWithoutTextPaintsOnlyTheButtonFaceAndSettingTheTargetDoesNotRepaint)
{
    // A popup without parent or dialog, created hidden and with an empty text.
    const HWND link = CreateWindowExA(0, win32::linkClassName, "", WS_POPUP, 0, 0, 120, 16, nullptr, nullptr,
                                      GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(link, nullptr);
    const auto colours = paintedColours(link);
    EXPECT_EQ(colours.size(), 1u);
    EXPECT_EQ(colours.begin()->first, GetSysColor(COLOR_BTNFACE));

    ShowWindow(link, SW_SHOWNA);
    // Carries out the first paint now. Otherwise the update region from showing the window would
    // still be there and would look like a repaint caused by setting the target.
    UpdateWindow(link);
    SendMessageA(link, win32::LKM_SETTARGET, 0, reinterpret_cast<LPARAM>("mailto:nobody@zarvok.example"));
    EXPECT_FALSE(GetUpdateRect(link, nullptr, FALSE));
    // Releasing the button without the capture opens nothing.
    SendMessageA(link, WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
    SendMessageA(link, win32::LKM_SETTEXT, 0, reinterpret_cast<LPARAM>("Zarvok"));
    // The same window shows dark blue once it has a text, so the single colour found above came
    // from the missing text.
    EXPECT_GT(paintedColours(link)[darkBlue], 5);
    DestroyWindow(link);
}

} // namespace zarvok::test
