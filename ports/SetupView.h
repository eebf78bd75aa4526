#pragma once

#include "ports/MessageBoxPort.h"

namespace zarvok {

class InstallChoice;

// What the installer and the uninstaller show the player: the installation
// dialog, and message boxes like the game's.
class SetupView : public MessageBoxPort {
public:
    // Runs the installation dialog over `choice`: true when Install ended it.
    virtual bool runInstallDialog(InstallChoice& choice) = 0;
};

} // namespace zarvok
