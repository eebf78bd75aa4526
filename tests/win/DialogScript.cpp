#include "win/DialogScript.h"


namespace zarvok::test {

namespace {

thread_local DialogScript* running = nullptr;
constexpr UINT_PTR stepTimer = 0x5a52;

bool isDialog(HWND window)
{
    char name[16] = {};
    GetClassNameA(window, name, sizeof name);
    return std::string(name) == "#32770";
}

BOOL CALLBACK cancelDialog(HWND window, LPARAM)
{
    if (isDialog(window) && IsWindowVisible(window)) {
        PostMessageA(window, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        PostMessageA(window, WM_CLOSE, 0, 0);
    }
    return TRUE;
}

} // namespace

DialogScript::DialogScript(std::deque<Step> steps, UINT watchdogMilliseconds) : steps_(std::move(steps))
{
    running = this;
    hook_ = SetWindowsHookExA(WH_CBT, hook, nullptr, GetCurrentThreadId());
    watchdog_ = SetTimer(nullptr, 0, watchdogMilliseconds, onWatchdog);
}

DialogScript::~DialogScript()
{
    KillTimer(nullptr, watchdog_);
    UnhookWindowsHookEx(hook_);
    running = nullptr;
}

LRESULT CALLBACK DialogScript::hook(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_ACTIVATE && running && isDialog(reinterpret_cast<HWND>(wParam)))
        SetTimer(reinterpret_cast<HWND>(wParam), stepTimer, 0, onTimer);
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

void CALLBACK DialogScript::onTimer(HWND window, UINT, UINT_PTR, DWORD)
{
    KillTimer(window, stepTimer);
    // A disabled window has a modal dialog above it: the owner shows for a
    // moment between two dialogs it opens one after the other.
    if (!running || running->steps_.empty() || !IsWindowEnabled(window))
        return;
    if (!IsWindowVisible(window)) {
        SetTimer(window, stepTimer, 10, onTimer);
        return;
    }
    Step step = std::move(running->steps_.front());
    running->steps_.pop_front();
    step(window);
    // A step that leaves its dialog open hands the next step to the same
    // dialog; a dialog it ended is gone before this timer could fire.
    if (running && !running->steps_.empty() && IsWindow(window))
        SetTimer(window, stepTimer, 0, onTimer);
}

void CALLBACK DialogScript::onWatchdog(HWND, UINT, UINT_PTR, DWORD)
{
    if (!running)
        return;
    running->timedOut_ = true;
    running->steps_.clear();
    EnumThreadWindows(GetCurrentThreadId(), cancelDialog, 0);
}

void press(HWND dialog, int id)
{
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

std::string itemText(HWND dialog, int id)
{
    return windowText(GetDlgItem(dialog, id));
}

bool isEnabled(HWND dialog, int id)
{
    return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE;
}

} // namespace zarvok::test
