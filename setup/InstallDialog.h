#pragma once

#include "win32/Win32Dialog.h"

namespace zarvok {
class InstallChoice;
}

namespace zarvok::win32 {

// The installation dialog (111) over `choice`, with the folder browser behind
// "Change Folder": true when Install ended it.
bool runInstallDialog(ModalStack& stack, InstallChoice& choice);

} // namespace zarvok::win32
