/*
 * Checks that the main window and the documentation window come back where they were left, stay
 * reachable and repaint properly. The registry key under settingsKey() is the state that links one
 * run to the next: the fixture deletes it around a test, makeKey() fills it and stored() reads it
 * back. run() builds a new session for its steps, so a second call acts as a restart of the
 * program. Tests that leave the documentation window open close the main window within their last
 * step. Other helpers compare positions, pixels and margins of the live windows.
 */
#include "app/Win32Session.h"
#include "controls/HistoryChart.h"
#include "ports/ProductNames.h"
#include "resource.h"
#include "win/Controls.h"
#include "win/DialogKeys.h"
#include "win/DialogScript.h"
#include "win/TemplateLayout.h"
#include "win32/RegistryKey.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace zarvok::test {

namespace {

using Numbers = std::map<std::string, DWORD>;

// In screen coordinates, frame included. For a window that does not exist the result is an empty
// rectangle at 0,0.
RECT rectOf(HWND window)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

// The control's rectangle in its parent's client coordinates.
RECT placeOf(HWND parent, int id)
{
    RECT rect = rectOf(GetDlgItem(parent, id));
    // A RECT is laid out as two points, so both corners are converted in one call; a null source
    // window stands for the screen.
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// Deletes the settings key before and after a test, so no test sees values of another. A test that
// needs a key must therefore create it, and a missing key is a case of its own.
struct PlacementFixture : ::testing::Test {
    PlacementFixture() { RegDeleteKeyA(HKEY_CURRENT_USER, settingsKey().c_str()); }
    ~PlacementFixture() override { RegDeleteKeyA(HKEY_CURRENT_USER, settingsKey().c_str()); }

    // Creates the key if needed and sets the given values; others already there stay. With no
    // numbers it leaves an empty key, which the program treats differently from a missing one.
    static void makeKey(const Numbers& numbers)
    {
        HKEY key = nullptr;
        RegCreateKeyExA(HKEY_CURRENT_USER, settingsKey().c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                        nullptr);
        for (const auto& [name, value] : numbers)
            RegSetValueExA(key, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
        RegCloseKey(key);
    }

    // Gives nothing both when the key is missing and when the value cannot be read as a number.
    // Values come back signed, so a stored 0xFFFFEC78 is -5000.
    static std::optional<std::int32_t> stored(const char* name)
    {
        const auto key = win32::RegistryKey::open(HKEY_CURRENT_USER, settingsKey().c_str(), KEY_READ);
        return key ? key->readNumber(name) : std::nullopt;
    }

    // Runs a main window through `steps`, then closes it, unless the last
    // step does.
    void run(std::deque<DialogScript::Step> steps, bool lastStepCloses = false)
    {
        // A step goes to the dialog that is there at the time. With the documentation window open,
        // an added closing step could reach that window and not the main one.
        if (!lastStepCloses)
            steps.push_back([](HWND main) { SendMessageA(main, WM_CLOSE, 0, 0); });
        // Set up ahead of the session, whose run() does not return before the main window is
        // closed.
        DialogScript script(std::move(steps));
        win32::ModalStack stack;
        win32::Win32Session session(stack, nullptr);
        session.run();
        EXPECT_TRUE(script.finished());
    }

    win32::HistoryChartClass chartClass = win32::RegisterHistoryChartClass();
};

struct Shown {
    RECT window{};
    bool sound = false;
};

// Works out where a centred window would start and allows one pixel for rounding. In a work area
// of 1920 by 1040, a window of 600 by 500 belongs at 660,270, and 661,270 still passes.
bool isCentred(const RECT& window)
{
    RECT work{};
    // The work area leaves out the taskbar, so centring on the whole screen would fail here.
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    const long left = work.left + (work.right - work.left - (window.right - window.left)) / 2;
    const long top = work.top + (work.bottom - work.top - (window.bottom - window.top)) / 2;
    return std::abs(window.left - left) <= 1 && std::abs(window.top - top) <= 1;
}

} // namespace

TEST_F(PlacementFixture, TheMainWindowComesBackWhereItWasLeftWithItsSoundBox)
{
    struct Case {
        const char* what;
        // No value means that no key exists, while an empty map means a key without values. The
        // difference decides the sound box: unticked without a key, ticked when only the value is
        // missing.
        std::optional<Numbers> key;
        std::optional<POINT> position; // none: centred
        bool sound;
    };
    const Case cases[] = {
        {"no key", std::nullopt, std::nullopt, false},
        {"empty key", Numbers{}, std::nullopt, true},
        {"stored", Numbers{{"xpos", 37}, {"ypos", 41}, {"sound", 0}}, POINT{37, 41}, false},
        {"no ypos", Numbers{{"xpos", 37}, {"sound", 1}}, std::nullopt, true},
        {"left of the screen", Numbers{{"xpos", static_cast<DWORD>(-5000)}, {"ypos", 41}}, POINT{0, 41}, true},
        // Only a corner shows, below and right of a title bar out of reach.
        {"title bar above the screen", Numbers{{"xpos", static_cast<DWORD>(-590)}, {"ypos", static_cast<DWORD>(-490)}},
         POINT{0, 0}, true},
        {"title bar in reach", Numbers{{"xpos", static_cast<DWORD>(-300)}, {"ypos", 41}}, POINT{-300, 41}, true},
    };
    for (const Case& c : cases) {
        // The cases share one test and so one fixture; the previous case's saved position has to
        // go first.
        RegDeleteKeyA(HKEY_CURRENT_USER, settingsKey().c_str());
        if (c.key)
            makeKey(*c.key);
        Shown shown;
        run({[&](HWND main) {
            // Taken while the window is open, as neither its rectangle nor its box can be read
            // after closing.
            shown = {rectOf(main), IsDlgButtonChecked(main, IDC_SOUND) == BST_CHECKED};
        }});
        EXPECT_EQ(shown.sound, c.sound) << c.what;
        // A case without a position expects centring. That includes one with xpos but no ypos:
        // half a position counts as none.
        if (c.position) {
            EXPECT_EQ(shown.window.left, c.position->x) << c.what;
            EXPECT_EQ(shown.window.top, c.position->y) << c.what;
        } else {
            EXPECT_TRUE(isCentred(shown.window)) << c.what << ' ' << shown.window.left << ',' << shown.window.top;
        }
        // Closing does not create a key that was not there. Where there is one, the position saved
        // is the one shown, so -5000 is replaced by the corrected 0.
        if (!c.key)
            EXPECT_FALSE(win32::RegistryKey::open(HKEY_CURRENT_USER, settingsKey().c_str(), KEY_READ)) << c.what;
        else
            EXPECT_EQ(stored("xpos"), shown.window.left) << c.what;
    }
}

TEST_F(PlacementFixture, AValueOfAnotherTypeCountsAsMissing)
{
    makeKey({{"ypos", 41}});
    const auto key = win32::RegistryKey::open(HKEY_CURRENT_USER, settingsKey().c_str(), KEY_WRITE);
    // With xpos stored as a string only ypos remains usable, so the window must be centred and not
    // placed at 37,41.
    key->writeString("xpos", "37");
    const BYTE wide[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    // A zero of the wrong type: were it read as a number, the sound box would come up unticked,
    // but as a missing value it leaves the box ticked.
    RegSetValueExA(key->handle(), "sound", 0, REG_QWORD, wide, sizeof wide);
    Shown shown;
    run({[&](HWND main) { shown = {rectOf(main), IsDlgButtonChecked(main, IDC_SOUND) == BST_CHECKED}; }});
    EXPECT_TRUE(isCentred(shown.window));
    EXPECT_TRUE(shown.sound);
}

TEST_F(PlacementFixture, MovingTheWindowAndUntickingSoundSurviveARestart)
{
    // An empty key is needed here, because without one nothing would be saved on closing.
    makeKey({});
    run({[](HWND main) {
        SetWindowPos(main, nullptr, 60, 70, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        CheckDlgButton(main, IDC_SOUND, BST_UNCHECKED);
    }});
    EXPECT_EQ(stored("xpos"), 60);
    EXPECT_EQ(stored("ypos"), 70);
    EXPECT_EQ(stored("sound"), 0);
    Shown shown;
    // The second run builds everything anew and can know the position and the sound setting only
    // from the registry.
    run({[&](HWND main) { shown = {rectOf(main), IsDlgButtonChecked(main, IDC_SOUND) == BST_CHECKED}; }});
    EXPECT_EQ(shown.window.left, 60);
    EXPECT_EQ(shown.window.top, 70);
    EXPECT_FALSE(shown.sound);
}

TEST_F(PlacementFixture, TheDocumentationWindowIsOneLaysOutOnEverySizeAndReopensWhereItWas)
{
    makeKey({});
    int windows = 0;
    RECT closed{};
    std::vector<std::pair<RECT, RECT>> layouts;
    // Counts the visible windows with that title among the thread's top-level windows. The
    // callback captures nothing, as it must convert to a plain function pointer, so the counter
    // travels through the LPARAM.
    const auto countDocumentation = [] {
        int count = 0;
        EnumThreadWindows(
            GetCurrentThreadId(),
            [](HWND window, LPARAM found) {
                if (IsWindowVisible(window) && windowText(window) == "Documentation")
                    ++*reinterpret_cast<int*>(found);
                // Going on after a match is what would reveal a second window.
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&count));
        return count;
    };
    run({[&](HWND main) {
        press(main, IDC_DOCS);
        // Pressed twice on purpose: the second press must not open another window.
        press(main, IDC_DOCS);
        windows = countDocumentation();
        const HWND docs = FindWindowA(nullptr, "Documentation");
        // Windows keeps an owned window above its owner, so without an owner the main window can
        // come in front of this one.
        EXPECT_EQ(GetWindow(docs, GW_OWNER), nullptr);
        for (const auto& [width, height] : {std::pair{700, 520}, std::pair{420, 300}}) {
            // The size given includes the frame, which is why the layout below is measured against
            // the client area.
            SetWindowPos(docs, nullptr, 30, 40, width, height, SWP_NOZORDER);
            layouts.emplace_back(placeOf(docs, IDCANCEL), placeOf(docs, IDC_DOC_TEXT));
            RECT client{};
            GetClientRect(docs, &client);
            // In a client area of 400 by 260 the button ends at 396,256. If it is 26 high, its top
            // is at 230 and the text ends at 226, four pixels above it.
            const RECT& button = layouts.back().first;
            const RECT& text = layouts.back().second;
            EXPECT_EQ(button.right, client.right - 4) << width;
            EXPECT_EQ(button.bottom, client.bottom - 4) << width;
            EXPECT_EQ(text.left, 4);
            EXPECT_EQ(text.top, 4);
            EXPECT_EQ(text.right, client.right - 4) << width;
            EXPECT_EQ(text.bottom, button.top - 4) << width;
        }
        // The position and size left by the last round of the loop, which the reopened window must
        // take up.
        closed = rectOf(docs);
        press(docs, IDCANCEL);
        EXPECT_FALSE(IsWindow(docs));
        press(main, IDC_DOCS);
        const HWND reopened = FindWindowA(nullptr, "Documentation");
        const RECT again = rectOf(reopened);
        EXPECT_EQ(again.left, closed.left);
        EXPECT_EQ(again.top, closed.top);
        EXPECT_EQ(again.right, closed.right);
        EXPECT_EQ(again.bottom, closed.bottom);
        // The layout holds for the size restored at opening too.
        RECT client{};
        GetClientRect(reopened, &client);
        EXPECT_EQ(placeOf(reopened, IDCANCEL).right, client.right - 4);
        // Differs from the earlier placement in all four numbers, so the values checked at the end
        // can come only from closing the main window with this window still open.
        SetWindowPos(reopened, nullptr, 50, 60, 500, 400, SWP_NOZORDER);
        // The documentation window is a dialog too: the script would go on there.
        SendMessageA(main, WM_CLOSE, 0, 0);
    }},
        true);
    EXPECT_EQ(windows, 1);
    EXPECT_EQ(FindWindowA(nullptr, "Documentation"), nullptr);
    // Closing the main window closed the documentation and saved both.
    EXPECT_EQ(stored("docxpos"), 50);
    EXPECT_EQ(stored("docypos"), 60);
    EXPECT_EQ(stored("docwidth"), 500);
    EXPECT_EQ(stored("docheight"), 400);
    EXPECT_TRUE(stored("xpos").has_value());
}

TEST_F(PlacementFixture, TheDocumentationWindowOpensAsItsTemplateAndATamperedPlacementWithinTheWorkArea)
{
    RECT work{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    makeKey({});
    RECT tampered{};
    run({[&](HWND main) {
        press(main, IDC_DOCS);
        const HWND docs = FindWindowA(nullptr, "Documentation");
        // Without a stored placement the window keeps its template's size. The template has the
        // same margins of 4 in dialog units: the button ends at 280 + 52 = 332 of 336, and the
        // text at 4 + 188 = 192, with the button at 196.
        expectTemplate(docs, "Documentation", {336, 217},
                       {
                           {IDC_DOC_TEXT, "RICHEDIT", nullptr, {4, 4, 328, 188}},
                           {IDCANCEL, "Button", "&Close", {280, 196, 52, 16}},
                       });
        press(docs, IDCANCEL);
        // Written after the window is closed, since closing it saves its own placement over these
        // values, and before the press that reads them.
        makeKey({{"docxpos", static_cast<DWORD>(-5000)},
                 {"docypos", static_cast<DWORD>(-5000)},
                 {"docwidth", 100000},
                 {"docheight", 100000}});
        press(main, IDC_DOCS);
        tampered = rectOf(FindWindowA(nullptr, "Documentation"));
        SendMessageA(main, WM_CLOSE, 0, 0);
    }},
        true);
    // Far too large and far off the screen at once, the window must be cut to the work area's size
    // and moved onto it, so the two rectangles match exactly.
    EXPECT_TRUE(EqualRect(&tampered, &work)) << tampered.left << ',' << tampered.top << ' ' << tampered.right << ','
                                              << tampered.bottom;
}

TEST_F(PlacementFixture, ASecondDocsPressBringsTheOpenWindowToTheTop)
{
    HWND first = nullptr;
    HWND second = nullptr;
    HWND active = nullptr;
    run({[&](HWND main) {
        press(main, IDC_DOCS);
        first = FindWindowA(nullptr, "Documentation");
        SetWindowPos(first, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
        // The main window comes above it again.
        SetWindowPos(main, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        SetActiveWindow(main);
        // Makes sure that the documentation window is not active already; otherwise the checks
        // after the second press would prove nothing.
        EXPECT_NE(GetActiveWindow(), first);
        press(main, IDC_DOCS);
        second = FindWindowA(nullptr, "Documentation");
        active = GetActiveWindow();
        // Walks upwards in the stacking order and passes over hidden windows, which do not cover
        // anything. Ending at null means that no visible window lies above.
        HWND above = GetWindow(first, GW_HWNDPREV);
        while (above && !IsWindowVisible(above))
            above = GetWindow(above, GW_HWNDPREV);
        // The text after << is evaluated only when the check fails, and then the handle is not
        // null.
        EXPECT_EQ(above, nullptr) << windowText(above);
        SendMessageA(main, WM_CLOSE, 0, 0);
    }},
        true);
    EXPECT_EQ(second, first);
    EXPECT_EQ(active, first);
}

namespace {

// Lets the thread handle what is queued, paints included.
void pump()
{
    // One pass is not enough, because handling a message can lead to further ones a little later.
    // Five rounds with pauses of 20 ms allow about a tenth of a second for them. A step runs on
    // the windows' own thread, so nothing is painted from the queue while it merely waits.
    for (int round = 0; round < 5; ++round) {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        Sleep(20);
    }
}

// How many pixels of a control on the screen differ from what it paints
// itself into a bitmap: none once it has been repainted where it stands.
int stalePixels(HWND control)
{
    RECT client{};
    GetClientRect(control, &client);
    const Canvas painted(client.right, client.bottom);
    // Has the control draw its client area afresh into the bitmap, which serves as the expected
    // picture.
    PrintWindow(control, painted.dc(), PW_CLIENTONLY);
    const Canvas shown(client.right, client.bottom);
    const HDC screen = GetDC(control);
    // Copies what stands on the screen at this moment, so the control must be visible and not
    // covered by another window.
    BitBlt(shown.dc(), 0, 0, client.right, client.bottom, screen, 0, 0, SRCCOPY);
    ReleaseDC(control, screen);
    const auto expected = painted.pixels();
    const auto actual = shown.pixels();
    int stale = 0;
    // Both bitmaps have the size of the client area, so equal indices mean the same pixel, and a
    // difference adds 1.
    for (std::size_t i = 0; i < expected.size(); ++i)
        stale += expected[i] != actual[i];
    return stale;
}

// The space between a rich edit box's edges and its lines, left and right.
std::pair<int, int> marginsOf(HWND text)
{
    RECT format{};
    // The rectangle in which the control sets its lines, in client coordinates. In a box 300 wide,
    // lines from 6 to 292 give margins of 6 and 8.
    SendMessageA(text, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
    RECT box{};
    GetClientRect(text, &box);
    return {format.left - box.left, box.right - format.right};
}

} // namespace

TEST_F(PlacementFixture, TheDocumentationWindowRepaintsItsControlsOnEverySizeAndScroll)
{
    makeKey({});
    std::vector<std::string> stale;
    std::vector<std::pair<int, int>> margins;
    run({[&](HWND main) {
        press(main, IDC_DOCS);
        const HWND docs = FindWindowA(nullptr, "Documentation");
        // The first paints must be done before anything is measured or compared.
        pump();
        margins.push_back(marginsOf(GetDlgItem(docs, IDC_DOC_TEXT)));
        // The step from 700 by 520 to 710 by 530 moves the controls by a few pixels, so old and
        // new places overlap; the last size then shrinks the window a good deal.
        for (const auto& [width, height] : {std::pair{700, 520}, std::pair{710, 530}, std::pair{420, 300}}) {
            SetWindowPos(docs, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
            pump();
            for (const int id : {IDCANCEL, IDC_DOC_TEXT})
                if (const int pixels = stalePixels(GetDlgItem(docs, id)))
                    stale.push_back(std::to_string(width) + " control " + std::to_string(id) + ": " +
                                    std::to_string(pixels));
        }
        const HWND text = GetDlgItem(docs, IDC_DOC_TEXT);
        // Scrolls that go on from where the one before stopped, each paired with a name for the
        // failure text. The wheel turns by a negative delta, which scrolls down as the others do.
        const std::pair<const char*, std::function<void()>> scrolls[] = {
            {"page down", [&] { SendMessageA(text, WM_VSCROLL, SB_PAGEDOWN, 0); }},
            {"line down", [&] { SendMessageA(text, WM_VSCROLL, SB_LINEDOWN, 0); }},
            {"wheel", [&] { SendMessageA(text, WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), 0); }},
            {"thumb",
             [&] {
                 // The order of a real drag: the thumb moves, it is let go at the same position,
                 // and the scrolling ends. The position is in the high word, the code in the low
                 // word.
                 SendMessageA(text, WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 300), 0);
                 SendMessageA(text, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 300), 0);
                 SendMessageA(text, WM_VSCROLL, SB_ENDSCROLL, 0);
             }},
            {"page down key", [&] { typeKey(docs, VK_NEXT); }},
        };
        // The button stands still while the text scrolls, so only the text is compared here.
        for (const auto& [how, scroll] : scrolls) {
            scroll();
            pump();
            if (const int pixels = stalePixels(text))
                stale.push_back(std::string(how) + ": " + std::to_string(pixels));
        }
        // Measured a second time after sizing and scrolling, as the rectangle for the lines
        // depends on the size of the box.
        margins.push_back(marginsOf(text));
        SendMessageA(main, WM_CLOSE, 0, 0);
    }},
        true);
    // Comparing with an empty list prints the entries on failure, such as "710 control 2: 37" for
    // 37 wrong pixels on the Close button.
    EXPECT_EQ(stale, std::vector<std::string>{});
    // The lines keep off the box's left and right edges, at opening and after sizing.
    for (const auto& [left, right] : margins) {
        EXPECT_GE(left, 4);
        EXPECT_GE(right, 4);
    }
}

} // namespace zarvok::test
