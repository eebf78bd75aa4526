#pragma once

#include "trading/LoanVisit.h"
#include "win32/Win32Dialog.h"

namespace zarvok::win32 {

// A loan shark's visit (template 105) over the innermost open dialog: how it
// ended (a close request counts as Close).
VisitEnd runVisitDialog(ModalStack& stack, VisitPresenter& visit);

} // namespace zarvok::win32
