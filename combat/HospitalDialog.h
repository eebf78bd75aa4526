#pragma once

#include "win32/Win32Dialog.h"

namespace zarvok {
class HospitalPresenter;
}

namespace zarvok::win32 {

// The hospital (template 109) over the innermost open dialog: true when OK
// ended it, and the presenter then holds the health bought and its price.
bool runHospitalDialog(ModalStack& stack, HospitalPresenter& hospital);

} // namespace zarvok::win32
