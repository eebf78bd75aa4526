#pragma once

#include "win32/WindowText.h"

#include <windows.h>

#include <deque>
#include <functional>
#include <string>

namespace zarvok::test {

// Plays a test's steps inside the modal loops of the dialogs that the code
// under test opens: each time a dialog (or message box) becomes active and
// visible, the next step runs with its window, and after a step that leaves
// its dialog open the next one runs there too. A watchdog cancels every
// dialog of the thread when the script stalls, so a broken test fails fast.
class DialogScript {
public:
    using Step = std::function<void(HWND dialog)>;

    explicit DialogScript(std::deque<Step> steps, UINT watchdogMilliseconds = 10000);
    DialogScript(const DialogScript&) = delete;
    DialogScript& operator=(const DialogScript&) = delete;
    ~DialogScript();

    // True when every step ran and the watchdog never fired.
    bool finished() const { return steps_.empty() && !timedOut_; }
    bool timedOut() const { return timedOut_; }

private:
    static LRESULT CALLBACK hook(int code, WPARAM wParam, LPARAM lParam);
    static void CALLBACK onTimer(HWND window, UINT, UINT_PTR, DWORD);
    static void CALLBACK onWatchdog(HWND, UINT, UINT_PTR, DWORD);

    std::deque<Step> steps_;
    HHOOK hook_ = nullptr;
    UINT_PTR watchdog_ = 0;
    bool timedOut_ = false;
};

// Presses a dialog's button the way a click does.
void press(HWND dialog, int id);
using win32::windowText;
std::string itemText(HWND dialog, int id);
bool isEnabled(HWND dialog, int id);

} // namespace zarvok::test
