#pragma once

#include "win32/Win32Dialog.h"

namespace zarvok {
class FinancesPresenter;
}

namespace zarvok::win32 {

// The bank and the loans (template 104) over the innermost open dialog.
void runFinancesDialog(ModalStack& stack, FinancesPresenter& finances);

} // namespace zarvok::win32
