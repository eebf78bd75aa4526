#pragma once

#include "ports/MessageBoxPort.h"
#include "win32/Win32Dialog.h"

#include <windows.h>

namespace zarvok::win32 {

// A message box captioned with the product's name, during which the user's
// sound for its icon is silenced; the sound-scheme value is restored exactly
// afterwards.
int quietMessageBox(HWND owner, const char* text, UINT style);

// The scheme event whose sound a box of this style would play.
const char* soundEventFor(UINT style);

// Message boxes over the innermost open dialog.
class QuietMessageBoxes : public MessageBoxPort {
public:
    explicit QuietMessageBoxes(const ModalStack& stack) : stack_(stack) {}
    BoxAnswer show(std::string_view text, BoxButtons buttons, BoxIcon icon) override;

private:
    const ModalStack& stack_;
};

} // namespace zarvok::win32
