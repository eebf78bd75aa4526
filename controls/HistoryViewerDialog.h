#pragma once

#include "win32/Win32Dialog.h"

namespace zarvok::win32 {

// The Viewing History dialog (110): a snapshot of `smallChart` at a larger
// size, with the list of its series to pick from. Nothing is written back.
void runHistoryViewer(ModalStack& stack, HWND smallChart);

} // namespace zarvok::win32
