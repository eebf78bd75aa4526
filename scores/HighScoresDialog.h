#pragma once

#include "win32/Win32Dialog.h"

namespace zarvok {
class HighScoresPresenter;
}

namespace zarvok::win32 {

// The High Scores dialog (template 113) over the innermost open dialog.
void runHighScoresDialog(ModalStack& stack, HighScoresPresenter& scores);

} // namespace zarvok::win32
