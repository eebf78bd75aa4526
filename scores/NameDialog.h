#pragma once

#include "win32/Win32Dialog.h"

namespace zarvok {
class NamePresenter;
}

namespace zarvok::win32 {

// The high-score name dialog (template 114) over the innermost open dialog;
// the presenter then holds the name, whichever way the dialog ended.
void runNameDialog(ModalStack& stack, NamePresenter& name);

} // namespace zarvok::win32
