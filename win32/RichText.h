#pragma once

#include <windows.h>

namespace zarvok::win32 {

// Streams rich-text resource `resource` into the RichEdit `control` at its selection.
void loadRtfResource(HWND control, int resource);

} // namespace zarvok::win32
