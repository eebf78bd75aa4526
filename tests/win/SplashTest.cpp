/*
 * Drives the splash dialog through scripted steps and checks what it shows and what runSplash
 * returns. Each test creates its DialogScript before calling runSplash, because the call is modal
 * and the step has to answer the dialog from inside it. What a step learns about the window is
 * copied into locals and checked after the dialog has ended.
 */
#include "app/Splash.h"
#include "resource.h"
#include "win/DialogKeys.h"
#include "win/DialogScript.h"

#include <gtest/gtest.h>
#include <richedit.h>

namespace zarvok::test {

namespace {

struct Warning {
    std::string text;
    COLORREF firstColour = 0;
    bool firstBold = false;
};

Warning readWarning(HWND dialog)
{
    const HWND edit = GetDlgItem(dialog, IDC_WARNING);
    Warning warning{windowText(edit)};
    // EM_GETCHARFORMAT with SCF_SELECTION describes the selection, so the first character has to
    // be selected beforehand.
    SendMessageA(edit, EM_SETSEL, 0, 1);
    CHARFORMATA format{};
    // RichEdit uses cbSize to tell which version of the structure it was handed, so it is set
    // before the message goes out.
    format.cbSize = sizeof format;
    SendMessageA(edit, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
    warning.firstColour = format.crTextColor;
    warning.firstBold = (format.dwEffects & CFE_BOLD) != 0;
    return warning;
}

} // namespace

TEST(Splash, ShowsTheWarningAndPlayGoesOn)
{
    Warning warning;
    DialogScript script({[&](HWND splash) {
        warning = readWarning(splash);
        press(splash, IDOK);
    }});
    win32::ModalStack stack;
    EXPECT_TRUE(win32::runSplash(stack));
    EXPECT_TRUE(script.finished());
    // Searching backwards from position 0 can match at the very start alone, which makes this a
    // prefix test.
    EXPECT_EQ(warning.text.rfind("WARNING!", 0), 0u) << warning.text;
    EXPECT_NE(warning.text.find("click on the \"Don't Play\" button now."), std::string::npos);
    EXPECT_NE(warning.text.find("Don't sell drugs! Don't buy drugs! And never ever use drugs!"), std::string::npos);
    EXPECT_EQ(warning.firstColour, RGB(255, 0, 0));
    EXPECT_TRUE(warning.firstBold);
}

TEST(Splash, EnterPlaysWhereTheFocusIsAndEscapeDeclines)
{
    for (const auto& [key, plays] : {std::pair<WORD, bool>{VK_RETURN, true}, std::pair<WORD, bool>{VK_ESCAPE, false}}) {
        int focused = 0;
        DialogScript script({[&, key](HWND splash) {
            // The focus is read before the key is typed, since the key ends the dialog.
            focused = GetDlgCtrlID(GetFocus());
            typeKey(splash, key);
        }});
        win32::ModalStack stack;
        EXPECT_EQ(win32::runSplash(stack), plays) << key;
        EXPECT_TRUE(script.finished()) << key;
        EXPECT_EQ(focused, IDOK) << key;
    }
}

TEST(Splash, DontPlayAndClosingBothDecline)
{
    for (const int button : {IDCANCEL}) {
        DialogScript script({[button](HWND splash) { press(splash, button); }});
        win32::ModalStack stack;
        EXPECT_FALSE(win32::runSplash(stack));
        EXPECT_TRUE(script.finished());
    }
    DialogScript script({[](HWND splash) { SendMessageA(splash, WM_CLOSE, 0, 0); }});
    win32::ModalStack stack;
    EXPECT_FALSE(win32::runSplash(stack));
}

} // namespace zarvok::test
