/*
 * Connects dialog windows to their Dialog objects. run and create pass `this` as the creation
 * parameter, procedure stores it in the window at WM_INITDIALOG, and dispatch sends each later
 * message to a virtual handler.
 */
#include "win32/Win32Dialog.h"

#include "win32/Win32Module.h"

namespace zarvok::win32 {

INT_PTR Dialog::run(ModalStack& stack, int id)
{
    stack_ = &stack;
    // The owner is read before this dialog pushes itself, so it is the enclosing dialog, or null
    // for the first.
    return DialogBoxParamA(module(), MAKEINTRESOURCEA(id), stack.top(), procedure, reinterpret_cast<LPARAM>(this));
}

HWND Dialog::create(int id)
{
    return CreateDialogParamA(module(), MAKEINTRESOURCEA(id), nullptr, procedure, reinterpret_cast<LPARAM>(this));
}

bool Dialog::onCommand(int id, int, HWND)
{
    if (id != IDCANCEL)
        return false;
    end(IDCANCEL);
    return true;
}

INT_PTR CALLBACK Dialog::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrA(window, DWLP_USER, lParam);
        reinterpret_cast<Dialog*>(lParam)->window_ = window;
    }
    auto* dialog = reinterpret_cast<Dialog*>(GetWindowLongPtrA(window, DWLP_USER));
    // Messages such as WM_SETFONT arrive before WM_INITDIALOG, when no object is stored yet.
    if (!dialog)
        return FALSE;
    try {
        return dialog->dispatch(message, wParam, lParam);
    } catch (...) {
        return FALSE;
    }
}

INT_PTR Dialog::dispatch(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        // Pushed before onInit, so that a box opened from there is owned by this dialog.
        if (stack_)
            stack_->push(window_);
        return onInit() ? TRUE : FALSE;
    case WM_COMMAND:
        return onCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam)) ? TRUE : FALSE;
    case WM_NOTIFY:
        return onNotify(*reinterpret_cast<const NMHDR*>(lParam)) ? TRUE : FALSE;
    case WM_CLOSE:
        onClose();
        return TRUE;
    case WM_DESTROY:
        if (stack_)
            stack_->pop(window_);
        // Leaves the switch, so onMessage sees WM_DESTROY too.
        break;
    default:
        break;
    }
    INT_PTR result = FALSE;
    if (onMessage(message, wParam, lParam, result))
        return result;
    return FALSE;
}

} // namespace zarvok::win32
