#pragma once

#include "win32/Win32Dialog.h"

namespace zarvok {
class QuantityPromptPresenter;
}

namespace zarvok::win32 {

// The quantity prompt (template 102) over the innermost open dialog: true
// when OK ended it, and the presenter then holds the accepted quantity.
bool runQuantityPromptDialog(ModalStack& stack, QuantityPromptPresenter& prompt);

} // namespace zarvok::win32
