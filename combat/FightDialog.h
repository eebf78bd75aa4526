#pragma once

#include "shell/Win32Dialog.h"

namespace zarvok {
class FightPresenter;
}

namespace zarvok::win32 {

// The fight (template 108) over the innermost open dialog: the fight's
// outcome once Close ended it, 2 when the system closed it first.
int runFightDialog(ModalStack& stack, FightPresenter& fight);

} // namespace zarvok::win32
