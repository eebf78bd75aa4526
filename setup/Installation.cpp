/*
 * Tells whether the running executable is the one named by the machine-wide uninstall entry; a
 * missing key, a missing value or an overlong path counts as not installed.
 */
#include "setup/Installation.h"

#include "setup/InstalledPath.h"
#include "shell/RegistryKey.h"

namespace zarvok::win32 {

bool isInstalled()
{
    const auto key = RegistryKey::open(HKEY_LOCAL_MACHINE,
                                       "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Zarvok", KEY_READ);
    if (!key)
        return false;
    const auto command = key->readString("UninstallString");
    if (!command || command->size() >= MAX_PATH)
        return false;
    char own[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameA(nullptr, own, MAX_PATH);
    // A truncated path reports the full buffer size, so it is rejected here instead of being
    // compared.
    if (length == 0 || length >= MAX_PATH)
        return false;
    return isSamePath(uninstallProgramPath(*command), own);
}

} // namespace zarvok::win32
