#pragma once

#include "combat/Encounter.h"
#include "win32/Win32Dialog.h"

namespace zarvok {
class FightPresenter;
}

namespace zarvok::win32 {

// The fight (template 108) over the innermost open dialog: the fight's
// outcome once Close ended it, Closed when the system closed it first.
FightOutcome runFightDialog(ModalStack& stack, FightPresenter& fight);

} // namespace zarvok::win32
