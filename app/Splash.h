#pragma once

#include "win32/Win32Dialog.h"

namespace zarvok::win32 {

// The warning splash with its music: true when the player chose to play.
bool runSplash(ModalStack& stack);

} // namespace zarvok::win32
