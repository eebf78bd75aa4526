/*
 * Builds the proposed install folder from the Windows drive letter: D:\Windows gives D:\Program
 * Files\, and an empty folder falls back to drive C.
 */
#include "setup/InstallChoice.h"

#include "setup/SetupNames.h"

namespace zarvok {

InstallChoice::InstallChoice(std::string_view windowsFolder)
    : baseFolder_(std::string(1, windowsFolder.empty() ? 'C' : windowsFolder.front()) + ":\\Program Files\\"),
      folderName_(std::string(productName) + "\\")
{
}

void InstallChoice::chooseBase(std::string_view folder)
{
    baseFolder_ = withBackslash(folder);
}

} // namespace zarvok
