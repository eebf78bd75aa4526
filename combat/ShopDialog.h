#pragma once

#include "win32/Win32Dialog.h"

namespace zarvok {
class ShopPresenter;
}

namespace zarvok::win32 {

// The weapon shop (template 107) over the innermost open dialog: true when
// Done (or Escape) ended it, false when it was closed from the title bar.
bool runShopDialog(ModalStack& stack, ShopPresenter& shop);

} // namespace zarvok::win32
