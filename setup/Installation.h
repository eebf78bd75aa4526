#pragma once

namespace zarvok::win32 {

// Whether this executable is the installed copy named by the uninstall entry.
bool isInstalled();

} // namespace zarvok::win32
