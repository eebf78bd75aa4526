#pragma once

#include "win32/Win32Dialog.h"

namespace zarvok::win32 {

// The About box (dialog 115): the banner and three links, until OK or close.
void runAboutBox(ModalStack& stack);

} // namespace zarvok::win32
