/*
 * Picks the start mode: isInstalled matches the running program against the uninstall entries, and
 * chooseStartMode turns that answer and the arguments into a mode.
 */
#include "setup/StartMode.h"

#include "ports/SetupPort.h"
#include "setup/InstalledPath.h"
#include "setup/SetupNames.h"

namespace zarvok {

bool isInstalled(const SetupPort& setup)
{
    const std::string own = setup.programPath();
    for (const Hive hive : {Hive::LocalMachine, Hive::CurrentUser}) {
        const auto command = setup.readString(hive, uninstallEntry(), "UninstallString");
        // A local machine entry that is absent, too long or names another copy does not settle the
        // answer; the current user's entry is still tried.
        if (command && fitsInPath(*command) && isSamePath(uninstallProgramPath(*command), own))
            return true;
    }
    return false;
}

StartMode chooseStartMode(bool installed, std::string_view arguments)
{
    if (!installed)
        return StartMode::Install;
    return isRemoveRequest(arguments) ? StartMode::Uninstall : StartMode::Play;
}

} // namespace zarvok
