#pragma once

#include "shell/Win32Dialog.h"

namespace zarvok {
class VisitPresenter;
}

namespace zarvok::win32 {

// A loan shark's visit (template 105) over the innermost open dialog: the id
// of the button that ended it (201, 202 or 2; a close request counts as 2),
// or -1 when the dialog could not be shown.
int runVisitDialog(ModalStack& stack, VisitPresenter& visit);

} // namespace zarvok::win32
